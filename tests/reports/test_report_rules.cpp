// Kick-off reading and shift, schedule rows and filter, export and clipboard texts: the rules alone.
#include "core/data/app.h"
#include "core/reports/kickoff.h"
#include "core/reports/report_text.h"
#include "core/reports/schedule_rows.h"

#include <QLocale>
#include <QtTest>

using ReportText::Language;

namespace {

// A text line with n tabs holds n + 1 fields; the text export test counts them this way.
const QString kTab = QStringLiteral("\t");

// Decodes the literal as UTF-8, so expected texts with a character outside ASCII, such as "1°
// Stage", compare equal to what the rules produce.
QString deg(const char* text) {
    return QString::fromUtf8(text);
}

// A statistics sheet with row i named "Team<i>" and its counts "<i>", "<i+1>", ... ; the knockout
// kind counts only the rows listed in played.
ReportText::StatsSheet sheet(int kind, const QList<int>& played = {}) {
    // For kinds 0 and 2 the played list has no effect, so a test can pass one list for all three
    // kinds. Row 5 of a counted sheet reads 6, 7, 8, 9, 10, 11 after its name, because the columns
    // after the points run from k = 1 to k = 6.
    ReportText::StatsSheet s;
    s.kind = kind;
    for (int row = 0; row < kStatRows; ++row) {
        s.names[row] = QStringLiteral("Team%1").arg(row);
        // A row that isn't counted keeps its name but gets blank cells. The text and HTML exports
        // are expected to leave such a row out of a knockout sheet.
        const bool counted = kind != 1 || played.contains(row);
        for (int k = 0; k < kStatColumnCount; ++k) {
            // Points exist in the group stage alone, so kinds 1 and 2 leave this column blank. The
            // remainder keeps points to one digit and makes them differ from the other counts: row
            // 31 has 1 point and then 32 to 37.
            if (k == int(StatColumn::Punti))
                s.cells[k][row] = kind == 0 ? QString::number(row % 10) : QString();
            else
                s.cells[k][row] = counted ? QString::number(row + k) : QString();
        }
    }
    return s;
}

} // namespace

// Qt Test runs the private slots of this class as tests and pairs a slot with the one of the same
// name plus "_data", which supplies its rows. A test with such a partner runs once per row and
// reads the columns by name and type, so a renamed column must change in both slots. The tests
// share one App, filled before the first of them runs, and feed it or made-up sheets to the
// Kickoff, Schedule and ReportText functions, whose results are compared with literal texts.
class TestReportRules : public QObject {
    Q_OBJECT

    App m_app;
    // Wraps the month lookup of the shared App as a callable, so the kick-off reader needs no App
    // of its own. The lambda holds this object's pointer and must not be used after the object is
    // gone.
    Kickoff::MonthLookup months() {
        return [this](const QString& w) { return m_app.NumeroMese(w); };
    }

private slots:
    // Qt Test calls this slot once before the other tests. The schedule and filter tests depend on
    // the rows stored here, so none of them may change m_app.Riga; a test that needs other goals
    // works on its own copy.
    void initTestCase() {
        m_app.Open(QStringLiteral("EN"));
        m_app.Riga = m_app.righeDatabaseIniziale();
    }

    // Gives a stored kick-off text, a time difference in hours and the four texts expected from
    // them. Keys are year first and zero padded, so they sort by time as plain text. Example:
    // 18:00 on 9 June less 19 hours is 23:00 on 8 June, and date and hour move together in key,
    // caption and schedule text. The schedule text shortens 2006 to "06", while the row that
    // passes into 2007 expects the full year.
    void groupKickoff_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("hours");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QString>("venue");
        // Shared by the rows that vary the difference alone. The last row also uses it: the text
        // itself is readable, but 1e12 hours leads to no usable date, so the key is empty and the
        // stored text is shown unshifted.
        const char* const munich = "Friday 9 June 2006 - Time 18,00 - Munich";
        const struct {
            const char* name;
            const char* text;
            double hours;
            const char *key, *caption, *schedule, *venue;
        } rows[] = {
            {"no difference", munich, 0.0, "2006-06-09 18:00:00", "09/06/2006 - 18:00 - Munich",
             "09/06/06 - 18:00", "Munich"},
            {"minus six", munich, -6.0, "2006-06-09 12:00:00", "09/06/2006 - 12:00 - Munich",
             "09/06/06 - 12:00", "Munich"},
            {"plus five, next day", "Wednesday 14 June 2006 - Time 21,00 - Dortmund", 5.0,
             "2006-06-15 02:00:00", "15/06/2006 - 02:00 - Dortmund", "15/06/06 - 02:00", "Dortmund"},
            {"half hour", munich, 5.5, "2006-06-09 23:30:00", "09/06/2006 - 23:30 - Munich",
             "09/06/06 - 23:30", "Munich"},
            {"negative quarter", munich, -0.25, "2006-06-09 17:45:00", "09/06/2006 - 17:45 - Munich",
             "09/06/06 - 17:45", "Munich"},
            {"minus nineteen, day before", munich, -19.0, "2006-06-08 23:00:00",
             "08/06/2006 - 23:00 - Munich", "08/06/06 - 23:00", "Munich"},
            {"month carry", "Friday 30 June 2006 - Time 21,00 - Berlin", 3.0, "2006-07-01 00:00:00",
             "01/07/2006 - 00:00 - Berlin", "01/07/06 - 00:00", "Berlin"},
            {"month carry back", "Saturday 1 July 2006 - Time 17,00 - Hamburg", -18.0, "2006-06-30 23:00:00",
             "30/06/2006 - 23:00 - Hamburg", "30/06/06 - 23:00", "Hamburg"},
            {"year carry", "Sunday 31 December 2006 - Time 22,00 - Kaiserslautern", 2.5,
             "2007-01-01 00:30:00", "01/01/2007 - 00:30 - Kaiserslautern", "01/01/2007 - 00:30",
             "Kaiserslautern"},
            {"italian", "Venerdi 9 Giugno 2006 - Ore 18,00 - Monaco", 1.0, "2006-06-09 19:00:00",
             "09/06/2006 - 19:00 - Monaco", "09/06/06 - 19:00", "Monaco"},
            {"short month, any case", "Ven 9 giu 2006 - Ore 18,00 - Monaco", 0.0, "2006-06-09 18:00:00",
             "09/06/2006 - 18:00 - Monaco", "09/06/06 - 18:00", "Monaco"},
            {"upper case month", "FRIDAY 9 JUNE 2006 - TIME 18,00 - MUNICH", 0.0, "2006-06-09 18:00:00",
             "09/06/2006 - 18:00 - MUNICH", "09/06/06 - 18:00", "MUNICH"},
            // Without a comma the tail starts at the third character and the minutes field reads "-".
            {"no comma", "Friday 9 June 2006 - Time 18 - Munich", 0.0, "2006-06-09 18:00:00",
             "09/06/2006 - 18:00iday 9 June 2006 - Time 18 - Munich", "09/06/06 - 18:00",
             "iday 9 June 2006Time 18 - Munich"},
            // Unreadable texts are shown as stored, sort first and still give their city.
            {"unknown month", "Friday 9 Juin 2006 - Time 18,00 - Munich", 2.0, "",
             "Friday 9 Juin 2006 - Time 18,00 - Munich", "Friday 9 Juin 2006 - Time 18,00", "Munich"},
            {"double blank shifts the fields", "Friday  9 June 2006 - Time 18,00 - Munich", 0.0, "",
             "Friday  9 June 2006 - Time 18,00 - Munich", "Friday  9 June 2006 - Time 18,00", "Munich"},
            {"hour out of range", "Friday 9 June 2006 - Time 25,00 - Munich", 0.0, "",
             "Friday 9 June 2006 - Time 25,00 - Munich", "Friday 9 June 2006 - Time 25,00", "Munich"},
            {"empty", "", 0.0, "", "", "", ""},
            {"beyond any year", munich, 1e12, "", munich, "Friday 9 June 2006 - Time 18,00", "Munich"},
        };
        // Values must be streamed in the order of the addColumn calls above, with matching types;
        // Qt Test stops the run on a mismatch.
        for (const auto& r : rows)
            QTest::newRow(r.name) << QString::fromUtf8(r.text) << r.hours << QString::fromUtf8(r.key)
                                  << QString::fromUtf8(r.caption) << QString::fromUtf8(r.schedule)
                                  << QString::fromUtf8(r.venue);
    }
    // The text is read once and the difference is applied by the formatting functions, so one
    // Reading serves any number of differences.
    void groupKickoff() {
        QFETCH(QString, text);
        QFETCH(double, hours);
        // Group texts spell the month as a word, in English or Italian, which is why this reader
        // needs the lookup. The knockout reader takes a numeric month and does without.
        const Kickoff::Reading r = Kickoff::readGroupText(text, months());
        QFETCH(QString, key);
        // The functions take seconds, the table holds hours: 5.5 becomes 19800 and moves 18:00 to
        // 23:30, and -0.25 becomes -900 and gives 17:45.
        QCOMPARE(Kickoff::sortKey(r, hours * 3600), key);
        QFETCH(QString, caption);
        QCOMPARE(Kickoff::groupCaption(r, hours * 3600), caption);
        // Shifting is recomputed from the stored text each time: a second pass gives the same.
        QCOMPARE(Kickoff::groupCaption(r, hours * 3600), caption);
        QFETCH(QString, schedule);
        QCOMPARE(Kickoff::scheduleDateTime(r, hours * 3600), schedule);
        QFETCH(QString, venue);
        // The venue takes no difference, since shifting the time can't change the city. It is
        // expected even for texts whose date can't be read.
        QCOMPARE(Kickoff::scheduleVenue(r), venue);
    }

    // Knockout texts have a numeric date, and their caption shows a two-digit year where the group
    // caption shows four. Less 21 hours, 20:00 on 9 July is 23:00 on 8 July. A date that doesn't
    // exist, such as 31 June, isn't rolled over to 1 July: the key is empty and the caption is the
    // stored text, with the difference ignored.
    void knockoutKickoff_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("hours");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        const struct {
            const char* name;
            const char* text;
            double hours;
            const char *key, *caption;
        } rows[] = {
            {"no difference", "24/6/2006 - Ore 17,00 - Munich", 0.0, "2006-06-24 17:00:00",
             "24/06/06 - 17:00 - Munich"},
            {"next day", "24/6/2006 - Ore 17,00 - Munich", 8.0, "2006-06-25 01:00:00",
             "25/06/06 - 01:00 - Munich"},
            {"final, day before", "9/7/2006 - Ore 20,00 - Berlino", -21.0, "2006-07-08 23:00:00",
             "08/07/06 - 23:00 - Berlino"},
            {"month back", "1/7/2006 - Ore 17,00 - Gelsenkirchen", -17.5, "2006-06-30 23:30:00",
             "30/06/06 - 23:30 - Gelsenkirchen"},
            {"31 June", "31/6/2006 - Ore 17,00 - Munich", 1.0, "", "31/6/2006 - Ore 17,00 - Munich"},
            {"not a number", "xx/6/2006 - Ore 17,00 - Munich", 0.0, "", "xx/6/2006 - Ore 17,00 - Munich"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << QString::fromUtf8(r.text) << r.hours << QString::fromUtf8(r.key)
                                  << QString::fromUtf8(r.caption);
    }
    // Follows the group test, with the numeric reader and the knockout caption.
    void knockoutKickoff() {
        QFETCH(QString, text);
        QFETCH(double, hours);
        const Kickoff::Reading r = Kickoff::readKnockoutText(text);
        QFETCH(QString, key);
        QCOMPARE(Kickoff::sortKey(r, hours * 3600), key);
        QFETCH(QString, caption);
        QCOMPARE(Kickoff::knockoutCaption(r, hours * 3600), caption);
    }

    // NaN and infinity leave the kick-off where it is. A finite but huge difference is another
    // case: it is applied, falls outside the dates that can be shown and gives the empty key of an
    // unreadable text.
    void nonFiniteDifferenceCountsAsZero() {
        const Kickoff::Reading r =
            Kickoff::readKnockoutText(QStringLiteral("24/6/2006 - Ore 17,00 - Munich"));
        QCOMPARE(Kickoff::sortKey(r, qQNaN()), QStringLiteral("2006-06-24 17:00:00"));
        QCOMPARE(Kickoff::sortKey(r, qInf()), QStringLiteral("2006-06-24 17:00:00"));
        // A null QString equals an empty one in Qt, so this passes whichever of the two is
        // returned.
        QCOMPARE(Kickoff::sortKey(r, 1e12 * 3600), QString());
    }

    // The counts follow from the tournament: 8 groups of 6 matches make 48, and 8 + 4 + 2 + 1 + 1
    // knockout matches make 16, together 64. The first team proves where a round starts in the
    // knockout slots: quarter-finals at 8, semi-finals at 12, third place at 14, final at 15. Tags
    // and team names match in any letter case.
    void filterCounts_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("team");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstTeam");
        // clang-format off
        QTest::newRow("ALL") << "ALL" << "" << 64 << "Germany";
        QTest::newRow("all, lower case") << "all" << "" << 64 << "Germany";
        QTest::newRow("STAGE-1") << "STAGE-1" << "" << 48 << "Germany";
        QTest::newRow("GROUP-1") << "GROUP-1" << "" << 6 << "Germany";
        QTest::newRow("GROUP-3") << "GROUP-3" << "" << 6 << "Argentina";
        QTest::newRow("group-8") << "group-8" << "" << 6 << "Spain";
        QTest::newRow("STAGE-2") << "STAGE-2" << "" << 16 << "Germany";
        QTest::newRow("EIGHT") << "EIGHT" << "" << 8 << "Germany";
        QTest::newRow("QUATER") << "QUATER" << "" << 4 << "R8-0";
        QTest::newRow("SEMI") << "SEMI" << "" << 2 << "R12-0";
        QTest::newRow("THIRD") << "THIRD" << "" << 1 << "R14-0";
        QTest::newRow("FINAL") << "FINAL" << "" << 1 << "R15-0";
        // Three group matches plus knockout slot 0, which the test fills with Germany and Sweden.
        QTest::newRow("TEAM in the bracket") << "TEAM" << "germany" << 4 << "Germany";
        // Sweden is the second team of slot 0, so both sides of a match have to be searched. The
        // first row found is a group match that lists Trinidad Tobago first.
        QTest::newRow("TEAM of one slot") << "TEAM" << "Sweden" << 4 << "Trinidad Tobago";
        QTest::newRow("TEAM only in groups") << "TEAM" << "Ecuador" << 3 << "Poland";
        // An unknown team and an unknown tag both give an empty list, not the full one.
        QTest::newRow("TEAM unknown") << "TEAM" << "Atlantis" << 0 << "";
        QTest::newRow("unknown tag") << "BOGUS" << "" << 0 << "";
        // clang-format on
    }
    // Builds a bracket with made-up names, so that a first team of "R12-0" tells at once which
    // slot a row came from.
    void filterCounts() {
        Schedule::Input input;
        input.riga = &m_app.Riga;
        input.monthOf = months();
        for (int m = 0; m < 16; ++m) {
            // The values are first team, second team, first goals, second goals. Blank goals stand
            // for a match not yet played.
            input.knockout[m] = {QStringLiteral("R%1-0").arg(m), QStringLiteral("R%1-1").arg(m), QString(),
                                 QString()};
            // The remainder keeps the day between 24 and 29, so the sixteen texts are all real
            // June dates.
            input.kickoffs[m] = QStringLiteral("%1/6/2006 - Ore 17,00 - Munich").arg(24 + m % 6);
        }
        // Has to follow the loop, which would otherwise overwrite slot 0 with its placeholder
        // names. Germany and Sweden now appear in both stages, which the TEAM rows rely on.
        input.knockout[0] = {QStringLiteral("Germany"), QStringLiteral("Sweden"), QStringLiteral("2"),
                             QStringLiteral("0")};
        QFETCH(QString, tag);
        QFETCH(QString, team);
        // The team comes before the tag. Both are strings, so swapping them would still compile.
        const std::vector<Schedule::Row> rows = Schedule::rows(input, team, tag);
        QFETCH(int, count);
        QCOMPARE(int(rows.size()), count);
        QFETCH(QString, firstTeam);
        // Calling front() on an empty vector is undefined, so the rows that expect no match
        // compare an empty text instead.
        QCOMPARE(rows.empty() ? QString() : rows.front().cells[Schedule::Team1], firstTeam);
    }

    // Checks the cells of one group row and one knockout row with the same difference of minus two
    // hours: 18:00 becomes 16:00 and 17:00 becomes 15:00.
    void rowCells() {
        Schedule::Input input;
        input.riga = &m_app.Riga;
        input.monthOf = months();
        input.seconds = -2 * 3600.0;
        // Goals that aren't plain numbers in normal form show that the text is passed on and not
        // parsed: "01" would turn into "1" if it were.
        input.knockout[0] = {QStringLiteral("Germany"), QStringLiteral("Sweden"), QStringLiteral("01"),
                             QStringLiteral("-1")};
        input.kickoffs[0] = QStringLiteral("24/6/2006 - Ore 17,00 - Munich");
        DatabaseLines riga = m_app.Riga;
        riga[8] = QStringLiteral("4");
        riga[9] = QStringLiteral("2");
        // Replaces the pointer to the shared rows set above. The input holds a pointer, so the
        // copy must live until the rows are built.
        input.riga = &riga;
        const std::vector<Schedule::Row> rows = Schedule::rows(input, QString(), QStringLiteral("ALL"));
        QCOMPARE(int(rows.size()), 64);
        const auto& first = rows.front().cells;
        QCOMPARE(first[Schedule::Key], QStringLiteral("2006-06-09 16:00:00"));
        QCOMPARE(first[Schedule::DateTime], QStringLiteral("09/06/06 - 16:00"));
        QCOMPARE(first[Schedule::Team1], QStringLiteral("Germany"));
        QCOMPARE(first[Schedule::Goals1], QStringLiteral("4"));
        QCOMPARE(first[Schedule::Goals2], QStringLiteral("2"));
        QCOMPARE(first[Schedule::Team2], QStringLiteral("Costa Rica"));
        QCOMPARE(first[Schedule::Venue], QStringLiteral("Munich"));
        // Knockout goals are shown as typed.
        const auto& eighth = rows[48].cells;
        QCOMPARE(eighth[Schedule::Key], QStringLiteral("2006-06-24 15:00:00"));
        QCOMPARE(eighth[Schedule::Goals1], QStringLiteral("01"));
        QCOMPARE(eighth[Schedule::Goals2], QStringLiteral("-1"));
        QCOMPARE(eighth[Schedule::Team2], QStringLiteral("Sweden"));
    }

    // Two equal keys give -1, never 0, so the result is -1 whichever of two matches at the same
    // time is passed first. An unreadable kick-off has an empty key and comes before any date.
    void compareKeysNeverEqual_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");
        // clang-format off
        QTest::newRow("earlier") << "2006-06-09 18:00:00" << "2006-06-10 15:00:00" << -1;
        QTest::newRow("later") << "2006-06-10 15:00:00" << "2006-06-09 18:00:00" << 1;
        QTest::newRow("same time") << "2006-06-20 16:00:00" << "2006-06-20 16:00:00" << -1;
        QTest::newRow("unreadable first") << "" << "2006-06-09 18:00:00" << -1;
        // clang-format on
    }
    void compareKeysNeverEqual() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, result);
        QCOMPARE(Schedule::compareKeys(a, b), result);
    }

    // The list has a fixed layout: row 0 is all matches, 2 the first stage, 3 to 10 the groups, 12
    // the second stage, 13 to 17 its rounds and 19 to 50 the 32 teams. Rows 1, 11 and 18 are
    // separators. Group n is at row n + 2, so group C, the third, is at row 5 with the tag
    // "GROUP-3". The language changes the texts but not the tags, which is what the match filter
    // goes by.
    void filterRows_data() {
        QTest::addColumn<bool>("italian");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        // clang-format off
        QTest::newRow("EN all") << false << 0 << "All Matches" << "ALL";
        QTest::newRow("EN stage 1") << false << 2 << deg("1° Stage Matches") << "STAGE-1";
        QTest::newRow("EN group A") << false << 3 << "- Group A" << "GROUP-1";
        QTest::newRow("EN group H") << false << 10 << "- Group H" << "GROUP-8";
        QTest::newRow("EN stage 2") << false << 12 << deg("2° Stage Matches") << "STAGE-2";
        QTest::newRow("EN quarters") << false << 14 << "- Quater-finals" << "QUATER";
        QTest::newRow("EN final") << false << 17 << "- Final" << "FINAL";
        // Team rows share the tag "TEAM"; the text tells them apart. They run group by group, so
        // rows 19 to 22 are the four teams of group A.
        QTest::newRow("EN first team") << false << 19 << "Germany" << "TEAM";
        QTest::newRow("EN fourth team of A") << false << 22 << "Ecuador" << "TEAM";
        QTest::newRow("EN last team") << false << 50 << "Saudi Arabia" << "TEAM";
        QTest::newRow("IT all") << true << 0 << "Tutti gli Incontri" << "ALL";
        QTest::newRow("IT stage 1, no trailing blank") << true << 2 << deg("Incontri 1° Turno") << "STAGE-1";
        QTest::newRow("IT group C") << true << 5 << "- Gruppo C" << "GROUP-3";
        QTest::newRow("IT eighths") << true << 13 << "- Ottavi di finale" << "EIGHT";
        QTest::newRow("IT semi") << true << 15 << "- Semi Finale" << "SEMI";
        QTest::newRow("IT third") << true << 16 << "- Terzo posto" << "THIRD";
        // clang-format on
    }
    void filterRows() {
        QFETCH(bool, italian);
        const std::vector<Schedule::FilterRow> rows = Schedule::filterRows(m_app.Riga, italian);
        // 1 + 1 + 9 + 1 + 6 + 1 + 32: all matches, the first stage with its groups, the second
        // stage with its rounds, the teams, and a separator between these blocks.
        QCOMPARE(int(rows.size()), 51);
        int separators = 0;
        for (const auto& r : rows)
            separators += r.separator ? 1 : 0;
        // Three separators in total and three at known places together prove that no other row is
        // one.
        QCOMPARE(separators, 3);
        QVERIFY(rows[1].separator && rows[11].separator && rows[18].separator);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, tag);
        QCOMPARE(rows[row].text, text);
        QCOMPARE(rows[row].tag, tag);
    }

    // Kind 0 is the first stage, 1 the second and 2 both together. With kind -1 the part in
    // brackets is left out but the blank before it stays, giving "Zarvik .txt". The extension is
    // passed with its dot.
    void suggestedNames_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("EN 0 txt") << 0 << "EN" << ".txt" << deg("Zarvik (1° Stage).txt");
        QTest::newRow("EN 1 html") << 1 << "EN" << ".html" << deg("Zarvik (2° Stage).html");
        QTest::newRow("EN 2") << 2 << "EN" << ".txt" << "Zarvik (Global).txt";
        QTest::newRow("IT 0") << 0 << "IT" << ".txt" << deg("Zarvik (1° Turno).txt");
        QTest::newRow("IT 1") << 1 << "IT" << ".txt" << deg("Zarvik (2° Turno).txt");
        QTest::newRow("IT 2 html") << 2 << "IT" << ".html" << "Zarvik (Globali).html";
        QTest::newRow("no kind") << -1 << "EN" << ".txt" << "Zarvik .txt";
        // clang-format on
    }
    void suggestedNames() {
        QFETCH(int, kind);
        QFETCH(QString, language);
        QFETCH(QString, extension);
        QFETCH(QString, name);
        QCOMPARE(ReportText::suggestedFileName(QStringLiteral("Zarvik"), kind,
                                               ReportText::languageOf(language), extension),
                 name);
    }

    // The line count includes the heading: 32 teams give 33 lines, and a knockout sheet with teams
    // 5 and 20 played gives 3. The points column is present for kind 0 alone, so the heading has 8
    // fields there and 7 otherwise.
    void txtExport_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("firstRow");
        const struct {
            const char* name;
            int kind;
            const char *language, *heading;
            int lines;
            const char* firstRow;
        } rows[] = {
            {"EN group stage", 0, "EN",
             "Team\tGroup Points\tMatches\tWins\tDraws\tLosses\tGoals For\tGoals Against", 33,
             "Team0\t0\t1\t2\t3\t4\t5\t6"},
            {"IT knockout, two teams played", 1, "IT",
             "Squadra\tNumero Incontri\tVittorie\tPareggi\tSconfitte\tReti Segnate\tReti Subite", 3,
             "Team5\t6\t7\t8\t9\t10\t11"},
            {"IT all matches", 2, "IT",
             "Squadra\tNumero Incontri\tVittorie\tPareggi\tSconfitte\tReti Segnate\tReti Subite", 33,
             "Team0\t1\t2\t3\t4\t5\t6"},
            {"EN all matches", 2, "EN", "Team\tMatches\tWins\tDraws\tLosses\tGoals For\tGoals Against", 33,
             "Team0\t1\t2\t3\t4\t5\t6"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.kind << QString::fromUtf8(r.language) << QString::fromUtf8(r.heading)
                                  << r.lines << QString::fromUtf8(r.firstRow);
    }
    void txtExport() {
        QFETCH(int, kind);
        QFETCH(QString, language);
        // The played list matters for kind 1, where Team5 must be the first row written after the
        // heading. The other kinds write all 32 teams.
        const QStringList out =
            ReportText::statsTxtLines(sheet(kind, {5, 20}), ReportText::languageOf(language));
        QFETCH(QString, heading);
        QFETCH(int, lines);
        QFETCH(QString, firstRow);
        QCOMPARE(out.size(), lines);
        QCOMPARE(out.first(), heading);
        QCOMPARE(out.at(1), firstRow);
        // Comparing with the heading catches a row that keeps a points field the heading lacks, or
        // the reverse.
        const int fields = heading.count(kTab) + 1;
        for (const QString& line : out)
            QCOMPARE(line.count(kTab) + 1, fields);
    }

    // A downloaded name cannot add columns or lines to the text export or the copy.
    void txtFieldsStayWhole() {
        // Tab, carriage return and line feed each become one blank, so "\r\n" leaves two blanks
        // between "Name" and "X". Row 3 is at index 4 because the heading is at index 0.
        ReportText::StatsSheet s = sheet(2);
        s.names[3] = QStringLiteral("Bad\tName\r\nX");
        const QStringList out = ReportText::statsTxtLines(s, Language::English);
        QCOMPARE(out.at(4), QStringLiteral("Bad Name  X\t4\t5\t6\t7\t8\t9"));
        const QByteArray bytes = ReportText::txtFileBytes(out);
        // The last line is ended too, so 33 lines hold 33 line feeds, and there is no carriage
        // return on any platform.
        QCOMPARE(bytes.count('\n'), 33);
        QVERIFY(!bytes.contains('\r'));
    }

    // Here the row count leaves out the heading. An empty headingCells means the full heading text
    // isn't compared for that row; the number of heading cells is still checked.
    void htmlExport_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("headingCells");
        QTest::addColumn<int>("rows");
        const struct {
            const char* name;
            int kind;
            const char *language, *title, *headingCells;
            int rows;
        } rows[] = {
            {"EN group stage", 0, "EN", "FIFA WORLD CUP 2006 - STATISTICS (1&deg; Stage)",
             "<TD><span class='tableheader'>Team</SPAN></TD><TD align='center' width='13%'><span "
             "class='tableheader'>Group Points</SPAN></TD><TD align='center' width='13%'><span "
             "class='tableheader'>Matches</SPAN></TD><TD align='center' width='13%'><span "
             "class='tableheader'>Wins</SPAN></TD><TD align='center' width='13%'><span "
             "class='tableheader'>Draws</SPAN></TD><TD align='center' width='13%'><span "
             "class='tableheader'>Losses</SPAN></TD><TD align='center' width='13%'><span "
             "class='tableheader'>Goals For</SPAN></TD><TD align='center' width='13%'><span "
             "class='tableheader'>Goals Against</SPAN></TD>",
             32},
            {"EN knockout", 1, "EN", "FIFA WORLD CUP 2006 - STATISTICS (2&deg; Stage)", "", 3},
            {"IT all matches", 2, "IT", "FIFA WORLD CUP 2006 - STATISTICHE (Globali)", "", 32},
            {"IT group stage", 0, "IT", "FIFA WORLD CUP 2006 - STATISTICHE (1&deg; Turno)", "", 32},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.kind << QString::fromUtf8(r.language) << QString::fromUtf8(r.title)
                                  << QString::fromUtf8(r.headingCells) << r.rows;
    }
    void htmlExport() {
        QFETCH(int, kind);
        QFETCH(QString, language);
        // The last two arguments are the program name and version that appear in the credits line
        // at the end of the page.
        const QStringList out =
            ReportText::statsHtmlLines(sheet(kind, {0, 5, 20}), ReportText::languageOf(language),
                                       QStringLiteral("Zarvik"), QStringLiteral("1.2"));
        QFETCH(int, rows);
        // Ten lines come before the teams, three belong to each team and six close the page: 3
        // teams give 25 lines and 32 teams give 112.
        QCOMPARE(out.size(), 10 + 3 * rows + 6);
        QFETCH(QString, title);
        QCOMPARE(out.at(0), QStringLiteral("<HTML><HEAD>"));
        QCOMPARE(out.at(1), QStringLiteral("<TITLE>") + title + QStringLiteral("</TITLE>"));
        QCOMPARE(out.at(2),
                 QStringLiteral("<META http-equiv='content-type' content='text/html;charset=ISO-8859-1'>"));
        // The style sheet is one line, checked by its length and two fragments with their exact
        // blanks. A change to the style text has to update the length here.
        QCOMPARE(out.at(3).size(), 640);
        QVERIFY(out.at(3).contains(QStringLiteral("SunSans-Regular }.team {")));
        QVERIFY(out.at(3).contains(QStringLiteral(".title  {")));
        // This list entry has a carriage return inside it, which is part of the expected text and
        // not a line end. The byte test further down counts it.
        QCOMPARE(out.at(4), QStringLiteral("</HEAD>\r<BODY><TABLE border='0' cellpadding='1' bgcolor='black' "
                                           "cellspacing='1'><TR><TD>"));
        QCOMPARE(out.at(6), QStringLiteral("<CAPTION><SPAN class='title'>") + title +
                                QStringLiteral("</SPAN></CAPTION>"));
        QCOMPARE(out.at(7), QStringLiteral("<TR bgcolor='#4169e1'>"));
        QFETCH(QString, headingCells);
        if (!headingCells.isEmpty())
            QCOMPARE(out.at(8), headingCells);
        // One heading cell for the team plus 7 numbers for kind 0, or 6 for the others.
        QCOMPARE(out.at(8).count(QStringLiteral("tableheader")), kind == 0 ? 8 : 7);
        QCOMPARE(out.at(9), QStringLiteral("</TR>"));
        // Written rows alternate from the light grey, whichever rows are left out.
        for (int r = 0; r < rows; ++r) {
            // Written row r takes the list entries 10 + 3r to 12 + 3r: opening tag, cells, closing
            // tag. For r = 2 these are 16, 17 and 18.
            QCOMPARE(out.at(10 + 3 * r),
                     QStringLiteral("<TR bgcolor='%1'>").arg(r % 2 == 0 ? "#f5f5f5" : "#dcdcdc"));
            const QString cells = out.at(11 + 3 * r);
            // The group sheet has two blanks before "nowrap" and the others one. The comparison is
            // exact, so the difference must be kept.
            QVERIFY(cells.startsWith(kind == 0 ? QStringLiteral("<TD  nowrap><span class='team'>Team")
                                               : QStringLiteral("<TD nowrap><span class='team'>Team")));
            QCOMPARE(cells.count(QStringLiteral("class='number'")), kind == 0 ? 7 : 6);
            QVERIFY(cells.endsWith(QStringLiteral("</SPAN></TD>")));
            QCOMPARE(out.at(12 + 3 * r), QStringLiteral("</TR>"));
        }
        // For three rows the tail starts at entry 19. Taking everything from there on also proves
        // that nothing follows the closing tags.
        const int tail = 10 + 3 * rows;
        QCOMPARE(out.mid(tail),
                 (QStringList{QStringLiteral("</TABLE>"), QStringLiteral("</TD></TR>"),
                              QStringLiteral("<TR><TD align='right'>"),
                              QStringLiteral("<SPAN class='credits'>Generated by Zarvik v1.2 by the "
                                             "Zarvik developers</SPAN>"),
                              QStringLiteral("</TD></TR></TABLE>"), QStringLiteral("</BODY></HTML>")}));
    }

    // Compares one row in full, where the table test checks just its start, end and cell count.
    // Row 5 is the sole played one, so it is the first written, with its cells at entry 11.
    void htmlRowCells() {
        ReportText::StatsSheet s = sheet(1, {5});
        const QStringList out =
            ReportText::statsHtmlLines(s, Language::English, QStringLiteral("Zarvik"), QStringLiteral("1.2"));
        // Closes the previous cell and opens the next number cell, so the row needs one more
        // closing text after its last number.
        const QString n = QStringLiteral("</SPAN></TD><TD align='center' width='13%'><span class='number'>");
        QCOMPARE(out.at(11), QStringLiteral("<TD nowrap><span class='team'>Team5") + n + "6" + n + "7" + n +
                                 "8" + n + "9" + n + "10" + n + "11" + QStringLiteral("</SPAN></TD>"));
    }

    // Names come from downloaded files: markup in them is shown as text, the apostrophe stays.
    void htmlEscapesNames_data() {
        // The expected values are bytes, because they are compared after encoding. The page
        // declares ISO-8859-1: a character of that set is written as its single byte, and one
        // outside it as a numeric reference, so "Ş", code point 350, becomes "&#350;".
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("markup") << "<script>x</script>" << QByteArray("&lt;script&gt;x&lt;/script&gt;");
        QTest::newRow("ampersand") << "A & B" << QByteArray("A &amp; B");
        QTest::newRow("apostrophe") << "Cote d'Ivoire" << QByteArray("Cote d'Ivoire");
        // The hex escape ends at "t", which is no hex digit, so the literal holds the single byte
        // F4 for "ô".
        QTest::newRow("latin-1") << QString::fromUtf8("Côte") << QByteArray("C\xF4te");
        QTest::newRow("beyond latin-1") << QString::fromUtf8("Şili") << QByteArray("&#350;ili");
    }
    void htmlEscapesNames() {
        QFETCH(QString, name);
        ReportText::StatsSheet s = sheet(2);
        s.names[0] = name;
        // A count is text as well and has to be escaped like a name.
        s.cells[int(StatColumn::Giocate)][0] = QStringLiteral("<3");
        const QByteArray bytes = ReportText::htmlFileBytes(ReportText::statsHtmlLines(
            s, Language::English, QStringLiteral("Zarvik"), QStringLiteral("1.2")));
        // List entry and file line have the same index as long as no entry contains a line feed.
        // Entry 11 holds the cells of row 0.
        const QList<QByteArray> lines = bytes.split('\n');
        QFETCH(QByteArray, written);
        QVERIFY2(lines.at(11).startsWith("<TD nowrap><span class='team'>" + written + "</SPAN>"),
                 lines.at(11));
        QVERIFY(lines.at(11).contains("<span class='number'>&lt;3</SPAN>"));
        // One "\n" per written line; the only CR is the one inside the fifth line.
        QCOMPARE(bytes.count('\n'), 10 + 3 * 32 + 6);
        QCOMPARE(bytes.count('\r'), 1);
    }

    // The group letter is put into the heading. The match lines are the same in both languages.
    void groupPageCopy_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("heading");
        // clang-format off
        QTest::newRow("EN") << "EN" << "Date\tMatches (Group H)\tResults";
        QTest::newRow("IT") << "IT" << "Data\tIncontri (Gruppo H)\tRisultati";
        // clang-format on
    }
    void groupPageCopy() {
        // The first match has goals and the other five don't, which covers both forms of the
        // result field.
        std::array<ReportText::MatchLine, 6> matches;
        for (int m = 0; m < 6; ++m)
            matches[m] = {QStringLiteral("K%1").arg(m), QStringLiteral("A%1").arg(m),
                          QStringLiteral("B%1").arg(m), m == 0 ? QStringLiteral("4") : QString(),
                          m == 0 ? QStringLiteral("2") : QString()};
        QFETCH(QString, language);
        // The clipboard text ends its lines with a carriage return, unlike the exported files,
        // which use a line feed. The sections below are cut at that character.
        const QString text = ReportText::clipboardText(
            ReportText::groupPageLines(QLatin1Char('H'), matches, ReportText::languageOf(language)));
        QFETCH(QString, heading);
        QCOMPARE(text.section(QLatin1Char('\r'), 0, 0), heading);
        QCOMPARE(text.section(QLatin1Char('\r'), 1, 1), QStringLiteral("K0\tA0 - B0\t 4 - 2"));
        // The blank before the first goals and the dash stay when there are no goals, so an
        // unplayed match reads "  - " and the line keeps its three fields.
        QCOMPARE(text.section(QLatin1Char('\r'), 2, 2), QStringLiteral("K1\tA1 - B1\t  - "));
        // One heading and six matches, with the last line ended too.
        QCOMPARE(text.count(QLatin1Char('\r')), 7);
        QVERIFY(text.endsWith(QLatin1Char('\r')));
        QVERIFY(!text.contains(QLatin1Char('\n')));
    }

    // The first title is the column heading and the others stand above their rounds and the final
    // ranking. They are compared as they are, spelling and trailing blank included.
    void knockoutPageCopy_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("titles");
        // clang-format off
        QTest::newRow("EN") << "EN" << QStringList{"Date\tMatches\tResults", "Round of 16", "Quarterfinals",
                                                   "Semifinals", "Third Place", "Final", "Final Rank"};
        QTest::newRow("IT") << "IT" << QStringList{"Data\tIncontri\tRisultati", "Ottavi", "Quarti",
                                                   "Semifinali", "Terzo ", "Finale", "Classifica Fibale"};
        // clang-format on
    }
    void knockoutPageCopy() {
        std::array<ReportText::MatchLine, 16> matches;
        // Setting the first goals to k and leaving the second blank shows that one missing value
        // doesn't suppress the other: "D8\tT8a - T8b\t 8 - ".
        for (int k = 0; k < 16; ++k)
            matches[k] = {QStringLiteral("D%1").arg(k), QStringLiteral("T%1a").arg(k),
                          QStringLiteral("T%1b").arg(k), QString::number(k), QString()};
        const std::array<QString, 3> ranks{QStringLiteral("Italy"), QStringLiteral("France"), QString()};
        QFETCH(QString, language);
        const QStringList lines =
            ReportText::knockoutPageLines(matches, ranks, ReportText::languageOf(language));
        // One heading, 6 titles, 16 matches and 3 ranks. The titles are at 1, 10, 15, 18, 20 and
        // 22, because the rounds between them have 8, 4, 2, 1 and 1 matches.
        QCOMPARE(lines.size(), 26);
        QFETCH(QStringList, titles);
        QCOMPARE(lines.at(0), titles.at(0));
        QCOMPARE(lines.at(1), titles.at(1));
        QCOMPARE(lines.at(2), QStringLiteral("D0\tT0a - T0b\t 0 - "));
        QCOMPARE(lines.at(10), titles.at(2));
        QCOMPARE(lines.at(11), QStringLiteral("D8\tT8a - T8b\t 8 - "));
        QCOMPARE(lines.at(15), titles.at(3));
        QCOMPARE(lines.at(18), titles.at(4));
        QCOMPARE(lines.at(19), QStringLiteral("D14\tT14a - T14b\t 14 - "));
        QCOMPARE(lines.at(20), titles.at(5));
        QCOMPARE(lines.at(21), QStringLiteral("D15\tT15a - T15b\t 15 - "));
        QCOMPARE(lines.at(22), titles.at(6));
        // A rank that isn't decided yet keeps its line with the number and a blank, so the ranking
        // takes three lines in any case.
        QCOMPARE(lines.mid(23), (QStringList{deg("1° Italy"), deg("2° France"), deg("3° ")}));
    }

    // With no knockout match played the copy is the heading alone, still ended by a carriage
    // return. The group sheet gives 33 lines, and section 32 is the last team, since the heading
    // is section 0.
    void statisticsPageCopy() {
        const QString none =
            ReportText::clipboardText(ReportText::statisticsPageLines(sheet(1), Language::English));
        QCOMPARE(none, QStringLiteral("Team\tMatches\tWins\tDraws\tLosses\tGoals For\tGoals Against\r"));
        const QString all =
            ReportText::clipboardText(ReportText::statisticsPageLines(sheet(0), Language::Italian));
        QCOMPARE(all.count(QLatin1Char('\r')), 33);
        QCOMPARE(all.section(QLatin1Char('\r'), 32, 32), QStringLiteral("Team31\t1\t32\t33\t34\t35\t36\t37"));
    }

    // Only the heading depends on the language; the rows are passed in ready to show.
    void schedulePageCopy_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("heading");
        // clang-format off
        QTest::newRow("EN") << "EN" << "Date - Time\tMatches\tResults\tLocation";
        QTest::newRow("IT") << "IT" << deg("Data - Ora\tIncontri\tRisultati\tLocalità");
        // clang-format on
    }
    void schedulePageCopy() {
        QFETCH(QString, language);
        QFETCH(QString, heading);
        const Language lang = ReportText::languageOf(language);
        // An empty schedule still copies its heading and line end.
        QCOMPARE(ReportText::clipboardText(ReportText::schedulePageLines({}, lang)),
                 heading + QLatin1Char('\r'));
        // The values are date, first team, first goals, second goals, second team, venue. The copy
        // puts the two teams together before the goals. A match whose teams aren't known yet keeps
        // its dashes and tabs, so the venue stays in the fourth column.
        const std::vector<ReportText::ScheduleLine> rows{
            {QStringLiteral("09/06/06 - 18:00"), QStringLiteral("Germany"), QStringLiteral("4"),
             QStringLiteral("2"), QStringLiteral("Costa Rica"), QStringLiteral("Munich")},
            {QStringLiteral("24/06/06 - 17:00"), QString(), QString(), QString(), QString(),
             QStringLiteral("Munich")}};
        QCOMPARE(ReportText::clipboardText(ReportText::schedulePageLines(rows, lang)),
                 heading + QStringLiteral("\r09/06/06 - 18:00\tGermany - Costa Rica\t 4 - 2\tMunich\r"
                                          "24/06/06 - 17:00\t - \t  - \tMunich\r"));
    }
};

// A QCoreApplication is enough, since the rules under test need no window. The result of qExec
// becomes the exit code: zero when all tests pass, otherwise not zero.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Set before the test object and its App are built, so code that formats through the default
    // locale gives the same texts on any machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TestReportRules t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_report_rules.moc"
