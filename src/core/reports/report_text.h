#pragma once
// The texts of the statistics export (TXT and HTML) and of the clipboard copy of each page, built from
// one snapshot of what the page shows.
#include "core/data/views.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace ReportText {

enum class Language { Italian, English, Other };
Language languageOf(const QString& appLanguage);

// What the statistics page shows: kind 0 group stage, 1 knockout, 2 all matches.
struct StatsSheet {
    int kind = 0;
    std::array<QString, kStatRows> names;
    std::array<std::array<QString, kStatRows>, kStatColumnCount> cells; // by column, then row
};

// "(1° Stage)", "(2° Turno)", "(Globali)"...; empty for any other kind or language.
QString kindSuffix(int kind, Language language);
// "Zarvik (1° Stage).txt"
QString suggestedFileName(const QString& appName, int kind, Language language, const QString& extension);

// The heading line and one line per written row (kind 1 leaves out rows with no counted match),
// fields joined by TAB; a TAB, CR or LF inside a field becomes a blank so the columns stay whole.
QStringList statsTxtLines(const StatsSheet& sheet, Language language);
// The page's lines; team names and cells are escaped (&, <, >).
QStringList statsHtmlLines(const StatsSheet& sheet, Language language, const QString& appName,
                           const QString& appVersion);

// Each line followed by "\n": UTF-8 for the text file, ISO-8859-1 with character references for the page.
QByteArray txtFileBytes(const QStringList& lines);
QByteArray htmlFileBytes(const QStringList& lines);

// Clipboard: each line ends with CR, the last one too.
QString clipboardText(const QStringList& lines);

struct MatchLine {
    QString caption, team1, team2, goals1, goals2;
};

// Groups page: the heading with the group letter, then the six matches.
QStringList groupPageLines(QChar groupLetter, const std::array<MatchLine, 6>& matches, Language language);
// Knockout page: heading, five round blocks, the final ranking (26 lines).
QStringList knockoutPageLines(const std::array<MatchLine, 16>& matches, const std::array<QString, 3>& ranks,
                              Language language);
// Statistics page: the text export's lines.
QStringList statisticsPageLines(const StatsSheet& sheet, Language language);

struct ScheduleLine {
    QString dateTime, team1, goals1, goals2, team2, venue;
};
QStringList schedulePageLines(const std::vector<ScheduleLine>& rows, Language language);

} // namespace ReportText
