// The start-up sequence: splash, timer, database, start flags, main window; and its failures.
#include "shell_test_support.h"

#include "build_config.h"
#include "core/app/command_line.h"
#include "core/app/motto.h"
#include "core/data/app.h"
#include "core/data/memory_credential_store.h"
#include "ui/app/dialog1.h"
#include "ui/app/shell.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/window1.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// The splash's start-up step, without waiting for its timer, under an ordinary user's file rights; the
// exit status and the recorded boxes are cleared before.
QPointer<Dialog1> initialiseAsUser() {
    // Earlier tests may leave an exit status or recorded boxes behind, so both are dropped here.
    // What a caller reads afterwards comes from this start-up alone.
    Shell::clearRequestedExit();
    ModalBoxes::takeShown();
    QPointer<Dialog1> splash = Dialog1::instance();
    // The step is called directly below. A timer left running would start it a second time as soon
    // as a test runs the event loop.
    splash->Timer1->stop();
    // The guard lives until the function returns, so only the start-up step runs with reduced
    // rights. The caller can again prepare and inspect files with its own.
    ShellTest::UnprivilegedFiles asUser;
    splash->Inizializzazione();
    // The splash may still be waiting for its deferred deletion. A QPointer turns null when that
    // happens, so callers can wait on it without touching a dead object.
    return splash;
}

} // namespace

// Qt Test runs the slots in declaration order, and the first ones share a single start-up:
// initTestCase shows the splash, the splash tests look at it, mainWindowAfterTimer lets the timer
// fire and startFlags reads the result. Moving one of these changes what the others see. The later
// tests build their own folders and, where needed, their own App.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // One run of the start-up, observed in order.
    void splashBeforeTimer_data();
    void splashBeforeTimer();
    void splashLayout_data();
    void splashLayout();
    void mainWindowAfterTimer();
    void startFlags_data();
    void startFlags();

    void unreadableDatabase_data();
    void unreadableDatabase();
    void defaultNotCreatable();
    void dataFolderChoice_data();
    void dataFolderChoice();
    void escapedException();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<App> m_app;
    // The App holds a plain pointer to this store, and members are destroyed in reverse order, so
    // the store would go first. cleanupTestCase therefore resets m_app while the store still
    // exists.
    MemoryCredentialStore m_store;
    // Turns null by itself once the splash is deleted, which mainWindowAfterTimer waits for.
    QPointer<Dialog1> m_splash;
    QElapsedTimer m_sinceSplash;
};

// Prepares everything up to the visible splash but does not run the event loop, so the timer
// cannot fire here and the next tests still find the state before the start-up step.
void TestStartup::initTestCase() {
    QVERIFY(m_dir.isValid());
    // With recording on, a message box is noted instead of waiting for a click that nobody would
    // make.
    ModalBoxes::setRecording(true);
    m_app = std::make_unique<App>();
    m_app->dataDir = m_dir.path();
    m_app->credentials = &m_store;
    m_app->Open(QStringLiteral("EN"));
    // The line of an older file does not matter here: the default database is created.
    // Flags opposite to their start values, so the start-up must set each one.
    m_app->DatiModificati = true;
    m_app->UscireDalProgramma = true;
    m_app->DatiGruppoModificati = true;
    m_app->DisabilitaSensibilitaMenuQualifiche = true;
    m_app->DatiTabelloneModificati = false;
    m_app->TabelloneDaAggiornare = false;
    m_app->AlberoTabelloneDaAggiornare = false;
    m_app->PrimoClickSulTabellone = false;
    m_app->PrimoClickSulleStatistiche = false;
    m_app->StatisticheDaAggiornare = false;
    m_app->SospendiSensibilitaTabellone = true;
    Menu::instance();
    Shell::bindApplicationCommands();
    // A fixed number in place of a random one makes the motto predictable for the "motto r=0.7"
    // row. It is set before the splash is created.
    Motto::setSource([] { return 0.7; });
    m_splash = Dialog1::instance();
    m_sinceSplash.start();
    m_splash->show();
    // Paints at once rather than through the event loop, which does not run yet.
    m_splash->repaint();
}

// The windows and the menu go before the App, so it still exists while their destructors run.
// Clearing the motto source drops the fixed 0.7.
void TestStartup::cleanupTestCase() {
    if (Window1* w = Window1::existing())
        delete w;
    delete Menu::existing();
    ShellTest::flushDeletes();
    m_app.reset();
    Motto::setSource({});
}

void TestStartup::splashBeforeTimer_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("credit") << "StaticText1" << QStringLiteral(ZARVIK_CREDIT_TEXT);
    QTest::newRow("version") << "StaticText2" << "v 1.2";
    QTest::newRow("motto r=0.7") << "StaticText3" << "your donation keep the software free ;-)";
    // clang-format on
}

// The state checks are repeated for each label row, so each row also confirms that the start-up
// step has not run yet.
void TestStartup::splashBeforeTimer() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    QVERIFY(m_splash);
    QVERIFY(m_splash->isVisible());
    QCOMPARE(m_splash->size(), QSize(286, 199));
    QVERIFY(m_splash->Timer1->isActive());
    QCOMPARE(m_splash->Timer1->interval(), 1500);
    QVERIFY(m_splash->Timer1->isSingleShot());
    QVERIFY(!Window1::existing());
    QVERIFY(!QFile::exists(m_app->databasePath()));
    // Still the true set by initTestCase; the start-up turns it to false, as startFlags checks
    // later.
    QVERIFY(m_app->DatiModificati);
    auto* l = m_splash->findChild<QLabel*>(label);
    QVERIFY(l);
    QCOMPARE(l->text(), text);
}

void TestStartup::splashLayout_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("px");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("align");
    QTest::newRow("credit") << "StaticText1" << QRect(6, 184, 240, 18) << 9 << false << int(Qt::AlignLeft);
    QTest::newRow("version") << "StaticText2" << QRect(238, 183, 38, 15) << 10 << true << int(Qt::AlignRight);
    QTest::newRow("motto") << "StaticText3" << QRect(6, 164, 274, 15) << 10 << false << int(Qt::AlignHCenter);
}

void TestStartup::splashLayout() {
    QFETCH(QString, label);
    QFETCH(QRect, rect);
    QFETCH(int, px);
    QFETCH(bool, bold);
    QFETCH(int, align);
    QVERIFY(m_splash);
    QVERIFY(!m_splash->windowFlags().testFlag(Qt::WindowTitleHint) ||
            m_splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(m_splash->palette().color(QPalette::Window), QColor(Qt::white));
    // One pixel of tolerance absorbs the rounding when a rectangle's centre is halved to whole
    // pixels. Only the horizontal position is compared.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        QVERIFY(qAbs(m_splash->geometry().center().x() - screen->availableGeometry().center().x()) <= 1);
    auto* l = m_splash->findChild<QLabel*>(label);
    QVERIFY(l);
    QCOMPARE(l->geometry(), rect);
    QCOMPARE(l->font().pixelSize(), px);
    QCOMPARE(l->font().bold(), bold);
    // The mask drops the vertical alignment bits, so the row's value is compared with the
    // horizontal part only.
    QCOMPARE(int(l->alignment() & Qt::AlignHorizontal_Mask), align);
    QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::white));
    QVERIFY(l->wordWrap());
}

void TestStartup::mainWindowAfterTimer() {
    // This wait runs the event loop, which lets the splash timer fire and the real start-up take
    // place. The 5 s limit leaves ample room beyond the timer's 1.5 s.
    QTRY_VERIFY_WITH_TIMEOUT(Window1::existing() && Window1::existing()->isVisible(), 5000);
    // The bound is 10 ms below the 1500 ms interval, so a small difference between timer and clock
    // passes, while a window opened without waiting fails.
    QVERIFY(m_sinceSplash.elapsed() >= 1490);
    Window1* w = Window1::existing();
    QCOMPARE(w->geometry().topLeft(), QPoint(3, 47));
    // The splash is closed at once and deleted later, never under its own timer handler.
    QVERIFY(!Dialog1::existing());
    // Deferred deletion needs the event loop, so the pointer is polled instead of being checked
    // once.
    QTRY_VERIFY(m_splash.isNull());
    QVERIFY(QFile::exists(m_app->databasePath()));
    QCOMPARE(ShellTest::bytesOf(m_app->databasePath()).count('\n'), 329);
    // "zarvikonlinedb" has 14 characters, so right(14) compares just the end of the line and
    // leaves its beginning open.
    QCOMPARE(m_app->Riga[1].right(14), QStringLiteral("zarvikonlinedb"));
    // -1 means that no exit was requested; the failing start-ups below leave 1.
    QCOMPARE(Shell::requestedExitStatus(), -1);
    QVERIFY(ModalBoxes::takeShown().isEmpty());
}

// The number in each row is an index into the flags array of startFlags, so a new flag must take
// the same position in both.
void TestStartup::startFlags_data() {
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("value");
    QTest::newRow("DatiModificati") << 0 << false;
    QTest::newRow("UscireDalProgramma") << 1 << false;
    QTest::newRow("DatiGruppoModificati") << 2 << false;
    QTest::newRow("DisabilitaSensibilitaMenuQualifiche") << 3 << false;
    QTest::newRow("DatiTabelloneModificati") << 4 << true;
    QTest::newRow("TabelloneDaAggiornare") << 5 << true;
    QTest::newRow("AlberoTabelloneDaAggiornare") << 6 << true;
    QTest::newRow("PrimoClickSulTabellone") << 7 << true;
    QTest::newRow("PrimoClickSulleStatistiche") << 8 << true;
    QTest::newRow("StatisticheDaAggiornare") << 9 << true;
    QTest::newRow("SospendiSensibilitaTabellone") << 10 << false;
    // The one flag that initTestCase does not preset, so this row checks its value but not that
    // the start-up changed it.
    QTest::newRow("Uscita") << 11 << false;
}

void TestStartup::startFlags() {
    QFETCH(int, flag);
    QFETCH(bool, value);
    // Pointers to members let one test body read whichever flag the row names. Index 4, for
    // instance, selects DatiTabelloneModificati, which initTestCase set to false and the start-up
    // must have turned to true.
    const bool App::*const flags[] = {
        &App::DatiModificati,
        &App::UscireDalProgramma,
        &App::DatiGruppoModificati,
        &App::DisabilitaSensibilitaMenuQualifiche,
        &App::DatiTabelloneModificati,
        &App::TabelloneDaAggiornare,
        &App::AlberoTabelloneDaAggiornare,
        &App::PrimoClickSulTabellone,
        &App::PrimoClickSulleStatistiche,
        &App::StatisticheDaAggiornare,
        &App::SospendiSensibilitaTabellone,
        &App::Uscita,
    };
    // The flags mean something only after the start-up has finished, and the existing main window
    // shows that it has.
    QVERIFY(Window1::existing());
    QCOMPARE((*m_app).*flags[flag], value);
}

void TestStartup::unreadableDatabase_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("file without read permission") << "permission";
    QTest::newRow("folder where the file should be") << "folder";
    // Opened for reading, a pipe would keep the start-up waiting for a writer, with no window.
    QTest::newRow("named pipe where the file should be") << "fifo";
}

// A database that exists but cannot be read must end the program with one critical box naming the
// path, open no main window and leave what was found in place. Compare defaultNotCreatable, where
// the file is merely absent and the program goes on.
void TestStartup::unreadableDatabase() {
    QFETCH(QString, kind);
    const bool folderInPlace = kind == u"folder";
    // The start-up run above owns the shared windows; this one gets a world of its own.
    Window1* main = Window1::existing();
    if (main)
        delete main;
    QTemporaryDir dir;
    // QTemporaryDir creates its folder for the owner alone. Read and search rights for others let
    // the ordinary user reach the path, so the failure comes from the database entry and not from
    // the folder.
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
    App app;
    app.dataDir = dir.path();
    MemoryCredentialStore store;
    app.credentials = &store;
    app.Open(QStringLiteral("EN"));
    const QString path = app.databasePath();
    const QByteArray original = "3<->\nprecious\n";
    if (folderInPlace) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        // mkfifo applies the umask to its mode; with 022, 0666 becomes 0644. The chmod sets the
        // full rights, so the pipe is refused for being a pipe and not for missing permissions.
        QCOMPARE(chmod(QFile::encodeName(path).constData(), 0666), 0);
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(original);
        f.close();
        // An empty permission set takes reading away from the owner too.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    }
    QPointer<Dialog1> splash = initialiseAsUser();
    const QList<ModalBoxes::Shown> shown = ModalBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, ModalBoxes::Kind::Critical);
    QVERIFY2(shown[0].text.contains(path), qPrintable(shown[0].text));
    // The status is only recorded, so the test process carries on and can check it.
    QCOMPARE(Shell::requestedExitStatus(), 1);
    QVERIFY(!Window1::existing());
    QTRY_VERIFY(splash.isNull());
    if (folderInPlace) {
        QVERIFY(QFileInfo(path).isDir());
    } else if (kind == u"fifo") {
        // Only the type is looked at, since opening the pipe to read it could block. A default
        // database written over it would be a regular file and fail here.
        QVERIFY(!QFileInfo(path).isFile());
    } else {
        // Reading has to be allowed again before the bytes can be compared. Equal bytes show that
        // the start-up did not overwrite the file with default lines.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(ShellTest::bytesOf(path), original);
    }
    // Keeps the recorded 1 from reaching the tests that follow.
    Shell::clearRequestedExit();
}

void TestStartup::defaultNotCreatable() {
    if (Window1* main = Window1::existing())
        delete main;
    ShellTest::flushDeletes();
    QTemporaryDir dir;
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther;
    // Nobody may write in the folder, so the missing database cannot be created, while looking it
    // up still works.
    QVERIFY(QFile::setPermissions(dir.path(), readOnly));
    App app;
    app.dataDir = dir.path();
    MemoryCredentialStore store;
    app.credentials = &store;
    app.Open(QStringLiteral("EN"));
    QPointer<Dialog1> splash = initialiseAsUser();
    // Given back before the first check, because a failing check leaves the function at once and
    // the folder still has to be removable then.
    QFile::setPermissions(dir.path(), readOnly | QFileDevice::WriteOwner);
    // Told once, then the program runs on the default lines; nothing was written.
    const QList<ModalBoxes::Shown> shown = ModalBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].kind == ModalBoxes::Kind::Warning, qPrintable(shown[0].text));
    QVERIFY2(shown[0].text.contains(app.databasePath()), qPrintable(shown[0].text));
    QCOMPARE(Shell::requestedExitStatus(), -1);
    QVERIFY(!QFile::exists(app.databasePath()));
    // With no file on disk, this line can only come from the defaults held in memory.
    QCOMPARE(app.Riga[5], QStringLiteral("Friday 9 June 2006 - Time 18,00 - Munich"));
    QCOMPARE(app.GruppoAttivo, 1);
    QVERIFY(!app.DatiModificati);
    QVERIFY(Window1::existing() && Window1::existing()->isVisible());
    QTRY_VERIFY(splash.isNull());
    // The window must go before the local App and store leave scope at the end of this function.
    delete Window1::existing();
    ShellTest::flushDeletes();
}

void TestStartup::dataFolderChoice_data() {
    QTest::addColumn<QString>("appDirKind");
    QTest::addColumn<bool>("withOption");
    QTest::addColumn<QString>("expected");
    QTest::newRow("writable application folder") << "writable" << false << "app";
    QTest::newRow("read-only application folder") << "readonly" << false << "user";
    QTest::newRow("application folder under a file") << "underfile" << false << "user";
    QTest::newRow("option wins over a writable folder") << "writable" << true << "option";
    QTest::newRow("option wins over a read-only folder") << "readonly" << true << "option";
}

// Checks the order of choice: a given option wins, then the application folder if it can be
// written, then the per-user folder. The chosen folder must also exist and accept a new file.
void TestStartup::dataFolderChoice() {
    QFETCH(QString, appDirKind);
    QFETCH(bool, withOption);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QFile::setPermissions(root.path(), QFileDevice::Permissions(0x7755));
    const QString dataHome = root.filePath(QStringLiteral("xdg"));
    // Points the per-user location into the temporary folder, so the test leaves the real user's
    // data alone. The startsWith check below confirms that it took effect.
    qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
    QString appDir = root.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(appDir));
    if (appDirKind == u"writable") {
        QVERIFY(QFile::setPermissions(appDir, QFileDevice::Permissions(0x7777)));
    } else if (appDirKind == u"readonly") {
        QVERIFY(QFile::setPermissions(appDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
    } else if (appDirKind == u"underfile") {
        QFile f(root.filePath(QStringLiteral("file")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The path runs through a regular file, so no folder can exist or be created there,
        // whatever rights the process has.
        appDir = root.filePath(QStringLiteral("file/app"));
    }
    // Neither "given" nor "data" exists yet, so the option rows also need the missing folders to
    // be created.
    const QString option = withOption ? root.filePath(QStringLiteral("given/data")) : QString();
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(perUser.startsWith(dataHome));

    QString chosen;
    bool userDirWritable = false;
    {
        // The per-user folder must be creatable by the ordinary user as well.
        QFile::setPermissions(root.path(), QFileDevice::Permissions(0x7777));
        // Rights decide the outcome here, so both the choice and the probe run as the ordinary
        // user. The block ends the guard before the checks and the clean-up.
        ShellTest::UnprivilegedFiles asUser;
        chosen = resolveDataDir(option, appDir);
        // Creating a real file proves more than reading permission bits. The probe is destroyed
        // before the guard, so its file is removed under the same rights that made it.
        QTemporaryFile probe(QDir(chosen).filePath(QStringLiteral("probe-XXXXXX")));
        userDirWritable = probe.open();
    }
    const QString want = expected == u"app"    ? QDir(appDir).absolutePath()
                         : expected == u"user" ? perUser
                                               : option;
    QCOMPARE(chosen, want);
    QVERIFY(QFileInfo(chosen).isDir());
    QVERIFY(userDirWritable);
    // Gives the owner full access again so that the temporary folder can be emptied. For the path
    // under a file the call just fails, and its result is not used.
    QFile::setPermissions(appDir, QFileDevice::Permissions(0x7700));
    qunsetenv("XDG_DATA_HOME");
}

namespace {
// Throws for QEvent::User only and passes other events on, so the test alone decides when the
// exception occurs.
class Thrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("boom in a handler");
        return QObject::event(e);
    }
};
} // namespace

void TestStartup::escapedException() {
    Shell::clearRequestedExit();
    ModalBoxes::takeShown();
    Thrower t;
    QEvent e(QEvent::User);
    // sendEvent delivers synchronously through the application object, so the exception must be
    // caught on the way for the next line to be reached. The box and the exit status can then be
    // checked without an event loop.
    QCoreApplication::sendEvent(&t, &e);
    const QList<ModalBoxes::Shown> shown = ModalBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, ModalBoxes::Kind::Critical);
    QVERIFY(shown[0].text.contains(QStringLiteral("boom in a handler")));
    QCOMPARE(Shell::requestedExitStatus(), 1);
    Shell::clearRequestedExit();
}

// Written out because QTEST_MAIN would create a plain QApplication, while these tests need the
// program's own application class. The test object is declared after it and so is destroyed while
// the application still exists.
int main(int argc, char** argv) {
    ZarvikApplication app(argc, argv);
    TestStartup t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_startup.moc"
