// What a screen reader learns of the main window and the dialogs, through the accessibility interfaces
// the desktop's bus asks: every control on show says what it is, what takes the focus or shows a text
// says its name, in the interface language, and a group button can be pressed without the mouse.
#include "../support/main_window_fixture.h"
#include "accessibility_walk.h"
#include "ui/app/dialog1.h"
#include "ui/assets/picture_catalogue.h"
#include "ui/main_window/about_window.h"
#include "ui/main_window/accessibility.h"
#include "ui/main_window/control_names.h"
#include "ui/main_window/finestra_registra.h"
#include "ui/online/finestra_aggiorna_db.h"
#include "ui/online/finestra_imposta_fuso.h"
#include "ui/online/finestra_proxy.h"

#include <QAccessible>
#include <QCheckBox>
#include <QMessageBox>
#include <QPainter>
#include <QtTest>
#include <functional>

namespace {

// Never returns null: qFatal ends the test program, naming the control, so callers can use the
// result without a check.
QAccessibleInterface* iface(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (!i)
        qFatal("no accessible interface for %s", qPrintable(w->objectName()));
    return i;
}

// Asks the interface and not the widget's accessibleName property, since an interface can work a
// name out while that property stays empty.
QString nameOf(QWidget* w) {
    return iface(w)->text(QAccessible::Name);
}

// What a control paints of itself, on a transparent ground.
QImage painted(QWidget* w) {
    // flagFaults builds its expected image in the same size and format, so the two can be compared
    // directly.
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this fill blank() could take leftovers for a
    // picture.
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out DrawWindowBackground, so the widget's background does not fill
    // the image and a flag that paints nothing stays transparent.
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// One pixel with any opacity at all makes the image not blank. An image of size zero counts as
// blank, since the loops never run.
bool blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// A flag on show is named by the team whose picture it paints, and one that paints none is not shown to
// a screen reader. The walk leaves out what says it is not shown: this checks that it says so rightly.
QStringList flagFaults(const std::vector<QWidget*>& controls, const App& app) {
    // Works from the picture back to the name: the name the interface gives is turned into a flag
    // picture, and that must equal what the control painted.
    QStringList faults;
    for (QWidget* w : controls) {
        // The prefix takes in the group flags and those of the knockout rounds, such as
        // BandieraOttavi. Hidden controls are skipped because they have nothing on show to
        // compare.
        if (!w->objectName().startsWith(QLatin1String("Bandiera")) || !w->isVisible())
            continue;
        const QImage drawn = painted(w);
        QAccessibleInterface* i = iface(w);
        const QString name = i->text(QAccessible::Name);
        // A blank flag has no team to check, so the only demand is that its interface reports it
        // invisible.
        if (blank(drawn)) {
            if (!i->state().invisible)
                faults << QStringLiteral("a flag without a picture is shown: ") + AccessibleWalk::describe(i);
            continue;
        }
        QImage expected(w->size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        // A name that belongs to no team may give no picture; the null is kept and reported as a
        // fault below.
        const QPixmap* picture = Pictures::get(app.AssegnaBandiera(name));
        if (picture)
            QPainter(&expected).drawPixmap(0, 0, *picture);
        // Three ways to fail: a painted flag that claims to be invisible, a name without a
        // picture, or another team's picture. The comparison is exact, so a flag painted scaled or
        // away from the top left corner fails too.
        if (i->state().invisible || !picture || expected != drawn)
            faults << QStringLiteral("a flag is not named by the team it shows: ") +
                          AccessibleWalk::describe(i);
    }
    return faults;
}

} // namespace

// Qt Test runs each private slot as a test, and one with a _data partner once for each row. The
// tests begin with the fixture's start(), which takes the interface language, and then read the
// window through iface() and nameOf().
class TestAccessibility : public QObject, protected MainWindowFixture {
    Q_OBJECT

    // Group A's places in popup order, and the first round-of-16 match played: flags, a decided team.
    void fillSomeResults() {
        // The popups take rows 1 to 4, one each, so no team is placed twice. Row 1 is the group's
        // first team, as values() shows with Germany.
        for (int p = 0; p < 4; ++p)
            qobject_cast<PopupMenu*>(c("MenuClassifica", p))->setCurrentIndex(p + 1);
        showPage(1);
        // Fields 0 and 1 are the two sides of one match, so 2 to 1 gives a winner and the next
        // round has a team to show.
        type("RisultatoOttavi", 0, QStringLiteral("2"));
        type("RisultatoOttavi", 1, QStringLiteral("1"));
    }

    // Walks the box a modal call shows, from inside its loop, and closes it.
    QStringList walkModalBox(const std::function<void()>& show) {
        // Returns the faults found, empty when all is well. The show argument must open a box and
        // run its event loop before it returns, because the queued step below refers to this
        // function's locals.
        QStringList faults;
        bool walked = false;
        // A modal call does not return until its box closes, so the inspection is queued
        // beforehand; the zero timer fires once the box's own loop is running.
        QTimer::singleShot(0, qApp, [&] {
            QWidget* box = QApplication::activeModalWidget();
            // Without a box the step leaves early with walked still false, so the caller sees two
            // faults: this one and the one added at the end.
            if (!box) {
                faults << QStringLiteral("no box shown");
                return;
            }
            AccessibleWalk walk;
            walk.walk(iface(box));
            walk.expectReached(box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
            // This replaces the list instead of adding to it, so the check of the box's name has
            // to come after it.
            faults = walk.faults;
            walked = true;
            auto* message = qobject_cast<QMessageBox*>(box);
            // Named by its title, or without one by its message.
            const QString title = box->windowTitle().simplified();
            const QString expected = !title.isEmpty() || !message ? title : message->text().simplified();
            if (nameOf(box) != expected)
                faults << QStringLiteral("the box is named \"%1\", not \"%2\"").arg(nameOf(box), expected);
            // The box must be closed here or show() would never return. A question box is answered
            // with No, which also ends its retry question; a box without a No button gets Ok.
            if (message)
                message
                    ->button(message->buttons().contains(message->button(QMessageBox::No)) ? QMessageBox::No
                                                                                           : QMessageBox::Ok)
                    ->click();
        });
        // Recording is off just around show(), so that a real box opens for the walk, and on again
        // before the next test.
        ModalBoxes::setRecording(false);
        show();
        ModalBoxes::setRecording(true);
        // Catches the case in which show() came back without the queued step having done its walk;
        // an empty list would otherwise pass as success.
        if (!walked)
            faults << QStringLiteral("the box was not walked");
        return faults;
    }

private slots:
    // Runs once, before the first init(), so the program's own interfaces are in place before a
    // test asks for any.
    void initTestCase() { Accessibility::install(); }
    void init() { setUp(); }
    // Runs after every test and every data row, also after a failed one, so a dialog left open by
    // a failure does not reach the next row. About box and splash are closed only if they exist.
    void cleanup() {
        if (QWidget* about = AboutWindow::existing())
            about->close();
        if (QWidget* splash = Dialog1::existing())
            splash->close();
        tearDown(AllDialogs);
    }

    // Two languages by twelve screens give 24 rows, tagged like "EN groups page". walk() compares
    // these strings literally, and one it does not know falls through to its last branch, the
    // proxy dialog.
    void walk_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("screen");
        for (const char* language : {"EN", "IT"})
            for (const char* screen : {"groups page", "knockout page", "statistics page", "schedule page",
                                       "save prompt", "About box", "splash", "update dialog",
                                       "time-zone dialog", "proxy dialog", "message box", "question box"})
                QTest::addRow("%s %s", language, screen)
                    << QString::fromLatin1(language) << QString::fromLatin1(screen);
    }

    void walk() {
        QFETCH(QString, language);
        QFETCH(QString, screen);
        start(language);
        // Done for every screen, so that the pages have flags and a decided match to show when
        // they are walked.
        fillSomeResults();
        // The order is that of the tabs, because the position in this list is used as the page
        // number: "knockout page" is at 1, which showPage(1) opens.
        const QStringList pages = {"groups page", "knockout page", "statistics page", "schedule page"};
        AccessibleWalk walk;
        if (pages.contains(screen)) {
            const int page = int(pages.indexOf(screen));
            showPage(page);
            // The busy arrows show while statistics are computed; walking before they vanish would
            // inspect a page that is still changing.
            QTRY_VERIFY(!c("FrecceRotanti")->isVisible());
            // The walk starts at the window itself, so its name and the tab bar are checked along
            // with the page.
            walk.walk(iface(m_w));
            std::vector<QWidget*> onPage;
            // Only direct children of the page on show are expected in the tree; controls of the
            // other pages are left out.
            for (QWidget* w : m_w->controlsInCreationOrder())
                if (w->parentWidget() == m_w->tabPanel()->page(page))
                    onPage.push_back(w);
            walk.expectReached(QList<QWidget*>(onPage.begin(), onPage.end()));
            // Added to the walk's faults, so that one run reports problems of both kinds.
            walk.faults << flagFaults(onPage, *m_app);
        } else if (screen == u"message box") {
            // The walk happens inside the box's loop with a walker of its own; only its faults are
            // taken over for the final check.
            walk.faults = walkModalBox([] {
                ModalBoxes::message(ModalBoxes::Kind::Warning, QStringLiteral("Zarvik"),
                                    QStringLiteral("Disk full."));
            });
        } else if (screen == u"question box") {
            walk.faults = walkModalBox(
                [] { ModalBoxes::askYesNo(QStringLiteral("A connection error occurred. Retry ?")); });
        } else {
            QWidget* window = nullptr;
            if (screen == u"save prompt")
                window = FinestraRegistra::instance();
            else if (screen == u"About box")
                window = AboutWindow::instance();
            else if (screen == u"splash") {
                Dialog1* splash = Dialog1::instance();
                // Stopped so that the splash's timer cannot fire while the event loop runs during
                // the wait and the walk.
                splash->Timer1->stop();
                window = splash;
            } else if (screen == u"update dialog")
                window = FinestraAggiornaDB::instance();
            else if (screen == u"time-zone dialog")
                window = FinestraImpostaFuso::instance();
            else
                window = FinestraProxy::instance();
            window->show();
            // The walk skips what is invisible, so a window not yet on screen could pass with
            // little of it checked.
            QVERIFY(QTest::qWaitForWindowExposed(window));
            walk.walk(iface(window));
            // Direct children only: what a control builds inside itself is not demanded by this
            // check, though the walk still visits it if it is in the tree.
            walk.expectReached(window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
            // A window is named by its title; the prompt has none and is named by its question, the splash
            // by the program.
            const QString expected = screen == u"save prompt"
                                         ? static_cast<FinestraRegistra*>(window)->Messaggio->text()
                                     : screen == u"splash" ? m_app->AppName
                                                           : window->windowTitle();
            // simplified() folds line breaks and runs of spaces into single spaces, so a title or
            // question broken over lines is compared as the one line a name should be.
            QCOMPARE(nameOf(window), expected.simplified());
        }
        // Faults are gathered and judged once at the end, so a failure lists everything wrong with
        // the screen, one fault to a line.
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join(QLatin1Char('\n'))));
    }

    // Names that say what a field holds, from the page around it and in the interface language.
    void names_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        // The expected name is read as UTF-8 because it holds dashes and degree signs; language
        // and control are plain ASCII.
        const auto row = [](const char* tag, const char* lang, const char* control, int index,
                            const char* name) {
            QTest::newRow(tag) << QString::fromLatin1(lang) << QString::fromLatin1(control) << index
                               << QString::fromUtf8(name);
        };
        // Goal fields go in pairs: index / 2 is the match and an odd index its second team. Fields
        // 0 and 1 thus share Germany – Costa Rica and differ in the team named first.
        row("home goals EN", "EN", "Risultato", 0, "Germany goals, Germany – Costa Rica");
        row("away goals EN", "EN", "Risultato", 1, "Costa Rica goals, Germany – Costa Rica");
        row("home goals IT", "IT", "Risultato", 0, "Reti di Germania, Germania – Costa Rica");
        // 11 / 2 = 5 is the group's sixth and last match, and 11 is odd, so the field belongs to
        // the second team, Poland.
        row("last match EN", "EN", "Risultato", 11, "Poland goals, Costa Rica – Poland");
        // Until the knockout page is first shown, its kick-off captions read as designed.
        row("round of 16 EN", "EN", "RisultatoOttavi", 1,
            "Sweden goals, Germany – Sweden, Round of 16, 24/6/2006 - Ore 17,00, Munich");
        row("round of 16 IT", "IT", "RisultatoOttavi", 1,
            "Reti di Svezia, Germania – Svezia, Ottavi di finale, 24/6/2006 - Ore 17,00, Monaco");
        // Field 7 is the second side of the fourth quarter-final. No team has got that far, so all
        // three places for a name say so.
        row("quarter-final not fixed EN", "EN", "RisultatoQuarti", 7,
            "(not fixed) goals, (not fixed) – (not fixed), Quater-finals, 1/7/2006 - Ore 21,00, Frankfurt");
        row("third place not fixed IT", "IT", "RisultatoTerzo", 0,
            "Reti di (da stabilire), (da stabilire) – (da stabilire), Terzo posto, 8/7/2006 - Ore 21,00, "
            "Stoccarda");
        row("final not fixed EN", "EN", "RisultatoFinale", 0,
            "(not fixed) goals, (not fixed) – (not fixed), Final, 9/7/2006 - Ore 20,00, Berlin");
        row("hours field EN", "EN", "CampoDiffFuso", 0, "Timezone Difference (hours)");
        row("hours field IT", "IT", "CampoDiffFuso", 1, "Differenza Fuso (ore)");
        row("place popup EN", "EN", "MenuClassifica", 0, "1° Place");
        row("place popup IT", "IT", "MenuClassifica", 3, "4° Classificato");
        // Index -1 stands for a control that is not one of a numbered set.
        row("filter popup EN", "EN", "PopupMenuFiltroCalendario", -1, "Show");
        // Button indexes count from 0, so 4 is the fifth group, E, and 7 in the next row is the
        // last, H.
        row("group button EN", "EN", "TastoGruppo", 4, "Group E");
        row("group button IT", "IT", "TastoGruppo", 7, "Gruppo H");
        row("time-zone button EN", "EN", "tastoImpostaFuso", 0, "Set Timezone");
        row("flag EN", "EN", "Bandiera", 3, "Ecuador");
        row("flag IT", "IT", "Bandiera", 0, "Germania");
        row("knockout flag EN", "EN", "BandieraOttavi", 1, "Sweden");
        row("legend swatch EN", "EN", "ColoreLegenda", 0, "Pt = points");
        row("legend swatch IT", "IT", "ColoreLegenda", 6, "RS = reti subite");
        row("kind popup IT", "IT", "MenuTipoStat", -1, "Visualizza");
        row("busy arrows EN", "EN", "FrecceRotanti", -1, "Computing statistics");
        row("groups picture EN", "EN", "Canvas8", -1, "Groups E–H");
        row("trophy IT", "IT", "Canvas4", -1, "Coppa del Mondo");
        // One picture holds the labels of all 16 places, so its name lists them in order, two to a
        // match: 1A meets 2B, 1C meets 2D.
        row("seed labels", "EN", "Canvas9", -1,
            "1A, 2B, 1C, 2D, 1E, 2F, 1G, 2H, 1B, 2A, 1D, 2C, 1F, 2E, 1H, 2G");
        // This is no control's name: names() recognises it and takes the index as a page number of
        // the tab panel.
        row("page IT", "IT", "TabPanel1_page", 2, "Statistiche");
        // A static text keeps its colon, since its name is what it shows; the field beside it, in
        // the rows above, is named without it.
        row("static text EN", "EN", "TestoDifferenzaFuso", 0, "Timezone Difference (hours):");
    }

    void names() {
        QFETCH(QString, language);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QString, name);
        start(language);
        // Captions hold team names in the interface language, so the seeded text has to follow it
        // or the expected names would not match.
        const bool it = language == u"IT";
        // The round of 16's first pair as the bracket would seed it.
        setControlText(c("OttaviSquadra", 0), it ? QStringLiteral("Germania") : QStringLiteral("Germany"));
        setControlText(c("OttaviSquadra", 1), it ? QStringLiteral("Svezia") : QStringLiteral("Sweden"));
        // Emptied so that the final counts as not fixed, which the row for the final expects.
        setControlText(c("FinaleSquadra", 0), QString());
        QWidget* w = control == u"TabPanel1_page" ? m_w->tabPanel()->page(index)
                                                  : c(control.toLatin1().constData(), index);
        QCOMPARE(nameOf(w), name);
    }

    // What a picture means besides its name, from the page tables; a swatch keeps its help tag.
    void descriptions_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("description");
        QTest::newRow("seed labels EN") << "EN"
                                        << "Canvas9" << -1 << "Group place of each round-of-16 team";
        QTest::newRow("seed labels IT") << "IT"
                                        << "Canvas9" << -1 << "Posto nel girone di ogni squadra degli ottavi";
        // The expected text is Italian although the row runs in English: this tag reads the same
        // in either language.
        QTest::newRow("swatch EN") << "EN"
                                   << "ColoreLegenda" << 2
                                   << "Questa colonna indica il numero delle Vittorie.";
    }
    void descriptions() {
        QFETCH(QString, language);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QString, description);
        // The language is set before the control is asked, since the descriptions of the seed
        // labels differ between English and Italian.
        start(language);
        QCOMPARE(iface(c(control.toLatin1().constData(), index))->text(QAccessible::Description),
                 description);
    }

    // The names follow the page: another group's teams name the goal fields.
    void namesFollowTheGroup() {
        start();
        // A real mouse click, so the change goes through the button's handler. Index 2 is the
        // third group, C.
        QTest::mouseClick(c("TastoGruppo", 2), Qt::LeftButton, {}, QPoint(10, 10));
        // Field 1 is the second side of the first match, so both teams of the new group appear in
        // its name.
        QCOMPARE(nameOf(c("Risultato", 1)),
                 QString::fromUtf8("Cote d'Ivoire goals, Argentina – Cote d'Ivoire"));
        QCOMPARE(nameOf(c("Bandiera", 0)), QStringLiteral("Argentina"));
    }

    // A knockout goal field names its kick-off as the caption above its box reads, shifted by the time
    // difference: when the difference changes, so does the name.
    void namesFollowTheKickOff() {
        start();
        showPage(1);
        // Turns the caption into the form used in names by changing its last " - " into a comma:
        // "day - hour - town" becomes "day - hour, town".
        const auto kickOff = [this] {
            QString caption = text("TestoDatatabellone", 0);
            return caption.replace(caption.lastIndexOf(QStringLiteral(" - ")), 3, QStringLiteral(", "));
        };
        const QString before = kickOff();
        // The captions carry "Ore" until the page is first shown; its absence proves that the
        // converted text is being compared, not the designed one.
        QVERIFY(!before.contains(QStringLiteral("Ore")));
        QVERIFY(nameOf(c("RisultatoOttavi", 1)).endsWith(QStringLiteral(", Round of 16, ") + before));
        type("CampoDiffFuso", 1, QStringLiteral("3"));
        // Guards the next check: had the caption not moved, an old name would still match it and
        // prove nothing.
        QVERIFY(kickOff() != before);
        // The other field of the same match is asked this time; both sides must follow the one
        // caption.
        QVERIFY2(nameOf(c("RisultatoOttavi", 0)).endsWith(QStringLiteral(", Round of 16, ") + kickOff()),
                 qPrintable(nameOf(c("RisultatoOttavi", 0))));
    }

    // The statistics read as one table of the 32 teams: its rows headed by the teams, its columns by the
    // left table's heads, each count a cell that knows its place and headings.
    void statisticsTable_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("EN") << "EN";
        QTest::newRow("IT") << "IT";
    }
    void statisticsTable() {
        QFETCH(QString, language);
        start(language);
        showPage(2);
        // The cells are read only once the computation has ended and the arrows are gone.
        QTRY_VERIFY(!c("FrecceRotanti")->isVisible());
        QAccessibleInterface* page = iface(m_w->tabPanel()->page(2));
        QAccessibleInterface* table = nullptr;
        // Takes the first child with the table role and stops there; if there is none, table stays
        // null and the check below ends the test.
        for (int i = 0; i < page->childCount() && !table; ++i)
            if (page->child(i)->role() == QAccessible::Table)
                table = page->child(i);
        QVERIFY(table);
        // Screen readers move both up and down the tree, so the parent link and the child's index
        // must lead back to the same objects.
        QCOMPARE(table->parent(), page);
        QCOMPARE(page->child(page->indexOfChild(table)), table);
        QAccessibleTableInterface* grid = table->tableInterface();
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), kStatRows);
        QCOMPARE(grid->columnCount(), kStatColumnCount);
        // The order is that of kStatColumnControls: entry k heads the column whose cells come from
        // control set k, and the checks below compare the two by position.
        const char* const heads[kStatColumnCount] = {"StaticText11", "StaticText2",  "StaticText18",
                                                     "StaticText19", "StaticText26", "StaticText27",
                                                     "StaticText28"};
        for (int k = 0; k < kStatColumnCount; ++k)
            QCOMPARE(grid->columnDescription(k), text(heads[k]));
        for (int r = 0; r < kStatRows; ++r) {
            QCOMPARE(grid->rowDescription(r), text("TestoSquadraStat", r));
            for (int k = 0; k < kStatColumnCount; ++k) {
                QAccessibleInterface* cell = grid->cellAt(r, k);
                QVERIFY(cell);
                // The cell stands for the very control on the page, so what is read out is what is
                // shown.
                QCOMPARE(cell->object(), c(kStatColumnControls[k], r));
                QCOMPARE(cell->role(), QAccessible::Cell);
                QCOMPARE(cell->parent(), table);
                // The same round trip as for the table, now between a cell and the table that
                // holds it.
                QCOMPARE(table->child(table->indexOfChild(cell)), cell);
                QAccessibleTableCellInterface* place = cell->tableCellInterface();
                QVERIFY(place);
                // The cell must report the position it was fetched from; a swapped row and column
                // would show here, as there are more rows than columns.
                QCOMPARE(place->rowIndex(), r);
                QCOMPARE(place->columnIndex(), k);
                // Headers are compared as objects, not by text, so a cell must point to the very
                // label of its team and column.
                QCOMPARE(place->rowHeaderCells().value(0)->object(), c("TestoSquadraStat", r));
                QCOMPARE(place->columnHeaderCells().value(0)->object(), c(heads[k]));
            }
        }
        // The counts are not also loose on the page.
        for (int i = 0; i < page->childCount(); ++i)
            QVERIFY(!page->child(i)->object() ||
                    !page->child(i)->object()->objectName().startsWith(QLatin1String("TestoPuntiStat")));
    }

    // Roles travel as int, which a Qt Test column holds and prints without further declaration.
    void roles_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("role");
        QTest::newRow("static text") << "Testo" << 1 << int(QAccessible::StaticText);
        QTest::newRow("goal field") << "Risultato" << 0 << int(QAccessible::EditableText);
        // A radio button, because choosing one group releases the one chosen before;
        // groupButtonPress() checks that state.
        QTest::newRow("group button") << "TastoGruppo" << 0 << int(QAccessible::RadioButton);
        QTest::newRow("flag") << "Bandiera" << 0 << int(QAccessible::Graphic);
        QTest::newRow("place popup") << "MenuClassifica" << 0 << int(QAccessible::ComboBox);
        QTest::newRow("separator") << "Separator1" << 0 << int(QAccessible::Separator);
        QTest::newRow("time-zone button") << "tastoImpostaFuso" << 1 << int(QAccessible::PushButton);
        QTest::newRow("legend swatch") << "ColoreLegenda" << 2 << int(QAccessible::Graphic);
        QTest::newRow("match box") << "Sfondo" << 0 << int(QAccessible::Border);
        QTest::newRow("busy arrows") << "FrecceRotanti" << -1 << int(QAccessible::Animation);
        QTest::newRow("schedule list") << "ListBoxCalendario" << -1 << int(QAccessible::Table);
    }

    void roles() {
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(int, role);
        // No page is switched, so several rows, such as the schedule list, ask for the role of a
        // control on a page that is not in front.
        start();
        QCOMPARE(int(iface(c(control.toLatin1().constData(), index))->role()), role);
    }

    // A pop-up's value is its chosen row; a field's value is its text, which its text interface reads.
    void values() {
        start();
        auto* popup = qobject_cast<PopupMenu*>(c("MenuClassifica", 0));
        // Row 1 is the first team of the group shown at the start, Germany.
        popup->setCurrentIndex(1);
        QCOMPARE(iface(popup)->text(QAccessible::Value), QStringLiteral("Germany"));
        // The choice belongs in the value; the name must still say which place the popup is for.
        QCOMPARE(nameOf(popup), QString::fromUtf8("1° Place"));
        setControlText(c("Risultato", 0), QStringLiteral("3"));
        QAccessibleInterface* field = iface(c("Risultato", 0));
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("3"));
        QVERIFY(field->textInterface());
        // Reads from 0 to the full count, as a reader does that asks for the whole text.
        QCOMPARE(field->textInterface()->text(0, field->textInterface()->characterCount()),
                 QStringLiteral("3"));
        QVERIFY(field->state().editable);
        QCOMPARE(nameOf(c("ListBoxCalendario")), QStringLiteral("Schedule"));
    }

    // The tab panel's bar is a page tab list whose tabs say the pages' captions; a page is named as its tab.
    void tabPanel() {
        start(QStringLiteral("IT"));
        QAccessibleInterface* bar = iface(m_w->tabPanel()->tabBar());
        QCOMPARE(bar->role(), QAccessible::PageTabList);
        QStringList tabs;
        // Qt's tab bar also gives its scroll buttons as children, so only those with the tab role
        // are gathered.
        for (int i = 0; i < bar->childCount(); ++i)
            if (bar->child(i)->role() == QAccessible::PageTab)
                tabs << bar->child(i)->text(QAccessible::Name);
        QCOMPARE(tabs, QStringList({QString::fromUtf8("1° Turno - Gruppi"),
                                    QString::fromUtf8("2° Turno - Tabellone"), QStringLiteral("Statistiche"),
                                    QStringLiteral("Calendario")}));
        QCOMPARE(iface(m_w->tabPanel()->page(1))->role(), QAccessible::Pane);
    }

    // Once a field has made its line editor, which then takes the focus, the editor says the same.
    void fieldEditorNamed() {
        start();
        // A widget has the focus only while its window is active; without this the focus checks at
        // the end could not hold.
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        // Typing is what makes the line editor, so existingEditor() below would give null before
        // it.
        type("Risultato", 2, QStringLiteral("4"));
        QLineEdit* editor = qobject_cast<EditField*>(c("Risultato", 2))->existingEditor();
        QVERIFY(editor);
        QAccessibleInterface* e = iface(editor);
        QCOMPARE(e->role(), QAccessible::EditableText);
        // Field 2 is the first side of the second match: 2 / 2 = 1, and an even index means the
        // team named first.
        QCOMPARE(e->text(QAccessible::Name), QStringLiteral("Poland goals, Poland – Ecuador"));
        QCOMPARE(e->text(QAccessible::Value), QStringLiteral("4"));
        // Only one of the two may claim the focus, or a reader would be told of two focused
        // objects for one field.
        QVERIFY(e->state().focused);
        QVERIFY(!iface(c("Risultato", 2))->state().focused);
    }

    // Press runs the click's handler: the group is shown, and its button reads as the one checked.
    void groupButtonPress() {
        start();
        QStringList reached;
        m_w->setHandlerTrace([&](const char* method, int index) {
            reached << QString::fromLatin1(method) + QLatin1Char(' ') + QString::number(index);
        });
        QAccessibleInterface* button = iface(c("TastoGruppo", 2));
        QAccessibleActionInterface* actions = button->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(button->state().checkable);
        // Checked before the press, so that the checked state at the end is known to come from it;
        // the window starts with another group.
        QVERIFY(!button->state().checked);
        // The action takes the place of the mouse, and the checks that follow look for the same
        // effects as a click: active group, handler, team labels and changed data.
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Button 2 gives group 3, since TastoGruppo_MouseDown adds one to the index.
        QCOMPARE(m_app->GruppoAttivo, 3);
        QVERIFY(reached.contains(QStringLiteral("TastoGruppo_MouseDown 2")));
        QCOMPARE(text("Testo", 1), QStringLiteral("Argentina"));
        QVERIFY(m_app->DatiModificati);
        // The same interface is asked again, so its state has to be worked out anew on each
        // request and not kept from before the press.
        QVERIFY(button->state().checked);
        QVERIFY(!iface(c("TastoGruppo", 0))->state().checked);
    }

    // A flag without a team and a text without characters draw nothing, and say so.
    void emptyPicturesAreNotShown() {
        start();
        showPage(1);
        // The widget itself stays visible; only its interface reports it as not shown, which is
        // the difference tested here.
        QVERIFY(c("BandieraQuarti", 0)->isVisible());
        QVERIFY(iface(c("BandieraQuarti", 0))->state().invisible);
        QVERIFY(iface(c("QuartiSquadra", 0))->state().invisible);
        // Only the team's text is set, yet both must appear: the flag takes its team from that
        // text.
        setControlText(c("QuartiSquadra", 0), QStringLiteral("Italy"));
        QVERIFY(!iface(c("BandieraQuarti", 0))->state().invisible);
        QVERIFY(!iface(c("QuartiSquadra", 0))->state().invisible);
    }

    // The dialogs' fields are named by the captions beside them.
    void dialogFieldNames_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("proxy address EN") << "EN"
                                          << "proxy"
                                          << "ProxyField"
                                          << "Address";
        QTest::newRow("proxy address IT") << "IT"
                                          << "proxy"
                                          << "ProxyField"
                                          << "Indirizzo";
        QTest::newRow("proxy user EN") << "EN"
                                       << "proxy"
                                       << "UsernameField"
                                       << "Username";
        QTest::newRow("proxy user IT") << "IT"
                                       << "proxy"
                                       << "UsernameField"
                                       << "Utente";
        QTest::newRow("hours EN") << "EN"
                                  << "time zone"
                                  << "EditFieldDiff"
                                  << "Difference(hours)";
        QTest::newRow("hours IT") << "IT"
                                  << "time zone"
                                  << "EditFieldDiff"
                                  << "Differenza (ore)";
        QTest::newRow("zones EN") << "EN"
                                  << "time zone"
                                  << "MenuTimeZones"
                                  << "Your Timezone";
        QTest::newRow("zones IT") << "IT"
                                  << "time zone"
                                  << "MenuTimeZones"
                                  << "Fuso locale";
    }

    void dialogFieldNames() {
        QFETCH(QString, language);
        QFETCH(QString, dialog);
        QFETCH(QString, field);
        QFETCH(QString, name);
        // The language is set before the dialog is made, so its captions and the names taken from
        // them are in that language.
        start(language);
        // Any dialog value but "proxy" means the time-zone dialog. Both sides are cast because the
        // conditional needs one common pointer type.
        QWidget* window = dialog == u"proxy" ? static_cast<QWidget*>(FinestraProxy::instance())
                                             : static_cast<QWidget*>(FinestraImpostaFuso::instance());
        window->show();
        // The field is looked up by its object name, so the strings in the rows must match those
        // names exactly.
        QCOMPARE(nameOf(window->findChild<QWidget*>(field)), name);
    }

    // The password field says that it is one, and what it shows: never the password.
    void passwordNotRead() {
        start();
        FinestraProxy* proxy = FinestraProxy::instance();
        proxy->show();
        proxy->ProxyChk->click();
        proxy->PasswordField->setText(QStringLiteral("s3cret"));
        QAccessibleInterface* field = iface(proxy->PasswordField);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Password"));
        // This state tells a reader to treat the field as a password; the checks below are
        // separate, since the flag alone hides nothing.
        QVERIFY(field->state().passwordEdit);
        QVERIFY(!field->text(QAccessible::Value).contains(QStringLiteral("s3cret")));
        QAccessibleTextInterface* text = field->textInterface();
        // The text interface is a second way to the content besides the value, so it must hide the
        // password as well.
        QVERIFY(!text->text(0, text->characterCount()).contains(QStringLiteral("s3cret")));
        // The inner line editor is an object of its own with its own interface, and it takes the
        // focus, so a reader can ask it directly.
        QAccessibleInterface* editor = iface(proxy->PasswordField->existingEditor());
        QVERIFY(!editor->text(QAccessible::Value).contains(QStringLiteral("s3cret")));
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
