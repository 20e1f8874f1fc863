// The groups and knockout pages through the real main window, offscreen: typing, picking places,
// switching pages, saving and reopening.
#include "../support/main_window_fixture.h"
#include "core/data/app.h"
#include "core/data/database_layout.h"
#include "core/data/memory_credential_store.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/main_window/window1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const char* const kCaptionArrays[] = {"OttaviSquadra", "QuartiSquadra", "SemifinaleSquadra", "FinaleSquadra",
                                      "TerzoSquadra"};
const int kCaptionCounts[] = {16, 8, 4, 2, 2};

QString colourOf(QWidget* w) {
    const QColor c = w->palette().color(QPalette::WindowText);
    return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

class TestResultsWindow : public QObject, protected MainWindowFixture {
    Q_OBJECT

    void clickGroup(int g) { QTest::mouseClick(c("TastoGruppo", g - 1), Qt::LeftButton, {}, QPoint(10, 10)); }
    // The user picks a row of a place popup.
    void pickPlace(int place, int row) {
        qobject_cast<PopupMenu*>(c("MenuClassifica", place))->setCurrentIndex(row);
    }
    QString placeRow(int place, int row) {
        return qobject_cast<PopupMenu*>(c("MenuClassifica", place))->itemText(row);
    }

    // A database where group A's first place names Italy, a team of group E, every other place is its
    // group's team and every knockout match is won by its first side; group shownGroup shown. Started.
    void startWithItalyFirstOfA(int shownGroup) {
        start();
        for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g)
            for (int p = 0; p < 4; ++p)
                m_app->Riga[DatabaseLayout::placeLine(g, p)] = m_app->Riga[DatabaseLayout::teamLine(g, p)];
        // Group A's first place names group E's winner.
        m_app->Riga[DatabaseLayout::placeLine(1, 0)] = QStringLiteral("Italy");
        QCOMPARE(m_app->Riga[DatabaseLayout::placeLine(5, 0)], QStringLiteral("Italy"));
        for (int round = 0; round < DatabaseLayout::kRoundCount; ++round) {
            const auto r = DatabaseLayout::Round(round);
            for (int i = 0; i < DatabaseLayout::roundFieldCount(r); ++i)
                m_app->Riga[DatabaseLayout::goalLine(r, i)] = i % 2 ? QStringLiteral("1") : QStringLiteral("2");
        }
        m_app->GruppoAttivo = shownGroup;
        m_app->AggiornaRigaImpostazioni();
        QVERIFY(m_app->ScriviDatabase());
        stop();
        start();
    }
    // Italy's matches on the statistics page once the count has ended.
    QString italysMatches() {
        if (!QTest::qWaitFor([&] { return c("TastoEsportaTXT")->isEnabled(); }))
            return QStringLiteral("still counting");
        return text("TestoGiocateStat", 16);
    }

    // Every group played; group g gets rows 1..4 of its popups in an order of its own. Returns the
    // chosen first and second of each group (index 2g-2 and 2g-1).
    QStringList playGroups() {
        QStringList firstSecond;
        for (int g = 1; g <= 8; ++g) {
            clickGroup(g);
            for (int f = 0; f < 12; ++f)
                type("Risultato", f, QString::number((f * 3 + g) % 4));
            const int order[4] = {1 + g % 4, 1 + (g + 1) % 4, 1 + (g + 2) % 4, 1 + (g + 3) % 4};
            for (int p = 0; p < 4; ++p)
                pickPlace(p, order[p]);
            firstSecond << placeRow(0, order[0]) << placeRow(1, order[1]);
        }
        return firstSecond;
    }

    // The bracket with every R16 match won by its first side, every quarter-final by its second, every
    // semi-final by its first, the final by its second and the third-place match by its first.
    void playKnockout() {
        for (int i = 0; i < 16; ++i)
            type("RisultatoOttavi", i, i % 2 ? "1" : "2");
        for (int i = 0; i < 8; ++i)
            type("RisultatoQuarti", i, i % 2 ? "3" : "0");
        for (int i = 0; i < 4; ++i)
            type("RisultatoSemiFinali", i, i % 2 ? "0" : "1");
        type("RisultatoFinale", 0, "0");
        type("RisultatoFinale", 1, "1");
        type("RisultatoTerzo", 0, "3");
        type("RisultatoTerzo", 1, "2");
    }

    QStringList bracketState() {
        QStringList s;
        for (int k = 0; k < 5; ++k)
            for (int i = 0; i < kCaptionCounts[k]; ++i)
                s << text(kCaptionArrays[k], i) << colourOf(c(kCaptionArrays[k], i))
                  << QString::number(c(kCaptionArrays[k], i)->font().pixelSize());
        for (const DatabaseLayout::Round r :
             {DatabaseLayout::Round::Ottavi, DatabaseLayout::Round::Quarti, DatabaseLayout::Round::SemiFinali,
              DatabaseLayout::Round::Terzo, DatabaseLayout::Round::Finale})
            for (int i = 0; i < DatabaseLayout::roundFieldCount(r); ++i)
                s << m_w->scoreText(r, i);
        for (int i = 0; i < 3; ++i)
            s << text("ClassificaSquadra", i);
        return s;
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(ExitRequest); }

    void completeTournamentSavedAndReopened() {
        start();
        const QStringList fs = playGroups();
        // fs[2g-2] first of group g (A = 1), fs[2g-1] second.
        auto first = [&](char group) { return fs[2 * (group - 'A')]; };
        auto second = [&](char group) { return fs[2 * (group - 'A') + 1]; };
        showPage(1);
        const QString seeded[16] = {first('A'), second('B'), first('C'), second('D'), first('E'), second('F'),
                                    first('G'), second('H'), first('B'), second('A'), first('D'), second('C'),
                                    first('F'), second('E'), first('H'), second('G')};
        for (int i = 0; i < 16; ++i)
            QCOMPARE(text("OttaviSquadra", i), seeded[i]);
        playKnockout();
        const QString qf[8] = {first('A'), first('C'), first('E'), first('G'),
                               first('B'), first('D'), first('F'), first('H')};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(text("QuartiSquadra", i), qf[i]);
        QCOMPARE(text("SemifinaleSquadra", 0), first('C'));
        QCOMPARE(text("SemifinaleSquadra", 1), first('G'));
        QCOMPARE(text("FinaleSquadra", 0), first('C'));
        QCOMPARE(text("FinaleSquadra", 1), first('D'));
        QCOMPARE(text("TerzoSquadra", 0), first('G'));
        QCOMPARE(text("TerzoSquadra", 1), first('H'));
        QCOMPARE(text("ClassificaSquadra", 0), first('D'));
        QCOMPARE(text("ClassificaSquadra", 1), first('C'));
        QCOMPARE(text("ClassificaSquadra", 2), first('G'));
        QCOMPARE(colourOf(c("FinaleSquadra", 1)), QStringLiteral("220,0,0"));
        QCOMPARE(colourOf(c("FinaleSquadra", 0)), QStringLiteral("0,0,0"));
        QCOMPARE(colourOf(c("TerzoSquadra", 0)), QStringLiteral("0,0,0"));
        QVERIFY(m_app->DatiModificati);

        const QStringList before = bracketState();
        QVERIFY(m_app->ComandoSalva());
        QVERIFY(!m_app->DatiModificati);
        QFile file(m_app->databasePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        file.close();
        stop();

        start();
        QVERIFY(!m_app->DatiModificati);
        // Nothing is decided at opening.
        QCOMPARE(text("ClassificaSquadra", 0), QString());
        showPage(1);
        QCOMPARE(bracketState(), before);
        QVERIFY(!m_app->DatiModificati);
        for (int g = 1; g <= 8; ++g) {
            clickGroup(g);
            for (int f = 0; f < 12; ++f)
                QCOMPARE(m_w->risultato(f), QString::number((f * 3 + g) % 4));
        }
        QVERIFY(m_app->ComandoSalva());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray again = file.readAll();
        // Only the shown group of the settings line differs: the last group clicked.
        QCOMPARE(QString::fromUtf8(again).section('\n', 3), QString::fromUtf8(saved).section('\n', 3));
    }

    // New places after the knockout goals: the new teams take the slots and the typed goals count for them.
    void changedPlaceAfterKnockoutGoals() {
        start();
        const QStringList fs = playGroups();
        showPage(1);
        playKnockout();
        const QString oldC1 = fs[4], oldC2 = fs[5];
        QCOMPARE(text("ClassificaSquadra", 1), oldC1);
        showPage(0);
        clickGroup(3);
        const int r1 = qobject_cast<PopupMenu*>(c("MenuClassifica", 0))->currentIndex();
        const int r2 = qobject_cast<PopupMenu*>(c("MenuClassifica", 1))->currentIndex();
        pickPlace(0, r2);
        pickPlace(1, r1);
        QVERIFY(m_app->TabelloneDaAggiornare && m_app->AlberoTabelloneDaAggiornare);
        showPage(1);
        QCOMPARE(text("OttaviSquadra", 2), oldC2);
        QCOMPARE(text("OttaviSquadra", 11), oldC1);
        QCOMPARE(text("QuartiSquadra", 1), oldC2);
        QCOMPARE(text("FinaleSquadra", 0), oldC2);
        QCOMPARE(text("ClassificaSquadra", 1), oldC2);
        QCOMPARE(m_w->scoreText(DatabaseLayout::Round::Quarti, 1), QStringLiteral("3"));
        // Each later visit re-seeds until a first visit clears the request.
        QVERIFY(m_app->TabelloneDaAggiornare);
    }

    void drawnSemiFinal_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("placeholder");
        // clang-format off
        QTest::newRow("EN") << "EN" << "draws ?!!!";
        QTest::newRow("IT") << "IT" << "pareggio ?!!!";
        // clang-format on
    }
    void drawnSemiFinal() {
        QFETCH(QString, language);
        QFETCH(QString, placeholder);
        start(language);
        playGroups();
        showPage(1);
        playKnockout();
        QVERIFY(!text("ClassificaSquadra", 0).isEmpty());
        type("RisultatoSemiFinali", 2, "2");
        type("RisultatoSemiFinali", 3, "2");
        QCOMPARE(text("FinaleSquadra", 1), placeholder);
        QCOMPARE(text("TerzoSquadra", 1), placeholder);
        QCOMPARE(c("FinaleSquadra", 1)->font().pixelSize(), 9);
        QCOMPARE(colourOf(c("FinaleSquadra", 1)), QStringLiteral("200,0,0"));
        QCOMPARE(colourOf(c("FinaleSquadra", 0)), QStringLiteral("0,0,0"));
        QCOMPARE(colourOf(c("TerzoSquadra", 0)), QStringLiteral("0,0,0"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(text("ClassificaSquadra", i), QString());
        QCOMPARE(m_app->AssegnaBandiera(text("FinaleSquadra", 1)), QStringLiteral("BandieraAlert"));
        // Decided again: the ranking comes back.
        type("RisultatoSemiFinali", 3, "0");
        QVERIFY(!text("ClassificaSquadra", 0).isEmpty());
        QVERIFY(!text("ClassificaSquadra", 2).isEmpty());
    }

    // Loading at opening: text sizes only, no decision, no unsaved change; long stored goals stay whole.
    void openingLoadsWithoutDeciding() {
        start();
        m_app->Riga[294] = QStringLiteral("2");
        m_app->Riga[295] = QStringLiteral("123");
        QVERIFY(m_app->ScriviDatabase());
        stop();
        start();
        QCOMPARE(m_w->scoreText(DatabaseLayout::Round::Ottavi, 1), QStringLiteral("123"));
        QCOMPARE(c("RisultatoOttavi", 1)->font().pixelSize(), 10);
        QCOMPARE(c("RisultatoOttavi", 0)->font().pixelSize(), 12);
        QCOMPARE(text("QuartiSquadra", 0), QString());
        QVERIFY(!m_app->DatiModificati);
        QVERIFY(m_app->DatiTabelloneModificati);
        QVERIFY(!m_app->SospendiSensibilitaTabellone);
        // Typing stops at two characters; the loaded value was not cut.
        auto* field = qobject_cast<EditField*>(c("RisultatoOttavi", 2));
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("4567"));
        QCOMPARE(field->text(), QStringLiteral("45"));
        m_app->AggiornaRisultatiTabellone();
        QCOMPARE(m_app->Riga[295], QStringLiteral("123"));
    }

    // Group goals: every user edit marks the data changed, Tab does not; the stored form is normalised.
    void groupGoalEdits_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("marks");
        QTest::newRow("digit") << "digit" << true;
        QTest::newRow("arrow") << "arrow" << true;
        QTest::newRow("tab") << "tab" << false;
        QTest::newRow("paste") << "paste" << true;
        QTest::newRow("undo") << "undo" << true;
        QTest::newRow("program sets") << "program" << false;
    }
    void groupGoalEdits() {
        QFETCH(QString, how);
        QFETCH(bool, marks);
        start();
        auto* field = qobject_cast<EditField*>(c("Risultato", 3));
        if (how == u"undo") {
            m_w->setRisultato(3, QStringLiteral("5"));
            field->setFocus();
            field->insert(QStringLiteral("1"));
            m_app->DatiModificati = m_app->DatiGruppoModificati = m_app->StatisticheDaAggiornare = false;
        }
        field->setFocus();
        if (how == u"digit")
            QTest::keyClick(field, Qt::Key_7);
        else if (how == u"arrow")
            QTest::keyClick(field, Qt::Key_Left);
        else if (how == u"tab")
            QTest::keyClick(field, Qt::Key_Tab);
        else if (how == u"paste") {
            QApplication::clipboard()->setText(QStringLiteral("-2"));
            field->paste();
        } else if (how == u"undo")
            field->undo();
        else
            m_w->setRisultato(3, QStringLiteral("4"));
        QCOMPARE(m_app->DatiModificati, marks);
        QCOMPARE(m_app->DatiGruppoModificati, marks);
        QCOMPARE(m_app->StatisticheDaAggiornare, marks || how == u"program" || how == u"tab");
    }

    void groupGoalStoredForm_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // clang-format off
        QTest::newRow("minus") << "-2" << "2";
        QTest::newRow("letter") << "x" << "0";
        QTest::newRow("leading zero") << "03" << "3";
        QTest::newRow("decimal") << "1.5" << "1.5";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("twenty digits") << "12345678901234567890" << "12345678901234567000";
        QTest::newRow("decimal") << "0.3" << "0.3";
        // clang-format on
    }
    void groupGoalStoredForm() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        start();
        type("Risultato", 0, typed);
        clickGroup(2);
        QCOMPARE(m_app->Riga[DatabaseLayout::matchLine(1, 0, DatabaseLayout::Goals1)], stored);
        clickGroup(1);
        QCOMPARE(m_w->risultato(0), stored);
        QVERIFY(m_app->DatiModificati);
    }

    // Which page switch rebuilds the round of 16: a place line changed behind the pages' back shows
    // only where a rebuild runs.
    void tabSwitchRebuilds_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("reseeded");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("later knockout visit") << QStringList{"1", "poke", "0", "1"} << false << false;
        QTest::newRow("schedule always") << QStringList{"1", "poke", "3"} << true << false;
        QTest::newRow("statistics first visit") << QStringList{"poke", "2"} << true << false;
        QTest::newRow("knockout first visit after statistics")
            << QStringList{"2", "poke", "1"} << true << false;
        QTest::newRow("statistics after knockout") << QStringList{"1", "poke", "2"} << true << false;
        QTest::newRow("statistics again") << QStringList{"1", "2", "poke", "0", "2"} << false << false;
        QTest::newRow("statistics after a group goal")
            << QStringList{"1", "2", "poke", "key", "2"} << false << true;
        QTest::newRow("knockout after a place change")
            << QStringList{"1", "poke", "place", "1"} << true << true;
        QTest::newRow("statistics after a place change")
            << QStringList{"1", "2", "poke", "place", "0", "2"} << true << true;
        QTest::newRow("knockout after a saved place change")
            << QStringList{"1", "place", "poke", "saved", "1"} << true << true;
        QTest::newRow("groups page only") << QStringList{"poke", "0"} << false << false;
    }
    void tabSwitchRebuilds() {
        QFETCH(QStringList, steps);
        QFETCH(bool, reseeded);
        QFETCH(bool, unsaved);
        start();
        for (const QString& step : steps) {
            if (step == u"poke") {
                m_app->Riga[289] = QStringLiteral("Marker"); // first of group H, slot 14
            } else if (step == u"key") {
                showPage(0);
                type("Risultato", 0, "1");
            } else if (step == u"place") {
                showPage(0);
                pickPlace(0, 2);
            } else if (step == u"saved") {
                m_app->DatiModificati = false; // as the save command leaves it
            } else {
                showPage(step.toInt());
            }
        }
        QCOMPARE(text("OttaviSquadra", 14) == u"Marker", reseeded);
        QCOMPARE(m_app->DatiModificati, unsaved);
    }

    // Places the user or a file gets wrong reach the bracket as they stand, with no crash and no stale slot.
    void oddPlaces_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("same team twice") << "twice";
        QTest::newRow("stored name that is no team") << "noTeam";
        QTest::newRow("places left open") << "open";
    }
    void oddPlaces() {
        QFETCH(QString, kind);
        if (kind == u"noTeam") {
            start();
            m_app->Riga[254] = QStringLiteral("Nessuno");
            QVERIFY(m_app->ScriviDatabase());
            stop();
        }
        start();
        if (kind == u"twice") {
            pickPlace(0, 1);
            pickPlace(1, 1);
            showPage(1);
            QCOMPARE(text("OttaviSquadra", 0), placeRow(0, 1));
            QCOMPARE(text("OttaviSquadra", 9), placeRow(0, 1));
            QCOMPARE(m_app->Riga[254], placeRow(0, 1));
            QCOMPARE(m_app->Riga[255], placeRow(0, 1));
        } else if (kind == u"noTeam") {
            QCOMPARE(qobject_cast<PopupMenu*>(c("MenuClassifica", 0))->currentIndex(), 0);
            showPage(1);
            QCOMPARE(text("OttaviSquadra", 0), QStringLiteral("Nessuno"));
            showPage(0);
            // Storing the group writes the placeholder the popup shows; the bracket follows at once.
            clickGroup(2);
            QCOMPARE(m_app->Riga[254], QStringLiteral("(not fixed)"));
            showPage(1);
            QCOMPARE(text("OttaviSquadra", 0), QStringLiteral("(not fixed)"));
        } else {
            pickPlace(0, 1);
            pickPlace(1, 0);
            showPage(1);
            QCOMPARE(text("OttaviSquadra", 9), QStringLiteral("(not fixed)"));
            type("RisultatoOttavi", 8, "2");
            type("RisultatoOttavi", 9, "1");
            QCOMPARE(text("QuartiSquadra", 4), QString());
            type("RisultatoOttavi", 9, "2");
            QCOMPARE(text("QuartiSquadra", 4), QStringLiteral("draws ?!!!"));
        }
    }

    // A stored place that matches no team of its group is rewritten to the placeholder by whatever stores
    // the shown group; the bracket follows on the next visit, never showing the old name.
    void placeRewrittenOnEveryPathReseedsTheBracket_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("save command") << "save";
        QTest::newRow("statistics run") << "statistics";
    }
    void placeRewrittenOnEveryPathReseedsTheBracket() {
        QFETCH(QString, path);
        start();
        m_app->Riga[254] = QStringLiteral("Brasil");
        QVERIFY(m_app->ScriviDatabase());
        stop();
        start();
        showPage(1);
        QCOMPARE(text("OttaviSquadra", 0), QStringLiteral("Brasil"));
        showPage(0);
        if (path == u"save") {
            m_app->SaveDatabase_Action();
            QVERIFY(ModalBoxes::takeShown().isEmpty());
            QVERIFY(!m_app->DatiModificati);
        } else {
            // A statistics kind chosen from the groups page: the run stores the shown group first.
            qobject_cast<PopupMenu*>(c("MenuTipoStat"))->setListIndex(0);
            QCoreApplication::processEvents();
        }
        QCOMPARE(m_app->Riga[254], QStringLiteral("(not fixed)"));
        showPage(1);
        QCOMPARE(text("OttaviSquadra", 0), QStringLiteral("(not fixed)"));
        for (int k = 0; k < 5; ++k)
            for (int i = 0; i < kCaptionCounts[k]; ++i)
                QVERIFY2(!text(kCaptionArrays[k], i).contains(QStringLiteral("Brasil")), kCaptionArrays[k]);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!text("ClassificaSquadra", i).contains(QStringLiteral("Brasil")));
    }

    void statisticsFirstVisit() {
        start();
        QVERIFY(!c("MenuTipoStat")->isEnabled());
        showPage(2);
        QVERIFY(c("MenuTipoStat")->isEnabled());
        // The default database has no places yet: group-stage statistics.
        QCOMPARE(qobject_cast<PopupMenu*>(c("MenuTipoStat"))->listIndex(), 0);
        QCOMPARE(text("TestoSquadraStat", 0), m_app->Riga[DatabaseLayout::teamLine(1, 0)]);
        QVERIFY(!m_app->DatiModificati);
    }

    // Group A's first place names Italy, a team of group E; every place is set and every knockout match
    // is won by its first side, so Italy, first of E, wins two matches and then meets group A's slot in
    // the semi-final. Whichever visit first stores group A (the first visit while A is shown, a later
    // one once A has been shown) counts that slot as the placeholder A's popup shows, and so does
    // every visit after it.
    void statisticsCountPlacesAsStored_data() {
        QTest::addColumn<int>("shownGroup");
        QTest::newRow("first visit, group A shown") << 1;
        QTest::newRow("later visit, group A shown after it") << 2;
    }
    void statisticsCountPlacesAsStored() {
        QFETCH(int, shownGroup);
        startWithItalyFirstOfA(shownGroup);
        const auto played = [this] { return italysMatches(); };
        auto* kind = qobject_cast<PopupMenu*>(c("MenuTipoStat"));
        showPage(2);
        QCOMPARE(text("TestoSquadraStat", 16), QStringLiteral("Italy"));
        if (shownGroup == 1) {
            // A round-of-16 slot not fixed: the group stage is shown first; the user picks the knockout.
            QCOMPARE(kind->listIndex(), 0);
            kind->setCurrentIndex(1);
        } else {
            QCOMPARE(kind->listIndex(), 1);
            // Group A not shown yet: its place stands as stored, on every page alike.
            QCOMPARE(played(), QStringLiteral("8"));
            QCOMPARE(text("OttaviSquadra", 0), QStringLiteral("Italy"));
            showPage(0);
            clickGroup(1);
            type("Risultato", 0, m_app->Riga[8]);
            showPage(2);
        }
        QCOMPARE(played(), QStringLiteral("2"));
        QCOMPARE(text("TestoVittorieStat", 16), QStringLiteral("2"));
        QCOMPARE(m_app->Riga[254], QStringLiteral("(not fixed)"));
        QCOMPARE(text("OttaviSquadra", 0), QStringLiteral("(not fixed)"));
        QCOMPARE(kind->listIndex(), 1);
        QCOMPARE(m_app->DatiModificati, shownGroup != 1);
        // Any page and back: the same count, with no edit between.
        for (int page : {0, 1, 3}) {
            showPage(page);
            showPage(2);
            QCOMPARE(played(), QStringLiteral("2"));
        }
    }

    // Group A stored while another page than the statistics is shown, with no edit: by a switch to another
    // group, or by a save. Its first place is written back as the placeholder it shows, and the next
    // visit of the statistics counts it so, as the knockout page shows it.
    void rewrittenPlaceRecountsStatistics_data() {
        QTest::addColumn<bool>("bySave");
        QTest::newRow("group A, then group B") << false;
        QTest::newRow("group A shown, saved") << true;
    }
    void rewrittenPlaceRecountsStatistics() {
        QFETCH(bool, bySave);
        startWithItalyFirstOfA(5);
        showPage(2);
        QCOMPARE(text("TestoSquadraStat", 16), QStringLiteral("Italy"));
        QCOMPARE(italysMatches(), QStringLiteral("8"));
        showPage(0);
        clickGroup(1);
        if (bySave)
            m_app->SaveDatabase_Action();
        else
            clickGroup(2);
        QCOMPARE(m_app->Riga[254], QStringLiteral("(not fixed)"));
        showPage(2);
        QCOMPARE(italysMatches(), QStringLiteral("2"));
        showPage(1);
        QCOMPARE(text("OttaviSquadra", 0), QStringLiteral("(not fixed)"));
        showPage(2);
        QCOMPARE(italysMatches(), QStringLiteral("2"));
    }

    void copyItemText_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::newRow("en C") << "EN" << 3 << 0 << "Copy Group C Data";
        QTest::newRow("it C") << "IT" << 3 << 0 << "Copia Dati Gruppo C";
        QTest::newRow("en knockout") << "EN" << 1 << 1 << "Copy Table Data";
        QTest::newRow("it schedule") << "IT" << 1 << 3 << "Copia Dati Calendario";
    }
    void copyItemText() {
        QFETCH(QString, language);
        QFETCH(int, group);
        QFETCH(int, page);
        QFETCH(QString, caption);
        start(language);
        clickGroup(group);
        showPage(page);
        m_w->EnableMenuItems();
        QAction* item = Menu::instance()->item(QStringLiteral("EditCopiaDati"));
        QVERIFY(item);
        QCOMPARE(item->text(), caption);
        QVERIFY(item->isEnabled());
        // The kick-off captions as they were at opening, English cities in English.
        QVERIFY(m_w->TestoDatatabelloneMemoria[15].endsWith(language == u"EN" ? "Berlin" : "Berlino"));
    }

    // The save prompt's answers when closing with unsaved changes, and a save that fails.
    void closeWithPrompt_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        QTest::newRow("don't save") << 0 << false << true << false;
        QTest::newRow("cancel") << 1 << false << false << false;
        QTest::newRow("save") << 2 << false << true << true;
        QTest::newRow("save fails") << 2 << true << false << false;
        // The real prompt, closed by the window manager without a button.
        QTest::newRow("prompt closed") << -1 << false << false << false;
    }
    void closeWithPrompt() {
        QFETCH(int, answer);
        QFETCH(bool, readOnly);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        start();
        QFile file(m_app->databasePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        type("Risultato", 0, "9");
        if (readOnly) {
            // A folder that cannot be made: its parent is a plain file.
            QFile blocker(m_dir->filePath("blocker"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            m_app->dataDir = m_dir->filePath("blocker/sub");
        }
        m_app->NumeroBottone = 0;
        if (answer >= 0) {
            ModalBoxes::queueSaveAnswer(answer);
        } else {
            QTimer::singleShot(0, [] {
                if (QWidget* prompt = QApplication::activeModalWidget())
                    prompt->close();
            });
        }
        m_w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_w.isNull(), closed);
        QCOMPARE(m_app->Uscita, closed);
        if (!closed) {
            // Still open with its changes, and a later close asks again.
            QCOMPARE(m_w->risultato(0), QStringLiteral("9"));
            QVERIFY(m_app->DatiModificati);
            ModalBoxes::queueSaveAnswer(0);
            m_w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(m_w.isNull());
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        QCOMPARE(after != before, written);
        if (written)
            QCOMPARE(QString::fromUtf8(after).section('\n', 7, 7), QStringLiteral("9"));
        // A failed save says so once; the others say nothing.
        QCOMPARE(ModalBoxes::takeShown().size(), readOnly ? 1 : 0);
    }
};

QTEST_MAIN(TestResultsWindow)
#include "test_results_window.moc"
