/*
 * Counts the matches into a table of seven columns by 32 team rows, and moves names and cells
 * between App and the statistics page. statisticsSnapshot copies the group lines, the knockout
 * page and the name column; computeStatistics works on that copy alone, and
 * App::CalcolaStatistiche writes the result to the page. A match finds its two rows by team name,
 * so the name column must be filled before the snapshot is taken, or nothing is counted.
 */
#include "core/data/statistics.h"

#include "core/data/app.h"
#include "core/data/database_file.h"
#include "core/data/text_rules.h"

#include <cmath>

namespace {

// Caseless equality; texts of different length never match, which spares most comparisons.
bool sameName(const QString& a, const QString& b) {
    return a.size() == b.size() && TextRules::equalsCI(a, b);
}

// Returns kStatRows, one past the last row, for a name that has no row. An empty name is turned
// away first, since it would otherwise equal an empty cell of the name column. Of two equal names
// the first row gets the counts.
int rowOf(const StatsInput& in, const QString& name) {
    if (name.isEmpty() || sameName(name, in.notFixed) || sameName(name, in.drawPlaceholder))
        return kStatRows;
    for (int i = 0; i < kStatRows; ++i) {
        if (sameName(in.names[i], name))
            return i;
    }
    return kStatRows;
}

struct Counters {
    std::array<std::array<qint64, kStatRows>, kStatColumnCount> c{};
    qint64& at(StatColumn col, int row) { return c[static_cast<int>(col)][row]; }
};

// Goals as they are stored: the absolute value, so a result keeps its meaning after a save.
double goals(const QString& text) {
    return std::abs(TextRules::val(text));
}

// The goals become a whole number here, and only here: the sum saturates instead of overflowing.
qint64 addGoals(qint64 sum, double x) {
    // The fraction is cut at each addition, not at the end: 1.5 and then 1.5 again give 1, then 2.
    return TextRules::saturatedInt(static_cast<double>(sum) + x);
}

void count(const StatsInput& in, const StatsMatch& match, Counters& k) {
    const int a = rowOf(in, match.team1);
    const int b = rowOf(in, match.team2);
    // A match counts for both teams or for neither, so one unknown name or one missing score drops
    // it whole. The text "0" is not empty: a 0-0 is counted as a draw.
    if (a >= kStatRows || b >= kStatRows || match.goals1.isEmpty() || match.goals2.isEmpty())
        return;
    const double x = goals(match.goals1);
    const double y = goals(match.goals2);
    ++k.at(StatColumn::Giocate, a);
    ++k.at(StatColumn::Giocate, b);
    k.at(StatColumn::RetiFatte, a) = addGoals(k.at(StatColumn::RetiFatte, a), x);
    k.at(StatColumn::RetiFatte, b) = addGoals(k.at(StatColumn::RetiFatte, b), y);
    k.at(StatColumn::RetiSubite, a) = addGoals(k.at(StatColumn::RetiSubite, a), y);
    k.at(StatColumn::RetiSubite, b) = addGoals(k.at(StatColumn::RetiSubite, b), x);
    // The result compares the readings before they are cut: 1.5 against 1 is a win, though each
    // adds one goal to an empty counter.
    if (x == y) {
        ++k.at(StatColumn::Pareggi, a);
        ++k.at(StatColumn::Pareggi, b);
    } else if (y < x) {
        ++k.at(StatColumn::Vittorie, a);
        ++k.at(StatColumn::Sconfitte, b);
    } else {
        ++k.at(StatColumn::Sconfitte, a);
        ++k.at(StatColumn::Vittorie, b);
    }
}

QString cellText(qint64 value) {
    // -1 marks a count that is not shown. No real count can be negative, because goals are
    // absolute values, so the mark cannot clash with one.
    if (value == -1)
        return {};
    return DatabaseFile::numberText(value);
}

} // namespace

StatsTable computeStatistics(const StatsInput& in) {
    Counters k;
    const bool groupStage = in.kind == 0 || in.kind == 2;
    const bool knockout = in.kind == 1 || in.kind == 2;
    if (groupStage) {
        for (const StatsMatch& match : in.group)
            count(in, match, k);
        // Points are worked out after the whole group count: 2 wins and 1 draw give 3 * 2 + 1 = 7.
        for (int i = 0; i < kStatRows; ++i)
            k.at(StatColumn::Punti, i) = 3 * k.at(StatColumn::Vittorie, i) + k.at(StatColumn::Pareggi, i);
    }
    if (knockout) {
        for (const StatsMatch& match : in.knockout)
            count(in, match, k);
        // This runs after the group block on purpose: for kind 2 it replaces the group points, so
        // a table of all matches shows no points.
        for (int i = 0; i < kStatRows; ++i)
            k.at(StatColumn::Punti, i) = -1;
    }
    // With knockout matches alone, a team that played none gets a blank row instead of zeros.
    // Punti is already -1 here, so the loop starts at Giocate. Kind 2 keeps its zeros.
    if (in.kind == 1) {
        for (int i = 0; i < kStatRows; ++i) {
            if (k.at(StatColumn::Giocate, i) == 0) {
                for (int col = static_cast<int>(StatColumn::Giocate); col < kStatColumnCount; ++col)
                    k.c[col][i] = -1;
            }
        }
    }
    StatsTable table;
    for (int col = 0; col < kStatColumnCount; ++col) {
        for (int i = 0; i < kStatRows; ++i)
            table[col][i] = cellText(k.c[col][i]);
    }
    return table;
}

// Without a page the matching part of the snapshot stays empty, and empty texts are not counted.
StatsInput statisticsSnapshot(const App& app, int kind) {
    StatsInput in;
    in.kind = kind;
    in.notFixed = app.DaStabilireTxt;
    in.drawPlaceholder = app.MsgPareggioImpossibile;
    for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g) {
        for (int m = 0; m < DatabaseLayout::kGroupMatches; ++m) {
            auto line = [&](DatabaseLayout::MatchLine what) {
                return app.Riga[DatabaseLayout::matchLine(g, m, what)];
            };
            // Groups count from 1 and matches from 0: group 2, match 0 goes to index 6, and group
            // 8, match 5 to index 47, the last.
            in.group[(g - 1) * DatabaseLayout::kGroupMatches + m] = {
                line(DatabaseLayout::Team1), line(DatabaseLayout::Team2), line(DatabaseLayout::Goals1),
                line(DatabaseLayout::Goals2)};
        }
    }
    if (const IKnockoutView* view = app.knockoutView) {
        for (int m = 0; m < DatabaseLayout::kKnockoutMatches; ++m)
            in.knockout[m] = view->knockoutMatch(m);
    }
    if (const IStatsView* view = app.statsView) {
        for (int i = 0; i < kStatRows; ++i)
            in.names[i] = view->teamName(i);
    }
    return in;
}

// Cells are written by row number, so they fit only while the page shows the names the snapshot
// was taken with.
void App::CalcolaStatistiche(const StatsInput& snapshot) {
    if (!statsView)
        return;
    const StatsTable table = computeStatistics(snapshot);
    for (int i = 0; i < kStatRows; ++i) {
        for (int col = 0; col < kStatColumnCount; ++col)
            statsView->setCell(static_cast<StatColumn>(col), i, table[col][i]);
    }
}

void App::DisegnaTabellaSquadreStat() {
    if (!statsView)
        return;
    for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g) {
        // Team 1 of group 2 goes to row 4 * 1 + 1 = 5.
        for (int t = 0; t < 4; ++t)
            statsView->setTeamName(4 * (g - 1) + t, Riga[DatabaseLayout::teamLine(g, t)]);
    }
    statsView->repaintFlagColumns();
}
