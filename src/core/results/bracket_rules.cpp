/*
 * Decides knockout matches from two goal texts and two team captions, without touching a control
 * or keeping state. decideMatch serves the rounds that pass a winner on; decideFinal and
 * decideThird serve the two matches that end in a rank. The draw text links them: it is written as
 * the winner of a level match and recognised as a caption one round later, where it keeps any team
 * from advancing or being ranked.
 */
#include "core/results/bracket_rules.h"

#include "core/data/text_rules.h"

#include <cmath>

namespace Bracket {

using TextRules::equalsCI;

// The sign is dropped, so readings of 2 and -2 count as a draw.
double Detail::goalReading(QStringView text) {
    return std::abs(TextRules::val(text));
}

int goalFieldTextSize(QStringView text) {
    return text.size() > 1 ? 10 : 12;
}

bool isUndetermined(DatabaseLayout::Round r, QStringView caption, const Texts& texts) {
    if (equalsCI(caption, texts.daStabilire))
        return true;
    // In the round of 16 an empty or odd place line is passed on like a name.
    if (r == DatabaseLayout::Round::Ottavi)
        return false;
    // In later rounds an empty caption or the draw text means that the match before gave no
    // winner, so neither may move up as a team.
    return caption.isEmpty() || equalsCI(caption, texts.pareggio);
}

MatchDecision decideMatch(DatabaseLayout::Round r, const QString& g0, const QString& g1, const QString& c0,
                          const QString& c1, const Texts& texts) {
    MatchDecision d;
    // One missing goal text leaves the match open, and the decision goes back as constructed.
    if (g0.isEmpty() || g1.isEmpty())
        return d;
    const double a = Detail::goalReading(g0);
    const double b = Detail::goalReading(g1);
    // Exact comparison is sound here, since a double holds whole goal counts without rounding.
    if (a == b) {
        d.outcome = Outcome::Draw;
        d.winnerSize = kDrawCaptionSize;
        d.winnerColour = kDrawRed;
        d.winner = texts.pareggio;
        d.loser = texts.pareggio;
        return d;
    }
    d.outcome = Outcome::Decided;
    d.winnerSize = kWinnerCaptionSize;
    d.winnerColour = kBlack;
    // The goals settle the style, but one unknown team is enough to hold back both names, even
    // when the known team scored more.
    if (isUndetermined(r, c0, texts) || isUndetermined(r, c1, texts))
        return d;
    if (b < a) {
        d.winner = c0;
        d.loser = c1;
    } else {
        d.winner = c1;
        d.loser = c0;
    }
    return d;
}

namespace {

// The final and the third-place match follow one rule. They differ in the winner's colour and in the
// second rank: the final's loser is the runner-up, the third-place match ranks only its winner.
EndDecision decideEnd(const QString& g0, const QString& g1, const QString& c0, const QString& c1,
                      const Texts& texts, Rgb winnerColour, bool ranksLoser) {
    EndDecision d;
    const bool p0 = equalsCI(c0, texts.pareggio);
    const bool p1 = equalsCI(c1, texts.pareggio);
    // Tested before the goals, so goals entered after a drawn semifinal give no rank.
    if (p0 || p1) {
        if (p0 && p1) {
            d.colour0 = kChampionRed;
            d.colour1 = kChampionRed;
        } else if (p0) {
            d.colour1 = kBlack;
        } else {
            d.colour0 = kBlack;
        }
        return d;
    }
    if (g0.isEmpty() || g1.isEmpty())
        return d;
    const double a = Detail::goalReading(g0);
    const double b = Detail::goalReading(g1);
    if (a == b) {
        d.colour0 = kDrawGrey;
        d.colour1 = kDrawGrey;
        d.rank0 = texts.pareggio;
        if (ranksLoser)
            d.rank1 = texts.pareggio;
        return d;
    }
    // With goals 1 and 3 this is false: the second team takes rank0 and the winner's colour, and
    // the first turns black.
    const bool firstWins = b < a;
    d.colour0 = firstWins ? winnerColour : kBlack;
    d.colour1 = firstWins ? kBlack : winnerColour;
    d.rank0 = firstWins ? c0 : c1;
    if (ranksLoser)
        d.rank1 = firstWins ? c1 : c0;
    return d;
}

} // namespace

EndDecision decideFinal(const QString& g0, const QString& g1, const QString& f0, const QString& f1,
                        const Texts& texts) {
    return decideEnd(g0, g1, f0, f1, texts, kChampionRed, /*ranksLoser=*/true);
}

// The winner's colour is black as well, so after a decided match both captions look alike and only
// the rank names the winner.
EndDecision decideThird(const QString& g0, const QString& g1, const QString& t0, const QString& t1,
                        const Texts& texts) {
    return decideEnd(g0, g1, t0, t1, texts, kBlack, /*ranksLoser=*/false);
}

} // namespace Bracket
