// The program's command line, run on the built binary.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Starts the program as a child process and judges it from outside, by its exit code, its two
// output streams and the files it leaves behind. Exit code 0 stands for help, 1 for a start that
// could not go ahead and 2 for arguments that were refused. Most tests run on the offscreen
// platform, so they need no display; withoutDisplay builds its own environment, because a missing
// or unreachable display is what it checks. Runs that end by themselves are waited for before
// their output is read, while a successful start keeps running and has to be killed.
class TestCli : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs these slots by name: a slot ending in _data fills a table, and the slot
    // without the suffix then runs once for each row. Renaming one of a pair means renaming the
    // other.
    void badArguments_data();
    void badArguments();
    void help();
    void startsWithOptions_data();
    void startsWithOptions();
    void withoutDisplay_data();
    void withoutDisplay();
    void dataDirNotCreatable();
};

namespace {

// Works on a copy of the test's own environment, so the setting reaches only the child; insert
// replaces a platform the caller may have set already.
QProcessEnvironment offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

} // namespace

void TestCli::badArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("unknown language") << QStringList{"--lang", "DE"} << "unknown language: DE";
    QTest::newRow("unknown language, = form") << QStringList{"--lang=fr"} << "unknown language: fr";
    QTest::newRow("language missing") << QStringList{"--lang"} << "--lang needs a value";
    // An empty value after "=" counts as a given but unknown language, unlike the bare --lang
    // above; for --data-dir both forms give the same complaint.
    QTest::newRow("empty language") << QStringList{"--lang="} << "unknown language: ";
    QTest::newRow("unknown option") << QStringList{"--fast"} << "unknown argument: --fast";
    QTest::newRow("unknown option after good ones")
        << QStringList{"--lang", "IT", "-x"} << "unknown argument: -x";
    QTest::newRow("a file name") << QStringList{"results.tdb"} << "unknown argument: results.tdb";
    QTest::newRow("data folder missing") << QStringList{"--data-dir"} << "--data-dir needs a folder";
    QTest::newRow("empty data folder") << QStringList{"--data-dir="} << "--data-dir needs a folder";
    QTest::newRow("Qt's option without its value") << QStringList{"-style"} << "unknown argument: -style";
}

void TestCli::badArguments() {
    QFETCH(QStringList, args);
    QFETCH(QString, complaint);
    QTemporaryDir dir;
    QProcess p;
    p.setProcessEnvironment(offscreen());
    // The run starts inside the empty folder, so a file written relative to the working directory
    // would show up in the listing at the end.
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(ZARVIK_BINARY), args);
    QVERIFY(p.waitForFinished(20000));
    // Checked first because an exit code means nothing after a crash.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(err.contains(complaint), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Usage: zarvik [--lang IT|EN] [--data-dir DIR]")), qPrintable(err));
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Requested help goes to standard output with code 0, whereas the usage text after a bad argument
// goes to standard error with code 2.
void TestCli::help() {
    QProcess p;
    p.setProcessEnvironment(offscreen());
    p.start(QStringLiteral(ZARVIK_BINARY), {QStringLiteral("--help")});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(QString::fromLocal8Bit(p.readAllStandardOutput()).startsWith(QStringLiteral("Usage: zarvik")));
}

// The database's file name shows which language was chosen: EN without an option, and the value is
// accepted in either case, as "it", "IT" and "En" show.
void TestCli::startsWithOptions_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    QTest::newRow("default language") << QStringList{} << "Zarvik DB (EN).tdb";
    QTest::newRow("--lang it") << QStringList{"--lang", "it"} << "Zarvik DB (ITA).tdb";
    QTest::newRow("--lang=IT") << QStringList{"--lang=IT"} << "Zarvik DB (ITA).tdb";
    QTest::newRow("--lang En") << QStringList{"--lang", "En"} << "Zarvik DB (EN).tdb";
}

void TestCli::startsWithOptions() {
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QTemporaryDir dir;
    // Neither of the two folder levels exists yet, so the program has to create both, and the
    // space checks that the path stays one argument.
    const QString dataDir = dir.filePath(QStringLiteral("new folder/data"));
    QProcess p;
    p.setProcessEnvironment(offscreen());
    p.start(QStringLiteral(ZARVIK_BINARY), args + QStringList{QStringLiteral("--data-dir"), dataDir});
    QVERIFY(p.waitForStarted());
    // The database appears once the splash's timer has run; the program then waits for the user.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(dataDir).filePath(file)), 15000);
    // Leaves time for a crash just after the database is written; the wait also runs the event
    // loop, through which QProcess learns that its child has ended.
    QTest::qWait(200);
    QCOMPARE(p.state(), QProcess::Running);
    // On Unix this is SIGKILL, which gives the program no chance to clean up, hence the lock file
    // expected below.
    p.kill();
    p.waitForFinished();
    // The lock of the killed run stays until the next start finds it stale.
    QCOMPARE(QDir(dataDir).entryList(QDir::Files), (QStringList{file, file + QStringLiteral(".lock")}));
}

void TestCli::withoutDisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("display");  // DISPLAY
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM
    // out and err are the expected beginnings of the two streams, and an empty one demands a
    // silent stream. An empty display or platform leaves that variable unset.
    const struct {
        const char* name;
        QStringList args;
        int status;
        const char *out, *err, *display, *platform;
    } rows[] = {
        // clang-format off
        {"help", {"--help"}, 0, "Usage: zarvik", "", "", ""},
        {"help after Qt's own options", {"-reverse", "-style", "fusion", "--help"}, 0, "Usage: zarvik",
         "", "", ""},
        {"bad option", {"--bogus"}, 2, "", "zarvik: unknown argument: --bogus\nUsage: zarvik", "", ""},
        {"normal start", {}, 1, "",
         "zarvik: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", "", ""},
        // A display that is named but has no server behind it.
        {"unreachable display", {}, 1, "", "zarvik: cannot open the display \":7391\"\n", ":7391", ""},
        {"bad option, unreachable display", {"--bogus"}, 2, "",
         "zarvik: unknown argument: --bogus\nUsage: zarvik", ":7391", ""},
        // The X11 plugin's own option wins over DISPLAY, and is what cannot be opened.
        {"display given on the command line", {"-display", ":7392"}, 1, "",
         "zarvik: cannot open the display \":7392\"\n", ":7391", ""},
        {"display given on the command line alone", {"-display", ":7392"}, 1, "",
         "zarvik: cannot open the display \":7392\"\n", "", ""},
        // A platform plugin that is not there is no display problem.
        {"no such platform plugin", {}, 1, "",
         "zarvik: the platform plugin \"nosuchplugin\" named by QT_QPA_PLATFORM does not exist (there are: ",
         ":7391", "nosuchplugin"},
        {"no such platform plugin on the command line", {"-platform", "nosuch:arg=1"}, 1, "",
         "zarvik: the platform plugin \"nosuch:arg=1\" named by -platform does not exist (there are: ",
         ":7391", "xcb"},
        {"a missing plugin, then X11 on an unreachable display", {}, 1, "",
         "zarvik: cannot open the display \":7391\"\n", ":7391", "nosuchplugin;xcb"},
        // clang-format on
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.args << r.status << QString::fromUtf8(r.out) << QString::fromUtf8(r.err)
                              << QString::fromUtf8(r.display) << QString::fromUtf8(r.platform);
}

// Without any display the options are still read; a start says why it cannot show a window, in one line.
void TestCli::withoutDisplay() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QTemporaryDir dir;
    const QString dataDir = dir.filePath(QStringLiteral("data"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Whatever the desktop running the tests has set must go, or the child could find a real
    // display; only the row's own values are put back.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (!display.isEmpty()) {
        // A precondition of the row: ":7391" becomes the socket name X7391, and a server listening
        // there would make the display reachable.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + display.mid(1)));
        env.insert(QStringLiteral("DISPLAY"), display);
    }
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Display 7392 reaches the program through its arguments, not through the display column, so
    // it is checked here for every row.
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/.X11-unix/X7392")));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZARVIK_BINARY), args + QStringList{QStringLiteral("--data-dir"), dataDir});
    QVERIFY(p.waitForFinished(20000));
    // Qt itself aborts when it can load no platform plugin; this demands an orderly exit with a
    // message instead.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), status);
    const QString stdOut = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
    QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.startsWith(err), qPrintable(stdErr));
    // The comparison above covers only the beginning, so this makes sure nothing follows the one
    // line, such as further messages from Qt. Refused arguments, with status 2, also print the
    // usage and are left out.
    if (status == 1) {
        QCOMPARE(stdErr.count(u'\n'), 1);
        QVERIFY(stdErr.endsWith(u'\n'));
    }
    // Holds for every row: the program must stop before it creates the data folder.
    QVERIFY(!QFile::exists(dataDir));
}

void TestCli::dataDirNotCreatable() {
    QTemporaryDir dir;
    // A plain file stands where a parent folder is needed, so creating "file/data" fails even for
    // root, which a read-only folder would not ensure.
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString dataDir = dir.filePath(QStringLiteral("file/data"));
    QProcess p;
    p.setProcessEnvironment(offscreen());
    p.start(QStringLiteral(ZARVIK_BINARY), {QStringLiteral("--data-dir"), dataDir});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(
        err.contains(
            QStringLiteral("zarvik: the folder \"%1\" cannot be created: Not a directory\n").arg(dataDir)),
        qPrintable(err));
}

// Provides the QCoreApplication whose event loop the waits use, without the test itself needing a
// display.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
