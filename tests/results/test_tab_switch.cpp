#include "core/data/app.h"
#include "core/results/tab_switch.h"

#include <QtTest>

using TabSwitch::tabPanelChange;

namespace {

// The window a page switch drives, reduced to what the switch must bring up to date: the group and
// knockout edits the lines do not hold yet, the places the round of 16 was seeded from, the name
// column. A switch's outcome is "-" for nothing, else what it did joined by "+": each rebuild of the
// bracket ("seeded": the round of 16 from the places, restyled only; "decided": the whole tree decided
// again), then each count of the statistics ("counted") and each listing of the schedule ("listed"),
// "stale-count" or "stale-list" when it ran on data not yet up to date. The order of the calls is the
// switch's own affair.
class Window : public TabSwitch::Host {
public:
    // Edits and a pending seeding where the flags say so.
    explicit Window(App& app)
        : m_app(app), m_groupUnstored(app.DatiGruppoModificati),
          m_knockoutUnstored(app.DatiTabelloneModificati), m_seededPlaces(app.TabelloneDaAggiornare ? -1 : 0),
          m_namesDrawn(!app.PrimoClickSulleStatistiche), m_kindEnabled(m_namesDrawn) {}

    int menuIndex = 0;
    bool tbdInRoundOf16 = false;
    // Storing the group rewrites a place line: one that named no team of its group now holds the placeholder.
    bool storeRewritesPlace = false;
    bool shifted = false;

    // What the page's own handlers raise.
    void typeGroupGoal() {
        m_groupUnstored = true;
        m_app.DatiModificati = m_app.DatiGruppoModificati = m_app.StatisticheDaAggiornare = true;
    }
    void choosePlace() {
        ++m_places;
        m_app.DatiModificati = m_app.TabelloneDaAggiornare = m_app.AlberoTabelloneDaAggiornare =
            m_app.StatisticheDaAggiornare = true;
    }

    QString show(int page) {
        m_rebuilds.clear();
        m_counts.clear();
        m_lists.clear();
        tabPanelChange(page, m_app, *this);
        const QStringList done = m_rebuilds + m_counts + m_lists;
        return done.isEmpty() ? QStringLiteral("-") : done.join(u'+');
    }
    // The kind the statistics page shows, -1 while its menu is disabled.
    int kindShown() const { return m_kindEnabled ? menuIndex : -1; }

    void convertiOrarioIncontri() override { shifted = true; }
    void aggiornaDatiGruppo() override {
        m_groupUnstored = false;
        if (storeRewritesPlace) {
            ++m_places;
            m_app.TabelloneDaAggiornare = m_app.AlberoTabelloneDaAggiornare = true;
        }
    }
    void aggiornaRisultatiTabellone() override { m_knockoutUnstored = false; }
    // The rebuild re-fires the goal fields, which raise what a typed knockout goal raises.
    void aggiornaTabellone() override {
        const bool tree = m_app.AlberoTabelloneDaAggiornare;
        m_rebuilds << (tree ? "decided" : "seeded");
        m_seededPlaces = m_places;
        m_app.DatiTabelloneModificati = true;
        m_app.StatisticheDaAggiornare = true;
        if (tree)
            m_app.DatiModificati = true;
    }
    void disegnaTabellaSquadreStat() override { m_namesDrawn = true; }
    void enableMenuTipoStat() override { m_kindEnabled = true; }
    int menuTipoStatIndex() const override { return menuIndex; }
    // Selecting a kind runs the menu's change handler, which counts.
    void selectMenuTipoStat(int row) override {
        menuIndex = row;
        aggiornaStatistiche();
    }
    void aggiornaStatistiche() override {
        const bool current = !m_groupUnstored && m_seededPlaces == m_places && m_namesDrawn;
        m_counts << (current ? "counted" : "stale-count");
    }
    void reselectScheduleFilter() override {
        const bool current = !m_groupUnstored && !m_knockoutUnstored && m_seededPlaces == m_places;
        m_lists << (current ? "listed" : "stale-list");
    }
    QString ottaviSquadra(int i) const override {
        return tbdInRoundOf16 && i == 11 ? m_app.DaStabilireTxt.toUpper() : QStringLiteral("Italia");
    }

private:
    App& m_app;
    bool m_groupUnstored;
    bool m_knockoutUnstored;
    int m_places = 0;
    int m_seededPlaces;
    bool m_namesDrawn;
    bool m_kindEnabled;
    QStringList m_rebuilds, m_counts, m_lists;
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

constexpr const char* kStart = "DT TD AL PT PS SA";

} // namespace

class TestTabSwitch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_app.Open("EN"); }

    // One page switch from the given flags: what it did, the flags after it, the kind shown.
    void oneSwitch_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("menuIndex");
        QTest::addColumn<bool>("tbd");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("kindShown");
        const struct {
            const char* name;
            int page;
            const char* before;
            int menuIndex;
            bool tbd;
            const char *outcome, *after;
            int kindShown;
        } rows[] = {
            // clang-format off
            {"groups", 0, kStart, 0, false, "-", kStart, -1},
            {"groups with edits", 0, "DM DG DT SA", 0, false, "-", "DM DG DT SA", 0},
            {"knockout first visit", 1, kStart, 0, false, "decided", "DT PS SA", -1},
            {"knockout first visit keeps unsaved", 1, "DM DT TD AL PT PS SA", 0, false, "decided", "DM DT PS SA", -1},
            {"knockout first visit after statistics", 1, "DT PT", 0, false, "seeded", "DT SA", 0},
            // A later re-seeding runs as an edit would: the re-evaluated tree marks unsaved changes.
            {"knockout after a place change", 1, "DT TD AL SA", 0, false, "decided", "DM DT TD AL SA", 0},
            {"knockout nothing pending", 1, "DG", 0, false, "-", "DG", 0},
            {"statistics first visit, all fixed", 2, kStart, 0, false, "decided+counted", "DT PT", 1},
            {"statistics first visit, a slot not fixed", 2, kStart, 1, true, "decided+counted", "DT PT", 0},
            {"statistics first visit keeps all matches", 2, kStart, 2, true, "decided+counted", "DT PT", 2},
            {"statistics first visit keeps unsaved", 2, "DM PS", 0, false, "seeded+counted", "DM DT", 1},
            {"statistics up to date", 2, "DG DT", 1, false, "-", "DG DT", 1},
            {"statistics after a group goal", 2, "DM DG DT SA", 1, false, "counted", "DM DT", 1},
            {"statistics after a place change", 2, "DT TD AL SA", 1, false, "decided+counted", "DM DT AL", 1},
            {"statistics after a place change and a group goal", 2, "DM DG TD AL SA", 1, false, "decided+counted", "DM DT AL", 1},
            {"statistics after a knockout goal", 2, "DT SA", 1, false, "counted", "", 1},
            {"statistics flag alone", 2, "SA", 1, false, "-", "", 1},
            {"schedule stores both", 3, "DM DG DT SA", 0, false, "seeded+listed", "DM DG DT SA", 0},
            {"schedule with nothing typed", 3, "", 0, false, "seeded+listed", "DT SA", 0},
            {"schedule keeps saved state with a tree to redo", 3, "TD AL", 0, false, "decided+listed", "DT TD AL SA", 0},
            // clang-format on
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.page << QString::fromLatin1(r.before) << r.menuIndex << r.tbd
                                  << QString::fromLatin1(r.outcome) << QString::fromLatin1(r.after)
                                  << r.kindShown;
    }
    void oneSwitch() {
        QFETCH(int, page);
        QFETCH(QString, before);
        QFETCH(int, menuIndex);
        QFETCH(bool, tbd);
        QFETCH(QString, outcome);
        QFETCH(QString, after);
        QFETCH(int, kindShown);
        setFlags(m_app, before);
        Window window(m_app);
        window.menuIndex = menuIndex;
        window.tbdInRoundOf16 = tbd;
        QCOMPARE(window.show(page), outcome);
        QCOMPARE(flags(m_app), after);
        QCOMPARE(window.kindShown(), kindShown);
    }

    // The kick-off times follow the time difference on every page that shows them.
    void kickOffTimesShifted_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("shifted");
        QTest::newRow("groups") << 0 << true;
        QTest::newRow("knockout") << 1 << true;
        QTest::newRow("statistics") << 2 << false;
        QTest::newRow("schedule") << 3 << true;
    }
    void kickOffTimesShifted() {
        QFETCH(int, page);
        QFETCH(bool, shifted);
        for (const char* before : {kStart, "DM DG DT SA"}) {
            setFlags(m_app, before);
            Window window(m_app);
            window.show(page);
            QVERIFY2(window.shifted == shifted, before);
        }
    }

    // Page visits one after the other from start-up, with the edits a user makes in between: the outcome
    // of each switch, then the flags after the last.
    void sequence_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QString>("after");
        const struct {
            const char *name, *steps, *outcomes, *after;
        } rows[] = {
            // clang-format off
            {"knockout then statistics", "1 2", "decided seeded+counted", "DT"},
            {"statistics then knockout restyles only", "2 1 1", "decided+counted seeded -", "DT SA"},
            {"statistics, groups, statistics computes nothing new", "2 0 2", "decided+counted - -", "DT PT"},
            {"typed group goal then statistics", "2 0 key 2", "decided+counted - counted", "DM DT PT"},
            {"place change then knockout twice", "1 0 place 1 1", "decided - decided decided", "DM DT TD AL PS SA"},
            {"place change saved, then knockout", "1 place saved 1", "decided decided", "DM DT TD AL PS SA"},
            {"place change saved, then statistics", "2 place saved 2", "decided+counted decided+counted", "DM DT AL PT"},
            {"place change served by statistics", "1 2 place 2 1", "decided seeded+counted decided+counted -", "DM DT AL"},
            // clang-format on
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.steps).split(u' ')
                                  << QString::fromLatin1(r.outcomes).split(u' ')
                                  << QString::fromLatin1(r.after);
    }
    void sequence() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);
        QFETCH(QString, after);
        setFlags(m_app, kStart);
        Window window(m_app);
        QStringList seen;
        for (const QString& step : steps) {
            if (step == u"key")
                window.typeGroupGoal();
            else if (step == u"place")
                window.choosePlace();
            else if (step == u"saved")
                m_app.DatiModificati = false;
            else
                seen << window.show(step.toInt());
        }
        QCOMPARE(seen, outcomes);
        QCOMPARE(flags(m_app), after);
    }

    // Storing the shown group rewrites a place: the statistics page re-seeds before it counts, on the
    // first visit as on a later one, and leaves no re-seeding behind.
    void placeRewrittenByTheStoreIsSeededFirst_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("after");
        // clang-format off
        QTest::newRow("first visit") << kStart << "decided+counted" << "DT PT";
        QTest::newRow("after a group goal") << "DM DG SA" << "decided+counted" << "DM DT AL";
        QTest::newRow("after a knockout goal") << "DT SA" << "decided+counted" << "DM DT AL";
        // clang-format on
    }
    void placeRewrittenByTheStoreIsSeededFirst() {
        QFETCH(QString, before);
        QFETCH(QString, outcome);
        QFETCH(QString, after);
        setFlags(m_app, before);
        Window window(m_app);
        window.storeRewritesPlace = true;
        QCOMPARE(window.show(TabSwitch::Statistics), outcome);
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
        Window window(m_app);
        for (const QString& step : steps) {
            if (step == u"place")
                m_app.TabelloneDaAggiornare = m_app.AlberoTabelloneDaAggiornare = true;
            else
                window.show(step.toInt());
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
