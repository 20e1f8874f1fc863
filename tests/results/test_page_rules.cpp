/*
 * Checks the small decisions behind the result pages: which keys count as edits, which are
 * accepted in a knockout goal field, which flags a group goal change raises, and how captions,
 * picture names, text indexes and popup positions are worked out. The rules are called directly
 * with plain values, without building a window. Only the flag test needs an object, a local App
 * that the rule modifies; the others compare a returned value with a table row.
 */
#include "core/data/app.h"
#include "core/results/page_rules.h"

#include <QtTest>

using namespace PageRules;

class TestPageRules : public QObject {
    Q_OBJECT
private slots:
    // The rule sees just the key, not whether the text really changed, so arrows, return and space
    // mark the group as well. Tab and an empty key are the two exceptions in the table.
    void keyMarksGroupChanged_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("marks");
        QTest::newRow("digit") << "3" << true;
        QTest::newRow("letter") << "x" << true;
        QTest::newRow("minus") << "-" << true;
        QTest::newRow("backspace") << QString(QChar(8)) << true;
        QTest::newRow("delete") << QString(QChar(127)) << true;
        QTest::newRow("left arrow") << QString(QChar(28)) << true;
        QTest::newRow("return") << QString(QChar(13)) << true;
        QTest::newRow("space") << " " << true;
        QTest::newRow("tab") << "	" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void keyMarksGroupChanged() {
        QFETCH(QString, key);
        QFETCH(bool, marks);
        QCOMPARE(PageRules::keyMarksGroupChanged(key), marks);
    }

    // Length is the text already in the field and selected the part the key would replace. A
    // printable key passes while length - selected is below 2: with 2 and 1 the result has two
    // characters and passes, with 2 and 0 it would have three and is refused. Control keys pass at
    // any tested length, so an overlong loaded text can still be shortened.
    void knockoutKeyAccepted_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("first digit") << "1" << 0 << 0 << true;
        QTest::newRow("second digit") << "2" << 1 << 0 << true;
        QTest::newRow("third digit") << "3" << 2 << 0 << false;
        QTest::newRow("replaces selection") << "3" << 2 << 2 << true;
        QTest::newRow("replaces one of two") << "3" << 2 << 1 << true;
        QTest::newRow("backspace on long loaded text") << QString(QChar(8)) << 3 << 0 << true;
        QTest::newRow("delete") << QString(QChar(127)) << 3 << 0 << true;
        QTest::newRow("arrow") << QString(QChar(28)) << 2 << 0 << true;
        QTest::newRow("tab") << "\t" << 2 << 0 << true;
        QTest::newRow("letter over limit") << "x" << 3 << 0 << false;
    }
    void knockoutKeyAccepted() {
        QFETCH(QString, key);
        QFETCH(int, length);
        QFETCH(int, selected);
        QFETCH(bool, accepted);
        QCOMPARE(PageRules::knockoutKeyAccepted(key, length, selected), accepted);
    }

    // A new App keeps earlier changes out of the result. A group goal must raise three flags and
    // leave both Tabellone flags down, which the last two checks guard.
    void markGroupGoalsChanged() {
        App app;
        PageRules::markGroupGoalsChanged(app);
        QVERIFY(app.DatiModificati);
        QVERIFY(app.DatiGruppoModificati);
        QVERIFY(app.StatisticheDaAggiornare);
        QVERIFY(!app.DatiTabelloneModificati);
        QVERIFY(!app.TabelloneDaAggiornare);
    }

    // Group counts from 1, so 3 gives C and 8 gives H, and it matters on page 0 alone: the other
    // pages pass 3 without a letter appearing. Language is matched in any case. An unsupported one
    // such as FR returns the current caption passed as the last argument.
    void copyDataCaption_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        // clang-format off
        QTest::newRow("en group C") << 0 << 3 << "EN" << "Copy Group C Data";
        QTest::newRow("it group C") << 0 << 3 << "IT" << "Copia Dati Gruppo C";
        QTest::newRow("en group A") << 0 << 1 << "EN" << "Copy Group A Data";
        QTest::newRow("it group H") << 0 << 8 << "it" << "Copia Dati Gruppo H";
        QTest::newRow("en knockout") << 1 << 3 << "EN" << "Copy Table Data";
        QTest::newRow("it knockout") << 1 << 3 << "IT" << "Copia Dati Tabellone";
        QTest::newRow("en statistics") << 2 << 3 << "en" << "Copy Statistics Data";
        QTest::newRow("it statistics") << 2 << 3 << "IT" << "Copia Dati Statistiche";
        QTest::newRow("en schedule") << 3 << 3 << "EN" << "Copy Schedule Data";
        QTest::newRow("it schedule") << 3 << 3 << "IT" << "Copia Dati Calendario";
        QTest::newRow("other language") << 0 << 3 << "FR" << "(current)";
        // clang-format on
    }
    void copyDataCaption() {
        QFETCH(int, page);
        QFETCH(int, group);
        QFETCH(QString, language);
        QFETCH(QString, caption);
        QCOMPARE(PageRules::copyDataCaption(page, group, language, "(current)"), caption);
    }

    void knockoutDateCaption_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("english");
        const QStringList design = {
            "24/6/2006 - Ore 17,00 - Monaco",         "24/6/2006 - Ore 21,00 - Lipsia",
            "26/6/2006 - Ore 17,00 - Kaiserslautern", "26/6/2006 - Ore 21,00 - Colonia",
            "25/6/2006 - Ore 17,00 - Stoccarda",      "25/6/2006 - Ore 21,00 - Norimberga",
            "27/6/2006 - Ore 17,00 - Dortmund",       "27/6/2006 - Ore 21,00 - Hannover",
            "30/6/2006 - Ore 17,00 - Berlino",        "30/6/2006 - Ore 21,00 - Amburgo",
            "1/7/2006 - Ore 17,00 - Gelsenkirchen",   "1/7/2006 - Ore 21,00 - Francoforte",
            "4/7/2006 - Ore 21,00 - Dortmund",        "5/7/2006 - Ore 21,00 - Monaco",
            "8/7/2006 - Ore 21,00 - Stoccarda",       "9/7/2006 - Ore 20,00 - Berlino",
        };
        // Entries pair with the design list by index, and only the city differs; date, time and
        // the word Ore stay. Cities spelled alike in both languages, such as Dortmund, give
        // identical entries.
        const QStringList english = {
            "24/6/2006 - Ore 17,00 - Munich",         "24/6/2006 - Ore 21,00 - Leipzig",
            "26/6/2006 - Ore 17,00 - Kaiserslautern", "26/6/2006 - Ore 21,00 - Cologne",
            "25/6/2006 - Ore 17,00 - Stuttgart",      "25/6/2006 - Ore 21,00 - Nuremberg",
            "27/6/2006 - Ore 17,00 - Dortmund",       "27/6/2006 - Ore 21,00 - Hanover",
            "30/6/2006 - Ore 17,00 - Berlin",         "30/6/2006 - Ore 21,00 - Hamburg",
            "1/7/2006 - Ore 17,00 - Gelsenkirchen",   "1/7/2006 - Ore 21,00 - Frankfurt",
            "4/7/2006 - Ore 21,00 - Dortmund",        "5/7/2006 - Ore 21,00 - Munich",
            "8/7/2006 - Ore 21,00 - Stuttgart",       "9/7/2006 - Ore 20,00 - Berlin",
        };
        for (int i = 0; i < 16; ++i)
            QTest::addRow("caption %d", i) << i << design[i] << english[i];
    }
    void knockoutDateCaption() {
        QFETCH(int, index);
        QFETCH(QString, design);
        QFETCH(QString, english);
        QCOMPARE(PageRules::knockoutDateCaption(index, design, "EN"), english);
        QCOMPARE(PageRules::knockoutDateCaption(index, design, "en"), english);
        QCOMPARE(PageRules::knockoutDateCaption(index, design, "IT"), design);
    }

    // The city to replace is tied to the index: index 0 turns the first Monaco into Munich and
    // leaves the second, while index 2 leaves Monaco untouched. An empty caption stays empty.
    void knockoutDateCaptionFirstOccurrenceOnly() {
        QCOMPARE(PageRules::knockoutDateCaption(0, "Monaco - Monaco", "EN"),
                 QStringLiteral("Munich - Monaco"));
        QCOMPARE(PageRules::knockoutDateCaption(2, "Monaco", "EN"), QStringLiteral("Monaco"));
        QCOMPARE(PageRules::knockoutDateCaption(8, "", "EN"), QString());
    }

    // Button counts from 0 and group from 1, so button 3 matches group 4 and gives DP. Any other
    // group gives the N ending; EN here is button E not shown, not a language.
    void groupButtonPicture_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("picture");
        QTest::newRow("A shown") << 0 << 1 << "AP";
        QTest::newRow("A not shown") << 0 << 2 << "AN";
        QTest::newRow("D shown") << 3 << 4 << "DP";
        QTest::newRow("H shown") << 7 << 8 << "HP";
        QTest::newRow("H not shown") << 7 << 1 << "HN";
        QTest::newRow("E not shown") << 4 << 6 << "EN";
    }
    void groupButtonPicture() {
        QFETCH(int, button);
        QFETCH(int, group);
        QFETCH(QString, picture);
        QCOMPARE(PageRules::groupButtonPicture(button, group), picture);
    }

    void bandieraTestoIndex_data() {
        QTest::addColumn<int>("canvas");
        QTest::addColumn<int>("testo");
        // Two canvases share each block of three indexes, and the first index of a block is
        // skipped. The values fit canvas / 2 * 3 + canvas % 2 + 1: canvas 3 gives 3 + 1 + 1 = 5.
        const int testo[12] = {1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17};
        for (int i = 0; i < 12; ++i)
            QTest::addRow("canvas %d", i) << i << testo[i];
    }
    void bandieraTestoIndex() {
        QFETCH(int, canvas);
        QFETCH(int, testo);
        QCOMPARE(PageRules::bandieraTestoIndex(canvas), testo);
    }

    // The popup widens from 130 to 150. The first two members keep their left edge and grow to the
    // right; the last two move left by 20, which keeps the right edge in place: 452 + 130 and 432
    // + 150 are both 582.
    void placePopupSpan_data() {
        QTest::addColumn<int>("member");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("newLeft");
        QTest::addColumn<int>("newWidth");
        QTest::newRow("first") << 0 << 150 << 150 << 150;
        QTest::newRow("second") << 1 << 300 << 300 << 150;
        QTest::newRow("third") << 2 << 452 << 432 << 150;
        QTest::newRow("fourth") << 3 << 452 << 432 << 150;
    }
    void placePopupSpan() {
        QFETCH(int, member);
        QFETCH(int, left);
        QFETCH(int, newLeft);
        QFETCH(int, newWidth);
        const Span s = PageRules::placePopupSpan(member, {left, 130});
        QCOMPARE(s.left, newLeft);
        QCOMPARE(s.width, newWidth);
    }
};

// This macro defines main, so these tests need an executable separate from other test classes that
// use it.
QTEST_APPLESS_MAIN(TestPageRules)
#include "test_page_rules.moc"
