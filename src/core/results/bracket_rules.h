#pragma once
// The decision rules of the knockout bracket, free of any control: a match of the round of 16, the
// quarter-finals or the semi-finals, the final and the third-place match, and the seeding of the round
// of 16 from the stored group places.
#include "core/data/database_layout.h"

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

// A group place as the labels beside the round of 16 read it: the group's letter and the place, 1st to 4th.
struct GroupPlace {
    char group;
    int place;
};
// The group place that seeds round-of-16 slot i.
constexpr GroupPlace kSeeds[16] = {{'A', 1}, {'B', 2}, {'C', 1}, {'D', 2}, {'E', 1}, {'F', 2},
                                   {'G', 1}, {'H', 2}, {'B', 1}, {'A', 2}, {'D', 1}, {'C', 2},
                                   {'F', 1}, {'E', 2}, {'H', 1}, {'G', 2}};
// The database line holding the team of round-of-16 slot i.
constexpr int seedLine(int i) {
    return DatabaseLayout::placeLine(kSeeds[i].group - 'A' + 1, kSeeds[i].place - 1);
}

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
bool isUndetermined(DatabaseLayout::Round r, QStringView caption, const Texts& texts);

// Round of 16, quarter-final or semi-final match with goals g0, g1 for the teams c0, c1.
MatchDecision decideMatch(DatabaseLayout::Round r, const QString& g0, const QString& g1, const QString& c0,
                          const QString& c1, const Texts& texts);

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

// Public for the tests only.
namespace Detail {

// A goal as the bracket compares it: the magnitude of its leading number, so that a result means the
// same before and after the goals are stored (the store keeps the absolute value).
double goalReading(QStringView text);

} // namespace Detail

} // namespace Bracket
