#pragma once
// The schedule list's rows and its filter popup, built from the database lines and the bracket as shown.
#include "core/data/app.h"
#include "core/reports/kickoff.h"

#include <QString>
#include <array>
#include <vector>

namespace Schedule {

enum Column { Key = 0, DateTime, Team1, Goals1, Goals2, Team2, Venue, ColumnCount };

struct Row {
    std::array<QString, ColumnCount> cells;
};

// One knockout match as the bracket shows it.
using KnockoutMatch = MatchTexts;

// The filter tag of knockout match m.
QString roundTag(int m);

// A knockout round as its filter row names it, without the row's leading dash ("Round of 16").
QString roundName(DatabaseLayout::Round r, bool italian);

struct Input {
    const DatabaseLines* riga = nullptr;
    std::array<KnockoutMatch, DatabaseLayout::kKnockoutMatches> knockout;
    std::array<QString, DatabaseLayout::kKnockoutMatches> kickoffs; // the stored knockout kick-off texts
    double seconds = 0;                                             // the user's time difference
    Kickoff::MonthLookup monthOf;
};

// The group matches, then the knockout matches, that the tag keeps, in that order (unsorted).
std::vector<Row> rows(const Input& input, const QString& team, const QString& tag);

struct FilterRow {
    QString text;
    QString tag;
    bool separator = false;
};

// The 48 rows and 3 separators of the filter popup.
std::vector<FilterRow> filterRows(const DatabaseLines& riga, bool italian);

// Column 1 orders by the hidden key: 1 when the first is later, -1 otherwise (never "equal").
int compareKeys(const QString& key1, const QString& key2);

} // namespace Schedule
