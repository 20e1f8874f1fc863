/*
 * Drives the exchange between App's line table Riga and the views, with fakes standing in for the
 * windows. LeggiDatiGruppo and LeggiRisultatiTabellone copy lines into the fakes;
 * AggiornaDatiGruppo and AggiornaRisultatiTabellone write what the fakes hold back into Riga. The
 * tests fill Riga or a view, run one or both directions and compare by line number. Loading and
 * storing must leave DatiModificati false, since neither is an edit in itself.
 */
#include "core/data/app.h"
#include "fake_views.h"

#include <QtTest>

namespace {

// The order counts: app is declared before group, which takes its address, and Open runs before
// the initial lines are built, as their texts depend on the language opened.
struct Fixture {
    App app;
    FakeGroupView group{&app};
    FakeKnockoutView knockout;
    explicit Fixture(const QString& language = QStringLiteral("EN")) {
        app.Open(language);
        app.Riga = app.righeDatabaseIniziale();
        app.groupView = &group;
        app.knockoutView = &knockout;
    }
};

} // namespace

class TestExchange : public QObject {
    Q_OBJECT
private slots:
    void loadGroupB() {
        Fixture f;
        // Each line carries its own number, so a cell filled from a wrong line shows which one it
        // came from.
        for (int n = 1; n <= DatabaseLayout::kDatabaseLines; ++n)
            f.app.Riga[n] = QStringLiteral("line %1").arg(n);
        f.app.LeggiDatiGruppo(2);
        // Group B's lines, match by match: kick-off, team 1, team 2, goals 1, goals 2.
        const int lines[6][5] = {
            {36, 37, 38, 39, 40}, {41, 42, 43, 44, 45}, {46, 47, 48, 49, 50},
            {51, 52, 53, 54, 55}, {56, 57, 58, 59, 60}, {61, 62, 63, 64, 65},
        };
        auto text = [](int line) { return QStringLiteral("line %1").arg(line); };
        for (int m = 0; m < 6; ++m) {
            QCOMPARE(f.group.testi[3 * m], text(lines[m][0]));
            QCOMPARE(f.group.testi[3 * m + 1], text(lines[m][1]));
            QCOMPARE(f.group.testi[3 * m + 2], text(lines[m][2]));
            QCOMPARE(f.group.risultati[2 * m], text(lines[m][3]));
            QCOMPARE(f.group.risultati[2 * m + 1], text(lines[m][4]));
        }
        QCOMPARE(f.app.DatiModificati, false);
        QCOMPARE(f.app.DisabilitaSensibilitaMenuQualifiche, false);
        QCOMPARE(f.group.unsuppressedPopupChanges, 0);
    }

    void placeSelection_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        const QString nf = QStringLiteral("(not fixed)");
        // An unknown place falls back to the placeholder row, never to a team.
        QTest::newRow("group A mixed") << QStringList{"Costa Rica", "Atlantis", "Poland", nf}
                                       << QStringList{"Costa Rica", nf, "Poland", nf};
        // Teams are matched without regard to case, and the popup shows the spelling of the match
        // lines.
        QTest::newRow("case differs") << QStringList{"GERMANY", "ecuador", "Costa rica", "POLAND"}
                                      << QStringList{"Germany", "Ecuador", "Costa Rica", "Poland"};
        QTest::newRow("all open") << QStringList{nf, nf, nf, nf} << QStringList{nf, nf, nf, nf};
        QTest::newRow("empty lines") << QStringList{"", "", "", ""} << QStringList{nf, nf, nf, nf};
        QTest::newRow("same team twice")
            << QStringList{"Ecuador", "Ecuador", nf, nf} << QStringList{"Ecuador", "Ecuador", nf, nf};
    }
    void placeSelection() {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        Fixture f;
        // Group A's four place lines.
        const int placeLines[4] = {254, 255, 256, 257};
        for (int p = 0; p < 4; ++p)
            f.app.Riga[placeLines[p]] = stored[p];
        f.app.LeggiDatiGruppo(1);
        const QStringList rows = {"(not fixed)", "Germany", "Costa Rica", "Poland", "Ecuador"};
        for (int p = 0; p < 4; ++p) {
            QCOMPARE(f.group.rows[p], rows);
            QCOMPARE(f.group.menuClassificaSelectedText(p), shown[p]);
        }
        QCOMPARE(f.group.unsuppressedPopupChanges, 0);
        QCOMPARE(f.app.DisabilitaSensibilitaMenuQualifiche, false);

        // Storing writes the row texts back; team names and kick-off texts stay as they were.
        const DatabaseLines before = f.app.Riga;
        f.group.testi[0] = QStringLiteral("Friday 9 June 2006 - Time 20,00 - Munich");
        f.group.testi[1] = QStringLiteral("Somebody else");
        // Cleared so that only the store below can raise them. The goals go back as they were
        // loaded, so the places alone decide.
        f.app.TabelloneDaAggiornare = f.app.AlberoTabelloneDaAggiornare = f.app.StatisticheDaAggiornare = false;
        f.app.AggiornaDatiGruppo(1);
        for (int p = 0; p < 4; ++p)
            QCOMPARE(f.app.Riga[placeLines[p]], shown[p]);
        // A place written back other than it stood is a changed place: the bracket is seeded again and
        // the statistics counted again.
        const bool rewritten = stored != shown;
        QCOMPARE(f.app.TabelloneDaAggiornare, rewritten);
        QCOMPARE(f.app.AlberoTabelloneDaAggiornare, rewritten);
        QCOMPARE(f.app.StatisticheDaAggiornare, rewritten);
        // Group A's kick-off and team lines.
        for (int line : {5, 6, 7, 10, 11, 12, 15, 16, 17, 20, 21, 22, 25, 26, 27, 30, 31, 32})
            QCOMPARE(f.app.Riga[line], before[line]);
    }

    void goalNormalForm_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // clang-format off
        QTest::newRow("leading zero") << "03" << "3";
        QTest::newRow("negative") << "-2" << "2";
        QTest::newRow("letters") << "abc" << "0";
        QTest::newRow("fraction") << "1.5" << "1.5";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("plus sign") << "+2" << "2";
        // Twenty nines are more than a double holds exactly; the nearest value is 10 to the power
        // 20, written out without an exponent.
        QTest::newRow("huge") << "99999999999999999999" << "100000000000000000000";
        QTest::newRow("decimal that a sum of digits misses") << "0.3" << "0.3";
        // clang-format on
    }
    void goalNormalForm() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f;
        // Loading first puts group H's own places and goals in the view, so that the store changes
        // nothing but the two typed cells.
        f.app.LeggiDatiGruppo(8);
        f.group.risultati[0] = typed;
        f.group.risultati[11] = typed;
        f.app.AggiornaDatiGruppo(8);
        QCOMPARE(f.app.Riga[225], stored);
        QCOMPARE(f.app.Riga[251], stored);

        f.knockout.scores[int(DatabaseLayout::Round::Ottavi)][0] = typed;
        f.knockout.scores[int(DatabaseLayout::Round::Finale)][1] = typed;
        f.app.AggiornaRisultatiTabellone();
        QCOMPARE(f.app.Riga[294], stored);
        QCOMPARE(f.app.Riga[329], stored);
        QCOMPARE(f.app.DatiModificati, false);
    }

    void groupOutOfRange_data() {
        QTest::addColumn<int>("group");
        QTest::newRow("0") << 0;
        QTest::newRow("9") << 9;
        QTest::newRow("-1") << -1;
        QTest::newRow("huge") << 1000000;
    }
    void groupOutOfRange() {
        QFETCH(int, group);
        Fixture f;
        // The sevens would show up in Riga if a bad group number were mapped to some line. The
        // store runs before the load, while they are still in the view.
        for (int i = 0; i < 12; ++i)
            f.group.risultati[i] = QStringLiteral("7");
        const DatabaseLines before = f.app.Riga;
        f.app.AggiornaDatiGruppo(group);
        f.app.LeggiDatiGruppo(group);
        QVERIFY(f.app.Riga == before);
        QCOMPARE(f.group.testi[0], QString());
    }

    void knockoutRoundTrip() {
        Fixture f;
        for (int n = 1; n <= DatabaseLayout::kDatabaseLines; ++n)
            f.app.Riga[n] = QString::number(n);
        // Each round's first and last goal line, in database order.
        const struct {
            DatabaseLayout::Round round;
            int first, last;
        } rounds[] = {{DatabaseLayout::Round::Ottavi, 294, 309},
                      {DatabaseLayout::Round::Quarti, 311, 318},
                      {DatabaseLayout::Round::SemiFinali, 320, 323},
                      {DatabaseLayout::Round::Terzo, 325, 326},
                      {DatabaseLayout::Round::Finale, 328, 329}};
        f.app.SospendiSensibilitaTabellone = true;
        f.app.LeggiRisultatiTabellone();
        f.app.SospendiSensibilitaTabellone = false;
        QStringList expectedOrder;
        for (const auto& r : rounds) {
            const auto& shown = f.knockout.scores[int(r.round)];
            for (int i = 0; i <= r.last - r.first; ++i) {
                QCOMPARE(shown[i], QString::number(r.first + i));
                expectedOrder << QStringLiteral("%1/%2").arg(int(r.round)).arg(i);
            }
        }
        // Goals must reach the view round by round and, within a round, in line order: 16, 8, 4, 2
        // and 2, so 32 calls with none repeated.
        QStringList order;
        for (const auto& [round, i] : f.knockout.setOrder)
            order << QStringLiteral("%1/%2").arg(int(round)).arg(i);
        QCOMPARE(order, expectedOrder);

        // Labels between the rounds are never written.
        f.knockout.scores[int(DatabaseLayout::Round::Quarti)][7] = QStringLiteral("-4");
        f.app.AggiornaRisultatiTabellone();
        QCOMPARE(f.app.Riga[318], QStringLiteral("4"));
        for (int label : {293, 310, 319, 324, 327})
            QCOMPARE(f.app.Riga[label], QString::number(label));
        QCOMPARE(f.app.DatiModificati, false);
    }

    // One call asks the group view for exactly one repaint, with no group loaded beforehand.
    void flagsRepaint() {
        Fixture f;
        f.app.DisegnaBandiereGruppo();
        QCOMPARE(f.group.repaints, 1);
    }

    // Built without Fixture, which would attach views. With none attached, each call must return
    // without changing Riga.
    void withoutViewsNothingHappens() {
        App app;
        app.Open(QStringLiteral("EN"));
        app.Riga = app.righeDatabaseIniziale();
        const DatabaseLines before = app.Riga;
        app.LeggiDatiGruppo(1);
        app.AggiornaDatiGruppo(1);
        app.LeggiRisultatiTabellone();
        app.AggiornaRisultatiTabellone();
        app.DisegnaBandiereGruppo();
        QVERIFY(app.Riga == before);
    }
};

QTEST_GUILESS_MAIN(TestExchange)
#include "test_exchange.moc"
