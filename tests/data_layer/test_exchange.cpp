#include "core/data/app.h"
#include "fake_views.h"

#include <QtTest>

namespace {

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
        for (int n = 36; n <= 65; ++n)
            f.app.Riga[n] = QStringLiteral("line %1").arg(n);
        f.app.LeggiDatiGruppo(2);
        QCOMPARE(f.group.testi[0], QStringLiteral("line 36"));
        QCOMPARE(f.group.testi[1], QStringLiteral("line 37"));
        QCOMPARE(f.group.testi[17], QStringLiteral("line 63"));
        QCOMPARE(f.group.risultati[0], QStringLiteral("line 39"));
        QCOMPARE(f.group.risultati[11], QStringLiteral("line 65"));
        for (int m = 0; m < 6; ++m) {
            const int b = 36 + 5 * m;
            QCOMPARE(f.group.testi[3 * m], f.app.Riga[b]);
            QCOMPARE(f.group.risultati[2 * m + 1], f.app.Riga[b + 4]);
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
        for (int p = 0; p < 4; ++p)
            f.app.Riga[254 + p] = stored[p];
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
        f.app.AggiornaDatiGruppo(1);
        for (int p = 0; p < 4; ++p)
            QCOMPARE(f.app.Riga[254 + p], shown[p]);
        for (int m = 0; m < 6; ++m) {
            for (int k = 0; k < 3; ++k)
                QCOMPARE(f.app.Riga[5 + 5 * m + k], before[5 + 5 * m + k]);
        }
    }

    void goalNormalForm_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("leading zero") << "03"
                                      << "3";
        QTest::newRow("negative") << "-2"
                                  << "2";
        QTest::newRow("letters") << "abc"
                                 << "0";
        QTest::newRow("fraction") << "1.5"
                                  << "1.5";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("plus sign") << "+2"
                                   << "2";
        QTest::newRow("huge") << "99999999999999999999"
                              << "100000000000000000000";
        QTest::newRow("decimal that a sum of digits misses") << "0.3"
                                                             << "0.3";
    }
    void goalNormalForm() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f;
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
        QStringList expectedOrder;
        for (int r = 0; r < DatabaseLayout::kRoundCount; ++r) {
            const DatabaseLayout::Round round = static_cast<DatabaseLayout::Round>(r);
            for (int i = 0; i < DatabaseLayout::roundFieldCount(round); ++i) {
                const int line = DatabaseLayout::goalLine(round, i);
                f.app.Riga[line] = QString::number(line);
                expectedOrder << QStringLiteral("%1/%2").arg(r).arg(i);
            }
        }
        f.app.SospendiSensibilitaTabellone = true;
        f.app.LeggiRisultatiTabellone();
        f.app.SospendiSensibilitaTabellone = false;
        QStringList order;
        for (const auto& [round, i] : f.knockout.setOrder)
            order << QStringLiteral("%1/%2").arg(int(round)).arg(i);
        QCOMPARE(order, expectedOrder);
        QCOMPARE(f.knockout.scores[int(DatabaseLayout::Round::Ottavi)][15], QStringLiteral("309"));
        QCOMPARE(f.knockout.scores[int(DatabaseLayout::Round::Quarti)][0], QStringLiteral("311"));
        QCOMPARE(f.knockout.scores[int(DatabaseLayout::Round::SemiFinali)][3], QStringLiteral("323"));
        QCOMPARE(f.knockout.scores[int(DatabaseLayout::Round::Terzo)][1], QStringLiteral("326"));
        QCOMPARE(f.knockout.scores[int(DatabaseLayout::Round::Finale)][0], QStringLiteral("328"));

        // Labels between the rounds are never written.
        f.knockout.scores[int(DatabaseLayout::Round::Quarti)][7] = QStringLiteral("-4");
        f.app.AggiornaRisultatiTabellone();
        QCOMPARE(f.app.Riga[318], QStringLiteral("4"));
        for (int label : {293, 310, 319, 324, 327})
            QCOMPARE(f.app.Riga[label], f.app.righeDatabaseIniziale()[label]);
        QCOMPARE(f.app.DatiModificati, false);
    }

    void flagsRepaint() {
        Fixture f;
        f.app.DisegnaBandiereGruppo();
        QCOMPARE(f.group.repaints, 1);
    }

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
