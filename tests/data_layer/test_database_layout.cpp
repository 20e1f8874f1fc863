/*
 * Checks the line map that DatabaseLayout gives for the database file, in two independent ways.
 * The data-driven lines() compares selected line numbers with literal values, while
 * everyLineOnce() has lineRoles() claim a line for each label, match field, place and goal and
 * then looks for gaps and overlaps. A third test, knockoutMatches(), checks that match numbers,
 * round slots and goal indexes convert into one another consistently. A change to the layout
 * therefore has to be matched by the literals here.
 */
#include "core/data/database_layout.h"

#include <QStringList>
#include <QtTest>
#include <vector>

namespace {

// What the layout says each line holds; element 0 collects the roles of lines outside the file.
std::vector<QStringList> lineRoles() {
    // One element more than there are lines, so a line number is its own index and element 0 stays
    // free for strays.
    std::vector<QStringList> roles(DatabaseLayout::kDatabaseLines + 1);
    auto claim = [&roles](int line, const QString& role) {
        roles[line >= 1 && line <= DatabaseLayout::kDatabaseLines ? line : 0] << role;
    };
    claim(DatabaseLayout::kHeaderLine, "header");
    claim(DatabaseLayout::kActiveGroupLabelLine, "active group label");
    claim(DatabaseLayout::kSettingsLine, "settings");
    claim(DatabaseLayout::kStandingsLabelLine, "standings label");
    // Groups are numbered from 1, but matches, places and goals from 0. teamLine() is left out on
    // purpose of the claims: its lines are already claimed as Team1 or Team2 of a match, so
    // claiming them again would give them two roles.
    for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g) {
        const QString group = QChar(u'A' + g - 1);
        claim(DatabaseLayout::groupLabelLine(g), group + " label");
        for (int m = 0; m < DatabaseLayout::kGroupMatches; ++m)
            for (DatabaseLayout::MatchLine what :
                 {DatabaseLayout::KickOff, DatabaseLayout::Team1, DatabaseLayout::Team2,
                  DatabaseLayout::Goals1, DatabaseLayout::Goals2})
                claim(DatabaseLayout::matchLine(g, m, what),
                      QStringLiteral("%1 match %2 line %3").arg(group).arg(m).arg(what));
        claim(DatabaseLayout::placesLabelLine(g), group + " places label");
        for (int p = 0; p < 4; ++p)
            claim(DatabaseLayout::placeLine(g, p), QStringLiteral("%1 place %2").arg(group).arg(p));
    }
    // The cast relies on the Round values running from 0 to kRoundCount - 1. A round not reached
    // here would leave its label and goal lines without a role.
    for (int r = 0; r < DatabaseLayout::kRoundCount; ++r) {
        claim(DatabaseLayout::roundLabelLine(DatabaseLayout::Round(r)),
              QStringLiteral("round %1 label").arg(r));
        for (int i = 0; i < DatabaseLayout::roundFieldCount(DatabaseLayout::Round(r)); ++i)
            claim(DatabaseLayout::goalLine(DatabaseLayout::Round(r), i),
                  QStringLiteral("round %1 goal %2").arg(r).arg(i));
    }
    return roles;
}

} // namespace

class TestDatabaseLayout : public QObject {
    Q_OBJECT
private slots:
    // The line map of the file format, line by line.
    void lines_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("expected");
        QTest::newRow("header") << DatabaseLayout::kHeaderLine << 1;
        QTest::newRow("active group label") << DatabaseLayout::kActiveGroupLabelLine << 2;
        QTest::newRow("settings") << DatabaseLayout::kSettingsLine << 3;
        // Labels are 31 lines apart: one label plus six matches of five lines. Group B's label is
        // 35, its matches fill 36 to 65, and C's label follows at 66.
        const int groupLabels[8] = {4, 35, 66, 97, 128, 159, 190, 221};
        // Per group: its match lines first..last and its place lines first..last.
        const int matches[8][2] = {{5, 34},    {36, 65},   {67, 96},   {98, 127},
                                   {129, 158}, {160, 189}, {191, 220}, {222, 251}};
        // The places come after the standings label at 252, in blocks of five: a label and four
        // places. A's label is 253 and its places 254 to 257, so B's label is 258.
        const int places[8][2] = {{254, 257}, {259, 262}, {264, 267}, {269, 272},
                                  {274, 277}, {279, 282}, {284, 287}, {289, 292}};
        for (int g = 1; g <= 8; ++g) {
            // A plain char, because addRow() formats its name printf-style and %c expects a
            // character.
            const char group = char('A' + g - 1);
            QTest::addRow("%c label", group) << DatabaseLayout::groupLabelLine(g) << groupLabels[g - 1];
            QTest::addRow("%c first match kick-off", group)
                << DatabaseLayout::matchLine(g, 0) << matches[g - 1][0];
            QTest::addRow("%c last match goals 2", group)
                << DatabaseLayout::matchLine(g, 5, DatabaseLayout::Goals2) << matches[g - 1][1];
            QTest::addRow("%c places label", group)
                << DatabaseLayout::placesLabelLine(g) << places[g - 1][0] - 1;
            QTest::addRow("%c first place", group) << DatabaseLayout::placeLine(g, 0) << places[g - 1][0];
            QTest::addRow("%c fourth place", group) << DatabaseLayout::placeLine(g, 3) << places[g - 1][1];
        }
        QTest::newRow("B match 0 kick-off") << DatabaseLayout::matchLine(2, 0, DatabaseLayout::KickOff) << 36;
        QTest::newRow("B match 0 team 1") << DatabaseLayout::matchLine(2, 0, DatabaseLayout::Team1) << 37;
        QTest::newRow("B match 0 team 2") << DatabaseLayout::matchLine(2, 0, DatabaseLayout::Team2) << 38;
        QTest::newRow("B match 0 goals 1") << DatabaseLayout::matchLine(2, 0, DatabaseLayout::Goals1) << 39;
        // Group C's matches start at 67; two matches of five lines lead to 77, and the first goals
        // line is three further on, at 80.
        QTest::newRow("C match 2 goals 1") << DatabaseLayout::matchLine(3, 2, DatabaseLayout::Goals1) << 80;
        // A group's four teams: lines 31g - 25, 31g - 24, 31g - 20 and 31g - 19.
        QTest::newRow("A team 0") << DatabaseLayout::teamLine(1, 0) << 6;
        QTest::newRow("A team 1") << DatabaseLayout::teamLine(1, 1) << 7;
        QTest::newRow("A team 2") << DatabaseLayout::teamLine(1, 2) << 11;
        QTest::newRow("H team 3") << DatabaseLayout::teamLine(8, 3) << 229;
        QTest::newRow("standings label") << DatabaseLayout::kStandingsLabelLine << 252;
        // Each round is a label followed by one line per goal field, two fields per match. The
        // round of 16 has 8 matches, so its 16 goals fill 294 to 309 and the next label is 310.
        const struct {
            DatabaseLayout::Round round;
            const char* name;
            int label, first, last;
        } rounds[] = {{DatabaseLayout::Round::Ottavi, "round of 16", 293, 294, 309},
                      {DatabaseLayout::Round::Quarti, "quarter-finals", 310, 311, 318},
                      {DatabaseLayout::Round::SemiFinali, "semi-finals", 319, 320, 323},
                      {DatabaseLayout::Round::Terzo, "third place", 324, 325, 326},
                      {DatabaseLayout::Round::Finale, "final", 327, 328, 329}};
        for (const auto& r : rounds) {
            QTest::addRow("%s label", r.name) << DatabaseLayout::roundLabelLine(r.round) << r.label;
            QTest::addRow("%s first goal", r.name) << DatabaseLayout::goalLine(r.round, 0) << r.first;
            QTest::addRow("%s last goal", r.name)
                << DatabaseLayout::goalLine(r.round, DatabaseLayout::roundFieldCount(r.round) - 1) << r.last;
        }
        // Pins the total itself, since everyLineOnce() takes its upper bound from the same
        // constant and could not notice a wrong total on its own.
        QTest::newRow("line count") << DatabaseLayout::kDatabaseLines << 329;
    }
    void lines() {
        // QFETCH looks up the column by the variable's name, so these names must match those given
        // to addColumn() in lines_data().
        QFETCH(int, line);
        QFETCH(int, expected);
        QCOMPARE(line, expected);
    }

    // Each of the 329 lines has exactly one role, and no role lies outside them.
    void everyLineOnce() {
        const std::vector<QStringList> roles = lineRoles();
        // Strays are checked first, because QVERIFY2 leaves the test on failure: a misplaced role
        // is then reported directly rather than as the gap it left behind.
        QVERIFY2(roles[0].isEmpty(), qPrintable(roles[0].join(", ")));
        // A size of 0 means a gap and 2 or more an overlap; the message lists the roles that
        // collide.
        for (int n = 1; n <= DatabaseLayout::kDatabaseLines; ++n)
            QVERIFY2(roles[n].size() == 1,
                     qPrintable(QStringLiteral("line %1: %2").arg(n).arg(roles[n].join(", "))));
    }

    // Knockout match m in schedule order, its round, the slot of its first team and its first goal.
    void knockoutMatches_data() {
        // The slot counts teams within a round, two per match, while the goal index runs on across
        // rounds. The last quarter-final is match 11, the fourth of its round, so its slot is 6
        // and its goal index 16 + 6 = 22.
        QTest::addColumn<int>("match");
        QTest::addColumn<int>("round");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("goal");
        QTest::newRow("round of 16, first") << 0 << int(DatabaseLayout::Round::Ottavi) << 0 << 0;
        QTest::newRow("round of 16, last") << 7 << int(DatabaseLayout::Round::Ottavi) << 14 << 14;
        QTest::newRow("quarter-final, first") << 8 << int(DatabaseLayout::Round::Quarti) << 0 << 16;
        QTest::newRow("quarter-final, last") << 11 << int(DatabaseLayout::Round::Quarti) << 6 << 22;
        QTest::newRow("semi-final, first") << 12 << int(DatabaseLayout::Round::SemiFinali) << 0 << 24;
        QTest::newRow("semi-final, second") << 13 << int(DatabaseLayout::Round::SemiFinali) << 2 << 26;
        QTest::newRow("third place") << 14 << int(DatabaseLayout::Round::Terzo) << 0 << 28;
        QTest::newRow("final") << 15 << int(DatabaseLayout::Round::Finale) << 0 << 30;
    }
    void knockoutMatches() {
        QFETCH(int, match);
        QFETCH(int, round);
        QFETCH(int, slot);
        QFETCH(int, goal);
        const DatabaseLayout::MatchSlots s = DatabaseLayout::knockoutMatchSlots(match);
        // Compared as int because the data column holds an int and QCOMPARE wants both sides of
        // the same type.
        QCOMPARE(int(s.round), round);
        QCOMPARE(s.slot, slot);
        QCOMPARE(DatabaseLayout::goalIndex(s.round, s.slot), goal);
        // The way back from slot to match: for the last quarter-final, 8 + 6 / 2 gives 11 again.
        QCOMPARE(DatabaseLayout::roundFirstMatch(s.round) + s.slot / 2, match);
    }
};

// The tests only do arithmetic and string work, so a main() without an application object is
// enough. The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestDatabaseLayout)
#include "test_database_layout.moc"
