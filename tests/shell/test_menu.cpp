// The menu bar: items, texts in both languages, shortcuts, enabling, commands and web links.
#include "../support/url_recorder.h"
#include "shell_test_support.h"

#include "core/data/app.h"
#include "core/data/memory_credential_store.h"
#include "ui/app/shell.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/url_opener.h"
#include "ui/main_window/window1.h"
#include "ui/online/finestra_aggiorna_db.h"
#include "ui/online/finestra_proxy.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Runs the menu bar's actions against an App that keeps its data in a temporary folder, with
// message boxes and web addresses recorded instead of shown or opened. A test first calls
// startApp, then showMainWindow if it needs the window. It usually emits aboutToShow, which makes
// the menus refresh their texts and enabled states, and then triggers items and looks at the App,
// the files or the recorders. App, Menu and window are torn down after every test row, so no row
// sees the state of another.
class TestMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuLayout();
    void itemTexts_data();
    void itemTexts();
    void enabling_data();
    void enabling();
    void copyItemText_data();
    void copyItemText();
    void copyItemByPage_data();
    void copyItemByPage();
    void donationButton();
    void saveShortcutRightAfterEdit_data();
    void saveShortcutRightAfterEdit();
    void failedSaveFromMenu();
    void webLinks_data();
    void webLinks();
    void urlOpenerRefuses_data();
    void urlOpenerRefuses();
    void editItemsForwardToField();
    void editItemsAfterEscapeFromAMenu();
    void onlineItemsCallTheirHandlers();

private:
    void startApp(const QString& language);
    Window1* showMainWindow();

    // Replaced by init for every row, so no database file is left over from an earlier one.
    // Declared before the App, which is therefore destroyed first.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<App> m_app;
    // Handed to each App by address and not renewed by init, so unlike the folder it lasts through
    // all tests.
    MemoryCredentialStore m_store;
    UrlRecorder m_urls;
};

// The App is opened first, then the Menu is created, and only then can the commands be bound to
// its items. itemTexts calls this once per language, after deleting the previous Menu and App.
void TestMenu::startApp(const QString& language) {
    m_app = ShellTest::openApp(m_dir->path(), &m_store, language);
    Menu::instance();
    Shell::bindApplicationCommands();
}

// Returns null if the window does not become active, and callers check that with QVERIFY, which
// cannot be used in a function that returns a value. Activation matters because focus and keyboard
// shortcuts work only in an active window.
Window1* TestMenu::showMainWindow() {
    Window1* w = Window1::instance();
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

void TestMenu::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    ModalBoxes::setRecording(true);
    // Throws away boxes recorded earlier, so a test that counts them starts at zero.
    ModalBoxes::takeShown();
    Shell::clearRequestedExit();
    // Includes the schemes UrlOpener must refuse: if one slipped through, it would be recorded
    // here and fail the count, not start a program on the desktop.
    m_urls.handle({"http", "https", "file", "ftp", "javascript", "mailto", "zarvik"});
    m_urls.urls.clear();
}

// Runs after failed tests too, at whatever point they stopped, so the window may not exist. The
// widgets go first, then their deferred deletions are carried out, and the App they work with goes
// last.
void TestMenu::cleanup() {
    if (Window1* w = Window1::existing())
        delete w;
    delete Menu::existing();
    ShellTest::flushDeletes();
    m_app.reset();
    m_urls.release();
}

void TestMenu::menuLayout() {
    startApp(QStringLiteral("EN"));
    Menu* m = Menu::instance();
    // The titles read " File" and "Edit"; the '&' only marks the letter of Alt+F and Alt+E.
    QCOMPARE(m->MenuArchivio->title(), QStringLiteral(" &File"));
    QCOMPARE(m->MenuEdit->title(), QStringLiteral("&Edit"));
    // Writes a separator as "-" so that one list comparison covers the items, their order and
    // their grouping.
    const auto names = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return out;
    };
    QCOMPARE(names(m->MenuArchivio),
             QStringList({"SaveDatabase", "-", "OpzioniAggiornaOnline", "SetTimezone", "SetProxy", "-",
                          "GotoSite", "MakeDonation", "-", "FileQuit"}));
    QCOMPARE(names(m->MenuEdit), QStringList({"EditUndo", "-", "EditCut", "EditCopy", "EditCopiaDati",
                                              "EditPaste", "EditClear", "-", "-", "Appleinfosu"}));
    // The main window shows the same two menus.
    Window1* w = Window1::instance();
    // The pointers are compared, not the texts: the window holds the very menus of Menu, so what
    // the other tests find on Menu holds for the visible bar.
    QMenuBar* bar = w->menuBar();
    QCOMPARE(bar->actions().size(), 2);
    QCOMPARE(bar->actions().at(0)->menu(), m->MenuArchivio);
    QCOMPARE(bar->actions().at(1)->menu(), m->MenuEdit);
}

void TestMenu::itemTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("italian");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QKeySequence>("shortcut");
    // Takes Italian before English, the same order as the columns.
    const auto row = [](const char* name, const char* it, const char* en, const QKeySequence& key) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(it) << QString::fromLatin1(en)
                            << key;
    };
    row("SaveDatabase", "Registra Database Risultati", "Save Results Database", QKeySequence("Ctrl+S"));
    row("OpzioniAggiornaOnline", "Aggiornamento Online ...", "Online Update...", QKeySequence("Ctrl+U"));
    row("SetTimezone", "Imposta Fuso Orario...", "Set Timezone...", QKeySequence("Ctrl+T"));
    row("SetProxy", "Impostazioni Proxy...", "Set Proxy...", QKeySequence("Ctrl+P"));
    row("GotoSite", "Vai al sito di Zarvik...", "Go to Zarvik web site...", QKeySequence("Ctrl+G"));
    row("MakeDonation", "Fai una donazione...", "Make a donation...", QKeySequence("Ctrl+D"));
    row("FileQuit", "Esci", "Quit", QKeySequence("Ctrl+Q"));
    row("EditUndo", "Annulla", "Undo", QKeySequence("Ctrl+Z"));
    row("EditCut", "Taglia", "Cut", QKeySequence("Ctrl+X"));
    row("EditCopy", "Copia", "Copy", QKeySequence("Ctrl+C"));
    // The same in both languages because itemTexts opens no main window. With one, the text names
    // the data on show, as copyItemText and copyItemByPage check.
    row("EditCopiaDati", "Copia Dati", "Copia Dati", QKeySequence("Ctrl+Shift+C"));
    row("EditPaste", "Incolla", "Paste", QKeySequence("Ctrl+V"));
    // An empty sequence means the item must have no shortcut.
    row("EditClear", "Cancella", "Clear", QKeySequence());
    row("Appleinfosu", "Info su Zarvik...", "About Zarvik ...", QKeySequence());
}

void TestMenu::itemTexts() {
    QFETCH(QString, name);
    QFETCH(QString, italian);
    QFETCH(QString, english);
    QFETCH(QKeySequence, shortcut);
    // The language code is matched without regard to case, and a code that is neither falls back
    // to Italian: "en" expects "Quit", "XX" expects "Esci".
    for (const QString& lang : {QStringLiteral("IT"), QStringLiteral("EN"), QStringLiteral("it"),
                                QStringLiteral("en"), QStringLiteral("XX")}) {
        startApp(lang);
        QAction* a = Menu::instance()->item(name);
        QVERIFY(a);
        // The texts are right before any menu was opened, and stay right after each opening.
        const QString want = lang.toUpper() == u"EN" ? english : italian;
        QCOMPARE(a->text(), want);
        // Stands in for opening the menu: the signal starts the refresh without showing a popup.
        emit Menu::instance()->MenuEdit->aboutToShow();
        QCOMPARE(a->text(), want);
        QCOMPARE(a->shortcut(), shortcut);
        // cleanup runs only after the whole loop, so each language has to remove its own Menu and
        // App for the next one to start afresh.
        delete Menu::existing();
        m_app.reset();
    }
}

void TestMenu::enabling_data() {
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("enabled");
    // Items that stay enabled with or without a main window and with or without changes.
    const QStringList always = {"OpzioniAggiornaOnline", "SetProxy", "GotoSite", "MakeDonation", "FileQuit"};
    QTest::newRow("splash only") << false << false << always;
    // Saving depends on unsaved changes alone, so it is possible even before the main window
    // exists.
    QTest::newRow("splash only, changes") << false << true << (always + QStringList{"SaveDatabase"});
    QTest::newRow("main window") << true << false
                                 << (always + QStringList{"SetTimezone", "Appleinfosu", "EditCopiaDati"});
    QTest::newRow("main window, changes")
        << true << true
        << (always + QStringList{"SetTimezone", "Appleinfosu", "EditCopiaDati", "SaveDatabase"});
}

void TestMenu::enabling() {
    QFETCH(bool, mainWindow);
    QFETCH(bool, changed);
    QFETCH(QStringList, enabled);
    startApp(QStringLiteral("EN"));
    if (mainWindow)
        QVERIFY(showMainWindow());
    m_app->DatiModificati = changed;
    Menu* m = Menu::instance();
    // Both menus run the same pass; each must leave the same states.
    for (QMenu* menu : {m->MenuArchivio, m->MenuEdit}) {
        emit menu->aboutToShow();
        // Goes through every item and not just the expected ones, so an item that is enabled by
        // mistake fails as well.
        for (const QString& name : m->itemNames()) {
            // The standard edit items follow the focused text field: none here.
            const bool want = enabled.contains(name);
            QVERIFY2(m->item(name)->isEnabled() == want, qPrintable(name));
        }
    }
}

void TestMenu::copyItemText_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("text");
    // Groups count from 1: 1 is A, 3 is C and 8 is H.
    QTest::newRow("EN group C") << "EN" << 3 << "Copy Group C Data";
    QTest::newRow("IT group C") << "IT" << 3 << "Copia Dati Gruppo C";
    QTest::newRow("EN group A") << "EN" << 1 << "Copy Group A Data";
    QTest::newRow("IT group H") << "IT" << 8 << "Copia Dati Gruppo H";
    QTest::newRow("other language keeps the design text") << "XX" << 3 << "Copia Dati";
}

void TestMenu::copyItemText() {
    QFETCH(QString, language);
    QFETCH(int, group);
    QFETCH(QString, text);
    startApp(language);
    m_app->GruppoAttivo = group;
    QVERIFY(showMainWindow());
    // The text is composed in this pass from the language and the active group: EN with group 3
    // gives "Copy Group C Data". An unknown language gets no such text, though the item is still
    // enabled.
    emit Menu::instance()->MenuEdit->aboutToShow();
    QAction* copy = Menu::instance()->item(QStringLiteral("EditCopiaDati"));
    QCOMPARE(copy->text(), text);
    QVERIFY(copy->isEnabled());
}

void TestMenu::copyItemByPage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    // Only page 0 names the group, which copyItemByPage sets to 2, hence B. The other pages have
    // fixed texts.
    QTest::newRow("EN groups") << "EN" << 0 << "Copy Group B Data";
    QTest::newRow("EN knockout") << "EN" << 1 << "Copy Table Data";
    QTest::newRow("EN statistics") << "EN" << 2 << "Copy Statistics Data";
    QTest::newRow("EN schedule") << "EN" << 3 << "Copy Schedule Data";
    QTest::newRow("IT groups") << "IT" << 0 << "Copia Dati Gruppo B";
    QTest::newRow("IT knockout") << "IT" << 1 << "Copia Dati Tabellone";
    QTest::newRow("IT statistics") << "IT" << 2 << "Copia Dati Statistiche";
    QTest::newRow("IT schedule") << "IT" << 3 << "Copia Dati Calendario";
}

void TestMenu::copyItemByPage() {
    QFETCH(QString, language);
    QFETCH(int, page);
    QFETCH(QString, text);
    startApp(language);
    m_app->GruppoAttivo = 2;
    Window1* w = showMainWindow();
    QVERIFY(w);
    QVERIFY(w->tabPanel());
    // The page is changed before the menu is refreshed, since the refresh reads the page then on
    // show.
    w->tabPanel()->setValue(page);
    emit Menu::instance()->MenuEdit->aboutToShow();
    QAction* copy = Menu::instance()->item(QStringLiteral("EditCopiaDati"));
    QCOMPARE(copy->text(), text);
    QVERIFY(copy->isEnabled());
}

// The button in the window and the menu item must lead to the same address: the click records the
// first entry, the trigger the second.
void TestMenu::donationButton() {
    startApp(QStringLiteral("EN"));
    Window1* w = showMainWindow();
    QVERIFY(w);
    auto* button = w->control<QAbstractButton>(QStringLiteral("BevelButton1"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    emit Menu::instance()->MenuArchivio->aboutToShow();
    Menu::instance()->item(QStringLiteral("MakeDonation"))->trigger();
    QCOMPARE(m_urls.urls.size(), 2);
    QCOMPARE(m_urls.urls[0], QUrl(m_app->DonationURL));
    QCOMPARE(m_urls.urls[1], m_urls.urls[0]);
}

void TestMenu::saveShortcutRightAfterEdit_data() {
    QTest::addColumn<bool>("inField");
    QTest::newRow("focus in a text field") << true;
    QTest::newRow("focus on the window") << false;
}

void TestMenu::saveShortcutRightAfterEdit() {
    QFETCH(bool, inField);
    startApp(QStringLiteral("EN"));
    Window1* w = showMainWindow();
    QVERIFY(w);
    // Owned by the window's content, so it is deleted with the window in cleanup.
    auto* field = new QLineEdit(w->content());
    field->setGeometry(10, 10, 60, 20);
    field->show();
    field->setText(QStringLiteral("2"));
    if (inField) {
        field->setFocus();
        // Focus may arrive only after some events have been processed, hence the wait; a key sent
        // earlier would not test the focused case.
        QTRY_VERIFY(field->hasFocus());
    } else {
        w->setFocus();
    }
    // A menu opened while nothing was changed leaves Save disabled.
    emit Menu::instance()->MenuArchivio->aboutToShow();
    QAction* save = Menu::instance()->item(QStringLiteral("SaveDatabase"));
    QVERIFY(!save->isEnabled());
    // No file yet, so finding one after the shortcut proves that the shortcut wrote it.
    QVERIFY(!QFile::exists(m_app->databasePath()));

    m_app->DatiModificati = true; // an edit; no menu is opened afterwards
    // Qt does not fire the shortcut of a disabled action, and the last menu pass left Save
    // disabled. The key works only if the change reaches the action without a menu being opened.
    QTest::keyClick(inField ? static_cast<QWidget*>(field) : w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(m_app->databasePath()));
    QVERIFY(!m_app->DatiModificati);
    // The key was taken as a shortcut and typed nothing into the field.
    QCOMPARE(field->text(), QStringLiteral("2"));
    emit Menu::instance()->MenuArchivio->aboutToShow();
    QVERIFY(!save->isEnabled());
}

void TestMenu::failedSaveFromMenu() {
    startApp(QStringLiteral("EN"));
    QVERIFY(showMainWindow());
    // A folder where the database should be: the write cannot succeed.
    QVERIFY(QDir().mkpath(m_app->databasePath()));
    m_app->DatiModificati = true;
    emit Menu::instance()->MenuArchivio->aboutToShow();
    QAction* save = Menu::instance()->item(QStringLiteral("SaveDatabase"));
    QVERIFY(save->isEnabled());
    // The box is recorded, not run, so this returns without anyone having to close it.
    save->trigger();
    const QList<ModalBoxes::Shown> shown = ModalBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, ModalBoxes::Kind::Critical);
    QVERIFY2(shown[0].text.contains(m_app->databasePath()), qPrintable(shown[0].text));
    // A failed save must keep the changes marked as unsaved. The next menu pass then leaves Save
    // enabled, and the user can try again.
    QVERIFY(m_app->DatiModificati);
    emit Menu::instance()->MenuArchivio->aboutToShow();
    QVERIFY(save->isEnabled());
}

void TestMenu::webLinks_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("item");
    // clang-format off
    QTest::newRow("EN web site") << "EN" << "GotoSite";
    QTest::newRow("EN donation") << "EN" << "MakeDonation";
    QTest::newRow("IT web site") << "IT" << "GotoSite";
    QTest::newRow("IT donation") << "IT" << "MakeDonation";
    // clang-format on
}

// Expects exactly one address, taken from the App's own fields, so the test follows them if the
// addresses change.
void TestMenu::webLinks() {
    QFETCH(QString, language);
    QFETCH(QString, item);
    startApp(language);
    emit Menu::instance()->MenuArchivio->aboutToShow();
    Menu::instance()->item(item)->trigger();
    QCOMPARE(m_urls.urls.size(), 1);
    const QString want = item == u"GotoSite" ? m_app->WebSiteURL : m_app->DonationURL;
    // QUrl writes %2d as '-': the same address (RFC 3986, unreserved characters).
    QCOMPARE(m_urls.urls[0], QUrl(want, QUrl::StrictMode));
    QCOMPARE(m_urls.urls[0].host(), QUrl(want).host());
    // Fully decoded, the queries compare equal even where the two sides escape characters
    // differently.
    QCOMPARE(m_urls.urls[0].query(QUrl::FullyDecoded), QUrl(want).query(QUrl::FullyDecoded));
}

void TestMenu::urlOpenerRefuses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://www.zarvik.example/a?b=1" << true;
    // QUrl turns the scheme into lower case when parsing, so this counts as plain http.
    QTest::newRow("http upper-case scheme") << "HTTP://www.zarvik.example/" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("ftp") << "ftp://www.zarvik.example/x" << false;
    QTest::newRow("mail") << "mailto:someone@zarvik.example" << false;
    QTest::newRow("custom scheme") << "zarvik://run" << false;
    // The scheme is allowed, but three slashes leave the host empty.
    QTest::newRow("no host") << "http:///path" << false;
    // A space in the host makes the address invalid.
    QTest::newRow("not an address") << "http://exa mple.org/" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMenu::urlOpenerRefuses() {
    QFETCH(QString, address);
    QFETCH(bool, opened);
    QCOMPARE(UrlOpener::open(address), opened);
    // The return value alone is not enough: a refused address must not have reached the desktop
    // either.
    QCOMPARE(m_urls.urls.size(), opened ? 1 : 0);
}

void TestMenu::editItemsForwardToField() {
    startApp(QStringLiteral("EN"));
    Window1* w = showMainWindow();
    QVERIFY(w);
    auto* field = new QLineEdit(w->content());
    field->show();
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // Typed rather than set, because setText() clears the undo history and Undo would then be
    // disabled.
    QTest::keyClicks(field, QStringLiteral("12"));
    field->selectAll();
    Menu* m = Menu::instance();
    emit m->MenuEdit->aboutToShow();
    QVERIFY(m->item(QStringLiteral("EditCut"))->isEnabled());
    QVERIFY(m->item(QStringLiteral("EditCopy"))->isEnabled());
    QVERIFY(m->item(QStringLiteral("EditUndo"))->isEnabled());
    m->item(QStringLiteral("EditCut"))->trigger();
    QCOMPARE(field->text(), QString());
    emit m->MenuEdit->aboutToShow();
    // The cut removed the selection, so there is nothing left to cut, while the clipboard now
    // holds "12" for Paste.
    QVERIFY(!m->item(QStringLiteral("EditCut"))->isEnabled());
    QVERIFY(m->item(QStringLiteral("EditPaste"))->isEnabled());
    m->item(QStringLiteral("EditPaste"))->trigger();
    QCOMPARE(field->text(), QStringLiteral("12"));
    // Takes back the paste only, so the field is as empty as the cut had left it.
    m->item(QStringLiteral("EditUndo"))->trigger();
    QCOMPARE(field->text(), QString());
    field->setText(QStringLiteral("34"));
    // Selects just the "3" of "34". Clear must delete the selection and not the whole field, so
    // "4" remains.
    field->setSelection(0, 1);
    emit m->MenuEdit->aboutToShow();
    m->item(QStringLiteral("EditClear"))->trigger();
    QCOMPARE(field->text(), QStringLiteral("4"));
    // Without a focused field the edit items are off.
    field->clearFocus();
    w->setFocus();
    emit m->MenuEdit->aboutToShow();
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        QVERIFY2(!m->item(QString::fromLatin1(name))->isEnabled(), name);
}

// Here the menus are really opened with the mouse, which moves the focus in ways the emitted
// signal of the other tests does not. The edit items must still act on the field that was being
// edited.
void TestMenu::editItemsAfterEscapeFromAMenu() {
    startApp(QStringLiteral("EN"));
    Window1* w = showMainWindow();
    QVERIFY(w);
    auto* field = w->control<EditField>(QStringLiteral("Risultato"), 0);
    QVERIFY(field);
    field->setFocus();
    // The inner editor may not exist until the field has taken the focus, so both conditions are
    // awaited.
    QTRY_VERIFY(field->existingEditor() && field->existingEditor()->hasFocus());
    QTest::keyClicks(field->existingEditor(), QStringLiteral("12"));
    field->selectAll();
    // Gives Paste something to work with, and differs from "12" so that the clipboard check after
    // the cut shows that the cut replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    Menu* m = Menu::instance();
    QMenuBar* bar = w->menuBar();
    // Clicks the middle of the menu's title and waits until the popup is visible; false means that
    // it never opened.
    const auto openWithMouse = [bar](QMenu* menu) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        return QTest::qWaitFor([menu] { return menu->isVisible(); });
    };
    // A menu opened with the mouse and closed with Escape leaves the menu bar holding the focus.
    QVERIFY(openWithMouse(m->MenuArchivio));
    QTest::keyClick(m->MenuArchivio, Qt::Key_Escape);
    QTRY_VERIFY(!m->MenuArchivio->isVisible());
    // Confirms the situation under test: the bar has the focus and the field does not, so the
    // items cannot simply look for a focused text field.
    QVERIFY(bar->hasFocus());
    QVERIFY(openWithMouse(m->MenuEdit));
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        QVERIFY2(m->item(QString::fromLatin1(name))->isEnabled(), name);
    // Triggered while the menu is still open; it is closed by hand because trigger(), unlike a
    // click, does not close it.
    m->item(QStringLiteral("EditCut"))->trigger();
    m->MenuEdit->close();
    QCOMPARE(field->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
    // The same detour once more after the cut: the field's undo history must survive it, so that
    // Undo brings "12" back.
    QVERIFY(openWithMouse(m->MenuArchivio));
    QTest::keyClick(m->MenuArchivio, Qt::Key_Escape);
    QVERIFY(openWithMouse(m->MenuEdit));
    QVERIFY(m->item(QStringLiteral("EditUndo"))->isEnabled());
    m->item(QStringLiteral("EditUndo"))->trigger();
    m->MenuEdit->close();
    QCOMPARE(field->text(), QStringLiteral("12"));
}

void TestMenu::onlineItemsCallTheirHandlers() {
    startApp(QStringLiteral("EN"));
    Menu* m = Menu::instance();
    // The handlers hold a reference to this local. cleanup deletes the Menu after the test, and
    // nothing triggers them in between.
    int calls = 0;
    // The binding by name reaches whatever is bound; rebinding replaces the earlier handler.
    for (const char* name : {"OpzioniAggiornaOnline", "SetTimezone", "SetProxy"}) {
        m->bind(QString::fromLatin1(name), [&calls] {
            ++calls;
            return false;
        });
    }
    // trigger() does nothing on a disabled action, so the states are brought up to date first.
    emit m->MenuArchivio->aboutToShow();
    m->item(QStringLiteral("OpzioniAggiornaOnline"))->trigger();
    m->item(QStringLiteral("SetProxy"))->trigger();
    // Two, not three: SetTimezone is bound but not triggered, as it is disabled without a main
    // window.
    QCOMPARE(calls, 2);
    // The application's own commands show the online dialogs without waiting for them.
    Shell::bindApplicationCommands();
    m->item(QStringLiteral("OpzioniAggiornaOnline"))->trigger();
    QVERIFY(FinestraAggiornaDB::existing() && FinestraAggiornaDB::existing()->isVisible());
    FinestraAggiornaDB::existing()->close();
    m->item(QStringLiteral("SetProxy"))->trigger();
    QVERIFY(FinestraProxy::existing() && FinestraProxy::existing()->isVisible());
    FinestraProxy::existing()->close();
    // Neither dialog may have raised a message box on the way.
    QVERIFY(ModalBoxes::takeShown().isEmpty());
}

// Written out because the tests need the program's own application class. The application is
// constructed before the test object, whose members belong to Qt code, and destroyed after it. The
// result of qExec becomes the exit code, zero when nothing failed.
int main(int argc, char** argv) {
    ZarvikApplication app(argc, argv);
    TestMenu t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_menu.moc"
