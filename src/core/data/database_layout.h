#pragma once
// The line map of the results database, and the knockout rounds whose goals end it. Line n of the file
// is App::Riga[n]; whoever reads or writes a line takes its number from here.

namespace DatabaseLayout {

constexpr int kDatabaseLines = 329;

constexpr int kHeaderLine = 1; // fields: newer version's page, newest version, document type
constexpr int kActiveGroupLabelLine = 2;
constexpr int kSettingsLine = 3; // fields: active group, hours, proxy, proxy user, password

// Lines 4..251: group g (1..8 for A..H) is a label line, then its six matches m (0..5) of five lines.
constexpr int kGroupCount = 8;
constexpr int kGroupMatches = 6;
constexpr int groupLabelLine(int g) {
    return 31 * g - 27;
}
// The lines of a match, counted from its first.
enum MatchLine { KickOff = 0, Team1 = 1, Team2 = 2, Goals1 = 3, Goals2 = 4 };
constexpr int matchLine(int g, int m, MatchLine line = KickOff) {
    return 31 * g - 26 + 5 * m + line;
}
// Team t (0..3) of group g: the group's first two matches name its four teams.
constexpr int teamLine(int g, int t) {
    return matchLine(g, t / 2, t % 2 == 0 ? Team1 : Team2);
}

// Lines 252..292: a label line, then per group its label line again and its four places.
constexpr int kStandingsLabelLine = 252;
constexpr int placesLabelLine(int g) {
    return 5 * g + 248;
}
// The team chosen for place p (0..3, first to fourth) of group g.
constexpr int placeLine(int g, int p) {
    return 5 * g + 249 + p;
}

// The knockout rounds, in the order the database stores their goals.
enum class Round { Ottavi = 0, Quarti, SemiFinali, Terzo, Finale };
constexpr int kRoundCount = 5;

// Goal fields of each round, by Round: one per team slot; match k of a round is played by slots 2k and
// 2k + 1.
constexpr int kRoundFields[kRoundCount] = {16, 8, 4, 2, 2};
constexpr int roundFieldCount(Round r) {
    return kRoundFields[int(r)];
}

// Position of goal field i of round r among the 32 goals in database order: the earlier rounds' fields
// come first.
constexpr int goalIndex(Round r, int i) {
    int first = 0;
    for (int k = 0; k < int(r); ++k)
        first += kRoundFields[k];
    return first + i;
}

// Lines 293..329, after the last group's places: per knockout round a label line, then one line per goal
// field.
constexpr int roundLabelLine(Round r) {
    return placeLine(kGroupCount, 3) + 1 + goalIndex(r, 0) + int(r);
}
constexpr int goalLine(Round r, int i) {
    return roundLabelLine(r) + 1 + i;
}
static_assert(goalLine(Round::Finale, roundFieldCount(Round::Finale) - 1) == kDatabaseLines,
              "the final's goals are the file's last lines");

// The 16 knockout matches in schedule order: round of 16 0..7, quarter-finals 8..11, semi-finals 12..13,
// third place 14, final 15.
constexpr int kKnockoutMatches = goalIndex(Round::Finale, roundFieldCount(Round::Finale)) / 2;
constexpr int roundFirstMatch(Round r) {
    return goalIndex(r, 0) / 2;
}
constexpr int roundMatchCount(Round r) {
    return roundFieldCount(r) / 2;
}
// Knockout match m as its round and the slot of its first team; the second team is in the next slot.
struct MatchSlots {
    Round round;
    int slot;
};
constexpr MatchSlots knockoutMatchSlots(int m) {
    int r = kRoundCount - 1;
    while (r > 0 && roundFirstMatch(Round(r)) > m)
        --r;
    return {Round(r), 2 * (m - roundFirstMatch(Round(r)))};
}

} // namespace DatabaseLayout
