#pragma once
// The line map of the results database, and the knockout rounds whose goals end it. Line n of the file
// is App::Riga[n]; whoever reads or writes a line takes its number from here.

constexpr int kDatabaseLines = 329;

// The knockout rounds, in the order the database stores their goals.
enum class Round { Ottavi = 0, Quarti, SemiFinali, Terzo, Finale };
constexpr int kRoundCount = 5;

struct RoundInfo {
    int fields;    // goal fields, one per team slot; match k of the round is played by slots 2k and 2k + 1
    int firstGoal; // the position of goal field 0 among the 32 goals in database order
    int firstLine; // the database line of goal field 0, after the round's label line
};
// By Round.
constexpr RoundInfo kRounds[kRoundCount] = {
    {16, 0, 294}, {8, 16, 311}, {4, 24, 320}, {2, 28, 325}, {2, 30, 328}};

constexpr int roundFieldCount(Round r) {
    return kRounds[int(r)].fields;
}

// Position of goal field i of round r among the 32 goals in database order.
constexpr int goalIndex(Round r, int i) {
    return kRounds[int(r)].firstGoal + i;
}

// The 16 knockout matches in schedule order: round of 16 0..7, quarter-finals 8..11, semi-finals 12..13,
// third place 14, final 15.
constexpr int kKnockoutMatches = 16;
constexpr int roundFirstMatch(Round r) {
    return kRounds[int(r)].firstGoal / 2;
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

namespace DatabaseLayout {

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

// Lines 293..329: per knockout round a label line, then one line per goal field.
constexpr int roundLabelLine(Round r) {
    return kRounds[int(r)].firstLine - 1;
}
constexpr int goalLine(Round r, int i) {
    return kRounds[int(r)].firstLine + i;
}

} // namespace DatabaseLayout
