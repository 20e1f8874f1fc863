// The main window's layout through the live Window1: counts, rectangles, order, captions, wiring.
#include "../support/main_window_fixture.h"
#include "core/data/app.h"
#include "ui/main_window/app_font.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/layout_builder.h"
#include "ui/main_window/layout_table.h"
#include "ui/main_window/window1.h"
#include "ui/main_window/wiring.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

using Trace = QList<QPair<QString, int>>;

// Tries each concrete class in turn with qobject_cast and returns a short name for the first that
// fits, so a class derived from a listed one would be counted under that listed name. The strings
// must match the kinds spelled in kindCounts_data: RectangleControl is "Rectangle" and LineControl
// is "Line". A null pointer fails each cast and ends at "?".
QString kindOf(const QWidget* w) {
    if (qobject_cast<const StaticText*>(w))
        return QStringLiteral("StaticText");
    if (qobject_cast<const EditField*>(w))
        return QStringLiteral("EditField");
    if (qobject_cast<const Canvas*>(w))
        return QStringLiteral("Canvas");
    if (qobject_cast<const RectangleControl*>(w))
        return QStringLiteral("Rectangle");
    if (qobject_cast<const LineControl*>(w))
        return QStringLiteral("Line");
    if (qobject_cast<const PopupMenu*>(w))
        return QStringLiteral("PopupMenu");
    if (qobject_cast<const BevelButton*>(w))
        return QStringLiteral("BevelButton");
    if (qobject_cast<const Separator*>(w))
        return QStringLiteral("Separator");
    if (qobject_cast<const GroupBox*>(w))
        return QStringLiteral("GroupBox");
    if (qobject_cast<const ChasingArrows*>(w))
        return QStringLiteral("ChasingArrows");
    if (qobject_cast<const Listbox*>(w))
        return QStringLiteral("Listbox");
    if (qobject_cast<const TabPanel*>(w))
        return QStringLiteral("TabPanel");
    // The fallback is a value, not a failure, so kindCounts simply never counts such a control.
    // totals() is the test that rejects "?" and prints the name of the control. A newly added
    // control class needs a case above and a row in kindCounts_data.
    return QStringLiteral("?");
}

// Page 1..4 of a control, 0 for the tab panel itself.
int pageOf(const Window1* w, const QWidget* c) {
    // Only the direct parent is compared. A control nested inside another control would therefore
    // also give 0, not the number of the page it stands on, and would upset the count in slot 0
    // that totals() expects to be exactly 1.
    for (int v = 0; v < w->tabPanel()->pageCount(); ++v)
        if (c->parentWidget() == w->tabPanel()->page(v))
            return v + 1;
    // Callers use this 0 in two ways: kindCounts skips it before subtracting 1 for its array
    // index, while totals() keeps a fifth slot for it.
    return 0;
}

// From now on every handler the window runs is appended to trace, with the member's index.
void recordHandlers(Window1* w, Trace& trace) {
    // The lambda holds a reference to the caller's list, and the window outlives the test function
    // that owns the list. That is why the tests using this finish with setHandlerTrace({}), so
    // that no later handler writes into a destroyed Trace. The method name is copied into a
    // QString, so the char pointer is needed only during the call.
    w->setHandlerTrace([&trace](const char* method, int index) {
        trace.append({QString::fromLatin1(method), index});
    });
}

// Gives failure messages the same spelling that object names use, for instance "Sfondo_0" for
// member 0 of Sfondo.
QString key(const QString& name, int index) {
    return controlKey(name, index);
}

// The event as a handler's name spells it: Window1::<Control>_<Event>.
QString eventName(Event e) {
    // There is no default label, so compilers that check enum switches can warn when an Event is
    // added without a name here. The names must be spelled as the method names are, because
    // wiringTableMatchesDesign joins control, underscore and this text and compares the result
    // with the table's method string.
    switch (e) {
    case Event::Open:
        return QStringLiteral("Open");
    case Event::Change:
        return QStringLiteral("Change");
    case Event::Paint:
        return QStringLiteral("Paint");
    case Event::MouseDown:
        return QStringLiteral("MouseDown");
    case Event::MouseUp:
        return QStringLiteral("MouseUp");
    case Event::GotFocus:
        return QStringLiteral("GotFocus");
    case Event::KeyDown:
        return QStringLiteral("KeyDown");
    case Event::TextChange:
        return QStringLiteral("TextChange");
    case Event::Action:
        return QStringLiteral("Action");
    case Event::CompareRows:
        return QStringLiteral("CompareRows");
    case Event::CellTextPaint:
        return QStringLiteral("CellTextPaint");
    case Event::CellClick:
        return QStringLiteral("CellClick");
    case Event::CellBackgroundPaint:
        return QStringLiteral("CellBackgroundPaint");
    }
    // Reached only for a value with no case above. The empty string makes the expected method name
    // end in a bare underscore, so the comparison in wiringTableMatchesDesign fails instead of
    // passing by accident.
    return QString();
}

} // namespace

// Qt Test runs the private slots in the order they stand here and calls each test once per row of
// the function with the same name plus _data. The tests share one App and at most one Window1,
// which stays alive between tests until openWindow replaces it. Most window tests call openWindow
// first and so start from a fresh window; rectangles() reuses the present one on purpose. The
// tests of single control kinds near the end build their own widgets and need neither.
class TestMainWindowLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<App> m_app;

    // Replaces the window instead of reusing it, so that edits, the selected tab and an installed
    // tracer from an earlier test are gone. Any Window1 or control pointer from before the call
    // dangles afterwards; tests that loop over languages therefore fetch their pointers again
    // after each call.
    Window1* openWindow(const QString& language) {
        if (Window1* old = Window1::existing())
            delete old;
        // The old window has to be gone by now, since Window1::existing() returns whichever window
        // is alive and would otherwise hand back one opened in the previous language. Captions and
        // several rectangles depend on the language given here.
        m_app->Open(language);
        return Window1::instance();
    }

private slots:
    // Runs once, before the first test. The App is not rebuilt between tests, so whatever a
    // handler changes in it is carried over, unless Open sets it again.
    void initTestCase() {
        m_app = std::make_unique<App>();
        // Set before the first window opens, because the window fills its groups page from the
        // active group while opening.
        m_app->GruppoAttivo = 1;
    }

    // The handlers a test runs may open dialogs; an open modal one would keep the next test's windows
    // from being activated on X11.
    void cleanup() { MainWindowFixture::closeDialogs(); }

    void cleanupTestCase() {
        // The window goes before the App: its destruction resets the view pointers held in the
        // App, as viewsRegisteredWhileWindowLives checks, so the App must still exist at that
        // moment. Deleting a null pointer is harmless if no window is left.
        delete Window1::existing();
        m_app.reset();
    }

    // Equal minimum and maximum sizes pin the content at 593 by 462. Each page has that same size
    // and starts at (0, 0), so the rectangles in the tables below are coordinates within the
    // control's own page, and two controls on different pages may have equal ones.
    void windowFrame() {
        Window1* w = openWindow(QStringLiteral("IT"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Zarvik - World Cup"));
        QCOMPARE(w->content()->size(), QSize(593, 462));
        QCOMPARE(w->content()->minimumSize(), QSize(593, 462));
        QCOMPARE(w->content()->maximumSize(), QSize(593, 462));
        QCOMPARE(w->tabPanel()->value(), 0);
        QCOMPARE(w->tabPanel()->pageCount(), 4);
        for (int v = 0; v < 4; ++v)
            QCOMPARE(w->tabPanel()->page(v)->geometry(), QRect(0, 0, 593, 462));
        // The pointer has to be assigned again, as openWindow has just deleted the window it
        // pointed to. The title is the same in both languages.
        w = openWindow(QStringLiteral("EN"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Zarvik - World Cup"));
    }

    // Each list holds the counts for pages 1 to 4. The columns have to agree with totals(): page
    // 2, for example, is 58 + 40 + 51 + 33 + 34 + 0 + 1 = 217, and the four pages give 87 + 217 +
    // 353 + 3 = 660, one short of 661 because the tab panel is on no page. Adding a control means
    // changing a row here and the sums there.
    void kindCounts_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("perPage");
        QTest::newRow("StaticText") << "StaticText" << QList<int>{35, 58, 281, 1};
        QTest::newRow("Canvas") << "Canvas" << QList<int>{26, 40, 36, 0};
        QTest::newRow("Line") << "Line" << QList<int>{0, 51, 20, 0};
        QTest::newRow("EditField") << "EditField" << QList<int>{13, 33, 0, 0};
        QTest::newRow("Rectangle") << "Rectangle" << QList<int>{0, 34, 11, 0};
        QTest::newRow("PopupMenu") << "PopupMenu" << QList<int>{4, 0, 1, 1};
        QTest::newRow("BevelButton") << "BevelButton" << QList<int>{2, 1, 2, 0};
        QTest::newRow("Separator") << "Separator" << QList<int>{5, 0, 0, 0};
        QTest::newRow("GroupBox") << "GroupBox" << QList<int>{2, 0, 1, 0};
        QTest::newRow("ChasingArrows") << "ChasingArrows" << QList<int>{0, 0, 1, 0};
        QTest::newRow("Listbox") << "Listbox" << QList<int>{0, 0, 0, 1};
    }

    void kindCounts() {
        QFETCH(QString, kind);
        QFETCH(QList<int>, perPage);
        Window1* w = openWindow(QStringLiteral("IT"));
        // One counter per page. The tab panel has page number 0 and is left out by the loop's
        // condition, since 0 - 1 would index before the start of the list.
        QList<int> counted{0, 0, 0, 0};
        for (QWidget* c : w->controlsInCreationOrder())
            if (kindOf(c) == kind && pageOf(w, c) > 0)
                ++counted[pageOf(w, c) - 1];
        QCOMPARE(counted, perPage);
    }

    // Checks the whole set at once: each control is of a known kind, has a unique object name and
    // can be found again by that name. Together with kindCounts this catches a control that was
    // dropped, doubled or placed on the wrong page.
    void totals() {
        Window1* w = openWindow(QStringLiteral("IT"));
        const auto& all = w->controlsInCreationOrder();
        QCOMPARE(int(all.size()), 661);
        // Five slots, not four: slot 0 takes the tab panel and slots 1 to 4 the pages, which is
        // why the expected list starts with 1.
        QList<int> perPage{0, 0, 0, 0, 0};
        int members = 0;
        QSet<QString> names;
        for (QWidget* c : all) {
            QVERIFY2(kindOf(c) != QLatin1String("?"), qPrintable(c->objectName()));
            ++perPage[pageOf(w, c)];
            // Members of a control array carry an index from 0 up, and single controls carry a
            // negative one. The expected 519 members leave 661 - 519 = 142 single controls, the
            // tab panel among them.
            if (controlBase(c)->index() >= 0)
                ++members;
            QVERIFY2(!names.contains(c->objectName()), qPrintable(c->objectName()));
            names.insert(c->objectName());
            // The object name of a member already contains its index, as in "Sfondo_0", so a
            // lookup by that full name must work without passing the index separately.
            QCOMPARE(w->control(c->objectName()), c);
        }
        QCOMPARE(perPage, (QList<int>{1, 87, 217, 353, 3}));
        QCOMPARE(members, 519);
        // Three ways a lookup has to miss and return null: a name that does not exist, an index
        // one past the last member (the array runs 0 to 31), and an array's bare name without an
        // index, which must not quietly give member 0.
        QCOMPARE(w->control(QStringLiteral("Nessuno")), nullptr);
        QCOMPARE(w->control(QStringLiteral("TestoPuntiStat"), 32), nullptr);
        QCOMPARE(w->control(QStringLiteral("Legenda")), nullptr);
    }

    // The expected geometry of chosen controls, once per language. An index of -1 stands for a
    // single control. For arrays mostly the first, last or irregular members are listed; evenly
    // spaced ones are covered by arrayMembersInIndexOrder.
    void rectangles_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("rect");
        // Takes left, top, width and height, as QRect does, and not right and bottom. The language
        // is part of the row name, so the same control can appear twice with distinct names, such
        // as "IT TestoPrimo(-1)" and "EN TestoPrimo(-1)".
        auto row = [](const char* lang, const char* name, int index, int l, int t, int w, int h) {
            QTest::addRow("%s %s(%d)", lang, name, index)
                << QString::fromLatin1(lang) << QString::fromLatin1(name) << index << QRect(l, t, w, h);
        };
        // All Italian rows come before the English ones. rectangles() relies on this grouping to
        // keep one window for a whole run of rows.
        for (const char* lang : {"IT", "EN"}) {
            const bool en = QByteArray(lang) == "EN";
            row(lang, "TabPanel1", -1, -4, 1, 600, 464);
            // Groups page.
            row(lang, "TestoPrimo", -1, 118, 395, 94, 17);
            row(lang, "TestoSecondo", -1, 118, 430, 94, 17);
            // In English the right-hand labels and popups start 20 pixels further left and the
            // popups are 20 wider, so the right edge stays put: 452 + 130 and 432 + 150 both give
            // 582. The left popups grow as well, to 216 + 150 = 366, and so reach under the labels
            // that now start at 335. clicksReachCoveredControls tests a point in that overlap.
            row(lang, "TestoTerzo", -1, en ? 335 : 355, 395, 94, 17);
            row(lang, "TestoQuarto", -1, en ? 335 : 355, 431, 94, 17);
            row(lang, "MenuClassifica", 0, 216, 393, en ? 150 : 130, 20);
            row(lang, "MenuClassifica", 1, 216, 428, en ? 150 : 130, 20);
            row(lang, "MenuClassifica", 2, en ? 432 : 452, 393, en ? 150 : 130, 20);
            row(lang, "MenuClassifica", 3, en ? 432 : 452, 428, en ? 150 : 130, 20);
            row(lang, "GroupBox1", -1, 18, 43, 73, 337);
            row(lang, "GroupBox2", -1, 109, 43, 474, 337);
            row(lang, "TastoGruppo", 0, 30, 66, 48, 32);
            row(lang, "TastoGruppo", 7, 30, 339, 48, 32);
            row(lang, "Testo", 0, 123, 72, 420, 18);
            row(lang, "Testo", 15, 123, 327, 420, 18);
            row(lang, "Testo", 16, 145, 350, 130, 16);
            row(lang, "Testo", 17, 367, 350, 130, 16);
            row(lang, "ImmaginePallone", 5, 121, 350, 15, 15);
            row(lang, "Bandiera", 5, 333, 197, 25, 16);
            row(lang, "Bandiera", 10, 283, 350, 25, 16);
            row(lang, "Trattino", 0, 314, 94, 13, 16);
            row(lang, "Trattino", 1, 530, 95, 13, 16);
            row(lang, "Trattino", 2, 313, 147, 13, 16);
            row(lang, "Trattino", 6, 314, 248, 13, 16);
            row(lang, "Trattino", 7, 531, 248, 13, 16);
            row(lang, "Trattino", 9, 531, 297, 13, 16);
            row(lang, "Trattino", 11, 531, 349, 13, 16);
            row(lang, "Risultato", 0, 506, 92, 23, 22);
            row(lang, "Risultato", 4, 506, 192, 23, 22);
            row(lang, "Risultato", 6, 507, 245, 23, 22);
            row(lang, "Risultato", 7, 546, 245, 23, 22);
            row(lang, "Risultato", 9, 546, 294, 23, 22);
            row(lang, "Risultato", 11, 546, 345, 23, 22);
            row(lang, "Separator1", 0, 110, 119, 472, 5);
            row(lang, "Separator1", 4, 110, 323, 472, 5);
            // Members 0 and 1 have identical rectangles because they stand on two different pages.
            // The same goes for the label and the button beside them, so changing one position
            // means changing both members.
            row(lang, "CampoDiffFuso", 0, 493, 33, 55, 21);
            row(lang, "CampoDiffFuso", 1, 493, 33, 55, 21);
            row(lang, "TestoDifferenzaFuso", 0, 350, 34, 140, 20);
            row(lang, "TestoDifferenzaFuso", 1, 350, 34, 140, 20);
            row(lang, "BevelButton1", -1, 18, 387, 73, 63);
            row(lang, "tastoImpostaFuso", 0, 547, 33, 36, 21);
            row(lang, "tastoImpostaFuso", 1, 547, 33, 36, 21);
            // Knockout page.
            row(lang, "Sfondo", 0, 25, 51, 156, 39);
            row(lang, "Sfondo", 7, 25, 415, 156, 39);
            row(lang, "Sfondo", 8, 200, 71, 156, 39);
            row(lang, "Sfondo", 11, 200, 383, 156, 39);
            row(lang, "Sfondo", 13, 375, 297, 156, 39);
            row(lang, "Sfondo", 14, 407, 162, 170, 45);
            row(lang, "Sfondo", 15, 418, 235, 156, 39);
            row(lang, "BandieraOttavi", 5, 31, 176, 25, 16);
            row(lang, "BandieraQuarti", 2, 206, 177, 25, 16);
            row(lang, "OttaviSquadra", 12, 62, 366, 100, 16);
            row(lang, "OttaviSquadra", 13, 62, 385, 100, 16);
            row(lang, "QuartiSquadra", 6, 237, 386, 100, 16);
            row(lang, "QuartiSquadra", 7, 237, 405, 100, 16);
            row(lang, "RisultatoOttavi", 15, 165, 434, 16, 20);
            row(lang, "RisultatoFinale", 0, 569, 163, 16, 20);
            row(lang, "RisultatoFinale", 1, 569, 186, 16, 20);
            row(lang, "RisultatoTerzo", 1, 558, 254, 16, 20);
            row(lang, "FinaleSquadra", 1, 445, 188, 115, 16);
            row(lang, "TerzoSquadra", 1, 455, 257, 100, 16);
            row(lang, "Rectangle1", -1, 25, 39, 156, 13);
            row(lang, "Rectangle12", -1, 200, 371, 156, 13);
            row(lang, "Rectangle13", -1, 407, 145, 180, 17);
            row(lang, "Rectangle35", -1, 418, 223, 156, 13);
            row(lang, "Rectangle42", -1, 424, 380, 156, 67);
            row(lang, "TestoDatatabellone", 0, 27, 38, 152, 16);
            row(lang, "TestoDatatabellone", 13, 377, 284, 152, 16);
            row(lang, "TestoDatatabellone", 14, 418, 222, 156, 16);
            row(lang, "TestoDatatabellone", 15, 410, 148, 175, 12);
            row(lang, "Canvas1", -1, 181, 39, 19, 416);
            row(lang, "Canvas3", -1, 392, 128, 15, 157);
            row(lang, "Canvas4", -1, 384, 364, 42, 83);
            row(lang, "Canvas9", -1, 2, 39, 20, 414);
            row(lang, "StaticText7", -1, 429, 429, 14, 16);
            row(lang, "ClassificaSquadra", 2, 476, 428, 100, 16);
            // Lines: bounding boxes of their end points.
            row(lang, "Line1", -1, 25, 89, 155, 1);   // (25,89)-(179,89)
            row(lang, "Line2", -1, 25, 47, 1, 43);    // (25,47)-(25,89)
            row(lang, "Line24", -1, 25, 434, 141, 1); // (25,434)-(165,434)
            row(lang, "Line43", -1, 408, 207, 178, 1);
            row(lang, "Line96", -1, 586, 158, 1, 50);
            row(lang, "Line102", -1, 418, 254, 154, 1);
            // Statistics page.
            row(lang, "MenuTipoStat", -1, 389, 396, 180, 20);
            row(lang, "FrecceRotanti", -1, 572, 397, 16, 16);
            row(lang, "TastoEsportaHTML", -1, 486, 426, 84, 22);
            row(lang, "Canvas5", -1, 2, 55, 132, 321);
            row(lang, "Canvas6", -1, 430, 55, 160, 321);
            row(lang, "Rectangle21", -1, 163, 38, 27, 18);
            row(lang, "StaticText28", -1, 273, 39, 19, 16);
            row(lang, "StaticText17", -1, 569, 39, 19, 16);
            row(lang, "StaticText20", -1, 305, 39, 120, 16);
            row(lang, "TestoSquadraStat", 16, 330, 58, 100, 16);
            row(lang, "TestoGiocateStat", 17, 454, 78, 19, 16);
            row(lang, "TestoRetiSubiteStat", 31, 568, 358, 19, 16);
            row(lang, "BandieraStat", 15, 5, 358, 25, 16);
            row(lang, "GroupBox3", -1, 4, 383, 293, 68);
            row(lang, "ColoreLegenda", 4, 101, 435, 20, 12);
            // In English the swatch and its text move left together by 13 pixels, 191 to 178 and
            // 213 to 200, so the distance of 22 between their left edges stays the same.
            row(lang, "ColoreLegenda", 5, en ? 178 : 191, 407, 20, 12);
            row(lang, "ColoreLegenda", 6, en ? 178 : 191, 427, 20, 12);
            row(lang, "Legenda", 4, 123, 434, 66, 14);
            row(lang, "Legenda", 5, en ? 200 : 213, 406, 70, 14);
            // In Italian this label's box ends at 213 + 90 = 303, past the right edge of GroupBox3
            // at 4 + 293 = 297. That is why legendInsideItsFrame measures the written text and not
            // the label's width.
            row(lang, "Legenda", 6, en ? 200 : 213, 426, 90, 14);
            row(lang, "Line60", -1, 2, 376, 292, 1);
            row(lang, "Line98", -1, 134, 39, 1, 16);
            // Schedule page.
            row(lang, "StaticText4", -1, 176, 46, 75, 17);
            row(lang, "ListBoxCalendario", -1, 7, 76, 579, 370);
            row(lang, "PopupMenuFiltroCalendario", -1, 256, 45, 170, 20);
        }
    }

    void rectangles() {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QRect, rect);
        // Building a window for each of these many rows would be slow, so the present one is kept
        // while its language fits. This works because the test only reads geometry. The pointer is
        // still asked for each time, as an earlier test may have left no window or one in another
        // language.
        Window1* w = Window1::existing();
        if (!w || m_app->AppLanguage != language)
            w = openWindow(language);
        QWidget* c = w->control(name, index);
        // Stops the test on a misspelt name or a wrong index before the pointer is used on the
        // next line.
        QVERIFY(c);
        QCOMPARE(c->geometry(), rect);
    }

    // The bounding boxes checked above do not say at which end a line starts. QLine compares its
    // first and second points separately, so these rows pin the direction too: a line with its
    // ends swapped has the same rectangle but fails here.
    void lineEndPoints_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QLine>("line");
        QTest::newRow("Line1") << "Line1" << QLine(25, 89, 179, 89);
        QTest::newRow("Line50") << "Line50" << QLine(407, 158, 407, 207);
        QTest::newRow("Line51") << "Line51" << QLine(407, 184, 586, 184);
        QTest::newRow("Line101") << "Line101" << QLine(418, 231, 418, 273);
        QTest::newRow("Line97") << "Line97" << QLine(425, 402, 578, 402);
        QTest::newRow("Line49") << "Line49" << QLine(375, 316, 515, 316);
        QTest::newRow("Line39") << "Line39" << QLine(298, 38, 589, 38);
        QTest::newRow("Line56") << "Line56" << QLine(566, 39, 566, 54);
    }

    void lineEndPoints() {
        QFETCH(QString, name);
        QFETCH(QLine, line);
        Window1* w = openWindow(QStringLiteral("IT"));
        auto* c = w->control<LineControl>(name);
        QVERIFY(c);
        QCOMPARE(c->endPoints(), line);
    }

    // Members follow their formulas in index order, whatever order they were created in.
    void arrayMembersInIndexOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("step"); // step of member i+1 over member i within a run
        QTest::addColumn<int>("runLength");
        QTest::addColumn<QPoint>("runStep"); // jump from the last member of a run to the next run
        // When a run is as long as the array, the jump between runs is never compared: it is added
        // only after the last member has been checked. An empty QPoint is enough there.
        QTest::newRow("TastoGruppo") << "TastoGruppo" << 8 << QPoint(30, 66) << QPoint(0, 39) << 8
                                     << QPoint();
        QTest::newRow("ImmaginePallone")
            << "ImmaginePallone" << 6 << QPoint(121, 95) << QPoint(0, 51) << 6 << QPoint();
        QTest::newRow("Separator1") << "Separator1" << 5 << QPoint(110, 119) << QPoint(0, 51) << 5
                                    << QPoint();
        QTest::newRow("Sfondo 0..7") << "Sfondo" << 8 << QPoint(25, 51) << QPoint(0, 52) << 8 << QPoint();
        // Pairs of fields: 19 pixels within a pair and 104 from the start of one pair to the next.
        // The jump is counted from the second field, hence 104 - 19 = 85, which puts the members
        // at y 71, 90, 175, 194 and so on.
        QTest::newRow("RisultatoQuarti")
            << "RisultatoQuarti" << 8 << QPoint(340, 71) << QPoint(0, 19) << 2 << QPoint(0, 104 - 19);
        QTest::newRow("BandieraSemiFinali")
            << "BandieraSemiFinali" << 4 << QPoint(381, 91) << QPoint(0, 19) << 2 << QPoint(0, 208 - 19);
        // Two columns of 16 rows. Member 15 is at y 58 + 15 * 20 = 358, and the jump of (296,
        // -300) then takes member 16 to (301, 58), the top of the right-hand column.
        QTest::newRow("BandieraStat")
            << "BandieraStat" << 32 << QPoint(5, 58) << QPoint(0, 20) << 16 << QPoint(296, -300);
        QTest::newRow("TestoSconfitteStat")
            << "TestoSconfitteStat" << 32 << QPoint(226, 58) << QPoint(0, 20) << 16 << QPoint(296, -300);
        QTest::newRow("TestoDatatabellone 0..7")
            << "TestoDatatabellone" << 8 << QPoint(27, 38) << QPoint(0, 52) << 8 << QPoint();
    }

    void arrayMembersInIndexOrder() {
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(QPoint, first);
        QFETCH(QPoint, step);
        QFETCH(int, runLength);
        QFETCH(QPoint, runStep);
        Window1* w = openWindow(QStringLiteral("IT"));
        // The expected position is carried along from member to member and not computed from the
        // index, so an error in a row's step shows at the first member that is off, and i in the
        // failing lookup's message is that member.
        QPoint expected = first;
        for (int i = 0; i < count; ++i) {
            QWidget* c = w->control(name, i);
            QVERIFY2(c, qPrintable(key(name, i)));
            QCOMPARE(controlBase(c)->index(), i);
            QCOMPARE(c->pos(), expected);
            // True for the last member of each run. With runs of 2 it holds for i = 1, 3, 5 and so
            // on, where the jump to the next run replaces the ordinary step.
            expected += (i % runLength == runLength - 1) ? runStep : step;
        }
        // One past the last member must not exist, which also pins the size of the array. Sfondo
        // and TestoDatatabellone are left out because their rows cover only the first 8 of 16
        // members, so index 8 is a real control there.
        if (name != QLatin1String("Sfondo") && name != QLatin1String("TestoDatatabellone"))
            QCOMPARE(w->control(name, count), nullptr);
    }

    // Member creation orders that differ from index order, and the window-wide runs.
    void creationOrder_data() {
        // Positions count from 1, so 661 is the last control and equals the total checked in
        // totals(). Rows were chosen at the ends of runs: Legenda_1 at 648 and Legenda_6 at 653
        // fix the four members between them, and Legenda_0 follows at 654.
        QTest::addColumn<int>("position"); // 1 = first control created
        QTest::addColumn<QString>("objectName");
        const QList<QPair<int, const char*>> rows = {
            {1, "TabPanel1"},
            {2, "MenuTipoStat"},
            {9, "Canvas5"},
            {10, "TestoPrimo"},
            {17, "MenuClassifica_3"},
            {18, "Rectangle21"},
            {59, "GroupBox3"},
            {60, "GroupBox1"},
            {133, "Separator1_4"},
            {134, "Sfondo_0"},
            {345, "Line96"},
            {346, "StaticText2"},
            {352, "StaticText56"},
            {353, "Canvas4"},
            {354, "StaticText11"},
            {642, "TestoRetiSubiteStat_31"},
            {643, "CampoDiffFuso_1"},
            {644, "tastoImpostaFuso_1"},
            {645, "TestoDifferenzaFuso_1"},
            {646, "CampoDiffFuso_0"},
            {647, "TestoDifferenzaFuso_0"},
            {648, "Legenda_1"},
            {653, "Legenda_6"},
            {654, "Legenda_0"},
            {655, "GroupBox2"},
            {656, "BevelButton1"},
            {657, "tastoImpostaFuso_0"},
            {658, "StaticText4"},
            {659, "ListBoxCalendario"},
            {660, "PopupMenuFiltroCalendario"},
            {661, "Canvas9"},
        };
        for (const auto& r : rows)
            QTest::addRow("%d %s", r.first, r.second) << r.first << QString::fromLatin1(r.second);
    }

    void creationOrder() {
        QFETCH(int, position);
        QFETCH(QString, objectName);
        Window1* w = openWindow(QStringLiteral("IT"));
        // The table counts from 1 and the list from 0. at() asserts in debug builds when the
        // position is out of range, so a shorter list does not pass unnoticed there.
        QCOMPARE(w->controlsInCreationOrder().at(position - 1)->objectName(), objectName);
    }

    // Each list gives the member indexes in the order of their creation, so for Trattino member 1
    // comes first and member 6 last. Creation order decides what is drawn on top. Bandiera is a
    // regular case among the irregular ones.
    void irregularMemberOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("Trattino") << "Trattino" << QList<int>{1, 7, 9, 11, 3, 5, 2, 4, 0, 8, 10, 6};
        QTest::newRow("Testo") << "Testo"
                               << QList<int>{0, 4, 5, 3, 7, 8, 6, 1, 2, 9, 13, 12, 16, 17, 15, 10, 14, 11};
        QTest::newRow("TestoDatatabellone")
            << "TestoDatatabellone" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14};
        QTest::newRow("ColoreLegenda") << "ColoreLegenda" << QList<int>{1, 2, 3, 4, 5, 6, 0};
        QTest::newRow("Legenda") << "Legenda" << QList<int>{1, 2, 3, 4, 5, 6, 0};
        QTest::newRow("CampoDiffFuso") << "CampoDiffFuso" << QList<int>{1, 0};
        QTest::newRow("Bandiera") << "Bandiera" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    }

    void irregularMemberOrder() {
        QFETCH(QString, name);
        QFETCH(QList<int>, order);
        Window1* w = openWindow(QStringLiteral("IT"));
        // Collects the indexes in the order met. As whole lists are compared, a missing or
        // additional member fails just as a swapped pair does.
        QList<int> created;
        for (QWidget* c : w->controlsInCreationOrder())
            if (c->objectName().section(QLatin1Char('_'), 0, 0) == name && controlBase(c)->index() >= 0)
                created.append(controlBase(c)->index());
        QCOMPARE(created, order);
    }

    // Later-created controls are drawn above earlier ones: each page's child order is the creation order.
    void stackingFollowsCreation() {
        // Qt paints sibling widgets in the order of the parent's child list, so a raise() or
        // lower() on any control would change what covers what and would show here as a different
        // order.
        Window1* w = openWindow(QStringLiteral("IT"));
        for (int v = 0; v < 4; ++v) {
            QList<QWidget*> expected;
            for (QWidget* c : w->controlsInCreationOrder())
                if (c->parentWidget() == w->tabPanel()->page(v))
                    expected.append(c);
            // The page's children are taken as they are, without filtering by known controls. A
            // helper widget added directly to a page would therefore break the comparison;
            // non-widget children, such as layouts or timers, are skipped by the cast.
            QList<QWidget*> actual;
            for (QObject* o : w->tabPanel()->page(v)->children())
                if (auto* c = qobject_cast<QWidget*>(o))
                    actual.append(c);
            QCOMPARE(actual, expected);
        }
    }

    // Both languages are needed because several controls move or widen in English. The tab panel
    // is exempt: it starts at x -4 and is 600 wide, so it reaches beyond the 593 by 462 area by
    // design.
    void insideContentArea() {
        for (const char* lang : {"IT", "EN"}) {
            Window1* w = openWindow(QString::fromLatin1(lang));
            const QRect area(0, 0, 593, 462);
            for (QWidget* c : w->controlsInCreationOrder()) {
                if (c == w->tabPanel())
                    continue;
                QVERIFY2(
                    area.contains(c->geometry()),
                    qPrintable(QStringLiteral("%1 %2").arg(c->objectName()).arg(QString::fromLatin1(lang))));
            }
            // The tab strip stays above the highest control (y 33).
            QVERIFY(w->tabPanel()->tabBar()->geometry().bottom() < 33);
        }
    }

    // The first loop runs before the window is shown. isVisibleTo(parent) answers whether the
    // control would appear if its parent did, so it works on a hidden window and on pages that are
    // not selected, where isVisible() would be false for everything.
    void startState() {
        Window1* w = openWindow(QStringLiteral("IT"));
        for (QWidget* c : w->controlsInCreationOrder()) {
            const QString n = c->objectName();
            const bool hidden = n == QLatin1String("FrecceRotanti");
            const bool disabled = n == QLatin1String("MenuTipoStat") ||
                                  n == QLatin1String("TastoEsportaTXT") ||
                                  n == QLatin1String("TastoEsportaHTML");
            QVERIFY2(c->isVisibleTo(c->parentWidget()) == !hidden, qPrintable(n));
            QVERIFY2(c->isEnabled() == !disabled, qPrintable(n));
        }
        // Only the selected page is on screen.
        w->show();
        // From here isVisible() is meaningful: it requires the control and all its ancestors to be
        // visible, so a control on an unselected page reports false although it was never hidden
        // itself.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->control(QStringLiteral("Testo"), 0)->isVisible());
        QVERIFY(!w->control(QStringLiteral("Line1"))->isVisible());
        // The value counts pages from 0, so 3 is the fourth page, which holds the schedule list.
        w->tabPanel()->setValue(3);
        QVERIFY(w->control(QStringLiteral("ListBoxCalendario"))->isVisible());
        QVERIFY(!w->control(QStringLiteral("Testo"), 0)->isVisible());
        QVERIFY(!w->control(QStringLiteral("Line60"))->isVisible());
        // The window object is kept for the next test, so only its appearance on screen is undone
        // here.
        w->hide();
    }

    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("italian");
        QTest::addColumn<QString>("english");
        // Control names are plain ASCII, but the captions contain characters such as the degree
        // sign, so they are decoded as UTF-8. Reading them as Latin-1 would turn each such
        // character into two.
        auto row = [](const char* name, int index, const char* it, const char* en) {
            QTest::addRow("%s(%d)", name, index)
                << QString::fromLatin1(name) << index << QString::fromUtf8(it) << QString::fromUtf8(en);
        };
        row("TestoPrimo", -1, "1° Classificato:", "1° Place:");
        row("TestoSecondo", -1, "2° Classificato:", "2° Place:");
        row("TestoTerzo", -1, "3° Classificato:", "3° Place:");
        row("TestoQuarto", -1, "4° Classificato:", "4° Place:");
        row("GroupBox1", -1, "Gruppi:", "Groups:");
        row("GroupBox2", -1, "Incontri:", "Matches:");
        row("TestoDifferenzaFuso", 0, "Differenza Fuso (ore):", "Timezone Difference (hours):");
        row("TestoDifferenzaFuso", 1, "Differenza Fuso (ore):", "Timezone Difference (hours):");
        row("BevelButton1", -1, "Donate....", "Donate....");
        row("tastoImpostaFuso", 0, "...", "...");
        row("tastoImpostaFuso", 1, "...", "...");
        row("Trattino", 3, "-", "-");
        row("StaticText8", -1, "FINALE", "FINAL");
        row("StaticText3", -1, "CLASSIFICA FINALE", "FINAL RANK");
        row("StaticText1", -1, "TERZO POSTO", "THIRD PLACE");
        row("StaticText5", -1, "1°", "1°");
        row("StaticText7", -1, "3°", "3°");
        // Member 5 holds a single blank while member 4 is empty. The comparison is exact, so the
        // two are not interchangeable.
        row("OttaviSquadra", 5, " ", " ");
        row("OttaviSquadra", 4, "", "");
        row("StaticText56", -1, "Squadra", "Team");
        row("StaticText20", -1, "Squadra", "Team");
        row("StaticText11", -1, "Pt", "Pt");
        row("StaticText21", -1, "Pt", "Pt");
        row("StaticText2", -1, "I", "M");
        row("StaticText12", -1, "I", "M");
        row("StaticText18", -1, "V", "W");
        row("StaticText13", -1, "V", "W");
        row("StaticText19", -1, "P", "D");
        row("StaticText14", -1, "P", "D");
        row("StaticText26", -1, "S", "L");
        row("StaticText15", -1, "S", "L");
        row("StaticText27", -1, "RF", "GF");
        row("StaticText16", -1, "RF", "GF");
        row("StaticText28", -1, "RS", "GA");
        row("StaticText17", -1, "RS", "GA");
        row("GroupBox3", -1, "Legenda:", "Legend");
        row("Legenda", 0, "Pt = punti", "Pt = points");
        row("Legenda", 1, "I = incontri", "M = matches");
        row("Legenda", 2, "V = vittorie", "W = wins");
        row("Legenda", 3, "P = pareggi", "D = draws");
        row("Legenda", 4, "S = sconfitte", "L = losses");
        row("Legenda", 5, "RF = reti fatte", "GF = goals for");
        row("Legenda", 6, "RS = reti subite", "GA =goals against");
        row("StaticText22", -1, "Visualizza:", "Show:");
        row("StaticText23", -1, "Esporta dati:", "Export data:");
        row("TastoEsportaTXT", -1, "Testo ...", "Text ...");
        row("TastoEsportaHTML", -1, "HTML ...", "HTML ...");
        row("StaticText4", -1, "Visualizza:", "Show:");
        // Row i belongs to member i of TestoDatatabellone, with Italian first and English second.
        // Only the city is translated; the "Ore" and the date format stay the same in both. The
        // order is that of the members and not of the calendar: member 2 is on 26/6 and member 4
        // on 25/6.
        const char* dates[16][2] = {
            {"24/6/2006 - Ore 17,00 - Monaco", "24/6/2006 - Ore 17,00 - Munich"},
            {"24/6/2006 - Ore 21,00 - Lipsia", "24/6/2006 - Ore 21,00 - Leipzig"},
            {"26/6/2006 - Ore 17,00 - Kaiserslautern", "26/6/2006 - Ore 17,00 - Kaiserslautern"},
            {"26/6/2006 - Ore 21,00 - Colonia", "26/6/2006 - Ore 21,00 - Cologne"},
            {"25/6/2006 - Ore 17,00 - Stoccarda", "25/6/2006 - Ore 17,00 - Stuttgart"},
            {"25/6/2006 - Ore 21,00 - Norimberga", "25/6/2006 - Ore 21,00 - Nuremberg"},
            {"27/6/2006 - Ore 17,00 - Dortmund", "27/6/2006 - Ore 17,00 - Dortmund"},
            {"27/6/2006 - Ore 21,00 - Hannover", "27/6/2006 - Ore 21,00 - Hanover"},
            {"30/6/2006 - Ore 17,00 - Berlino", "30/6/2006 - Ore 17,00 - Berlin"},
            {"30/6/2006 - Ore 21,00 - Amburgo", "30/6/2006 - Ore 21,00 - Hamburg"},
            {"1/7/2006 - Ore 17,00 - Gelsenkirchen", "1/7/2006 - Ore 17,00 - Gelsenkirchen"},
            {"1/7/2006 - Ore 21,00 - Francoforte", "1/7/2006 - Ore 21,00 - Frankfurt"},
            {"4/7/2006 - Ore 21,00 - Dortmund", "4/7/2006 - Ore 21,00 - Dortmund"},
            {"5/7/2006 - Ore 21,00 - Monaco", "5/7/2006 - Ore 21,00 - Munich"},
            {"8/7/2006 - Ore 21,00 - Stoccarda", "8/7/2006 - Ore 21,00 - Stuttgart"},
            {"9/7/2006 - Ore 20,00 - Berlino", "9/7/2006 - Ore 20,00 - Berlin"},
        };
        for (int i = 0; i < 16; ++i)
            row("TestoDatatabellone", i, dates[i][0], dates[i][1]);
    }

    void captions() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, italian);
        QFETCH(QString, english);
        // The lowercase "en" makes sure that the language code is not taken case-sensitively: it
        // must give the English text, since the check below expects Italian for "IT" alone. Each
        // row opens three windows, so the control is looked up afresh in each.
        for (const QString& lang : {QStringLiteral("IT"), QStringLiteral("EN"), QStringLiteral("en")}) {
            Window1* w = openWindow(lang);
            QWidget* c = w->control(name, index);
            QVERIFY(c);
            QCOMPARE(controlText(c), lang == QLatin1String("IT") ? italian : english);
        }
    }

    // Captions are read through the tab panel by page position, counted from 0, so this also pins
    // the order of the tabs.
    void tabCaptions() {
        const QStringList it = {QString::fromUtf8("1° Turno - Gruppi"),
                                QString::fromUtf8("2° Turno - Tabellone"), QStringLiteral("Statistiche"),
                                QStringLiteral("Calendario")};
        const QStringList en = {QString::fromUtf8("1° Stage - Groups"), QString::fromUtf8("2° Stage - Table"),
                                QStringLiteral("Statistics"), QStringLiteral("Schedule")};
        for (const QString& lang : {QStringLiteral("IT"), QStringLiteral("EN")}) {
            Window1* w = openWindow(lang);
            for (int v = 0; v < 4; ++v)
                QCOMPARE(w->tabPanel()->caption(v), lang == QLatin1String("IT") ? it[v] : en[v]);
        }
    }

    void statisticsKindRows() {
        // The blank at the end of the first Italian entry is part of the expected text, because
        // the rows are compared character by character.
        const QStringList it = {QString::fromUtf8("Incontri 1° Turno "),
                                QString::fromUtf8("Incontri 2° Turno"), QStringLiteral("Tutti gli Incontri")};
        const QStringList en = {QString::fromUtf8("1° Stage Matches"), QString::fromUtf8("2° Stage Matches"),
                                QStringLiteral("All Matches")};
        for (const QString& lang : {QStringLiteral("IT"), QStringLiteral("EN")}) {
            Window1* w = openWindow(lang);
            auto* popup = w->control<PopupMenu>(QStringLiteral("MenuTipoStat"));
            QVERIFY(popup);
            // Comparing the complete list checks the number and order of rows as well as their
            // wording.
            QStringList rows;
            for (int r = 0; r < popup->rowCount(); ++r)
                rows << popup->rowText(r);
            QCOMPARE(rows, lang == QLatin1String("IT") ? it : en);
            // Filling the popup must not choose a row: -1 means that nothing is selected when the
            // window opens.
            QCOMPARE(popup->listIndex(), -1);
        }
    }

    void scheduleList() {
        for (const QString& lang : {QStringLiteral("IT"), QStringLiteral("EN")}) {
            Window1* w = openWindow(lang);
            auto* list = w->control<Listbox>(QStringLiteral("ListBoxCalendario"));
            QVERIFY(list);
            QCOMPARE(list->columnCount(), 7);
            // The expected headings are written as one tab-separated string and split into seven
            // parts, one per column. The first belongs to the hidden column 0, so its text is set
            // even though it is not displayed.
            QStringList headings;
            for (int c = 0; c < 7; ++c)
                headings << list->heading(c);
            if (lang == QLatin1String("IT"))
                QCOMPARE(headings,
                         QString::fromUtf8("TimeStamp\tData - Ora\tSquadra\t-\t-\tSquadra\tLocalità")
                             .split(QLatin1Char('\t')));
            else
                QCOMPARE(headings, QString::fromUtf8("TimeStamp\tDate - Time\tTeam\t-\t-\tTeam\tLocation")
                                       .split(QLatin1Char('\t')));
            QVERIFY(list->isColumnHidden(0));
            // Widths for columns 1 to 5, hence the c - 1 in the comparison. Column 0 is hidden,
            // and the width of column 6 is not tested.
            const QList<int> widths = {110, 140, 20, 20, 140};
            for (int c = 1; c <= 5; ++c)
                QCOMPARE(list->columnWidth(c), widths[c - 1]);
            QCOMPARE(list->verticalHeader()->defaultSectionSize(), 23);
            // The list is sorted on the visible date column 1, while column 0 with the time stamp
            // stays hidden. A comparison hook can use the hidden value for ordering, as
            // listSortKeepsTiesInOrder demonstrates with a hook that compares column 0 for a sort
            // on column 1.
            QCOMPARE(list->sortColumn(), 1);
            QCOMPARE(list->columnOffset(2), -28);
            QCOMPARE(list->columnOffset(5), 30);
        }
    }

    void designColours() {
        Window1* w = openWindow(QStringLiteral("IT"));
        // Reads the text colour that labels use, which is the palette's WindowText role. Edit
        // fields draw with the Text role, so CampoDiffFuso is queried separately below and not
        // through this helper.
        auto colour = [&](const char* name, int index = -1) {
            return w->control(QString::fromLatin1(name), index)->palette().color(QPalette::WindowText);
        };
        QCOMPARE(colour("TestoPrimo"), QColor("#C90A0D"));
        QCOMPARE(colour("TestoSecondo"), QColor("#0E0A91"));
        QCOMPARE(colour("TestoQuarto"), QColor("#7F7F7F"));
        QCOMPARE(colour("ClassificaSquadra", 0), QColor("#C90A0D"));
        QCOMPARE(colour("TestoDatatabellone", 3), QColor("#FFFFFF"));
        QCOMPARE(colour("StaticText27"), QColor("#FFFFFF"));
        QCOMPARE(w->control(QStringLiteral("CampoDiffFuso"), 1)->palette().color(QPalette::Text),
                 QColor("#CC0000"));
        // The boxes turn white when they open; their frame stays light grey.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(w->control<RectangleControl>(QStringLiteral("Sfondo"), i)->fillColor(),
                     QColor(Qt::white));
        QCOMPARE(w->control<RectangleControl>(QStringLiteral("Rectangle13"))->fillColor(), QColor("#FFEA05"));
        QCOMPARE(w->control<RectangleControl>(QStringLiteral("ColoreLegenda"), 6)->fillColor(),
                 QColor("#FFE5DB"));
        QCOMPARE(w->control(QStringLiteral("ColoreLegenda"), 2)->toolTip(),
                 QStringLiteral("Questa colonna indica il numero delle Vittorie."));
        // Pictures are checked by the name the control holds, not by their pixels, so this does
        // not prove that the picture can be loaded.
        QCOMPARE(w->control<Canvas>(QStringLiteral("Canvas7"))->backdrop(),
                 QStringLiteral("GrigliaStatistiche"));
        QCOMPARE(w->control<BevelButton>(QStringLiteral("BevelButton1"))->iconPicture(),
                 QStringLiteral("logopaypalcombo"));
        // Two characters for typing only: a longer loaded goal must not be cut.
        QVERIFY(w->control<EditField>(QStringLiteral("RisultatoOttavi"), 3)->maxLength() > 2);
        // No length limit on the hours field: "-10" or "5.5" must fit.
        QVERIFY(w->control<EditField>(QStringLiteral("CampoDiffFuso"), 0)->maxLength() > 4);
    }

    // Testo appears twice because members of one array may differ: member 0 is 10 pixels and
    // normal, member 1 is 12 pixels and bold. Sizes are pixel sizes, so they do not change with
    // the screen's resolution.
    void fonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("px");
        QTest::addColumn<bool>("bold");
        QTest::newRow("TestoPrimo") << "TestoPrimo" << -1 << 12 << true;
        QTest::newRow("Testo(0)") << "Testo" << 0 << 10 << false;
        QTest::newRow("Testo(1)") << "Testo" << 1 << 12 << true;
        QTest::newRow("OttaviSquadra(0)") << "OttaviSquadra" << 0 << 11 << true;
        QTest::newRow("TestoDatatabellone(0)") << "TestoDatatabellone" << 0 << 9 << false;
        QTest::newRow("CampoDiffFuso(0)") << "CampoDiffFuso" << 0 << 11 << true;
        QTest::newRow("Risultato(0)") << "Risultato" << 0 << 12 << true;
        QTest::newRow("BevelButton1") << "BevelButton1" << -1 << 8 << false;
        QTest::newRow("GroupBox3") << "GroupBox3" << -1 << 10 << true;
        QTest::newRow("Legenda(2)") << "Legenda" << 2 << 10 << false;
        QTest::newRow("ListBoxCalendario") << "ListBoxCalendario" << -1 << 11 << false;
    }

    void fonts() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(int, px);
        QFETCH(bool, bold);
        Window1* w = openWindow(QStringLiteral("IT"));
        const QFont f = w->control(name, index)->font();
        QCOMPARE(f.pixelSize(), px);
        QCOMPARE(f.bold(), bold);
        // QFontInfo describes the font that is really used, not the one requested. Comparing both
        // sides through it shows that the control resolves to the same family as appFont. The
        // style name check after it fails if the system substituted a font that is not condensed.
        QCOMPARE(QFontInfo(f).family(), QFontInfo(appFont(12)).family());
        QCOMPARE(QFontInfo(f).styleName().contains(QLatin1String("Condensed")), true);
    }

    // Every fixed text fits its box in both languages (two known exceptions).
    void textsFit() {
        // Text widths differ between the languages while most boxes do not, so a translation that
        // is too long shows up only if both are measured.
        for (const QString& lang : {QStringLiteral("IT"), QStringLiteral("EN")}) {
            Window1* w = openWindow(lang);
            for (QWidget* c : w->controlsInCreationOrder()) {
                auto* label = qobject_cast<StaticText*>(c);
                if (!label || label->text().isEmpty())
                    continue;
                // The design form of the date captions is only shown until the times are shifted.
                if (c->objectName().startsWith(QLatin1String("TestoDatatabellone")))
                    continue;
                // Measured with the label's own font, as size and weight vary between labels and a
                // bold text is wider than the same text in normal weight.
                const QFontMetrics fm(label->font());
                QVERIFY2(fm.horizontalAdvance(label->text()) <= label->width(),
                         qPrintable(QStringLiteral("%1 %2: %3 > %4")
                                        .arg(lang, c->objectName())
                                        .arg(fm.horizontalAdvance(label->text()))
                                        .arg(label->width())));
                // The font height includes room above and below that most letters leave empty, so
                // it may exceed the box by 2 pixels: a label 16 high takes a font of height 18 at
                // most.
                QVERIFY2(fm.height() <= label->height() + 2, qPrintable(c->objectName()));
            }
            // Two bold 12-pixel digits fit the narrowest goal fields.
            const QFontMetrics goal(appFont(12, true));
            // 16 is the width of fields such as RisultatoOttavi and RisultatoFinale in
            // rectangles_data. Narrowing those fields means changing this limit too.
            QVERIFY(goal.horizontalAdvance(QStringLiteral("88")) <= 16);
        }
    }

    void labelsArePlainText() {
        Window1* w = openWindow(QStringLiteral("IT"));
        // Markup in a team name is drawn as it stands: as wide as the literal text, not as bold "Serbia".
        w->setTeamName(0, QStringLiteral("<b>Serbia</b>"));
        // The name must come back unchanged, so the markup is neither stripped nor escaped when it
        // is stored.
        QCOMPARE(w->teamName(0), QStringLiteral("<b>Serbia</b>"));
        auto* label = w->control<StaticText>(QStringLiteral("TestoSquadraStat"), 0);
        // Widened from its usual 100 pixels so that the literal text is not cut off; a clipped
        // text would end early and could be mistaken for the rendered markup.
        label->resize(200, 16);
        QImage image(label->size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. The white ground makes the search for dark pixels
        // below depend on the drawn text alone.
        image.fill(Qt::white);
        label->render(&image);
        // Scans the picture for the last column with a pixel darker than middle grey, which is
        // where the drawn text ends. It stays at -1 if nothing was drawn, and the final check then
        // fails.
        int rightmost = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 128)
                    rightmost = std::max(rightmost, x);
        const QFontMetrics fm(label->font());
        // Interpreted as markup, the label would show just "Serbia" and end near that word's
        // width. The literal has seven more characters, the tags, so it must reach clearly
        // further; the 10 pixels are a margin for the bold weight and the edge.
        QVERIFY(rightmost > fm.horizontalAdvance(QStringLiteral("Serbia")) + 10);
    }

    // Passive controls let the mouse through to the controls they cover.
    void clicksReachCoveredControls_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("value");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("expected");
        // Points are in page coordinates and lie where two controls overlap. (517, 103), for
        // instance, is inside GroupBox2 and also inside Risultato_0, which covers x 506 to 528 and
        // y 92 to 113.
        QTest::newRow("goal field under GroupBox2") << "IT" << 0 << QPoint(517, 103) << "Risultato_0";
        QTest::newRow("group button in GroupBox1") << "IT" << 0 << QPoint(54, 82) << "TastoGruppo_0";
        // The point lies in the overlap that exists only in English: the label covers x 335 to 428
        // and the popup x 216 to 365, so x 350 belongs to both. In Italian the label starts at
        // 355.
        QTest::newRow("popup under English label") << "EN" << 0 << QPoint(350, 403) << "MenuClassifica_0";
        QTest::newRow("score under date caption") << "IT" << 1 << QPoint(566, 236) << "RisultatoTerzo_0";
        QTest::newRow("score top row under caption") << "IT" << 1 << QPoint(172, 52) << "RisultatoOttavi_0";
        QTest::newRow("swatch under GroupBox3") << "IT" << 2 << QPoint(20, 434) << "ColoreLegenda_1";
        QTest::newRow("swatch 0 inside GroupBox3") << "IT" << 2 << QPoint(20, 414) << "ColoreLegenda_0";
    }

    void clicksReachCoveredControls() {
        QFETCH(QString, language);
        QFETCH(int, value);
        QFETCH(QPoint, point);
        QFETCH(QString, expected);
        Window1* w = openWindow(language);
        // The search starts from the page itself, so the page need not be the selected one and the
        // window need not be on screen.
        QWidget* page = w->tabPanel()->page(value);
        // childAt passes over widgets that are marked transparent for mouse events, as real clicks
        // do, so it names the control that would receive the click and not necessarily the topmost
        // one.
        QWidget* hit = page->childAt(point);
        // A hit may land on a widget inside a control, so the loop climbs until it stands directly
        // on the page. It ends with null if childAt found nothing, which the QVERIFY after it
        // reports.
        while (hit && hit->parentWidget() != page)
            hit = hit->parentWidget();
        QVERIFY(hit);
        QCOMPARE(hit->objectName(), expected);
    }

    // --- Wiring --------------------------------------------------------------------------------

    void wiringTableMatchesDesign() {
        // One row describes a whole array, since its members share the same handlers. The events
        // are a blank-separated list whose order counts: it is split and compared as a list.
        struct Expected {
            const char* control;
            int members; // 0 = a single control
            const char* events;
        };
        // Per control: its events in wiring order; the method is Control_Event.
        const Expected expected[] = {
            {"TabPanel1", 0, "Open Change"},
            {"TestoPrimo", 0, "Open"},
            {"TestoSecondo", 0, "Open"},
            {"TestoTerzo", 0, "Open"},
            {"TestoQuarto", 0, "Open"},
            {"MenuClassifica", 4, "Open Change"},
            {"GroupBox1", 0, "Open"},
            {"TastoGruppo", 8, "MouseDown Paint"},
            {"Risultato", 12, "GotFocus MouseDown MouseUp Open KeyDown"},
            {"Testo", 18, "Open"},
            {"Bandiera", 12, "Paint"},
            {"ImmaginePallone", 6, "Paint"},
            {"CampoDiffFuso", 2, "TextChange Open"},
            {"TestoDifferenzaFuso", 2, "Open"},
            {"GroupBox2", 0, "Open"},
            {"BevelButton1", 0, "Open Action"},
            {"tastoImpostaFuso", 2, "Open Action"},
            {"Sfondo", 16, "Open"},
            {"BandieraOttavi", 16, "Paint"},
            {"OttaviSquadra", 16, "Open"},
            {"RisultatoOttavi", 16, "Open MouseDown MouseUp GotFocus TextChange"},
            {"TestoDatatabellone", 16, "Open"},
            {"BandieraQuarti", 8, "Paint"},
            {"QuartiSquadra", 8, "Open"},
            {"RisultatoQuarti", 8, "Open GotFocus MouseUp MouseDown TextChange"},
            {"BandieraSemiFinali", 4, "Paint"},
            {"SemifinaleSquadra", 4, "Open"},
            {"RisultatoSemiFinali", 4, "Open GotFocus MouseDown MouseUp TextChange"},
            {"BandieraFinale", 2, "Paint"},
            {"FinaleSquadra", 2, "Open"},
            {"RisultatoFinale", 2, "Open GotFocus MouseDown MouseUp TextChange"},
            {"Canvas1", 0, "Paint"},
            {"Canvas2", 0, "Paint"},
            {"Canvas3", 0, "Paint"},
            {"BandieraTerzo", 2, "Paint"},
            {"TerzoSquadra", 2, "Open"},
            {"RisultatoTerzo", 2, "Open GotFocus MouseDown MouseUp TextChange"},
            {"StaticText8", 0, "Open"},
            {"BandieraClassifica", 3, "Paint"},
            {"ClassificaSquadra", 3, "Open"},
            {"StaticText3", 0, "Open"},
            {"StaticText1", 0, "Open"},
            {"Canvas4", 0, "Paint"},
            {"MenuTipoStat", 0, "Open Change"},
            {"StaticText22", 0, "Open"},
            {"StaticText23", 0, "Open"},
            {"TastoEsportaTXT", 0, "Open Action"},
            {"TastoEsportaHTML", 0, "Open Action"},
            {"StaticText56", 0, "Open"},
            {"StaticText11", 0, "Open"},
            {"StaticText2", 0, "Open"},
            {"StaticText18", 0, "Open"},
            {"StaticText19", 0, "Open"},
            {"StaticText26", 0, "Open"},
            {"StaticText27", 0, "Open"},
            {"StaticText28", 0, "Open"},
            {"StaticText20", 0, "Open"},
            {"StaticText21", 0, "Open"},
            {"StaticText12", 0, "Open"},
            {"StaticText13", 0, "Open"},
            {"StaticText14", 0, "Open"},
            {"StaticText15", 0, "Open"},
            {"StaticText16", 0, "Open"},
            {"StaticText17", 0, "Open"},
            {"BandieraStat", 32, "Paint"},
            {"TestoSquadraStat", 32, "Open"},
            {"ColoreLegenda", 7, "Open"},
            {"Legenda", 7, "Open"},
            {"GroupBox3", 0, "Open"},
            {"StaticText4", 0, "Open"},
            {"ListBoxCalendario", 0, "CompareRows CellTextPaint CellClick CellBackgroundPaint Open"},
            {"PopupMenuFiltroCalendario", 0, "Open Change"},
        };
        // Gathers the real table by control name. Within one control the order of the rows is kept
        // and compared; between controls it is not, because the map sorts its keys.
        QMap<QString, QStringList> table;
        QSet<QString> methods;
        for (const Wiring& row : wiringTable()) {
            const QString control = QString::fromLatin1(row.control);
            // Each row names its method as text, and this keeps that text tied to the row's
            // control and event. A row whose method was copied from a neighbour fails here.
            QCOMPARE(QString::fromLatin1(row.method), control + QLatin1Char('_') + eventName(row.event));
            table[control] << eventName(row.event);
            methods.insert(QString::fromLatin1(row.method));
        }
        int events = 0, controls = 0;
        QMap<QString, QStringList> wanted;
        for (const Expected& e : expected) {
            wanted[QString::fromLatin1(e.control)] = QString::fromLatin1(e.events).split(QLatin1Char(' '));
            // Turns the 0 of a single control into a count of 1, so that it contributes to the
            // totals. Risultato, for comparison, adds 12 controls and 12 * 5 = 60 events.
            const int n = e.members == 0 ? 1 : e.members;
            controls += n;
            events += n * int(wanted[QString::fromLatin1(e.control)].size());
        }
        QCOMPARE(table, wanted);
        // The sums are taken from the expectations above, so they guard that list against slips.
        // everyWiredEventReachesItsMethod must arrive at the same 520 and 318 from the live
        // window. There are just 110 distinct methods because the members of an array share
        // theirs: Sfondo_Open alone serves 16 controls.
        QCOMPARE(events, 520);
        QCOMPARE(controls, 318);
        QCOMPARE(int(methods.size()), 110);
    }

    // Every hook of every control reaches the method its row names, with the member's index.
    void everyWiredEventReachesItsMethod() {
        // Calls the hooks directly, without real input, and compares the first traced handler with
        // the control and event the hook belongs to. This shows that the connection is right,
        // while realEventsReachHandlers shows that input triggers it.
        Window1* w = openWindow(QStringLiteral("IT"));
        Trace trace;
        recordHandlers(w, trace);
        // A scratch surface for the paint hooks, which need an active painter. The painter is
        // declared after the image so that it is destroyed first; a QPainter must end before the
        // device it paints on goes away.
        QImage image(100, 100, QImage::Format_ARGB32);
        QPainter g(&image);
        int fired = 0;
        QSet<QWidget*> wired;
        for (QWidget* c : w->controlsInCreationOrder()) {
            ControlBase* b = controlBase(c);
            // Rebuilds the name used in method names. For a member it drops the last underscore
            // section, so "Sfondo_0" becomes "Sfondo"; a single control keeps its object name. The
            // tab panel is matched by the first section of its name and handled apart.
            const QString name =
                c->objectName().section(QLatin1Char('_'), 0, 0) == QLatin1String("TabPanel1")
                    ? QStringLiteral("TabPanel1")
                    : (b->index() >= 0 ? c->objectName().section(QLatin1Char('_'), 0, -2) : c->objectName());
            // Edit fields and popups share the change hook, but the wiring calls the event
            // TextChange for the first and Change for the second.
            const bool isEdit = qobject_cast<EditField*>(c) != nullptr;
            // The hooks are collected first and run afterwards, within the same pass of the loop.
            // They capture by reference, so whatever they use must live until the end of the pass,
            // which holds for b, dummy and list, and for the painter outside the loop.
            QList<QPair<QString, std::function<void()>>> hooks;
            // Receives the result that compareRows writes through its reference argument. Its
            // value is of no interest here.
            int dummy = 0;
            if (b->open)
                hooks.append({QStringLiteral("Open"), [&] { b->open(); }});
            if (b->change)
                hooks.append(
                    {isEdit ? QStringLiteral("TextChange") : QStringLiteral("Change"), [&] { b->change(); }});
            if (b->paint)
                hooks.append({QStringLiteral("Paint"), [&] { b->paint(g); }});
            if (b->mouseDown)
                hooks.append({QStringLiteral("MouseDown"), [&] { b->mouseDown(1, 1); }});
            if (b->mouseUp)
                hooks.append({QStringLiteral("MouseUp"), [&] { b->mouseUp(1, 1); }});
            if (b->gotFocus)
                hooks.append({QStringLiteral("GotFocus"), [&] { b->gotFocus(); }});
            // A tab character is passed as the key, so the handler runs with a key that is not a
            // digit to be entered.
            if (b->keyDown)
                hooks.append({QStringLiteral("KeyDown"), [&] { b->keyDown(QStringLiteral("\t")); }});
            if (b->action)
                hooks.append({QStringLiteral("Action"), [&] { b->action(); }});
            // Declared outside the if: the hooks run after it and use list by reference.
            auto* const list = qobject_cast<Listbox*>(c);
            if (list) {
                if (list->compareRows)
                    hooks.append({QStringLiteral("CompareRows"), [&] { list->compareRows(0, 0, 2, dummy); }});
                if (list->cellTextPaint)
                    hooks.append(
                        {QStringLiteral("CellTextPaint"), [&] { list->cellTextPaint(g, 0, 0, 0, 0); }});
                if (list->cellClick)
                    hooks.append({QStringLiteral("CellClick"), [&] { list->cellClick(0, 0, 0, 0); }});
                if (list->cellBackgroundPaint)
                    hooks.append(
                        {QStringLiteral("CellBackgroundPaint"), [&] { list->cellBackgroundPaint(g, 0, 0); }});
            }
            // The trace is emptied before each hook, so its first entry belongs to that hook.
            // Checking the index as well catches members wired with a neighbour's number; single
            // controls must report a negative one.
            for (const auto& hook : hooks) {
                trace.clear();
                hook.second();
                // A handler may run others after it (a group button reloads the place popups).
                QVERIFY(!trace.isEmpty());
                QCOMPARE(trace.first().first, name + QLatin1Char('_') + hook.first);
                QCOMPARE(trace.first().second, b->index());
                ++fired;
                // A set, because a control with several hooks must count once among the 318 while
                // each of its hooks counts among the 520.
                wired.insert(c);
            }
        }
        QCOMPARE(fired, 520);
        QCOMPARE(int(wired.size()), 318);
        // The window stays alive after this function while the local trace does not, so the tracer
        // has to be removed.
        w->setHandlerTrace({});
    }

    // Real input reaches the handlers: keys, clicks, paints, programmatic assignments.
    void realEventsReachHandlers() {
        // Uses simulated keys and clicks on a visible, active window. Most checks ask whether the
        // trace contains an entry, because one input may run several handlers; exact lists are
        // compared where nothing else may run.
        Window1* w = openWindow(QStringLiteral("IT"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // A click focuses a field only in the active window; on X11 without a window manager nothing
        // activates it for us.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        Trace trace;
        recordHandlers(w, trace);

        QWidget* goal = w->control(QStringLiteral("Risultato"), 3);
        goal->setFocus();
        // Giving the field the focus can itself run a handler, so the trace is emptied before the
        // key is sent.
        trace.clear();
        QTest::keyClick(goal, Qt::Key_7);
        QVERIFY(trace.contains({QStringLiteral("Risultato_KeyDown"), 3}));
        trace.clear();
        // Tab normally moves the focus on before a field sees it as input. The handler must be
        // told about it all the same, with the index of the field being left.
        QTest::keyClick(goal, Qt::Key_Tab);
        QVERIFY(trace.contains({QStringLiteral("Risultato_KeyDown"), 3}));

        trace.clear();
        QTest::mouseClick(w->control(QStringLiteral("TastoGruppo"), 2), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(trace.contains({QStringLiteral("TastoGruppo_MouseDown"), 2}));

        trace.clear();
        QTest::mouseClick(w->control(QStringLiteral("Risultato"), 0), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(trace.contains({QStringLiteral("Risultato_MouseDown"), 0}));
        QVERIFY(trace.contains({QStringLiteral("Risultato_MouseUp"), 0}));
        // Waits with a timeout, as the focus handler may run later from the event loop, whereas
        // the two mouse handlers are expected during the click itself.
        QTRY_VERIFY(trace.contains({QStringLiteral("Risultato_GotFocus"), 0}));

        trace.clear();
        // repaint() paints at once, so the trace can be read on the next line; update() would only
        // schedule the painting. It needs a visible control, which this one is because the first
        // page is selected.
        w->control(QStringLiteral("Bandiera"), 7)->repaint();
        QVERIFY(trace.contains({QStringLiteral("Bandiera_Paint"), 7}));

        trace.clear();
        // Page 0 is already selected, yet the change handler must run, and exactly once. The click
        // on the tab strip below must give the same single entry, so both ways of changing the
        // page behave alike.
        w->tabPanel()->setValue(0);
        QCOMPARE(trace, (Trace{{QStringLiteral("TabPanel1_Change"), -1}}));
        trace.clear();
        QTest::mouseClick(w->tabPanel()->tabBar(), Qt::LeftButton, {},
                          w->tabPanel()->tabBar()->tabRect(1).center());
        QCOMPARE(w->tabPanel()->value(), 1);
        QCOMPARE(trace, (Trace{{QStringLiteral("TabPanel1_Change"), -1}}));

        // The same text again still fires the change handler.
        w->setScoreText(DatabaseLayout::Round::Quarti, 5, QStringLiteral("2"));
        // The first assignment may or may not have changed the text; emptying the trace here
        // leaves only the repeated one to be judged.
        trace.clear();
        w->setScoreText(DatabaseLayout::Round::Quarti, 5, QStringLiteral("2"));
        QCOMPARE(trace, (Trace{{QStringLiteral("RisultatoQuarti_TextChange"), 5}}));
        QCOMPARE(w->scoreText(DatabaseLayout::Round::Quarti, 5), QStringLiteral("2"));
        trace.clear();
        setControlText(w->control(QStringLiteral("CampoDiffFuso"), 1), QStringLiteral("-10"));
        // The other hours field mirrors the text; its own handler runs and returns at once.
        QCOMPARE(trace, (Trace{{QStringLiteral("CampoDiffFuso_TextChange"), 1},
                               {QStringLiteral("CampoDiffFuso_TextChange"), 0}}));
        // The mirrored update of the other field must not come back and alter the one that was
        // set.
        QCOMPARE(controlText(w->control(QStringLiteral("CampoDiffFuso"), 1)), QStringLiteral("-10"));

        // The button stands on the third page, which has to be selected so that the click goes to
        // a visible control. The button is also disabled when the window opens, and Qt does not
        // deliver clicks to disabled widgets, hence setExportTxtEnabled below.
        w->tabPanel()->setValue(2);
        auto* export_ = w->control<QAbstractButton>(QStringLiteral("TastoEsportaTXT"));
        w->setExportTxtEnabled(true);
        trace.clear();
        QTest::mouseClick(export_, Qt::LeftButton);
        // Counted rather than merely looked for: a button connected twice would run its handler
        // twice for one click. The second count shows that the neighbouring button's handler did
        // not run as well.
        QCOMPARE(trace.count({QStringLiteral("TastoEsportaTXT_Action"), -1}), 1);
        QCOMPARE(trace.count({QStringLiteral("TastoEsportaHTML_Action"), -1}), 0);
        w->setHandlerTrace({});
        w->hide();
    }

    // --- The views the data layer uses -------------------------------------------------------

    void viewsRegisteredWhileWindowLives() {
        // The data layer reaches the window only through these interface pointers. The casts are
        // needed because Window1 has several base classes, so each interface pointer may differ in
        // address from the window's own.
        Window1* w = openWindow(QStringLiteral("IT"));
        QCOMPARE(m_app->groupView, static_cast<IGroupPageView*>(w));
        QCOMPARE(m_app->knockoutView, static_cast<IKnockoutView*>(w));
        QCOMPARE(m_app->statsView, static_cast<IStatsView*>(w));
        // Destroying the window must reset all three pointers and existing(), or the App would go
        // on calling a dead object. The next openWindow copes with there being no window left.
        delete w;
        QCOMPARE(m_app->groupView, nullptr);
        QCOMPARE(m_app->knockoutView, nullptr);
        QCOMPARE(m_app->statsView, nullptr);
        QCOMPARE(Window1::existing(), nullptr);
    }

    void placePopupsFireAlways() {
        Window1* w = openWindow(QStringLiteral("IT"));
        Trace trace;
        // Recording starts before the popup is emptied, so the check for an empty trace below
        // covers the clearing as well as the filling.
        recordHandlers(w, trace);
        // The window opened on its group; start from an empty popup.
        w->clearMenuClassifica(2);
        QCOMPARE(w->menuClassificaRowCount(2), 0);
        QCOMPARE(w->menuClassificaSelectedText(2), QString());
        w->addMenuClassificaRow(2, QStringLiteral("(da stabilire)"));
        w->addMenuClassificaRow(2, QStringLiteral("Germania"));
        // Filling selects nothing and reports nothing.
        QVERIFY(trace.isEmpty());
        QCOMPARE(w->menuClassificaSelectedText(2), QString());
        QCOMPARE(w->menuClassificaRowCount(2), 2);
        QCOMPARE(w->menuClassificaRowText(2, 1), QStringLiteral("Germania"));
        // The same row is chosen twice on purpose. The handler must run both times, since a
        // selection set by the program is reported even when nothing changes. Both entries carry
        // the popup's index 2, not the row.
        w->setMenuClassificaIndex(2, 1);
        w->setMenuClassificaIndex(2, 1);
        QCOMPARE(trace, (Trace{{QStringLiteral("MenuClassifica_Change"), 2},
                               {QStringLiteral("MenuClassifica_Change"), 2}}));
        QCOMPARE(w->menuClassificaSelectedText(2), QStringLiteral("Germania"));
        w->clearMenuClassifica(2);
        QCOMPARE(w->menuClassificaRowCount(2), 0);
        w->setHandlerTrace({});
    }

    // Goes through the view methods on one side and the named control on the other, so that a
    // method tied to the wrong array or index is found. The indexes are mostly the last ones of
    // their arrays, where a wrong size or offset would show.
    void viewsReadAndWriteTheirControls() {
        Window1* w = openWindow(QStringLiteral("IT"));
        w->setTesto(4, QStringLiteral("Germania"));
        QCOMPARE(controlText(w->control(QStringLiteral("Testo"), 4)), QStringLiteral("Germania"));
        QCOMPARE(w->testo(4), QStringLiteral("Germania"));
        w->setRisultato(11, QStringLiteral("3"));
        QCOMPARE(w->risultato(11), QStringLiteral("3"));
        setControlText(w->control(QStringLiteral("SemifinaleSquadra"), 3), QStringLiteral("Italia"));
        QCOMPARE(w->teamCaption(DatabaseLayout::Round::SemiFinali, 3), QStringLiteral("Italia"));
        w->setScoreText(DatabaseLayout::Round::Finale, 1, QStringLiteral("5"));
        QCOMPARE(controlText(w->control(QStringLiteral("RisultatoFinale"), 1)), QStringLiteral("5"));
        w->setScoreText(DatabaseLayout::Round::Terzo, 0, QStringLiteral("1"));
        QCOMPARE(controlText(w->control(QStringLiteral("RisultatoTerzo"), 0)), QStringLiteral("1"));
        w->setTeamName(31, QStringLiteral("Ucraina"));
        QCOMPARE(controlText(w->control(QStringLiteral("TestoSquadraStat"), 31)), QStringLiteral("Ucraina"));
        // The column selects the control array and the number selects its member, so this cell has
        // to be TestoRetiSubiteStat member 17 and not a text in some other column.
        w->setCell(StatColumn::RetiSubite, 17, QStringLiteral("4"));
        QCOMPARE(controlText(w->control(QStringLiteral("TestoRetiSubiteStat"), 17)), QStringLiteral("4"));
        w->setCell(StatColumn::Punti, 0, QStringLiteral("9"));
        QCOMPARE(controlText(w->control(QStringLiteral("TestoPuntiStat"), 0)), QStringLiteral("9"));
        w->setBusyVisible(true);
        // The window is not shown in this test, so visibility is asked relative to the page.
        // Relative to the screen the answer would be false in both states.
        QVERIFY(w->control(QStringLiteral("FrecceRotanti"))->isVisibleTo(w->tabPanel()->page(2)));
        w->setBusyVisible(false);
        QVERIFY(!w->control(QStringLiteral("FrecceRotanti"))->isVisibleTo(w->tabPanel()->page(2)));
        w->setExportHtmlEnabled(true);
        QVERIFY(w->control(QStringLiteral("TastoEsportaHTML"))->isEnabled());
        // Enabling one export button must leave the other as it was, which is disabled from the
        // start.
        QVERIFY(!w->control(QStringLiteral("TastoEsportaTXT"))->isEnabled());
    }

    // --- Control kinds on their own --------------------------------------------------------------

    void popupListIndex() {
        // Works on a popup without a window, so the counter sees just the calls made here. Adding
        // rows neither selects one nor reports a change.
        PopupMenu popup;
        int changes = 0;
        popup.change = [&] { ++changes; };
        popup.addRow(QStringLiteral("Tutti"), QStringLiteral("ALL"));
        // A separator takes up a row number: the group added after it is row 2, and the popup has
        // three rows.
        popup.addSeparatorRow();
        popup.addRow(QStringLiteral("Gruppo A"), QStringLiteral("GROUP-1"));
        QCOMPARE(popup.listIndex(), -1);
        QCOMPARE(changes, 0);
        QCOMPARE(popup.rowCount(), 3);
        QCOMPARE(popup.rowTag(2).toString(), QStringLiteral("GROUP-1"));
        // Each call of setListIndex reports once, whether it picks a new row, repeats the current
        // one or sets -1 for no selection. Four calls therefore give four changes.
        popup.setListIndex(0);
        popup.setListIndex(0);
        QCOMPARE(changes, 2);
        popup.setListIndex(-1);
        QCOMPARE(popup.listIndex(), -1);
        QCOMPARE(changes, 3);
        popup.setListIndex(-1);
        QCOMPARE(changes, 4);
    }

    void listSortKeepsTiesInOrder() {
        // Rows 0 and 2 have the same key, so the results depend on how ties are treated. Column 1
        // names the row by its original position, and column 2 runs from d down to a to allow a
        // sort that reverses the rows.
        Listbox list;
        list.setColumnCount(3);
        const QStringList keys = {"2006-06-10 21:00", "2006-06-09 18:00", "2006-06-10 21:00",
                                  "2006-06-10 15:00"};
        for (int r = 0; r < keys.size(); ++r) {
            list.addRow();
            list.setCell(r, 0, keys[r]);
            list.setCell(r, 1, QStringLiteral("row%1").arg(r));
            list.setCell(r, 2, QString(QChar('d' - r)));
        }
        // Like the schedule's comparison: never "equal", -1 for equal keys either way.
        list.compareRows = [&](int a, int b, int column, int& result) {
            // Returning false leaves the comparison to the list itself, so column 2 is ordered by
            // its own text and the hook decides for column 1 alone.
            if (column != 1)
                return false;
            // Equal keys give -1 whichever way round they are asked, so the hook contradicts
            // itself on ties. The list's sorting must still end and keep such rows in order, for
            // which a plain std::sort with this comparison would give no guarantee.
            result = list.cell(a, 0) > list.cell(b, 0) ? 1 : -1;
            return true;
        };
        const auto column = [&](int c) {
            QStringList cells;
            for (int r = 0; r < list.rowCount(); ++r)
                cells << list.cell(r, c);
            return cells;
        };
        // Ascending gives row1 (9 June), row3 (10 June 15:00) and then the tied row0 and row2 in
        // the order they were added.
        list.sortRows(1, Qt::AscendingOrder);
        QCOMPARE(column(1), (QStringList{"row1", "row3", "row0", "row2"}));
        list.sortRows(2, Qt::AscendingOrder);
        QCOMPARE(column(2), (QStringList{"a", "b", "c", "d"}));
        // Rows now stand d, c, b, a reversed (row3, row2, row1, row0); equal keys keep that order.
        list.sortRows(1, Qt::DescendingOrder);
        // Descending puts the tied rows first, and row2 stays ahead of row0 because it stood ahead
        // just before this sort. Turning round the ascending result of that order would give row0
        // first, so ties must be kept in the present order in both directions.
        QCOMPARE(column(1), (QStringList{"row2", "row0", "row3", "row1"}));
    }

    void editFieldHooks() {
        EditField edit;
        int changes = 0, edits = 0;
        edit.change = [&] { ++changes; };
        edit.userEdited = [&] { ++edits; };
        // Setting the same text twice reports two changes but no user edit: change stands for any
        // assignment, userEdited only for typing.
        edit.setTextAlways(QStringLiteral("1"));
        edit.setTextAlways(QStringLiteral("1"));
        QCOMPARE(changes, 2);
        QCOMPARE(edits, 0);
        QStringList keys;
        edit.keyDown = [&](const QString& key) {
            keys << key;
            return key == QLatin1String("x"); // swallow x
        };
        edit.show();
        edit.setFocus();
        // With the "1" selected, the typed "2" replaces it instead of being added to it.
        edit.selectAll();
        QTest::keyClicks(&edit, QStringLiteral("2x"));
        // The hook returned true for "x", so the field never received it: the text stays "2" and
        // only one edit is counted, although the hook saw both keys.
        QCOMPARE(edit.text(), QStringLiteral("2"));
        QCOMPARE(edits, 1);
        QTest::keyClick(&edit, Qt::Key_Left);
        // Keys without a printable character reach the hook too; the left arrow arrives as the
        // character with code 28.
        QCOMPARE(keys, (QStringList{"2", "x", QString(QChar(28))}));
    }

    // A field gets its editor on first use only; Tab, Backtab and a click move through the fields as
    // through plain line edits, the editor being the focus widget, and the field looks the same before.
    void editFieldLazyEditor_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("tab") << "tab";
        QTest::newRow("backtab") << "backtab";
        QTest::newRow("click") << "click";
    }
    // Each row starts from a neighbouring field and enters fields[2] in its own way. It checks
    // when the editor comes into being, where focus, cursor and selection end up, what typing then
    // does, and finally that a field with an editor looks like one without.
    void editFieldLazyEditor() {
        QFETCH(QString, how);
        QWidget top;
        top.resize(200, 60);
        // The fields are children of top and are deleted with it. They stand at x 10, 70 and 130
        // and hold "10", "11" and "12".
        EditField* fields[3];
        for (int i = 0; i < 3; ++i) {
            fields[i] = new EditField(&top);
            fields[i]->setGeometry(10 + 60 * i, 10, 40, 20);
            fields[i]->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            fields[i]->setText(QString::number(10 + i));
        }
        int focused = 0;
        fields[2]->gotFocus = [&] { ++focused; };
        top.show();
        top.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&top));
        // Taken while fields[2] has no editor, for the comparison at the end. The check after it
        // shows that drawing the field does not create one.
        const QImage lazyLook = fields[2]->grab().toImage();
        QVERIFY(!fields[2]->existingEditor());

        // Backtab goes backwards from the first field and wraps round to the last, while Tab and
        // the click start from the middle one. So fields[2] is reached in each case, and is still
        // without an editor until then.
        const int from = how == u"backtab" ? 0 : 1;
        fields[from]->setFocus(Qt::OtherFocusReason);
        QVERIFY(fields[from]->existingEditor());
        QCOMPARE(QApplication::focusWidget(), fields[from]->existingEditor());
        QVERIFY(!fields[2]->existingEditor());
        if (how == u"tab")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (how == u"backtab")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        else
            QTest::mouseClick(fields[2], Qt::LeftButton, {}, QPoint(38, 10));
        QLineEdit* editor = fields[2]->existingEditor();
        QVERIFY(editor);
        QCOMPARE(QApplication::focusWidget(), editor);
        QVERIFY(fields[2]->hasFocus());
        // Counts to exactly 1: the hand-over of focus from the field to its new editor must not be
        // reported as a second arrival.
        QTRY_COMPARE(focused, 1);
        // Keyboard focus selects all, a click puts the cursor where it falls.
        QCOMPARE(fields[2]->selectedText(), how == u"click" ? QString() : QStringLiteral("12"));
        // Both ways end at position 2, for different reasons: selecting all leaves the cursor at
        // the end of "12", and the click at x 38 of a 40 pixel field lands to the right of the
        // text. The selection decides whether the next key replaces the text or is appended.
        QCOMPARE(fields[2]->cursorPosition(), 2);
        QTest::keyClicks(editor, QStringLiteral("7"));
        QCOMPARE(fields[2]->text(), how == u"click" ? QStringLiteral("127") : QStringLiteral("7"));
        // Tab from the last field wraps to the first, which must have an editor by then since it
        // has just received the focus.
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fields[0]->existingEditor());

        // Same text, no focus: the editor draws what the field drew.
        fields[2]->setText(QStringLiteral("12"));
        // The text is back to what it was for the first picture, and the focus is on fields[0], so
        // neither a cursor nor a focus frame should account for a difference.
        QImage editorLook = fields[2]->grab().toImage();
        QCOMPARE(editorLook.size(), lazyLook.size());
        // Adds 1 for each pixel that differs. No tolerance is allowed, so a text shifted by a
        // single pixel fails.
        int differing = 0;
        for (int y = 0; y < lazyLook.height(); ++y)
            for (int x = 0; x < lazyLook.width(); ++x)
                differing += lazyLook.pixel(x, y) != editorLook.pixel(x, y);
        QCOMPARE(differing, 0);
    }

    // The legend box, as it draws itself: its frame holds all fourteen legend controls, whatever their
    // parent, and its caption stands in the frame's top line.
    void legendInsideItsFrame_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Italian") << "IT";
        QTest::newRow("English") << "EN";
    }
    // The frame is located from the drawn pixels and not from the widget's rectangle, because a
    // style may draw it inset and leave room for the caption above. The legend controls are then
    // checked against the frame that was found.
    void legendInsideItsFrame() {
        QFETCH(QString, language);
        Window1* w = openWindow(language);
        auto* box = w->control<GroupBox>(QStringLiteral("GroupBox3"));
        QVERIFY(box);
        QImage look(box->size(), QImage::Format_ARGB32_Premultiplied);
        // Starting fully transparent makes alpha the measure of what the box itself has drawn,
        // whatever colours the style uses.
        look.fill(Qt::transparent);
        box->render(&look, QPoint(), QRegion(), QWidget::RenderFlags()); // the box alone, no children
        // Frame lines and caption are drawn in strong strokes; the style may tint the inside faintly.
        const auto inked = [&](int x, int y) { return qAlpha(look.pixel(x, y)) >= 30; };
        // Counts the drawn pixels of one row. A frame line fills most of its row, whereas caption
        // letters fill a small part, so more than half the width marks a line.
        const auto rowInk = [&](int y) {
            int n = 0;
            for (int x = 0; x < look.width(); ++x)
                n += inked(x, y);
            return n;
        };
        const auto columnInk = [&](int x) {
            int n = 0;
            for (int y = 0; y < look.height(); ++y)
                n += inked(x, y);
            return n;
        };
        // The first row that qualifies becomes top and each later one overwrites bottom, so bottom
        // ends as the last. Columns do the same for left and right. If only one line is found, the
        // second value stays -1 and the check below reports that no frame was drawn.
        int top = -1, bottom = -1, left = -1, right = -1;
        for (int y = 0; y < look.height(); ++y)
            if (rowInk(y) > look.width() / 2)
                (top < 0 ? top : bottom) = y;
        for (int x = 0; x < look.width(); ++x)
            if (columnInk(x) > look.height() / 2)
                (left < 0 ? left : right) = x;
        QVERIFY2(top >= 0 && bottom > top && left >= 0 && right > left, "no frame drawn");

        // The caption's strokes lie above and below the top line, between the side lines.
        bool above = false, below = false;
        for (int y = 0; y < top; ++y)
            for (int x = left + 2; x < right - 2; ++x)
                above = above || inked(x, y);
        // Starts 2 rows below the line so that a line two pixels thick is not taken for the lower
        // half of the letters. The sides are left out by 2 pixels for the same reason.
        for (int y = top + 2; y < top + box->fontMetrics().height(); ++y)
            for (int x = left + 2; x < right - 2; ++x)
                below = below || inked(x, y);
        QVERIFY2(above && below, qPrintable(QStringLiteral("caption not in the top line at y %1").arg(top)));

        // Moved in by one pixel on each side, so a control that touches the frame line counts as
        // outside.
        const QRect inside = QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(1, 1, -1, -1);
        int seen = 0;
        for (int i = 0; i < 7; ++i) {
            for (QWidget* c :
                 {w->control(QStringLiteral("ColoreLegenda"), i), w->control(QStringLiteral("Legenda"), i)}) {
                // isHidden() tells whether the control itself was hidden. isVisible() would be
                // false throughout, as the window is not shown in this test.
                QVERIFY(c && !c->isHidden());
                // Converts the control's position into the box's coordinates by way of the box's
                // parent. It gives the same result whether the control is a child of the box or
                // its sibling on the page, provided that it lies somewhere below that parent.
                QRect r(c->mapTo(box->parentWidget(), QPoint()) - box->pos(), c->size());
                // A text shows as far as it is written: text 6 is wider than the box by design.
                if (auto* label = qobject_cast<StaticText*>(c))
                    r.setWidth(QFontMetrics(label->font()).horizontalAdvance(label->text()));
                QVERIFY2(inside.contains(r),
                         qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, frame inside %6,%7 %8x%9")
                                        .arg(c->objectName())
                                        .arg(r.x())
                                        .arg(r.y())
                                        .arg(r.width())
                                        .arg(r.height())
                                        .arg(inside.x())
                                        .arg(inside.y())
                                        .arg(inside.width())
                                        .arg(inside.height())));
                ++seen;
            }
        }
        // Seven swatches and seven texts, so a loop that skipped some would not pass.
        QCOMPARE(seen, 14);
    }

    // The separator draws its line itself; it must look as the style's sunken line does.
    void separatorLooksLikeFrameLine_data() {
        // The taller size leaves room for the line to sit at different heights, so its position is
        // compared as well as its colours.
        QTest::addColumn<QSize>("size");
        QTest::newRow("thin") << QSize(120, 2);
        QTest::newRow("tall") << QSize(80, 9);
    }
    void separatorLooksLikeFrameLine() {
        QFETCH(QSize, size);
        Separator own;
        QFrame styled;
        styled.setFrameShape(QFrame::HLine);
        styled.setFrameShadow(QFrame::Sunken);
        own.resize(size);
        styled.resize(size);
        // grab() draws each widget off screen without showing it, under the same style, and the
        // pictures must agree in size and in every pixel. The result therefore follows whichever
        // style the test runs with.
        QCOMPARE(own.grab().toImage(), styled.grab().toImage());
    }
};

// Provides main() with a QApplication and runs the slots. As the class with Q_OBJECT is declared
// in a .cpp, the generated .moc has to be included after it; without that its meta-object is
// missing and linking fails.
QTEST_MAIN(TestMainWindowLayout)
#include "test_main_window_layout.moc"
