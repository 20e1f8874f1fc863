/*
 * Checks three text lookups of App: a team name to the name of its flag picture, a team name to
 * its row in the statistics table, and a month word to its number. QtTest runs the function whose
 * name ends in _data first, then calls the slot of the same base name once for every table row,
 * and the slot fetches its columns by the names declared there. Each call builds a new App, so no
 * row depends on an earlier one. Flag and team lookups open a language first, while the month
 * lookup works without one.
 */
#include "core/data/app.h"
#include "fake_views.h"

#include <QtTest>

class TestLookups : public QObject {
    Q_OBJECT
private slots:
    // An empty picture stands for no match. QCOMPARE treats a null and an empty QString as equal,
    // so either answer passes.
    void flag_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        // clang-format off
        QTest::newRow("EN Korea Republic") << "EN" << "Korea Republic" << "SouthKorea";
        QTest::newRow("EN usa in lower case") << "EN" << "usa" << "UnitedStates";
        // Only names of the open language match: the same text finds SouthKorea once IT is open,
        // further down.
        QTest::newRow("EN Italian name") << "EN" << "Corea del Sud" << "";
        QTest::newRow("EN placeholder") << "EN" << "(not fixed)" << "";
        QTest::newRow("EN empty") << "EN" << "" << "";
        // The draw placeholder has a picture of its own, unlike the "(not fixed)" placeholder
        // above, which gives none.
        QTest::newRow("EN draw") << "EN" << "draws ?!!!" << "BandieraAlert";
        QTest::newRow("EN draw in capitals") << "EN" << "DRAWS ?!!!" << "BandieraAlert";
        QTest::newRow("EN Italian draw") << "EN" << "pareggio ?!!!" << "";
        QTest::newRow("EN Belgium, not in the fixtures") << "EN" << "Belgium" << "Belgium";
        // The picture name cannot be built from the caption by dropping blanks: "Rep. of Ireland"
        // gives Ireland, and "Trinidad Tobago" gives Trinidadtobago with a small second t.
        QTest::newRow("EN Ireland") << "EN" << "Rep. of Ireland" << "Ireland";
        QTest::newRow("EN Trinidad") << "EN" << "Trinidad Tobago" << "Trinidadtobago";
        QTest::newRow("EN Ivory Coast") << "EN" << "Cote d'Ivoire" << "CotedIvoire";
        QTest::newRow("EN Netherlands") << "EN" << "Netherlands" << "Netherlands";
        QTest::newRow("EN Serbia") << "EN" << "Serbia Montenegro" << "SerbiaMontenegro";
        QTest::newRow("EN South Africa") << "EN" << "South Africa" << "SouthAfrica";
        QTest::newRow("EN Czech Republic") << "EN" << "Czech Republic" << "CzechRepublic";
        QTest::newRow("EN Saudi Arabia") << "EN" << "Saudi Arabia" << "SaudiArabia";
        // The name is compared untrimmed, so one trailing blank is enough to miss.
        QTest::newRow("EN trailing blank") << "EN" << "Italy " << "";
        QTest::newRow("IT Olanda") << "IT" << "Olanda" << "Netherlands";
        QTest::newRow("IT draw") << "IT" << "pareggio ?!!!" << "BandieraAlert";
        QTest::newRow("IT English name") << "IT" << "Netherlands" << "";
        QTest::newRow("IT English draw") << "IT" << "draws ?!!!" << "";
        QTest::newRow("IT placeholder") << "IT" << "(da stabilire)" << "";
        QTest::newRow("IT Corea del Sud") << "IT" << "Corea del Sud" << "SouthKorea";
        QTest::newRow("IT Costa d'Avorio") << "IT" << "Costa d'Avorio" << "CotedIvoire";
        QTest::newRow("IT Irlanda") << "IT" << "Irlanda" << "Ireland";
        QTest::newRow("IT Sudafrica") << "IT" << "Sudafrica" << "SouthAfrica";
        QTest::newRow("IT Turchia") << "IT" << "turchia" << "Turkey";
        QTest::newRow("IT same in both") << "IT" << "Costa Rica" << "CostaRica";
        QTest::newRow("other language") << "FR" << "Italy" << "";
        // clang-format on
    }
    void flag() {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, picture);
        App app;
        // Open comes before the lookup because the language decides which names are known.
        app.Open(language);
        QCOMPARE(app.AssegnaBandiera(name), picture);
    }

    // Row 32 is the answer for "not found": it is one past the last row, 31, so a caller must test
    // for it before using it as an index.
    void teamRow_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QStringList column;
        for (int i = 0; i < kStatRows; ++i)
            column << QStringLiteral("Team %1").arg(i);
        QStringList withDuplicate = column;
        // Row 20 now repeats the caption of row 7, so the expected 7 proves that the lowest
        // matching row wins.
        withDuplicate[20] = QStringLiteral("Team 7");
        QTest::newRow("first row") << column << "Team 0" << 0;
        QTest::newRow("last row") << column << "Team 31" << 31;
        QTest::newRow("ignores case") << column << "TEAM 12" << 12;
        QTest::newRow("first of two equal captions") << withDuplicate << "Team 7" << 7;
        QTest::newRow("unknown") << column << "Atlantis" << 32;
        QTest::newRow("empty name, full column") << column << "" << 32;
        // An empty name is compared like any other: it meets a blank cell at row 0 here, while the
        // full column above has no blank cell and gives 32.
        QTest::newRow("empty column, empty name") << QStringList() << "" << 0;
        QTest::newRow("empty column, a name") << QStringList() << "Italy" << 32;
    }
    void teamRow() {
        QFETCH(QStringList, names);
        QFETCH(QString, name);
        QFETCH(int, row);
        App app;
        app.Open(QStringLiteral("EN"));
        FakeStatsView view;
        for (int i = 0; i < names.size(); ++i)
            view.names[i] = names[i];
        // The lookup searches the captions held by the view, not a list inside App, so the view is
        // filled and attached first.
        app.statsView = &view;
        QCOMPARE(app.NumeroSquadra(name), row);
    }

    // English and Italian words are accepted side by side, full or cut to three letters, in upper
    // or lower case; -1 means no month.
    void month_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("month");
        QTest::newRow("june in lower case") << "june" << 6;
        QTest::newRow("Giu") << "Giu" << 6;
        QTest::newRow("MAR") << "MAR" << 3;
        QTest::newRow("Jan") << "Jan" << 1;
        QTest::newRow("December") << "December" << 12;
        QTest::newRow("Gennaio") << "Gennaio" << 1;
        QTest::newRow("Mag") << "Mag" << 5;
        QTest::newRow("Ago") << "ago" << 8;
        QTest::newRow("Set") << "Set" << 9;
        QTest::newRow("Ott") << "Ott" << 10;
        QTest::newRow("Dic") << "Dic" << 12;
        QTest::newRow("Luglio") << "Luglio" << 7;
        QTest::newRow("Novembrer") << "Novembrer" << 11;
        QTest::newRow("Novembre, the right spelling") << "Novembre" << 11;
        QTest::newRow("NOVEMBRE") << "NOVEMBRE" << 11;
        // Seven letters lie between the short form "Nov" and the full word, and give -1: the match
        // is not a test for a common beginning.
        QTest::newRow("Novembr") << "Novembr" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("digit") << "5" << -1;
        QTest::newRow("no trimming") << " June" << -1;
        // "Ju" could begin both June and July, and gives -1 rather than the first of them.
        QTest::newRow("partial") << "Ju" << -1;
    }
    void month() {
        QFETCH(QString, word);
        QFETCH(int, month);
        // No Open call here: the month words do not depend on the chosen language.
        App app;
        QCOMPARE(app.NumeroMese(word), month);
    }
};

QTEST_GUILESS_MAIN(TestLookups)
#include "test_lookups.moc"
