/*
 * Checks how match results become the statistics table, first as a pure calculation, then through
 * App with fake views, then through a runner that finishes its work later from the event loop.
 * Kind 0 counts the group matches and gives points, kind 1 counts the knockout, kind 2 counts
 * both, and the other kinds tested count nothing. App takes a snapshot of the stored lines, the
 * bracket captions and the name column, and the table is computed from that snapshot. A runner
 * request therefore keeps the data of its own moment, and a newer request replaces the result of
 * an older one.
 */
#include "core/data/app.h"
#include "core/data/statistics.h"
#include "core/data/statistics_runner.h"
#include "fake_views.h"

#include <QTimer>
#include <QtTest>

namespace {

// The counting code gets the placeholder texts through its input, so the pure tests need no App
// and no open language.
const QString kNotFixed = QStringLiteral("(not fixed)");
const QString kDraw = QStringLiteral("draws ?!!!");

// Rows 0..31 named T0..T31; group g holds T(4g-4)..T(4g-1) as the default order puts them.
StatsInput emptyInput(int kind) {
    // The match slots keep their default empty texts, and a match without teams or goals is not
    // counted, so a test fills in just the slots it needs.
    StatsInput in;
    in.kind = kind;
    in.notFixed = kNotFixed;
    in.drawPlaceholder = kDraw;
    for (int i = 0; i < kStatRows; ++i)
        in.names[i] = QStringLiteral("T%1").arg(i);
    return in;
}

// A match: teams by row (or a literal name through "name:..."), goals as typed.
using MatchRow = QStringList; // {team1, team2, goals1, goals2}

QString teamName(const QString& s) {
    bool isRow = false;
    // "5" becomes "T5". Texts that are no number pass unchanged: "t0" for the test of letter case,
    // "Atlantis" for an unknown team, and "", for which toInt reports failure, so it does not turn
    // into T0.
    const int row = s.toInt(&isRow);
    return isRow ? QStringLiteral("T%1").arg(row) : s;
}

// The list must hold four texts, in the order of the fields of StatsMatch: both teams, then both
// goals.
StatsMatch match(const MatchRow& s) {
    return {teamName(s[0]), teamName(s[1]), s[2], s[3]};
}

// Expected row: {points, played, wins, draws, losses, for, against}.
using Row = QStringList;
using RowMap = QMap<int, Row>;

} // namespace

// The runner slots declare the runner after the App and the views, so C++ destroys it before the
// objects it works on.
class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void countingRule_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<MatchRow>>("group");
        QTest::addColumn<QList<MatchRow>>("knockout");
        QTest::addColumn<RowMap>("rows"); // rows not listed: the default row
        // The row expected for every team that "rows" does not list, so a match booked to the
        // wrong team fails too.
        QTest::addColumn<Row>("others");

        // What a team without a counted match shows depends on the kind: zeros for the group kind
        // and for unknown kinds, blanks for the knockout, and blank points with zeros elsewhere
        // for all matches together.
        const Row zeros = {"0", "0", "0", "0", "0", "0", "0"};
        const Row blank = {"", "", "", "", "", "", ""};
        const Row noPoints = {"", "0", "0", "0", "0", "0", "0"};

        QTest::newRow("group, nothing entered") << 0 << QList<MatchRow>{} << QList<MatchRow>{} << RowMap{} << zeros;
        QTest::newRow("group 2-1") << 0 << QList<MatchRow>{{"0", "1", "2", "1"}} << QList<MatchRow>{}
                                   << RowMap{{0, {"3", "1", "1", "0", "0", "2", "1"}},
                                             {1, {"0", "1", "0", "0", "1", "1", "2"}}}
                                   << zeros;
        QTest::newRow("group 0-3, second wins")
            << 0 << QList<MatchRow>{{"4", "5", "0", "3"}} << QList<MatchRow>{}
            << RowMap{{4, {"0", "1", "0", "0", "1", "0", "3"}}, {5, {"3", "1", "1", "0", "0", "3", "0"}}}
            << zeros;
        QTest::newRow("group draw") << 0 << QList<MatchRow>{{"0", "1", "1", "1"}} << QList<MatchRow>{}
                                    << RowMap{{0, {"1", "1", "0", "1", "0", "1", "1"}},
                                              {1, {"1", "1", "0", "1", "0", "1", "1"}}}
                                    << zeros;
        // Both goals must be filled in: neither "2" against "" nor "" against "0" counts, not even
        // as a match played.
        QTest::newRow("one goals text empty is not counted")
            << 0 << QList<MatchRow>{{"0", "1", "2", ""}, {"2", "3", "", "0"}} << QList<MatchRow>{} << RowMap{}
            << zeros;
        // T0 scores 1.5 and then 2.5: 0 + 1.5 is cut to 1, then 1 + 2.5 = 3.5 is cut to 3. Adding
        // first and cutting once at the end would give 4.
        QTest::newRow("decimals add up, truncated after each sum")
            << 0 << QList<MatchRow>{{"0", "1", "1.5", "0"}, {"0", "2", "2.5", "0"}} << QList<MatchRow>{}
            << RowMap{{0, {"6", "2", "2", "0", "0", "3", "0"}},
                      {1, {"0", "1", "0", "0", "1", "0", "1"}},
                      {2, {"0", "1", "0", "0", "1", "0", "2"}}}
            << zeros;
        // "abc" is not empty, so the match counts, and it reads as 0: a 0-0 draw with one point
        // for each team.
        QTest::newRow("letters count as 0 goals, a draw")
            << 0 << QList<MatchRow>{{"0", "1", "abc", "0"}} << QList<MatchRow>{}
            << RowMap{{0, {"1", "1", "0", "1", "0", "0", "0"}}, {1, {"1", "1", "0", "1", "0", "0", "0"}}}
            << zeros;
        // The sign is dropped before the goals are compared, as in the normal form that is stored:
        // "-2" against "1" is a 2-1 win, not a defeat.
        QTest::newRow("negative goal counts as stored")
            << 0 << QList<MatchRow>{{"0", "1", "-2", "1"}} << QList<MatchRow>{}
            << RowMap{{0, {"3", "1", "1", "0", "0", "2", "1"}}, {1, {"0", "1", "0", "0", "1", "1", "2"}}}
            << zeros;
        // Each huge text counts as 9007199254740992, which is 2^53. T0 has two such matches and
        // still shows that number, so the running total is held at the limit as well.
        QTest::newRow("huge goals do not overflow")
            << 0
            << QList<MatchRow>{{"0", "1", "99999999999999999999", "0"},
                               {"0", "2", "99999999999999999999", "0"}}
            << QList<MatchRow>{}
            << RowMap{{0, {"6", "2", "2", "0", "0", "9007199254740992", "0"}},
                      {1, {"0", "1", "0", "0", "1", "0", "9007199254740992"}},
                      {2, {"0", "1", "0", "0", "1", "0", "9007199254740992"}}}
            << zeros;
        // One unknown side discards the whole match: T0 gets no win and no match played, although
        // its own name is found.
        QTest::newRow("unknown team is not counted")
            << 0 << QList<MatchRow>{{"0", "Atlantis", "2", "1"}} << QList<MatchRow>{} << RowMap{} << zeros;
        QTest::newRow("empty team is not counted")
            << 0 << QList<MatchRow>{{"0", "", "2", "1"}} << QList<MatchRow>{} << RowMap{} << zeros;
        QTest::newRow("team names ignore case")
            << 0 << QList<MatchRow>{{"t0", "T1", "1", "0"}} << QList<MatchRow>{}
            << RowMap{{0, {"3", "1", "1", "0", "0", "1", "0"}}, {1, {"0", "1", "0", "0", "1", "0", "1"}}}
            << zeros;
        QTest::newRow("group kind ignores knockout")
            << 0 << QList<MatchRow>{} << QList<MatchRow>{{"0", "1", "2", "0"}} << RowMap{} << zeros;

        QTest::newRow("knockout, nothing entered")
            << 1 << QList<MatchRow>{} << QList<MatchRow>{} << RowMap{} << blank;
        // The group match 3-0 is there to be ignored: T0 must show 2 goals, not 5, and T1 must
        // stay blank.
        QTest::newRow("knockout 2-0")
            << 1 << QList<MatchRow>{{"0", "1", "3", "0"}} << QList<MatchRow>{{"0", "5", "2", "0"}}
            << RowMap{{0, {"", "1", "1", "0", "0", "2", "0"}}, {5, {"", "1", "0", "0", "1", "0", "2"}}}
            << blank;
        // A level knockout score gives both teams a draw, and the points column stays blank.
        QTest::newRow("knockout 1-1 is a draw")
            << 1 << QList<MatchRow>{} << QList<MatchRow>{{"0", "5", "1", "1"}}
            << RowMap{{0, {"", "1", "0", "1", "0", "1", "1"}}, {5, {"", "1", "0", "1", "0", "1", "1"}}}
            << blank;
        // Each match has one real team with a full score, but its other slot is "(not fixed)", the
        // draw text or empty, so none of the three counts.
        QTest::newRow("knockout placeholder slots are not counted")
            << 1 << QList<MatchRow>{}
            << QList<MatchRow>{{"0", kNotFixed, "2", "0"}, {kDraw, "1", "1", "0"}, {"", "2", "1", "0"}}
            << RowMap{} << blank;
        QTest::newRow("knockout empty score is not counted")
            << 1 << QList<MatchRow>{} << QList<MatchRow>{{"0", "1", "2", ""}} << RowMap{} << blank;
        QTest::newRow("knockout negative goal as stored")
            << 1 << QList<MatchRow>{} << QList<MatchRow>{{"0", "1", "-1", "0"}}
            << RowMap{{0, {"", "1", "1", "0", "0", "1", "0"}}, {1, {"", "1", "0", "0", "1", "0", "1"}}}
            << blank;

        // T0 adds its 2-1 group win to its 0-0 knockout draw: 2 played, 1 win, 1 draw, goals 2 to
        // 1. Its points stay blank although a group match was won.
        QTest::newRow("all matches add up, no points")
            << 2 << QList<MatchRow>{{"0", "1", "2", "1"}} << QList<MatchRow>{{"0", "9", "0", "0"}}
            << RowMap{{0, {"", "2", "1", "1", "0", "2", "1"}},
                      {1, {"", "1", "0", "0", "1", "1", "2"}},
                      {9, {"", "1", "0", "1", "0", "0", "0"}}}
            << noPoints;
        // An unknown kind is not an error: it ignores both lists and shows zeros, in the points
        // column too.
        QTest::newRow("other kind shows 0") << 3 << QList<MatchRow>{{"0", "1", "2", "1"}}
                                            << QList<MatchRow>{{"0", "9", "1", "0"}} << RowMap{} << zeros;
        QTest::newRow("negative kind shows 0")
            << -1 << QList<MatchRow>{{"0", "1", "2", "1"}} << QList<MatchRow>{} << RowMap{} << zeros;
    }
    void countingRule() {
        QFETCH(int, kind);
        QFETCH(QList<MatchRow>, group);
        QFETCH(QList<MatchRow>, knockout);
        QFETCH(RowMap, rows);
        QFETCH(Row, others);
        StatsInput in = emptyInput(kind);
        for (int i = 0; i < group.size(); ++i)
            in.group[i] = match(group[i]);
        for (int i = 0; i < knockout.size(); ++i)
            in.knockout[i] = match(knockout[i]);
        // The table is indexed by column first and then by row, so the loop below gathers one team
        // across the columns before comparing.
        const StatsTable table = computeStatistics(in);
        for (int row = 0; row < kStatRows; ++row) {
            Row shown;
            for (int col = 0; col < kStatColumnCount; ++col)
                shown << table[col][row];
            // The fallback to "others" means that all the rows are checked, not only the listed
            // ones.
            QCOMPARE(shown, rows.value(row, others));
        }
    }

    // Through the application object: the group lines, the bracket captions and the name column.
    void calcolaStatistiche() {
        App app;
        app.Open(QStringLiteral("EN"));
        app.Riga = app.righeDatabaseIniziale();
        FakeStatsView stats;
        FakeKnockoutView knockout;
        app.statsView = &stats;
        app.knockoutView = &knockout;
        // Fills the name column from the stored lines. It must come before any count, because a
        // team finds its row by its caption there.
        app.DisegnaTabellaSquadreStat();
        QCOMPARE(stats.names[0], QStringLiteral("Germany"));
        QCOMPARE(stats.names[2], QStringLiteral("Poland"));
        QCOMPARE(stats.names[28], QStringLiteral("Spain"));
        QCOMPARE(stats.names[31], QStringLiteral("Saudi Arabia"));
        QCOMPARE(stats.flagRepaints, 1);

        // Group A match 2: Germany 2 Poland 0; the final: Germany against Spain 1-1.
        app.Riga[18] = QStringLiteral("2");
        app.Riga[19] = QStringLiteral("0");
        // Lower case on purpose: the bracket caption must still find the row captioned "Germany".
        knockout.captions[int(DatabaseLayout::Round::Finale)][0] = QStringLiteral("germany");
        knockout.captions[int(DatabaseLayout::Round::Finale)][1] = QStringLiteral("Spain");
        knockout.scores[int(DatabaseLayout::Round::Finale)][0] = QStringLiteral("1");
        knockout.scores[int(DatabaseLayout::Round::Finale)][1] = QStringLiteral("1");
        knockout.captions[int(DatabaseLayout::Round::Terzo)][0] = QStringLiteral("Poland");
        // This match has a real team and a full score, but one side is still open. Poland must
        // gain nothing from it, which the checks for kinds 1 and 2 confirm.
        knockout.captions[int(DatabaseLayout::Round::Terzo)][1] = QStringLiteral("(not fixed)");
        knockout.scores[int(DatabaseLayout::Round::Terzo)][0] = QStringLiteral("3");
        knockout.scores[int(DatabaseLayout::Round::Terzo)][1] = QStringLiteral("0");

        app.CalcolaStatistiche(statisticsSnapshot(app, 0));
        // Every cell is written, blank and zero ones included, so nothing of an earlier kind can
        // stay on the page.
        QCOMPARE(stats.cellWrites, kStatRows * kStatColumnCount);
        QCOMPARE(stats.cell(StatColumn::Punti, 0), QStringLiteral("3"));
        QCOMPARE(stats.cell(StatColumn::Sconfitte, 2), QStringLiteral("1"));
        // Spain appears only in the final, which kind 0 leaves out.
        QCOMPARE(stats.cell(StatColumn::Giocate, 28), QStringLiteral("0"));

        app.CalcolaStatistiche(statisticsSnapshot(app, 1));
        QCOMPARE(stats.cell(StatColumn::Punti, 0), QString());
        QCOMPARE(stats.cell(StatColumn::Pareggi, 0), QStringLiteral("1"));
        QCOMPARE(stats.cell(StatColumn::Pareggi, 28), QStringLiteral("1"));
        // Blank rather than "0": in the knockout kind Poland has no counted match.
        QCOMPARE(stats.cell(StatColumn::Giocate, 2), QString());

        app.CalcolaStatistiche(statisticsSnapshot(app, 2));
        QCOMPARE(stats.cell(StatColumn::Giocate, 0), QStringLiteral("2"));
        // 2 goals from the group match and 1 from the final.
        QCOMPARE(stats.cell(StatColumn::RetiFatte, 0), QStringLiteral("3"));
        QCOMPARE(stats.cell(StatColumn::Giocate, 2), QStringLiteral("1"));
        QCOMPARE(stats.cell(StatColumn::Giocate, 5), QStringLiteral("0"));
    }

    void runnerShowsLatestRequest() {
        App app;
        app.Open(QStringLiteral("EN"));
        app.Riga = app.righeDatabaseIniziale();
        // The active group tells the request which group page has typed goals to store.
        app.GruppoAttivo = 1;
        FakeStatsView stats;
        FakeKnockoutView knockout;
        FakeGroupView group(&app);
        app.statsView = &stats;
        app.knockoutView = &knockout;
        app.groupView = &group;
        app.DisegnaTabellaSquadreStat();
        app.LeggiDatiGruppo(1);
        // Both export flags start on, so that the request can be seen to switch them off.
        stats.txt = stats.html = true;
        // Typed on the group page but not yet stored: the request stores it first.
        group.risultati[0] = QStringLiteral("2");
        group.risultati[1] = QStringLiteral("1");

        StatisticsRunner runner(app);
        runner.request(0);
        // The typed goal is in the stored lines as soon as request returns; only the counting is
        // put off.
        QCOMPARE(app.Riga[8], QStringLiteral("2"));
        QVERIFY(stats.busy);
        QVERIFY(!stats.txt && !stats.html);
        QCOMPARE(stats.cellWrites, 0); // returns before counting
        // The log fixes the order as well: busy goes on first, then both exports go off, each
        // exactly once.
        QCOMPARE(stats.log, (QStringList{"busy 1", "txt 0", "html 0"}));

        // Edits after a request do not mix into it; the later request sees them.
        group.risultati[0] = QStringLiteral("0");
        group.risultati[1] = QStringLiteral("4");
        bool probed = false;
        // Queued between the two requests so that it runs between their results. Started after the
        // second request, it could no longer look at the moment when the first run is over and the
        // second is not.
        QTimer::singleShot(0, &runner, [&] {
            // The first run has ended; the second is still pending.
            probed = true;
            QVERIFY(stats.busy);
            QVERIFY(!stats.txt && !stats.html);
            QCOMPARE(stats.cellWrites, 0);
            QVERIFY(runner.isBusy());
        });
        runner.request(1);
        QVERIFY(runner.isBusy());
        // Runs the event loop until the runner is idle or the time limit of the macro is reached.
        QTRY_VERIFY(!runner.isBusy());
        // Without this check, a probe that was never called would leave its own checks unnoticed.
        QVERIFY(probed);
        QVERIFY(!stats.busy);
        QVERIFY(stats.txt && stats.html);
        // One full table of writes in total, so the first request never reached the view.
        QCOMPARE(stats.cellWrites, kStatRows * kStatColumnCount); // the older run wrote nothing
        QCOMPARE(stats.cell(StatColumn::Punti, 0), QString());    // kind 1
        QCOMPARE(stats.cell(StatColumn::Giocate, 0), QString());
        // The second request stored the later edit over the "2" of the first.
        QCOMPARE(app.Riga[8], QStringLiteral("0"));
        QCOMPARE(stats.log.mid(stats.log.size() - 3), (QStringList{"busy 0", "txt 1", "html 1"}));
        // indexOf finds the first "busy 0". Since that is also the third entry from the end, the
        // page was never shown as idle between the two runs.
        QCOMPARE(stats.log.indexOf(QStringLiteral("busy 0")), stats.log.size() - 3);
    }

    void runnerOneRequestAtATime() {
        App app;
        app.Open(QStringLiteral("EN"));
        app.Riga = app.righeDatabaseIniziale();
        app.GruppoAttivo = 1;
        // With no group view attached, the result is put straight into the stored lines: a 2-1 win
        // for row 0 over row 1.
        app.Riga[8] = QStringLiteral("2");
        app.Riga[9] = QStringLiteral("1");
        FakeStatsView stats;
        app.statsView = &stats;
        app.DisegnaTabellaSquadreStat();
        StatisticsRunner runner(app);
        // Kind 0 comes again after kind 2, so the points must go from "3" to blank and back to
        // "3". A runner that worked only once, or left old cells standing, would fail.
        for (int kind : {0, 2, 0}) {
            runner.request(kind);
            QVERIFY(stats.busy);
            QTRY_VERIFY(!runner.isBusy());
            QVERIFY(!stats.busy);
            QCOMPARE(stats.cell(StatColumn::Punti, 0), kind == 0 ? QStringLiteral("3") : QString());
            QCOMPARE(stats.cell(StatColumn::Giocate, 1), QStringLiteral("1"));
        }
    }

    void runnerDestroyedDropsPendingWork() {
        App app;
        app.Open(QStringLiteral("EN"));
        FakeStatsView stats;
        app.statsView = &stats;
        {
            // The inner block destroys the runner straight after its request, before the event
            // loop has had a chance to run.
            StatisticsRunner runner(app);
            runner.request(0);
        }
        // Gives the event loop time to deliver work that is still queued. Without the wait, the
        // check below would pass even if such work were left over.
        QTest::qWait(20);
        QCOMPARE(stats.cellWrites, 0);
    }
};

QTEST_GUILESS_MAIN(TestStatistics)
#include "test_statistics.moc"
