#pragma once
// The decision rules of the knockout bracket, free of any control: a match of the round of 16, the
// quarter-finals or the semi-finals, the final and the third-place match, and the seeding of the round
// of 16 from the stored group places.
#include "core/data/views.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace Bracket {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    friend bool operator!=(Rgb a, Rgb b) { return !(a == b); }
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kDrawRed{200, 0, 0};     // a winner's slot fed by a drawn match
constexpr Rgb kChampionRed{220, 0, 0}; // the final's winner, or both sides of a match with two draws
constexpr Rgb kDrawGrey{160, 160, 160};

constexpr int kDrawCaptionSize = 9;
constexpr int kWinnerCaptionSize = 11;

// The two placeholders of the language in use.
struct Texts {
    QString daStabilire; // a group place not chosen yet: "(not fixed)" / "(da stabilire)"
    QString pareggio;    // a drawn match: "draws ?!!!" / "pareggio ?!!!"
};

// The database line of place `place` (1st to 4th) of the group with that letter.
constexpr int groupPlaceLine(char group, int place) {
    return DatabaseLayout::placeLine(group - 'A' + 1, place - 1);
}
// The database line holding the team of round-of-16 slot i.
constexpr std::array<int, 16> kSeedLine{
    groupPlaceLine('A', 1), groupPlaceLine('B', 2), groupPlaceLine('C', 1), groupPlaceLine('D', 2),
    groupPlaceLine('E', 1), groupPlaceLine('F', 2), groupPlaceLine('G', 1), groupPlaceLine('H', 2),
    groupPlaceLine('B', 1), groupPlaceLine('A', 2), groupPlaceLine('D', 1), groupPlaceLine('C', 2),
    groupPlaceLine('F', 1), groupPlaceLine('E', 2), groupPlaceLine('H', 1), groupPlaceLine('G', 2)};

// A goal as the bracket compares it: the magnitude of its leading number, so that a result means the
// same before and after the goals are stored (the store keeps the absolute value).
double goalReading(QStringView text);

// Text size of a goal field for its text: 10 with more than one character, else 12.
int goalFieldTextSize(QStringView text);

enum class Outcome { Missing, Draw, Decided };

// What a decided match writes into the next round (and, for a semi-final, the third-place match).
struct MatchDecision {
    Outcome outcome = Outcome::Missing;
    QString winner;
    QString loser;                 // used only by the semi-finals
    std::optional<int> winnerSize; // unset: the winner's slot keeps its look
    std::optional<Rgb> winnerColour;
};

// A slot that cannot be passed on as a team in a match of round r.
bool isUndetermined(Round r, QStringView caption, const Texts& texts);

// Round of 16, quarter-final or semi-final match with goals g0, g1 for the teams c0, c1.
MatchDecision decideMatch(Round r, const QString& g0, const QString& g1, const QString& c0, const QString& c1,
                          const Texts& texts);

// The final or the third-place match.
struct EndDecision {
    std::optional<Rgb> colour0, colour1; // unset: that caption keeps its colour
    QString rank0;                       // champion (final) or third place (third-place match)
    QString rank1;                       // runner-up; the third-place match fills no second rank
};

EndDecision decideFinal(const QString& g0, const QString& g1, const QString& f0, const QString& f1,
                        const Texts& texts);
EndDecision decideThird(const QString& g0, const QString& g1, const QString& t0, const QString& t1,
                        const Texts& texts);

} // namespace Bracket
