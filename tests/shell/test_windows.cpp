// The About box, the save prompt and the main window's close with its answers.
#include "shell_test_support.h"

#include "build_config.h"
#include "core/app/motto.h"
#include "core/data/app.h"
#include "core/data/memory_credential_store.h"
#include "ui/app/shell.h"
#include "ui/main_window/about_window.h"
#include "ui/main_window/finestra_registra.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/window1.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Each test drives the About box, the save prompt or the main window as a user would, then checks
// the window, the App and the exit status left behind. A test calls startApp() with the language
// it needs, which opens an App on the temporary directory made by init(). Modal boxes are
// recorded, and a save prompt is answered in advance through ModalBoxes::queueSaveAnswer(), so a
// close can run to its end inside one call. Windows, menu, motto source and exit request outlive a
// single test, so init() and cleanup() put them back between rows.
class TestWindows : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls these two around each data row, not just once per test function, so no row
    // sees what the one before it left.
    void init();
    void cleanup();

    // A slot named like a test with _data added fills the rows for that test; the names have to
    // stay paired.
    void mottoRule_data();
    void mottoRule();
    void aboutBox_data();
    void aboutBox();
    void aboutClosesByKey_data();
    void aboutClosesByKey();
    void aboutReopen();
    void aboutFromMenu();
    void captionLayout_data();
    void captionLayout();
    void promptTexts_data();
    void promptTexts();
    void promptAnswers_data();
    void promptAnswers();
    void promptModalShow_data();
    void promptModalShow();
    void closeWithAnswer_data();
    void closeWithAnswer();
    void quitItemRunsTheClose();
    void passwordNotStoredToldOnce_data();
    void passwordNotStoredToldOnce();
    void passwordNotRemovedToldOnce_data();
    void passwordNotRemovedToldOnce();

private:
    // Not part of init(), because the language usually comes from the data row, which only the
    // test itself fetches.
    void startApp(const QString& language);
    std::unique_ptr<QTemporaryDir> m_dir;
    // Empty between tests: cleanup() releases it once the windows that use it are gone.
    std::unique_ptr<App> m_app;
    // Held by value and handed to the App by address, so it has to outlive m_app; cleanup() resets
    // the App long before this member is destroyed.
    MemoryCredentialStore m_store;
};

void TestWindows::startApp(const QString& language) {
    m_app = ShellTest::openApp(m_dir->path(), &m_store, language);
}

// Runs before startApp(), so the App of each row opens on an empty directory and an unused store.
void TestWindows::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // Assigning a fresh value clears the entries and the available flag an earlier row changed,
    // while the object keeps its address.
    m_store = MemoryCredentialStore();
    // The keyring warnings appear once per run, and all rows share one process: without this, a
    // second row expecting a warning would count none.
    ModalBoxes::forgetOncePerRunMessages();
    ModalBoxes::setRecording(true);
    ModalBoxes::takeShown();
    // Brings the requested status back to -1, the value the tests read as "no exit asked for".
    Shell::clearRequestedExit();
}

// The order matters: windows first, then the menu, then the deletions still pending, and only then
// the App they work on.
void TestWindows::cleanup() {
    // The list is built before the loop starts, so existing() is asked for all three windows up
    // front. A window that was never opened gives null, and deleting null does nothing.
    for (QWidget* w :
         {static_cast<QWidget*>(AboutWindow::existing()), static_cast<QWidget*>(FinestraRegistra::existing()),
          static_cast<QWidget*>(Window1::existing())})
        delete w;
    delete Menu::existing();
    // Windows closed by the test may still be waiting for their deferred deletion; they have to go
    // while the App is still there.
    ShellTest::flushDeletes();
    m_app.reset();
    // The source may be a lambda holding a reference to a local variable of the test, as in
    // aboutReopen(), so it can't stay for the next row.
    Motto::setSource({});
    Shell::clearRequestedExit();
}

void TestWindows::mottoRule_data() {
    QTest::addColumn<double>("r");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("motto");
    const char* it[] = {"freeware, ma con contributo opzionale ;-)",
                        "supporta gli sviluppatori del software che ti piace ;-)",
                        "il tuo contributo mantiene il software gratuito ;-)"};
    const char* en[] = {"freeware, but with optional contribution ;-)",
                        "support developers of software that you like ;-)",
                        "your donation keep the software free ;-)"};
    const struct {
        double r;
        // Index into both it and en, which therefore have to list their mottos in the same order.
        int row;
    } cases[] = {{0.0, 0}, {0.4, 0}, {0.4000001, 1}, {0.55, 1}, {0.6999999, 1}, {0.7, 2}, {0.9999999, 2}};
    for (const auto& c : cases) {
        QTest::addRow("IT r=%g", c.r) << c.r << "IT" << QString::fromLatin1(it[c.row]);
        QTest::addRow("EN r=%g", c.r) << c.r << "EN" << QString::fromLatin1(en[c.row]);
        // The language code is matched without regard to case: "en" has to give the same motto as
        // "EN".
        QTest::addRow("en r=%g", c.r) << c.r << "en" << QString::fromLatin1(en[c.row]);
        // An unknown language gets the first Italian motto whatever r is, so this row takes it[0]
        // and not it[c.row].
        QTest::addRow("XX r=%g", c.r) << c.r << "XX" << QString::fromLatin1(it[0]);
    }
}

// Motto::forValue() depends on its arguments alone, so this test needs neither an App nor a
// window.
void TestWindows::mottoRule() {
    QFETCH(double, r);
    QFETCH(QString, language);
    QFETCH(QString, motto);
    QCOMPARE(Motto::forValue(r, language), motto);
}

// Checks that the box passes its language and its drawn value on to the motto rule; the exact
// limits are left to mottoRule().
void TestWindows::aboutBox_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("r");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("motto");
    // clang-format off
    QTest::newRow("EN r=0.4") << "EN" << 0.4 << "About ..." << "freeware, but with optional contribution ;-)";
    QTest::newRow("EN r=0.7") << "EN" << 0.7 << "About ..." << "your donation keep the software free ;-)";
    QTest::newRow("IT r=0.4")
        << "IT" << 0.4 << "Informazioni..." << "freeware, ma con contributo opzionale ;-)";
    QTest::newRow("IT r=0.7")
        << "IT" << 0.7 << "Informazioni..." << "il tuo contributo mantiene il software gratuito ;-)";
    QTest::newRow("en lower case")
        << "en" << 0.5 << "About ..." << "support developers of software that you like ;-)";
    // 0.7 would choose the third motto in a known language; here the first Italian one is
    // expected, under the Italian title.
    QTest::newRow("other language")
        << "XX" << 0.7 << "Informazioni..." << "freeware, ma con contributo opzionale ;-)";
    // clang-format on
}

void TestWindows::aboutBox() {
    QFETCH(QString, language);
    QFETCH(double, r);
    QFETCH(QString, title);
    QFETCH(QString, motto);
    startApp(language);
    // Set before instance(), since the box takes its motto when it is created.
    Motto::setSource([r] { return r; });
    // A QPointer turns null when its object is deleted, which lets the end of the test tell a
    // closed box from a deleted one.
    QPointer<AboutWindow> about = AboutWindow::instance();
    about->show();
    QCOMPARE(about->windowTitle(), title);
    QCOMPARE(about->size(), QSize(286, 199));
    // Equal minimum and maximum sizes are what keep the user from resizing the box.
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QCOMPARE(about->StaticText1->text(), QStringLiteral(ZARVIK_CREDIT_TEXT));
    QCOMPARE(about->StaticText2->text(), QStringLiteral("v 1.2"));
    QCOMPARE(about->StaticText3->text(), motto);
    QCOMPARE(about->windowModality(), Qt::ApplicationModal);
    // A click anywhere closes the box.
    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(140, 60));
    // The box stops being the existing one as soon as it closes, while the object itself goes
    // later from the event loop; hence a plain check here and a retrying one next.
    QVERIFY(!AboutWindow::existing());
    QTRY_VERIFY(about.isNull());
}

// The box holds the application while it is open: a key closes it for a user without a mouse.
void TestWindows::aboutClosesByKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    // The counter-example: without it, a box that closed on any key at all would pass.
    QTest::newRow("a letter") << int(Qt::Key_A) << false;
}

void TestWindows::aboutClosesByKey() {
    QFETCH(int, key);
    QFETCH(bool, closes);
    startApp(QStringLiteral("EN"));
    QPointer<AboutWindow> about = AboutWindow::instance();
    about->show();
    about->activateWindow();
    // Focus is settled only once the window is active, and the next line chooses its target by
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(about));
    // Sent to the focused widget, as a real key press would be, or to the box itself when nothing
    // in it has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : about.data(), Qt::Key(key));
    QCOMPARE(!AboutWindow::existing(), closes);
    // After the letter the box is still open, and cleanup() deletes it.
    if (closes)
        QTRY_VERIFY(about.isNull());
}

// Covers the two ways of asking for the box again: while it is open, and after its close but
// before its deletion.
void TestWindows::aboutReopen() {
    startApp(QStringLiteral("EN"));
    double r = 0.1;
    // Captured by reference, so that assigning r later changes what the next draw returns: 0.1
    // gives the first motto, 0.9 the third.
    Motto::setSource([&r] { return r; });
    AboutWindow* first = AboutWindow::instance();
    first->show();
    // Chosen again while open: the same box, the same motto.
    r = 0.9;
    QCOMPARE(AboutWindow::instance(), first);
    QCOMPARE(first->StaticText3->text(), QStringLiteral("freeware, but with optional contribution ;-)"));
    // Closed and opened at once (its deletion still pending): a new box with a new motto.
    QPointer<AboutWindow> old = first;
    // No events are processed between this close and the next instance(), so the old box is
    // certain to be alive still when the new one is made.
    first->close();
    AboutWindow* second = AboutWindow::instance();
    QVERIFY(old); // not yet deleted
    QVERIFY(second != old.data());
    QCOMPARE(second->StaticText3->text(), QStringLiteral("your donation keep the software free ;-)"));
    ShellTest::flushDeletes();
    QVERIFY(old.isNull());
    // The late deletion of the old box must not make the program forget the new one.
    QCOMPARE(AboutWindow::existing(), second);
}

void TestWindows::aboutFromMenu() {
    startApp(QStringLiteral("EN"));
    Window1* w = Window1::instance();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Stands in for the user pulling the menu down, before the item's enabled state is read.
    emit Menu::instance()->MenuEdit->aboutToShow();
    QAction* about = Menu::instance()->item(QStringLiteral("Appleinfosu"));
    QVERIFY(about->isEnabled());
    about->trigger();
    // trigger() has returned with the box still open: choosing the item shows the box without
    // waiting for it to close.
    QVERIFY(AboutWindow::existing());
    QVERIFY(AboutWindow::existing()->isVisible());
    QVERIFY(!w->Appleinfosu_Action());
}

// A px of 0 means the font is not checked, as for the icon. An align of 0 stands on the rows of
// the buttons and the icon, where alignment is not looked at, since only labels are.
void TestWindows::captionLayout_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("px");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("align");
    QTest::addColumn<QColor>("ink"); // invalid: the control's own colour
    const QColor about(0xFC, 0xFF, 0xED);
    // clang-format off
    QTest::newRow("About credit")
        << "about" << "StaticText1" << QRect(7, 184, 240, 18) << 9 << false << int(Qt::AlignLeft) << about;
    QTest::newRow("About version")
        << "about" << "StaticText2" << QRect(243, 183, 38, 15) << 10 << true << int(Qt::AlignRight) << about;
    QTest::newRow("About motto") << "about" << "StaticText3" << QRect(11, 164, 274, 15) << 10 << false
        << int(Qt::AlignHCenter) << about;
    QTest::newRow("prompt message")
        << "prompt" << "Messaggio" << QRect(83, 16, 259, 48) << 12 << true << int(Qt::AlignLeft) << QColor();
    QTest::newRow("prompt Don't Save")
        << "prompt" << "BottoneNo" << QRect(27, 77, 120, 20) << 12 << false << 0 << QColor();
    QTest::newRow("prompt Cancel")
        << "prompt" << "BottoneAnnulla" << QRect(190, 77, 70, 20) << 12 << false << 0 << QColor();
    QTest::newRow("prompt Save")
        << "prompt" << "BottoneSi" << QRect(273, 77, 70, 20) << 12 << false << 0 << QColor();
    QTest::newRow("prompt icon")
        << "prompt" << "Canvas1" << QRect(32, 17, 32, 32) << 0 << false << 0 << QColor();
    // clang-format on
}

// Compares what each control holds right after construction; the test never calls show() on either
// window.
void TestWindows::captionLayout() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, rect);
    QFETCH(int, px);
    QFETCH(bool, bold);
    QFETCH(int, align);
    QFETCH(QColor, ink);
    startApp(QStringLiteral("EN"));
    QWidget* w = window == u"about" ? static_cast<QWidget*>(AboutWindow::instance())
                                    : static_cast<QWidget*>(FinestraRegistra::instance());
    // Looked up by object name, so the control column has to hold the name set on the widget.
    auto* c = w->findChild<QWidget*>(control);
    QVERIFY(c);
    // geometry() is relative to the parent, so the rectangles are window coordinates only while
    // the control is a direct child.
    QCOMPARE(c->parentWidget(), w);
    QCOMPARE(c->geometry(), rect);
    if (px) {
        QCOMPARE(c->font().pixelSize(), px);
        QCOMPARE(c->font().bold(), bold);
    }
    if (auto* label = qobject_cast<QLabel*>(c)) {
        // The mask drops the vertical bits, which would otherwise make a label aligned to the left
        // and top differ from a plain AlignLeft.
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), align);
        QVERIFY(label->wordWrap());
        // As plain text, a caption containing markup characters is shown as written.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    if (ink.isValid())
        QCOMPARE(c->palette().color(QPalette::WindowText), ink);
    w->close();
    ShellTest::flushDeletes();
}

// The texts go in the order message, Don't Save, Cancel, Save; promptTexts() reads them by that
// index.
void TestWindows::promptTexts_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    const QStringList it = {"Registro le modifiche al database degli incontri ?", "Non Registrare", "Annulla",
                            "Registra"};
    const QStringList en = {"Do you want to save the changes into the matches database?", "Don't Save",
                            "Cancel", "Save"};
    QTest::newRow("IT") << "IT" << it;
    QTest::newRow("EN") << "EN" << en;
    QTest::newRow("en") << "en" << en;
    QTest::newRow("other language") << "XX" << it;
}

void TestWindows::promptTexts() {
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    startApp(language);
    FinestraRegistra* p = FinestraRegistra::instance();
    QCOMPARE(p->Messaggio->text(), texts[0]);
    QCOMPARE(p->BottoneNo->text(), texts[1]);
    QCOMPARE(p->BottoneAnnulla->text(), texts[2]);
    QCOMPARE(p->BottoneSi->text(), texts[3]);
    QCOMPARE(p->size(), QSize(360, 110));
    // Blank, so that no name takes its place (what the window system shows is tested on X11).
    QCOMPARE(p->windowTitle().trimmed(), QString());
    // Checks the request only; the window manager's side of it is tested where one is running.
    QVERIFY(!(p->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(p->BottoneSi->isDefault());
    // The message fits its box at its size.
    const QRect need =
        p->Messaggio->fontMetrics().boundingRect(QRect(0, 0, 259, 1000), Qt::TextWordWrap, texts[0]);
    // 259 by 48 is the size captionLayout() expects of the message. The text is wrapped at that
    // width in a rectangle 1000 high, so its full height shows even when it would not fit.
    QVERIFY2(need.height() <= 48, qPrintable(QString::number(need.height())));
}

// The answers are 0 for Don't Save, 1 for Cancel and 2 for Save, the same numbers that
// ModalBoxes::askSave() returns.
void TestWindows::promptAnswers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::newRow("Don't Save button") << "no" << 0;
    QTest::newRow("Cancel button") << "cancel" << 1;
    QTest::newRow("Save button") << "save" << 2;
    QTest::newRow("Return") << "return" << 2;
    QTest::newRow("Enter") << "enter" << 2;
    // Return goes to the default button and not to the focused one: Save answers even from Don't
    // Save.
    QTest::newRow("Return with focus on Don't Save") << "tab-return" << 2;
    // No button is the cancel button: Escape leaves the prompt open and the answer as it was.
    QTest::newRow("Escape presses nothing") << "escape" << 7;
    QTest::newRow("window closed means Cancel") << "close" << 1;
}

void TestWindows::promptAnswers() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    startApp(QStringLiteral("EN"));
    // 7 is none of the three answers, so a prompt that wrote nothing can be told from one that
    // answered.
    m_app->NumeroBottone = 7;
    QPointer<FinestraRegistra> p = FinestraRegistra::instance();
    p->show();
    p->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p));
    if (how == u"no")
        QTest::mouseClick(p->BottoneNo, Qt::LeftButton);
    else if (how == u"cancel")
        QTest::mouseClick(p->BottoneAnnulla, Qt::LeftButton);
    else if (how == u"save")
        QTest::mouseClick(p->BottoneSi, Qt::LeftButton);
    else if (how == u"return")
        QTest::keyClick(p, Qt::Key_Return);
    else if (how == u"enter")
        QTest::keyClick(p, Qt::Key_Enter);
    else if (how == u"tab-return") {
        p->BottoneNo->setFocus();
        QTRY_VERIFY(p->BottoneNo->hasFocus());
        QTest::keyClick(p->BottoneNo, Qt::Key_Return);
    } else if (how == u"escape") {
        // Sent first to the focused widget and then to the prompt itself, so that neither route
        // answers.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(p, Qt::Key_Escape);
        QCOMPARE(m_app->NumeroBottone, answer);
        QCOMPARE(FinestraRegistra::existing(), p.data());
        QVERIFY(p->isVisible());
        // The prompt is still open after Escape, so it is answered here with Don't Save, and the
        // expected value becomes 0 for the checks shared with the other rows.
        p->BottoneNo->click();
        answer = 0;
    } else
        p->close();
    QCOMPARE(m_app->NumeroBottone, answer);
    QVERIFY(!FinestraRegistra::existing());
    // A closed prompt may be only hidden or already deleted at this point; either will do until
    // the pending deletions are run.
    QTRY_VERIFY(p.isNull() || !p->isVisible());
    ShellTest::flushDeletes();
    QVERIFY(p.isNull());
}

void TestWindows::promptModalShow_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::newRow("Save") << "save" << 2;
    QTest::newRow("Don't Save") << "no" << 0;
    QTest::newRow("Escape, then the window manager's close") << "escape" << 1;
}

// Unlike promptAnswers(), this goes through ModalBoxes::askSave(), which returns only once the
// prompt is answered. No answer is queued, so the real prompt opens although recording is on.
void TestWindows::promptModalShow() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    startApp(QStringLiteral("IT"));
    m_app->NumeroBottone = 7;
    // The answer comes from inside the modal loop, as a user's would.
    bool stayedOpen = false;
    // Posted before askSave() blocks, so it fires inside the modal loop. The reference to
    // stayedOpen holds because askSave() returns before that variable goes out of scope.
    QTimer::singleShot(0, this, [how, &stayedOpen] {
        FinestraRegistra* p = FinestraRegistra::existing();
        if (!p)
            return;
        if (how == u"save")
            p->BottoneSi->click();
        else if (how == u"no")
            p->BottoneNo->click();
        else {
            // Escape leaves the prompt waiting; only the close after it answers.
            QTest::keyClick(p, Qt::Key_Escape);
            // Noted before the close below, which would change all three conditions.
            stayedOpen =
                FinestraRegistra::existing() == p && p->isVisible() && App::current()->NumeroBottone == 7;
            p->close();
        }
    });
    QCOMPARE(ModalBoxes::askSave(), answer);
    // The other two rows never set the flag, so they expect it to be false.
    QCOMPARE(stayedOpen, how == u"escape");
    QCOMPARE(m_app->NumeroBottone, answer);
    QVERIFY(!FinestraRegistra::existing());
}

// An answer of -1 means that none is queued, because no question is expected. The last row is the
// delicate one: a save that fails must keep the window open and the changes marked, just as Cancel
// does.
void TestWindows::closeWithAnswer_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("changedAfter");
    QTest::newRow("no changes: no question") << false << -1 << true << true << false << false;
    QTest::newRow("Don't Save") << true << 0 << true << true << false << false;
    QTest::newRow("Cancel") << true << 1 << true << false << false << true;
    QTest::newRow("Save") << true << 2 << true << true << true << false;
    QTest::newRow("Save that fails") << true << 2 << false << false << false << true;
}

void TestWindows::closeWithAnswer() {
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, writable);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    QFETCH(bool, changedAfter);
    startApp(QStringLiteral("EN"));
    const QByteArray before = "untouched\n";
    // The file object ends with this block, which flushes and closes it before the program touches
    // the same path.
    if (writable) {
        QFile f(m_app->databasePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    } else {
        // A directory standing at the database's path can't be opened as a file, so the save fails
        // whatever rights the user running the test has.
        QVERIFY(QDir().mkpath(m_app->databasePath()));
    }
    m_app->Riga[1] = QStringLiteral("header zarvikonlinedb");
    // This value and the time difference below come back in the settings line checked after a
    // save: group 5, and 7200 seconds as 2 hours, give "5<->2<->".
    m_app->GruppoAttivo = 5;
    m_app->TimeZoneSecondsDiff = 7200;
    QPointer<Window1> w = Window1::instance();
    w->show();
    // Set after the window is up, so that nothing done while opening it can alter the flag the
    // close will look at.
    m_app->DatiModificati = changed;
    if (answer >= 0)
        ModalBoxes::queueSaveAnswer(answer);
    // The question, the save and the exit request all happen within this call, so the results can
    // be checked straight after it.
    w->close();

    QCOMPARE(w.isNull() || !w->isVisible(), closes);
    QCOMPARE(m_app->Uscita, closes);
    // 0 is a requested exit with success; -1 means that none was requested.
    QCOMPARE(Shell::requestedExitStatus(), closes ? 0 : -1);
    QCOMPARE(m_app->DatiModificati, changedAfter);
    const QList<ModalBoxes::Shown> shown = ModalBoxes::takeShown();
    // Only the failing save has something to tell the user, and it tells it once.
    QCOMPARE(shown.size(), writable ? 0 : 1);
    if (writable) {
        const QByteArray now = ShellTest::bytesOf(m_app->databasePath());
        // Judged by content: after Don't Save or Cancel the file has to hold the very bytes put
        // there above.
        QCOMPARE(now != before, written);
        if (written) {
            QCOMPARE(now.count('\n'), 329);
            // The settings line carries the shown group and the time difference.
            QVERIFY(now.contains("\n5<->2<->"));
        }
    }
    if (!closes) {
        // The same window is still there and asks again on the next close.
        QCOMPARE(Window1::existing(), w.data());
        // Don't Save lets the window go this time, without another attempt to write.
        ModalBoxes::queueSaveAnswer(0);
        // Clears away the directory of the failing row. In the Cancel row the path is a regular
        // file, which rmdir() leaves alone.
        QDir().rmdir(m_app->databasePath());
        w->close();
        QVERIFY(m_app->Uscita);
    }
}

// Quitting from the menu has to ask the same question as closing the window: first Cancel through
// the menu item, then Don't Save through the window's own handler.
void TestWindows::quitItemRunsTheClose() {
    startApp(QStringLiteral("EN"));
    QPointer<Window1> w = Window1::instance();
    w->show();
    m_app->DatiModificati = true;
    ModalBoxes::queueSaveAnswer(1);
    QAction* quit = Menu::instance()->item(QStringLiteral("FileQuit"));
    QVERIFY(quit->isEnabled());
    quit->trigger();
    QVERIFY(w && w->isVisible());
    QCOMPARE(Shell::requestedExitStatus(), -1);
    QVERIFY(m_app->DatiModificati);
    ModalBoxes::queueSaveAnswer(0);
    // Called directly to see its return value: true when the quit goes ahead.
    QVERIFY(w->FileQuit_Action());
    QCOMPARE(Shell::requestedExitStatus(), 0);
    QVERIFY(w.isNull() || !w->isVisible());
}

// In the saves column c can only come last, since that save closes the window.
void TestWindows::passwordNotStoredToldOnce_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("storeWorks");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("saves"); // m: the menu's save, c: the close prompt's Save
    QTest::addColumn<bool>("told");
    // clang-format off
    QTest::newRow("menu, twice") << "EN" << false << "pw" << "mm" << true;
    QTest::newRow("close prompt") << "EN" << false << "pw" << "c" << true;
    // The warning is counted for the whole run and not per route: told by the menu's save, it is
    // not repeated by the prompt's.
    QTest::newRow("menu, then close prompt") << "EN" << false << "pw" << "mc" << true;
    QTest::newRow("Italian") << "IT" << false << "pw" << "m" << true;
    // With no password there is nothing to lose, so an unreachable store gives no warning.
    QTest::newRow("no password to store") << "EN" << false << "" << "mc" << false;
    QTest::newRow("store works") << "EN" << true << "pw" << "mc" << false;
    // clang-format on
}

void TestWindows::passwordNotStoredToldOnce() {
    QFETCH(QString, language);
    QFETCH(bool, storeWorks);
    QFETCH(QString, password);
    QFETCH(QString, saves);
    QFETCH(bool, told);
    startApp(language);
    // Loaded before the proxy fields are filled in, so the load can't overwrite them.
    QVERIFY(m_app->LeggiDatabase());
    m_app->ProxyServer = QStringLiteral("proxy.example:8080");
    m_app->ProxyUserName = QStringLiteral("user");
    m_app->ProxyPassword = password;
    m_store.available = storeWorks;
    QPointer<Window1> w = Window1::instance();
    w->show();
    // Drops whatever was recorded during the load and the opening, so that only the saves are
    // counted.
    ModalBoxes::takeShown();
    QList<ModalBoxes::Shown> shown;
    for (const QChar how : saves) {
        // Marked again on each round, since the save before cleared it and the close prompt asks
        // only when there are changes.
        m_app->DatiModificati = true;
        if (how == u'm') {
            // The action returns false even when the save succeeds; the cleared DatiModificati
            // below is what shows that it worked.
            QVERIFY(!m_app->SaveDatabase_Action());
        } else {
            ModalBoxes::queueSaveAnswer(2);
            w->close();
            // The keyring's refusal must not hold the window open: the results were written, so
            // the close goes on.
            QVERIFY(m_app->Uscita);
        }
        // The results are saved whatever the store says.
        QVERIFY(!m_app->DatiModificati);
        QVERIFY(ShellTest::bytesOf(m_app->databasePath()).contains("proxy.example:8080<->user<->"));
        // takeShown() also empties the record, so the messages are gathered here over all the
        // saves.
        shown += ModalBoxes::takeShown();
    }
    QCOMPARE(shown.size(), told ? 1 : 0);
    if (!told)
        return;
    QCOMPARE(shown[0].kind, ModalBoxes::Kind::Warning);
    QCOMPARE(
        shown[0].text,
        language == u"IT"
            ? QStringLiteral("Non è stato possibile registrare la password del proxy nel portachiavi di "
                             "sistema; dovrai inserirla di nuovo.")
            : QStringLiteral("The proxy password could not be stored in the system keyring; you will need "
                             "to enter it again."));
    // The file never holds the password, stored or not.
    QVERIFY(!ShellTest::bytesOf(m_app->databasePath()).contains("pw"));
}

void TestWindows::passwordNotRemovedToldOnce_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("English")
        << "EN"
        << "The proxy password this database no longer uses could not be removed from the "
           "system keyring; the next save will try again.";
    QTest::newRow("Italian") << "IT"
                             << QString::fromUtf8(
                                    "Non è stato possibile togliere dal portachiavi di sistema la "
                                    "password del proxy che questo database non usa più; la prossima "
                                    "registrazione riproverà.");
}

// The proxy removed and saved while the keyring is out of reach: its entry stays for now, and the save
// says so, once.
void TestWindows::passwordNotRemovedToldOnce() {
    QFETCH(QString, language);
    QFETCH(QString, text);
    startApp(language);
    QVERIFY(m_app->LeggiDatabase());
    // The entry's key is built from user and server, so it has to agree with the settings line
    // below, or no password would be found.
    m_store.entries.insert(QStringLiteral("ProxyPassword:user@proxy.example:8080"), QStringLiteral("pw"));
    m_app->Riga[3] = QStringLiteral("1<->0<->proxy.example:8080<->user<->");
    // Takes server and user from the line just set and fetches the password from the store, which
    // the next check confirms.
    m_app->ApplicaRigaImpostazioni();
    QCOMPARE(m_app->ProxyPassword, QStringLiteral("pw"));
    // Only now, after the password was read: had the store been out of reach earlier, there would
    // be no known entry to remove.
    m_store.available = false;
    // Emptying all three fields is how the test removes the proxy.
    m_app->ProxyServer.clear();
    m_app->ProxyUserName.clear();
    m_app->ProxyPassword.clear();
    ModalBoxes::takeShown();
    // The entry can't be removed in either round, but only the first may say so.
    for (int save = 0; save < 2; ++save) {
        m_app->DatiModificati = true;
        QVERIFY(!m_app->SaveDatabase_Action());
        QVERIFY(!m_app->DatiModificati);
    }
    const QList<ModalBoxes::Shown> shown = ModalBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, ModalBoxes::Kind::Warning);
    QCOMPARE(shown[0].text, text);
}

// The application object comes first because widgets need it; being declared before t, it is also
// destroyed after it. The exit code is qExec()'s, 0 when all tests pass.
int main(int argc, char** argv) {
    ZarvikApplication app(argc, argv);
    TestWindows t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_windows.moc"
