/*
 * Checks what tabPanelChange does when the user moves to another page: which host calls it makes,
 * in what order, and which App flags it leaves set. A Recorder takes the place of the window, logs
 * a word per call and raises flags in the middle of a switch, so the code under test has to deal
 * with them. The tests set the flags from a string of two-letter codes, run one or more switches
 * and look at what remains. They share one App, opened once, so each run first overwrites all the
 * listed flags and makes a fresh Recorder.
 */
#include "core/data/app.h"
#include "core/results/tab_switch.h"

#include <QtTest>

using TabSwitch::tabPanelChange;

namespace {

// Records the calls of a page switch; its rebuild raises what the re-fired goal fields raise.
class Recorder : public TabSwitch::Host {
public:
    explicit Recorder(App& app) : m_app(app) {}
    QStringList calls;
    int menuIndex = 0;
    bool tbdInRoundOf16 = false;
    bool storeRewritesPlace = false;

    void convertiOrarioIncontri() override { calls << "convert"; }
    void aggiornaDatiGruppo() override {
        // With storeRewritesPlace set, both flags go up halfway through a switch, which shows
        // whether the caller reads them after this call or relies on values from before it.
        calls << "storeGroup";
        // As a stored place that named no team of its group and now holds the placeholder.
        if (storeRewritesPlace)
            m_app.TabelloneDaAggiornare = m_app.AlberoTabelloneDaAggiornare = true;
    }
    void aggiornaRisultatiTabellone() override { calls << "storeKnockout"; }
    // The log entry depends on the tree flag, so the expected lists can tell a full re-evaluation
    // from a plain rebuild. Neither that flag nor TabelloneDaAggiornare is cleared here: where a
    // row expects them gone, the switch itself must have done it. DatiModificati goes up together
    // with the tree flag, so a switch that has to keep a saved state must put the old value back
    // afterwards.
    void aggiornaTabellone() override {
        calls << (m_app.AlberoTabelloneDaAggiornare ? "rebuild+tree" : "rebuild");
        m_app.DatiTabelloneModificati = true;
        m_app.StatisticheDaAggiornare = true;
        if (m_app.AlberoTabelloneDaAggiornare)
            m_app.DatiModificati = true;
    }
    void disegnaTabellaSquadreStat() override { calls << "teamColumn"; }
    void enableMenuTipoStat() override { calls << "enableKind"; }
    int menuTipoStatIndex() const override { return menuIndex; }
    void selectMenuTipoStat(int row) override {
        menuIndex = row;
        calls << QStringLiteral("kind%1").arg(row);
    }
    void aggiornaStatistiche() override { calls << "stats"; }
    void reselectScheduleFilter() override { calls << "schedule"; }
    // One open slot, number 11, is enough to make the round of 16 incomplete; a check that stopped
    // at the first slots would miss it.
    QString ottaviSquadra(int i) const override {
        return tbdInRoundOf16 && i == 11 ? m_app.DaStabilireTxt.toUpper() : QStringLiteral("Italia");
    }

private:
    App& m_app;
};

struct FlagRef {
    const char* name;
    bool App::*flag;
};
// flags() prints in this order, so an expected string must follow it: "DM DT AL" can match, "AL DM
// DT" cannot. The strings given to setFlags may use any order.
const FlagRef kFlags[] = {
    {"DM", &App::DatiModificati},
    {"DG", &App::DatiGruppoModificati},
    {"DT", &App::DatiTabelloneModificati},
    {"TD", &App::TabelloneDaAggiornare},
    {"AL", &App::AlberoTabelloneDaAggiornare},
    {"PT", &App::PrimoClickSulTabellone},
    {"PS", &App::PrimoClickSulleStatistiche},
    {"SA", &App::StatisticheDaAggiornare},
};

// Assigns every flag in the table, also those that become false, so nothing leaks from one row
// into the next. An empty string clears them all.
void setFlags(App& app, const QString& names) {
    const QStringList set = names.split(' ', Qt::SkipEmptyParts);
    for (const FlagRef& f : kFlags)
        app.*f.flag = set.contains(QLatin1String(f.name));
}

QString flags(const App& app) {
    QStringList set;
    for (const FlagRef& f : kFlags)
        if (app.*f.flag)
            set << f.name;
    return set.join(' ');
}

const QString kStart = "DT TD AL PT PS SA";

} // namespace

class TestTabSwitch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_app.Open("EN"); }

    // Pages are given by number: 0 groups, 1 knockout, 2 statistics, 3 schedule.
    void oneSwitch_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("menuIndex");
        QTest::addColumn<bool>("tbd");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("menuAfter");

        QTest::newRow("groups") << 0 << kStart << 0 << false << QStringList{"convert"} << kStart << 0;
        QTest::newRow("groups with edits")
            << 0 << "DM DG DT SA" << 0 << false << QStringList{"convert"} << "DM DG DT SA" << 0;
        // The recorder raises DM because AL is set, yet DM is not expected: on a first visit the
        // switch has to restore the saved state. PS stays up for the statistics page.
        QTest::newRow("knockout first visit")
            << 1 << kStart << 0 << false << QStringList{"convert", "rebuild+tree"} << "DT PS SA" << 0;
        QTest::newRow("knockout first visit keeps unsaved")
            << 1 << "DM DT TD AL PT PS SA" << 0 << false << QStringList{"convert", "rebuild+tree"}
            << "DM DT PS SA" << 0;
        QTest::newRow("knockout first visit after statistics")
            << 1 << "DT PT" << 0 << false << QStringList{"convert", "rebuild"} << "DT SA" << 0;
        // A later re-seeding runs as an edit would: the re-evaluated tree marks unsaved changes.
        QTest::newRow("knockout after a place change")
            << 1 << "DT TD AL SA" << 0 << false << QStringList{"convert", "rebuild+tree"} << "DM DT TD AL SA"
            << 0;
        QTest::newRow("knockout nothing pending")
            << 1 << "DG" << 0 << false << QStringList{"convert"} << "DG" << 0;
        QTest::newRow("statistics first visit, all fixed")
            << 2 << kStart << 0 << false << QStringList{"teamColumn", "storeGroup", "rebuild+tree", "enableKind", "kind1"}
            << "DT PT" << 1;
        // The menu starts at 1 and is moved to 0 because a slot is still open. Row 2, tested next,
        // must survive the same situation.
        QTest::newRow("statistics first visit, a slot not fixed")
            << 2 << kStart << 1 << true << QStringList{"teamColumn", "storeGroup", "rebuild+tree", "enableKind", "kind0"}
            << "DT PT" << 0;
        QTest::newRow("statistics first visit keeps all matches")
            << 2 << kStart << 2 << true << QStringList{"teamColumn", "storeGroup", "rebuild+tree", "enableKind", "kind2"}
            << "DT PT" << 2;
        // PS alone makes this a first visit. AL is down, so the rebuild is plain, and DT is raised
        // by the recorder during it.
        QTest::newRow("statistics first visit keeps unsaved")
            << 2 << "DM PS" << 0 << false << QStringList{"teamColumn", "storeGroup", "rebuild", "enableKind", "kind1"}
            << "DM DT" << 1;
        QTest::newRow("statistics up to date") << 2 << "DG DT" << 1 << false << QStringList{} << "DG DT" << 1;
        QTest::newRow("statistics after a group goal")
            << 2 << "DM DG DT SA" << 1 << false << QStringList{"storeGroup", "stats"} << "DM DT" << 1;
        QTest::newRow("statistics after a place change")
            << 2 << "DT TD AL SA" << 1 << false << QStringList{"storeGroup", "rebuild+tree", "stats"} << "DM DT AL" << 1;
        QTest::newRow("statistics after a place change and a group goal")
            << 2 << "DM DG TD AL SA" << 1 << false << QStringList{"storeGroup", "rebuild+tree", "stats"} << "DM DT AL" << 1;
        // Compare with the group goal above: there DG is cleared and DT survives, here DT is the
        // one cleared. Both rows count the statistics once.
        QTest::newRow("statistics after a knockout goal")
            << 2 << "DT SA" << 1 << false << QStringList{"storeGroup", "stats"} << "" << 1;
        // With neither DG nor DT set, the group is stored but nothing is counted; SA is cleared
        // all the same.
        QTest::newRow("statistics flag alone") << 2 << "SA" << 1 << false << QStringList{"storeGroup"} << "" << 1;
        QTest::newRow("schedule stores both")
            << 3 << "DM DG DT SA" << 0 << false
            << QStringList{"convert", "storeGroup", "storeKnockout", "rebuild", "schedule"} << "DM DG DT SA"
            << 0;
        QTest::newRow("schedule with nothing typed")
            << 3 << "" << 0 << false << QStringList{"convert", "rebuild", "schedule"} << "DT SA" << 0;
        // DM goes up during the rebuild with the tree and is expected down again, so the schedule
        // page must restore it. TD and AL stay pending, unlike on a first knockout visit.
        QTest::newRow("schedule keeps saved state with a tree to redo")
            << 3 << "TD AL" << 0 << false << QStringList{"convert", "rebuild+tree", "schedule"}
            << "DT TD AL SA" << 0;
    }
    void oneSwitch() {
        QFETCH(int, page);
        QFETCH(QString, before);
        QFETCH(int, menuIndex);
        QFETCH(bool, tbd);
        QFETCH(QStringList, calls);
        QFETCH(QString, after);
        QFETCH(int, menuAfter);
        setFlags(m_app, before);
        Recorder host(m_app);
        host.menuIndex = menuIndex;
        host.tbdInRoundOf16 = tbd;
        tabPanelChange(page, m_app, host);
        QCOMPARE(host.calls, calls);
        QCOMPARE(flags(m_app), after);
        QCOMPARE(host.menuIndex, menuAfter);
    }

    // Page visits one after the other from start-up, with the edits a user makes in between.
    void sequence_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("after");
        QTest::newRow("knockout then statistics")
            << QStringList{"1", "2"}
            << QStringList{"convert", "rebuild+tree", "teamColumn", "storeGroup", "rebuild", "enableKind", "kind1"} << "DT";
        // After page 2 the state is "DT PT". The first 1 finds PT and rebuilds without the tree,
        // leaving "DT SA"; the second finds nothing pending and logs just the conversion.
        QTest::newRow("statistics then knockout restyles only")
            << QStringList{"2", "1", "1"} << QStringList{"teamColumn", "storeGroup", "rebuild+tree", "enableKind", "kind1",
                                                         "convert",    "rebuild",      "convert"}
            << "DT SA";
        QTest::newRow("statistics, groups, statistics computes nothing new")
            << QStringList{"2", "0", "2"}
            << QStringList{"teamColumn", "storeGroup", "rebuild+tree", "enableKind", "kind1", "convert"} << "DT PT";
        QTest::newRow("typed group goal then statistics")
            << QStringList{"2", "0", "key", "2"}
            << QStringList{"teamColumn", "storeGroup", "rebuild+tree", "enableKind", "kind1", "convert", "storeGroup", "stats"}
            << "DM DT PT";
        // The knockout page leaves TD and AL up after a place change, so the second visit repeats
        // the full rebuild.
        QTest::newRow("place change then knockout twice")
            << QStringList{"1", "0", "place", "1", "1"}
            << QStringList{"convert",      "rebuild+tree", "convert",     "convert",
                           "rebuild+tree", "convert",      "rebuild+tree"}
            << "DM DT TD AL PS SA";
        QTest::newRow("place change saved, then knockout")
            << QStringList{"1", "place", "saved", "1"}
            << QStringList{"convert", "rebuild+tree", "convert", "rebuild+tree"} << "DM DT TD AL PS SA";
        QTest::newRow("place change saved, then statistics")
            << QStringList{"2", "place", "saved", "2"}
            << QStringList{"teamColumn", "storeGroup", "rebuild+tree", "enableKind", "kind1", "storeGroup", "rebuild+tree", "stats"}
            << "DM DT AL PT";
        // The statistics page clears TD but leaves AL, giving "DM DT AL". The last step then logs
        // just the conversion: AL alone doesn't make the knockout page rebuild.
        QTest::newRow("place change served by statistics")
            << QStringList{"1", "2", "place", "2", "1"}
            << QStringList{"convert", "rebuild+tree", "teamColumn", "storeGroup", "rebuild", "enableKind",
                           "kind1",   "storeGroup", "rebuild+tree", "stats", "convert"}
            << "DM DT AL";
    }
    void sequence() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, calls);
        QFETCH(QString, after);
        setFlags(m_app, kStart);
        Recorder host(m_app);
        for (const QString& step : steps) {
            if (step == u"key") {
                m_app.DatiModificati = m_app.DatiGruppoModificati = m_app.StatisticheDaAggiornare = true;
            } else if (step == u"place") {
                m_app.DatiModificati = m_app.TabelloneDaAggiornare = m_app.AlberoTabelloneDaAggiornare =
                    m_app.StatisticheDaAggiornare = true;
            } else if (step == u"saved") {
                // Saving lowers just DM. The pending work stays, so a later rebuild with the tree
                // can raise DM again.
                m_app.DatiModificati = false;
            } else {
                tabPanelChange(step.toInt(), m_app, host);
            }
        }
        QCOMPARE(host.calls, calls);
        QCOMPARE(flags(m_app), after);
    }

    // Storing the shown group rewrites a place: the statistics page re-seeds before it counts, on the
    // first visit as on a later one, and leaves no re-seeding behind.
    void placeRewrittenByTheStoreIsSeededFirst_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("after");
        QTest::newRow("first visit") << kStart
                                     << QStringList{"teamColumn", "storeGroup", "rebuild+tree", "enableKind", "kind1"}
                                     << "DT PT";
        QTest::newRow("after a group goal")
            << "DM DG SA" << QStringList{"storeGroup", "rebuild+tree", "stats"} << "DM DT AL";
        // From the same flags without a rewritten place, the page stores, counts and ends with no
        // flag set. Here TD and AL appear midway, so a rebuild with the tree must come between
        // storing and counting.
        QTest::newRow("after a knockout goal")
            << "DT SA" << QStringList{"storeGroup", "rebuild+tree", "stats"} << "DM DT AL";
    }
    void placeRewrittenByTheStoreIsSeededFirst() {
        QFETCH(QString, before);
        QFETCH(QStringList, calls);
        QFETCH(QString, after);
        setFlags(m_app, before);
        Recorder host(m_app);
        host.storeRewritesPlace = true;
        tabPanelChange(TabSwitch::Statistics, m_app, host);
        QCOMPARE(host.calls, calls);
        QCOMPARE(flags(m_app), after);
    }

    // Whatever the flags, a re-seeding request always comes with a re-evaluation request or neither.
    void seedingImpliesTree_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("start") << QStringList{"1", "2", "1", "3", "2"};
        QTest::newRow("place between") << QStringList{"2", "place", "1", "place", "2", "3", "1"};
        QTest::newRow("place first") << QStringList{"place", "3", "2", "place", "1", "0", "2"};
    }
    void seedingImpliesTree() {
        QFETCH(QStringList, steps);
        setFlags(m_app, kStart);
        Recorder host(m_app);
        for (const QString& step : steps) {
            if (step == u"place")
                m_app.TabelloneDaAggiornare = m_app.AlberoTabelloneDaAggiornare = true;
            else
                tabPanelChange(step.toInt(), m_app, host);
            // Checked after each step, not just at the end, and a failure prints the step. AL
            // without TD is allowed: the statistics page leaves that state after a later
            // re-seeding.
            QVERIFY2(!m_app.TabelloneDaAggiornare || m_app.AlberoTabelloneDaAggiornare, qPrintable(step));
        }
    }

private:
    App m_app;
};

// No application object is created; the recorder replaces the window and the tests need no event
// loop.
QTEST_APPLESS_MAIN(TestTabSwitch)
#include "test_tab_switch.moc"
