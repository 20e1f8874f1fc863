/*
 * Turns a snapshot of a page into a list of text lines, then joins such a list into file bytes or
 * clipboard text. The builders choose wording and rows and leave off the final line ending; the
 * joiners add the one their target needs, so one list can serve several targets. Stored values
 * pass through field on the way to TAB-separated text and through escaped on the way to HTML. Both
 * statistics builders pick columns and rows through countColumns and rowWritten, so the two
 * exports agree on them. Everything comes from the arguments, and nothing is kept between calls.
 */
#include "core/reports/report_text.h"

#include "core/data/text_rules.h"
#include "core/reports/kickoff.h"

namespace ReportText {

namespace {

const QChar kTab(9);
// Ends each clipboard line, and also stands once inside an entry of the HTML page.
const QChar kCr(13);

// Anything but Italian gets the English text, Other included, so callers that must stay silent for
// Other test the language first. The literals are read as UTF-8 because some hold a degree sign.
QString tr2(Language language, const char* it, const char* en) {
    return QString::fromUtf8(language == Language::Italian ? it : en);
}

// A field never carries a column or line break of its own.
QString field(QString text) {
    // Characters are replaced one for one, so a CR LF pair becomes two blanks and the length stays
    // the same. The text is a by-value copy, so the caller's string is unchanged.
    for (QChar& c : text)
        if (c == kTab || c == kCr || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

// Double quotes are put back after the escaping, so the result suits element text but not an
// attribute value delimited by them. Input that already spells out the quote reference is not
// undone: its ampersand was escaped first, so the pattern no longer matches.
QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

// A count column with its heading in both languages. The pointers refer to string literals, so
// copies stay valid.
struct Column {
    StatColumn column;
    const char* it;
    const char* en;
};

// The order here is the column order of both exports. Values are looked up by the StatColumn and
// not by position, so moving an entry moves heading and value together.
const Column kCountColumns[] = {
    {StatColumn::Punti, "Punti gruppo", "Group Points"},
    {StatColumn::Giocate, "Numero Incontri", "Matches"},
    {StatColumn::Vittorie, "Vittorie", "Wins"},
    {StatColumn::Pareggi, "Pareggi", "Draws"},
    {StatColumn::Sconfitte, "Sconfitte", "Losses"},
    {StatColumn::RetiFatte, "Reti Segnate", "Goals For"},
    {StatColumn::RetiSubite, "Reti Subite", "Goals Against"},
};

// The count columns of the kind: the group points only for the group stage.
std::vector<Column> countColumns(int kind) {
    // Kind 0 yields seven columns, any other kind the six from Giocate on.
    std::vector<Column> out;
    for (const Column& c : kCountColumns)
        if (c.column != StatColumn::Punti || kind == 0)
            out.push_back(c);
    return out;
}

// Cells are stored by column first and row second; reading them through here keeps that index
// order in one place.
QString cell(const StatsSheet& sheet, StatColumn column, int row) {
    return sheet.cells[int(column)][row];
}

// Only kind 1 can drop a row, and only an empty Giocate cell does so: a cell holding "0" is still
// written.
bool rowWritten(const StatsSheet& sheet, int row) {
    return sheet.kind != 1 || !cell(sheet, StatColumn::Giocate, row).isEmpty();
}

// The leading blank belongs to the text: goals 2 and 1 give " 2 - 1". With both goals empty the
// dash and its blanks remain, so the column is never empty.
QString resultsField(const QString& g1, const QString& g2) {
    return QStringLiteral(" ") + field(g1) + QStringLiteral(" - ") + field(g2);
}

// The three TAB-separated parts stand under the three headings of the groups and knockout pages.
QString matchLine(const MatchLine& m) {
    return field(m.caption) + kTab + field(m.team1) + QStringLiteral(" - ") + field(m.team2) + kTab +
           resultsField(m.goals1, m.goals2);
}

// The class names must match those statsHtmlLines puts on its spans. The rules sit inside an HTML
// comment so that a reader without style support does not show them as text.
const char kStyle[] =
    "<STYLE type='text/css'><!--.tableheader { color: #fff; font-weight: bold; font-size: 12px; font-family: "
    "Arial, Helvetica, Geneva, Swiss, SunSans-Regular }.team { color: black; font-weight: bold; font-size: "
    "12px; "
    "font-family: Arial, Helvetica, Geneva, Swiss, SunSans-Regular } .number { color: maroon; font-weight: "
    "bold; "
    "font-size: 12px; font-family: Arial, Helvetica, Geneva, Swiss, SunSans-Regular } .title  { color: "
    "white; "
    "font-weight: bold; font-size: 16px; font-family: Arial, Helvetica, Geneva, Swiss, SunSans-Regular } "
    ".credits "
    "{ color: white; font-size: 9px; font-family: Arial, Helvetica, Geneva, Swiss, SunSans-Regular "
    "}--></STYLE>";

// Ends the credits line of the page; the same in both languages.
const char kCredits[] = " by the Zarvik developers";

} // namespace

// Any text other than the two codes, an empty one too, gives Other, for which the line builders
// leave out their column headings.
Language languageOf(const QString& appLanguage) {
    if (TextRules::equalsCI(appLanguage, u"IT"))
        return Language::Italian;
    if (TextRules::equalsCI(appLanguage, u"EN"))
        return Language::English;
    return Language::Other;
}

// Other is answered before tr2 could fall back to English.
QString kindSuffix(int kind, Language language) {
    if (language == Language::Other)
        return QString();
    switch (kind) {
    case 0:
        return tr2(language, "(1° Turno)", "(1° Stage)");
    case 1:
        return tr2(language, "(2° Turno)", "(2° Stage)");
    case 2:
        return tr2(language, "(Globali)", "(Global)");
    default:
        return QString();
    }
}

// The extension is appended as given, so it has to bring its own dot.
QString suggestedFileName(const QString& appName, int kind, Language language, const QString& extension) {
    return appName + QLatin1Char(' ') + kindSuffix(kind, language) + extension;
}

QStringList statsTxtLines(const StatsSheet& sheet, Language language) {
    const std::vector<Column> columns = countColumns(sheet.kind);
    QStringList lines;
    // For Other the first line is already a team's row.
    if (language != Language::Other) {
        QStringList heading{tr2(language, "Squadra", "Team")};
        for (const Column& c : columns)
            heading << tr2(language, c.it, c.en);
        lines << heading.join(kTab);
    }
    for (int row = 0; row < kStatRows; ++row) {
        if (!rowWritten(sheet, row))
            continue;
        // The name comes first, so a line has one field more than there are count columns: eight
        // for kind 0, otherwise seven.
        QStringList fields{field(sheet.names[row])};
        for (const Column& c : columns)
            fields << field(cell(sheet, c.column, row));
        lines << fields.join(kTab);
    }
    return lines;
}

// The page is two nested tables: the outer one holds the statistics table in its first row and the
// credits in its second. The closing tags near the end depend on that nesting.
QStringList statsHtmlLines(const StatsSheet& sheet, Language language, const QString& appName,
                           const QString& appVersion) {
    const std::vector<Column> columns = countColumns(sheet.kind);
    // A suffix holds at most one degree sign, so replacing the first is enough; the global suffix
    // has none and passes unchanged.
    const QString suffix = Kickoff::replaceFirst(kindSuffix(sheet.kind, language), QString(QChar(0xB0)),
                                                 QStringLiteral("&deg;"));
    const QString title =
        tr2(language, "FIFA WORLD CUP 2006 - STATISTICHE ", "FIFA WORLD CUP 2006 - STATISTICS ");
    // Closes the cell before it and opens the next one. A row therefore starts with an open cell,
    // and the closing tags added after the loop belong to its last cell.
    const QString cellOpen = QStringLiteral("</SPAN></TD><TD align='center' width='13%'>");
    QStringList lines;
    lines << QStringLiteral("<HTML><HEAD>");
    if (language != Language::Other)
        lines << QStringLiteral("<TITLE>") + title + suffix + QStringLiteral("</TITLE>");
    // This charset must agree with the bytes htmlFileBytes writes; changing one without the other
    // garbles accented team names.
    lines << QStringLiteral("<META http-equiv='content-type' content='text/html;charset=ISO-8859-1'>");
    lines << QString::fromLatin1(kStyle);
    // The CR lies inside a single list entry, so the end of the head and the start of the body
    // count as one line.
    lines << QStringLiteral("</HEAD>") + kCr +
                 QStringLiteral(
                     "<BODY><TABLE border='0' cellpadding='1' bgcolor='black' cellspacing='1'><TR><TD>");
    lines << QStringLiteral("<TABLE border='0' cellpadding='2' bgcolor='#696969' cellspacing='1'>");
    if (language != Language::Other)
        lines << QStringLiteral("<CAPTION><SPAN class='title'>") + title + suffix +
                     QStringLiteral("</SPAN></CAPTION>");
    lines << QStringLiteral("<TR bgcolor='#4169e1'>");
    if (language != Language::Other) {
        QString heading = QStringLiteral("<TD><span class='tableheader'>") + tr2(language, "Squadra", "Team");
        for (const Column& c : columns)
            heading += cellOpen + QStringLiteral("<span class='tableheader'>") + tr2(language, c.it, c.en);
        lines << heading + QStringLiteral("</SPAN></TD>");
    }
    lines << QStringLiteral("</TR>");
    // The two openers differ by one blank inside the tag, which changes the bytes of the file but
    // not the display.
    const QString opener = sheet.kind == 0 ? QStringLiteral("<TD  nowrap><span class='team'>")
                                           : QStringLiteral("<TD nowrap><span class='team'>");
    QString colour = QStringLiteral("#f5f5f5");
    for (int row = 0; row < kStatRows; ++row) {
        if (!rowWritten(sheet, row))
            continue;
        lines << QStringLiteral("<TR bgcolor='") + colour + QStringLiteral("'>");
        QString cells = opener + escaped(sheet.names[row]);
        for (const Column& c : columns)
            cells += cellOpen + QStringLiteral("<span class='number'>") + escaped(cell(sheet, c.column, row));
        lines << cells + QStringLiteral("</SPAN></TD>");
        lines << QStringLiteral("</TR>");
        // Reached only for written rows, so when a row is left out its neighbours still get
        // different shades.
        colour = colour == QStringLiteral("#f5f5f5") ? QStringLiteral("#dcdcdc") : QStringLiteral("#f5f5f5");
    }
    lines << QStringLiteral("</TABLE>") << QStringLiteral("</TD></TR>")
          << QStringLiteral("<TR><TD align='right'>");
    lines << QStringLiteral("<SPAN class='credits'>Generated by ") + escaped(appName) + QStringLiteral(" v") +
                 escaped(appVersion) + QString::fromLatin1(kCredits) + QStringLiteral("</SPAN>");
    lines << QStringLiteral("</TD></TR></TABLE>") << QStringLiteral("</BODY></HTML>");
    return lines;
}

// No byte order mark is written, and an empty list gives empty bytes.
QByteArray txtFileBytes(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines)
        out += line.toUtf8() + '\n';
    return out;
}

QByteArray htmlFileBytes(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        // Going through UCS-4 joins surrogate pairs, so a character beyond 0xFFFF yields one
        // reference and not two broken halves.
        for (char32_t c : line.toUcs4()) {
            // Up to 0xFF the code is itself the ISO-8859-1 byte: 0xE9 is written as that one byte,
            // while 0x151 becomes a reference with the decimal number 337.
            if (c <= 0xFF)
                out += char(c);
            else
                out += "&#" + QByteArray::number(quint32(c)) + ';';
        }
        out += '\n';
    }
    return out;
}

// In lines made by the TAB-separated builders, field has already turned any CR of a stored value
// into a blank, so each CR here marks a true line end.
QString clipboardText(const QStringList& lines) {
    QString out;
    for (const QString& line : lines)
        out += line + kCr;
    return out;
}

// For Other the heading is left out and the result is just the six match lines.
QStringList groupPageLines(QChar groupLetter, const std::array<MatchLine, 6>& matches, Language language) {
    QStringList lines;
    if (language == Language::Italian)
        lines << QStringLiteral("Data\tIncontri (Gruppo ") + groupLetter + QStringLiteral(")\tRisultati");
    else if (language == Language::English)
        lines << QStringLiteral("Date\tMatches (Group ") + groupLetter + QStringLiteral(")\tResults");
    for (const MatchLine& m : matches)
        lines << matchLine(m);
    return lines;
}

QStringList knockoutPageLines(const std::array<MatchLine, 16>& matches, const std::array<QString, 3>& ranks,
                              Language language) {
    QStringList lines;
    if (language == Language::Italian)
        lines << QStringLiteral("Data\tIncontri\tRisultati");
    else if (language == Language::English)
        lines << QStringLiteral("Date\tMatches\tResults");
    struct Block {
        DatabaseLayout::Round round;
        const char* it;
        const char* en;
    };
    // The order of this table is the order of the blocks on the page, with the third-place match
    // ahead of the final.
    const Block blocks[] = {{DatabaseLayout::Round::Ottavi, "Ottavi", "Round of 16"},
                            {DatabaseLayout::Round::Quarti, "Quarti", "Quarterfinals"},
                            {DatabaseLayout::Round::SemiFinali, "Semifinali", "Semifinals"},
                            {DatabaseLayout::Round::Terzo, "Terzo ", "Third Place"},
                            {DatabaseLayout::Round::Finale, "Finale", "Final"}};
    for (const Block& b : blocks) {
        // Round titles and the ranking title are written for Other too, in English through tr2.
        // Only the column heading drops out, which leaves 25 lines instead of 26.
        lines << tr2(language, b.it, b.en);
        // The matches array is indexed by the overall knockout match number, so first match and
        // count cut out the round's slice.
        const int first = DatabaseLayout::roundFirstMatch(b.round);
        for (int k = first; k < first + DatabaseLayout::roundMatchCount(b.round); ++k)
            lines << matchLine(matches[k]);
    }
    lines << tr2(language, "Classifica Fibale", "Final Rank");
    for (int i = 0; i < 3; ++i)
        lines << QString::number(i + 1) + QString::fromUtf8("° ") + field(ranks[i]);
    return lines;
}

// Sharing the builder keeps the copied text and the text file alike; they differ just in the line
// ending, CR against LF.
QStringList statisticsPageLines(const StatsSheet& sheet, Language language) {
    return statsTxtLines(sheet, language);
}

// Rows are written in the order given, without sorting. An empty venue still leaves its TAB, so
// each line keeps four columns.
QStringList schedulePageLines(const std::vector<ScheduleLine>& rows, Language language) {
    QStringList lines;
    if (language == Language::Italian)
        lines << QString::fromUtf8("Data - Ora\tIncontri\tRisultati\tLocalità");
    else if (language == Language::English)
        lines << QStringLiteral("Date - Time\tMatches\tResults\tLocation");
    for (const ScheduleLine& r : rows)
        lines << field(r.dateTime) + kTab + field(r.team1) + QStringLiteral(" - ") + field(r.team2) + kTab +
                     resultsField(r.goals1, r.goals2) + kTab + field(r.venue);
    return lines;
}

} // namespace ReportText
