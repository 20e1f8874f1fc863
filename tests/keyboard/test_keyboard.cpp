// A user without a mouse: Tab through every dialog in reading order, the pages and the groups of the
// main window from the keyboard.
#include "../support/main_window_fixture.h"
#include "ui/app/zarvik_application.h"
#include "ui/main_window/finestra_registra.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/online/finestra_aggiorna_db.h"
#include "ui/online/finestra_imposta_fuso.h"
#include "ui/online/finestra_proxy.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QtTest>

class TestKeyboard : public QObject, protected MainWindowFixture {
    Q_OBJECT

    // The control that holds the keyboard focus: the field, where its editor has it.
    static QString focusedName() {
        QWidget* w = QApplication::focusWidget();
        if (w && qobject_cast<EditField*>(w->parentWidget()) && w->parentWidget()->focusProxy() == w)
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    static QDialog* openDialog(const QString& name) {
        QDialog* d = nullptr;
        if (name == u"FinestraRegistra")
            d = FinestraRegistra::instance();
        else if (name == u"FinestraAggiornaDB")
            d = FinestraAggiornaDB::instance();
        else if (name == u"FinestraImpostaFuso")
            d = FinestraImpostaFuso::instance();
        else if (name == u"FinestraProxy")
            d = FinestraProxy::instance();
        d->show();
        d->activateWindow();
        return QTest::qWaitForWindowActive(d) ? d : nullptr;
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(ShownDialogs); }

    // Tab goes top to bottom and left to right, the dialog's buttons last, and round again;
    // Shift+Tab the other way.
    void dialogTabChain_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("chain");
        // clang-format off
        QTest::newRow("save prompt") << "FinestraRegistra" << "BottoneSi"
            << QStringList{"BottoneNo", "BottoneAnnulla", "BottoneSi"};
        QTest::newRow("online update") << "FinestraAggiornaDB" << "BottoneOK"
            << QStringList{"BottoneAnnulla", "BottoneOK"};
        QTest::newRow("time zone") << "FinestraImpostaFuso" << "EditFieldDiff"
            << QStringList{"MenuTimeZones", "BottoneCalcola", "EditFieldDiff", "BottoneAnnulla", "BottoneOK"};
        QTest::newRow("proxy") << "FinestraProxy" << "ProxyChk"
            << QStringList{"ProxyChk", "ProxyField", "UsernameField", "PasswordField", "BottoneAnnulla",
                           "BottoneSi"};
        // clang-format on
    }
    void dialogTabChain() {
        QFETCH(QString, dialog);
        QFETCH(QString, first);
        QFETCH(QStringList, chain);
        start();
        // Every control enabled: a stored proxy ticks the box, a zero difference enables Compute.
        m_app->ProxyServer = QStringLiteral("proxy.example:8080");
        m_app->TimeZoneSecondsDiff = 0;
        QDialog* d = openDialog(dialog);
        QVERIFY(d);
        QTRY_COMPARE(focusedName(), first);
        // The chain as seen from the first control, round to it again.
        const int at = int(chain.indexOf(first));
        const QStringList round = chain.mid(at) + chain.mid(0, at) + QStringList{first};
        QStringList forward{focusedName()};
        for (int k = 0; k < chain.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << focusedName();
        }
        QCOMPARE(forward, round);
        QStringList backward{focusedName()};
        for (int k = 0; k < chain.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            backward.prepend(focusedName());
        }
        QCOMPARE(backward, round);
    }

    // Ctrl+Tab and Ctrl+PageDown, Ctrl+Shift+Tab and Ctrl+PageUp: the pages in turn, round the ends,
    // each through the page change a click runs, from a goal field that has the focus.
    void pagesFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QList<int>>("pages");
        const QList<int> forward{1, 2, 3, 0}, backward{3, 2, 1, 0};
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << forward;
        QTest::newRow("Ctrl+PageDown") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << forward;
        QTest::newRow("Ctrl+Shift+Tab")
            << int(Qt::Key_Tab) << int(Qt::ControlModifier | Qt::ShiftModifier) << backward;
        QTest::newRow("Ctrl+Shift+Tab as X11 sends it")
            << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << backward;
        QTest::newRow("Ctrl+PageUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << backward;
    }
    void pagesFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QList<int>, pages);
        start();
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        int changes = 0;
        m_w->setHandlerTrace([&changes](const char* method, int) {
            if (qstrcmp(method, "TabPanel1_Change") == 0)
                ++changes;
        });
        type("Risultato", 0, QStringLiteral("1"));
        for (int k = 0; k < pages.size(); ++k) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_w.data();
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(m_w->tabPanel()->value(), pages[k]);
            QCOMPARE(changes, k + 1);
            QVERIFY(m_w->tabPanel()->page(pages[k])->isVisible());
        }
        // The first visits did what a click on their tabs does.
        QVERIFY(!m_app->PrimoClickSulTabellone);
        QVERIFY(!m_app->PrimoClickSulleStatistiche);
        m_w->setHandlerTrace({});
    }

    // A page shown from the keyboard takes the focus: its first stop, or the control it had last. The
    // focus never stays on a page that is hidden, where keys would change what the user cannot see.
    void pageSwitchTakesTheFocus() {
        start();
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        type("Risultato", 0, QStringLiteral("1"));
        const auto next = [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        };
        const QStringList firstStops{"RisultatoOttavi_0", "MenuTipoStat", "ListBoxCalendario", "Risultato_0"};
        for (int page = 1; page <= 4; ++page) {
            next();
            QCOMPARE(m_w->tabPanel()->value(), page % 4);
            QCOMPARE(focusedName(), firstStops[page - 1]);
            QVERIFY(QApplication::focusWidget()->isVisible());
            if (page == 1)
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        }
        QCOMPARE(text("Risultato", 0), QStringLiteral("1"));
        QCOMPARE(text("RisultatoOttavi", 0), QStringLiteral("3"));
        // The knockout page keeps where its focus was.
        next();
        QCOMPARE(focusedName(), QStringLiteral("RisultatoOttavi_0"));
        c("RisultatoOttavi", 5)->setFocus();
        next();
        QCOMPARE(focusedName(), QStringLiteral("MenuTipoStat"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(focusedName(), QStringLiteral("RisultatoOttavi_5"));
    }

    // Tab reaches the group buttons A to H after the places; Space and Return choose a group as a click
    // does. A click still leaves the focus in the goal field.
    void groupButtonsFromTheKeyboard() {
        start();
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        QList<int> chosen;
        m_w->setHandlerTrace([&chosen](const char* method, int index) {
            if (qstrcmp(method, "TastoGruppo_MouseDown") == 0)
                chosen << index;
        });
        c("MenuClassifica", 3)->setFocus();
        QStringList visited;
        for (int k = 0; k < 9; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << focusedName();
        }
        QCOMPARE(visited, (QStringList{"TastoGruppo_0", "TastoGruppo_1", "TastoGruppo_2", "TastoGruppo_3",
                                       "TastoGruppo_4", "TastoGruppo_5", "TastoGruppo_6", "TastoGruppo_7",
                                       "Risultato_0"}));
        QVERIFY(chosen.isEmpty());

        c("TastoGruppo", 2)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(m_app->GruppoAttivo, 3);
        QTest::keyClick(c("TastoGruppo", 5), Qt::Key_Return);
        QCOMPARE(m_app->GruppoAttivo, 6);
        QTest::keyClick(c("TastoGruppo", 7), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(m_app->GruppoAttivo, 8);
        QCOMPARE(chosen, (QList<int>{2, 5, 7}));
        QVERIFY(m_app->DatiModificati);
        // What shows is group H's, as after a click on H.
        const QString shownByKey = text("Testo", 0);
        QTest::mouseClick(c("TastoGruppo", 0), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseClick(c("TastoGruppo", 7), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(text("Testo", 0), shownByKey);

        type("Risultato", 1, QStringLiteral("2"));
        QTest::mouseClick(c("TastoGruppo", 1), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(m_app->GruppoAttivo, 2);
        QCOMPARE(focusedName(), QStringLiteral("Risultato_1"));
        m_w->setHandlerTrace({});
    }

    // Alt+F and Alt+E open the menus in both languages; the Edit menu so opened acts on the goal field.
    void menusFromTheKeyboard_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("EN") << "EN";
        QTest::newRow("IT") << "IT";
    }
    void menusFromTheKeyboard() {
        QFETCH(QString, language);
        start(language);
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        Menu* m = Menu::instance();
        type("Risultato", 0, QStringLiteral("12"));
        qobject_cast<EditField*>(c("Risultato", 0))->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(m->MenuArchivio->isVisible());
        QTest::keyClick(m->MenuArchivio, Qt::Key_Escape);
        QTRY_VERIFY(!m->MenuArchivio->isVisible());
        QTest::keyClick(m_w->menuBar(), Qt::Key_Escape);
        QTRY_COMPARE(focusedName(), QStringLiteral("Risultato_0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(m->MenuEdit->isVisible());
        QVERIFY(m->item(QStringLiteral("EditCut"))->isEnabled());
        m->item(QStringLiteral("EditCut"))->trigger();
        m->MenuEdit->close();
        QCOMPARE(text("Risultato", 0), QString());
    }

    // Tab reaches the schedule list from its filter; its keys move the current cell to the last row and back
    // to the first, keeping it in view, and select, edit and filter nothing.
    void scheduleListByKeys_data() {
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("up");
        QTest::newRow("End, Home") << int(Qt::Key_End) << int(Qt::Key_Home);
        QTest::newRow("PageDown, PageUp") << int(Qt::Key_PageDown) << int(Qt::Key_PageUp);
        QTest::newRow("Down, Up") << int(Qt::Key_Down) << int(Qt::Key_Up);
    }
    void scheduleListByKeys() {
        QFETCH(int, down);
        QFETCH(int, up);
        start();
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        showPage(3);
        auto* list = qobject_cast<Listbox*>(c("ListBoxCalendario"));
        auto* filter = qobject_cast<PopupMenu*>(c("PopupMenuFiltroCalendario"));
        QCOMPARE(list->rowCount(), 64);
        filter->setFocus();
        QTRY_COMPARE(focusedName(), QStringLiteral("PopupMenuFiltroCalendario"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("ListBoxCalendario"));

        const auto shows = [list](int row) {
            const int y = list->rowViewportPosition(row);
            return y >= 0 && y + list->rowHeight(row) <= list->viewport()->height();
        };
        // The first cell that shows is current as the list takes the focus.
        QCOMPARE(list->currentIndex(), list->model()->index(0, 1));
        QVERIFY(shows(0));
        QVERIFY(!shows(63));
        // Each key moves the current cell on and keeps it in view; one key or a few dozen reach the end.
        const auto row = [list] { return list->currentIndex().row(); };
        for (int k = 0; k < 64 && row() != 63; ++k) {
            const int before = row();
            QTest::keyClick(list, Qt::Key(down));
            QVERIFY(row() > before);
            QVERIFY(shows(row()));
        }
        QCOMPARE(row(), 63);
        QCOMPARE(list->currentIndex().column(), 1);
        for (int k = 0; k < 64 && row() != 0; ++k) {
            const int before = row();
            QTest::keyClick(list, Qt::Key(up));
            QVERIFY(row() < before);
            QVERIFY(shows(row()));
        }
        QCOMPARE(row(), 0);

        QCOMPARE(focusedName(), QStringLiteral("ListBoxCalendario"));
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(!list->selectionModel()->hasSelection());
        QVERIFY(list->viewport()->findChildren<QLineEdit*>().isEmpty());
        QCOMPARE(filter->listIndex(), 0);
        QCOMPARE(list->rowCount(), 64);
        // Tab leaves the list in one step, not from cell to cell.
        QTest::keyClick(list, Qt::Key_Backtab);
        QCOMPARE(focusedName(), QStringLiteral("PopupMenuFiltroCalendario"));
    }

    // Left and Right move the current cell along the row, never onto the column that does not show; the
    // current cell is drawn with a frame while the list has the keyboard, and no other cell is.
    void scheduleCellByColumn() {
        start();
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        showPage(3);
        auto* list = qobject_cast<Listbox*>(c("ListBoxCalendario"));
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->currentIndex(), list->model()->index(0, 1));
        QTest::keyClick(list, Qt::Key_Down);
        for (int column = 2; column < list->columnCount(); ++column) {
            QTest::keyClick(list, Qt::Key_Right);
            QCOMPARE(list->currentIndex(), list->model()->index(1, column));
        }
        QTest::keyClick(list, Qt::Key_Right);
        QCOMPARE(list->currentIndex().column(), list->columnCount() - 1);
        for (int column = list->columnCount() - 2; column >= 1; --column) {
            QTest::keyClick(list, Qt::Key_Left);
            QCOMPARE(list->currentIndex(), list->model()->index(1, column));
        }
        QTest::keyClick(list, Qt::Key_Left);
        QCOMPARE(list->currentIndex(), list->model()->index(1, 1));

        // The cells' edges, as drawn with the keyboard in the list and without it.
        const auto edges = [list](int row, int column) {
            const QImage shot = list->viewport()->grab().toImage();
            const QRect r = list->visualRect(list->model()->index(row, column));
            QList<QRgb> pixels;
            for (int x = r.left() + 3; x < r.right() - 3; x += 4)
                pixels << shot.pixel(x, r.top()) << shot.pixel(x, r.bottom());
            for (int y = r.top() + 3; y < r.bottom() - 3; y += 4)
                pixels << shot.pixel(r.left(), y) << shot.pixel(r.right(), y);
            return pixels;
        };
        const QList<QRgb> currentFocused = edges(1, 1), otherFocused = edges(2, 1);
        m_w->tabPanel()->tabBar()->setFocus();
        QTRY_VERIFY(!list->hasFocus());
        QVERIFY(currentFocused != edges(1, 1));
        QCOMPARE(otherFocused, edges(2, 1));
    }

    // The time-zone dialog opens in its hours field with the difference selected: keys typed at once
    // replace it, and Return stores what was typed.
    void timeZoneTypedAtOnce_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("seconds");
        QTest::newRow("0, the reference zone chosen") << 0.0 << "2" << 7200.0;
        QTest::newRow("-6, no zone chosen") << -6 * 3600.0 << "2" << 7200.0;
        QTest::newRow("5.5 to -3") << 5.5 * 3600 << "-3" << -3 * 3600.0;
    }
    void timeZoneTypedAtOnce() {
        QFETCH(double, stored);
        QFETCH(QString, keys);
        QFETCH(double, seconds);
        start();
        m_app->TimeZoneSecondsDiff = stored;
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        QTest::mouseClick(c("tastoImpostaFuso", 0), Qt::LeftButton);
        QPointer<FinestraImpostaFuso> d = FinestraImpostaFuso::existing();
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTRY_COMPARE(focusedName(), QStringLiteral("EditFieldDiff"));
        QCOMPARE(d->EditFieldDiff->selectedText(), d->EditFieldDiff->text());
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(d.isNull() || !d->isVisible());
        QCOMPARE(m_app->TimeZoneSecondsDiff, seconds);
        QCOMPARE(text("CampoDiffFuso", 0), keys);
    }

    // Tick "Use Proxy", Tab, type the address, Return.
    void proxyFromTheKeyboard() {
        start();
        QDialog* d = openDialog(QStringLiteral("FinestraProxy"));
        QVERIFY(d);
        QTRY_COMPARE(focusedName(), QStringLiteral("ProxyChk"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(FinestraProxy::existing()->ProxyChk->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("ProxyField"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("proxy.example:8080"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!FinestraProxy::existing());
        QCOMPARE(m_app->ProxyServer, QStringLiteral("proxy.example:8080"));
        QVERIFY(m_app->DatiModificati);
    }
};

int main(int argc, char** argv) {
    ZarvikApplication app(argc, argv);
    TestKeyboard t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_keyboard.moc"
