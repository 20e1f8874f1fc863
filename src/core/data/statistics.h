#pragma once
// The per-team statistics: a pure count over a snapshot of the data, and its exchange with the page.
#include "core/data/views.h"

#include <QString>
#include <array>

class App;

using StatsMatch = MatchTexts;

// Everything one computation reads, taken at once so that later edits cannot mix into it.
struct StatsInput {
    int kind = 0;                         // 0 group stage, 1 knockout, 2 all matches
    std::array<StatsMatch, 48> group;     // groups A..H, matches 0..5
    std::array<StatsMatch, 16> knockout;  // eighth-finals, quarter-finals, semi-finals, third place, final
    std::array<QString, kStatRows> names; // the name column of the table
    QString notFixed;                     // the placeholder of an undetermined team
    QString drawPlaceholder;              // the text a slot holds after a drawn match
};

// Cell texts by column, then row: "" for a count not shown.
using StatsTable = std::array<std::array<QString, kStatRows>, kStatColumnCount>;

StatsTable computeStatistics(const StatsInput& input);

// The snapshot of the current lines, bracket and name column; App::CalcolaStatistiche counts it.
StatsInput statisticsSnapshot(const App& app, int kind);
