// Every file the program writes, under a write that fails part-way: a file size limit (any user), a full,
// nearly full or read-only disk (a real tmpfs of 16 KiB, as root), and a kill in the middle of a save.
#include "fault_files.h"

#include "core/data/atomic_file.h"
#include "core/data/database_file.h"
#include "core/data/function_module.h"
#include "fault_lines.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

using namespace FaultFiles;

// Names and contents of the files in a folder.
QMap<QString, QByteArray> filesIn(const QString& dir) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, bytesOf(QDir(dir).filePath(name)));
    return files;
}

// A database of two pages, so that a disk with one page free cuts its next save short.
QByteArray databaseBytes(const QString& settingsLine) {
    DatabaseLines lines = FaultLines::loopContent(0);
    lines[2] = QString(4000, u'x');
    lines[3] = settingsLine;
    return DatabaseFile::serialize(lines);
}

struct ChildRun {
    int exitCode = -1;
    QStringList lines;
    QStringList starting(const QString& prefix) const {
        QStringList found;
        for (const QString& line : lines)
            if (line.startsWith(prefix))
                found.append(line.mid(prefix.size()));
        return found;
    }
};

ChildRun runChild(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(FAULT_CHILD), args);
    ChildRun run;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

} // namespace

class TestWriteFaults : public QObject {
    Q_OBJECT

private slots:
    void writers_data();
    void writers();
    void programUnderFileSizeLimit_data();
    void programUnderFileSizeLimit();
    void killedWhileSaving();
};

void TestWriteFaults::writers_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    const struct {
        const char* fault;
        const char* reason;
        const char* label;
    } faults[] = {{"limit", "File too large", "file size limit"},
                  {"full", "No space left on device", "full disk"},
                  {"readonly", "Read-only file system", "read-only disk"}};
    for (const auto& f : faults)
        for (const char* writer : {"save", "default", "legacy", "txt", "html"})
            QTest::addRow("%s, %s", writer, f.label) << writer << f.fault << f.reason;
    // Room for the lock and one page of the new file: the write stops short, then fails.
    QTest::newRow("save, disk filled part-way") << "save"
                                                << "short"
                                                << "No space left on device";
}

void TestWriteFaults::writers() {
    QFETCH(QString, writer);
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const bool onTmpfs = fault != u"limit";
    if (onTmpfs && geteuid() != 0)
        QSKIP("a tmpfs can be mounted by root only");
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString disk = work.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    std::unique_ptr<TinyDisk> tiny;
    if (onTmpfs) {
        tiny = std::make_unique<TinyDisk>(disk);
        if (!tiny->mounted())
            QSKIP("no tmpfs could be mounted here");
    }
    const bool exporting = writer == u"txt" || writer == u"html";
    const QString dataDir = exporting ? work.filePath(QStringLiteral("data")) : disk;
    QVERIFY(QDir().mkpath(dataDir));
    const QString target = exporting ? QDir(disk).filePath(QStringLiteral("stats.") + writer)
                                     : QDir(dataDir).filePath(kDatabaseName);
    if (writer == u"legacy")
        QVERIFY(writeFile(target, databaseBytes(QStringLiteral("2<->0<->proxy:8080<->guest<->") +
                                                FunctionModule::Base64(QStringLiteral("secret")))));
    else if (writer != u"default")
        QVERIFY(writeFile(QDir(dataDir).filePath(kDatabaseName), databaseBytes(QStringLiteral("1<->0<->"))));
    if (exporting)
        QVERIFY(writeFile(target, "old export\n"));
    if (fault == u"full" || fault == u"short")
        QVERIFY(fillDisk(disk, fault == u"short" ? 8192 : 0));
    if (fault == u"readonly")
        QVERIFY(tiny->makeReadOnly());
    const QMap<QString, QByteArray> before = filesIn(disk);

    QStringList args{QStringLiteral("write"), writer, dataDir,
                     fault == u"limit" ? QStringLiteral("256") : QStringLiteral("0")};
    if (exporting)
        args.append(target);
    const ChildRun run = runChild(args);
    QCOMPARE(run.exitCode, 0);

    // Told once, with the file and the system's reason, each said once.
    const QStringList messages = run.starting(QStringLiteral("message: "));
    QVERIFY2(messages.size() == 1, qPrintable(run.lines.join(u'\n')));
    const QString& text = messages.first();
    QVERIFY2(text.count(target) == 1, qPrintable(text));
    QVERIFY2(text.contains(target + QStringLiteral(": ") + reason), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Unknown error")), qPrintable(text));
    // Nothing on the disk changed: no file cut, none renamed, no empty or temporary file left.
    QCOMPARE(filesIn(disk), before);

    if (writer == u"default") {
        // The run goes on with the default lines.
        QCOMPARE(run.starting(QStringLiteral("line5 ")),
                 QStringList{QStringLiteral("Friday 9 June 2006 - Time 18,00 - Munich")});
        QCOMPARE(run.starting(QStringLiteral("modified ")), QStringList{QStringLiteral("0")});
    } else {
        QCOMPARE(run.starting(QStringLiteral("modified ")), QStringList{QStringLiteral("1")});
        QCOMPARE(run.starting(QStringLiteral("save enabled ")), QStringList{QStringLiteral("1")});
    }
    if (writer == u"save") {
        QCOMPARE(run.starting(QStringLiteral("on close: ")), messages);
        QCOMPARE(run.starting(QStringLiteral("window open ")), QStringList{QStringLiteral("1")});
    }
}

// The program itself started under a file size limit, as `ulimit -f` does, without the signal ignored by
// anyone but the program: a save or an export past the limit is reported and the run goes on.
void TestWriteFaults::programUnderFileSizeLimit_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("save") << "save";
    QTest::newRow("text export") << "txt";
    QTest::newRow("HTML export") << "html";
}

void TestWriteFaults::programUnderFileSizeLimit() {
    QFETCH(QString, action);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath(kDatabaseName);
    const QString exported = dir.filePath(QStringLiteral("stats.") + action);
    QVERIFY(writeFile(db, DatabaseFile::serialize(FaultLines::loopContent(0))));
    QVERIFY(writeFile(exported, "old export\n"));
    const QMap<QString, QByteArray> before = filesIn(dir.path());

    // Room for the lock, not for the database or an export.
    const ChildRun run = runChild({QStringLiteral("limited"), QStringLiteral("512"), action, exported,
                                   QStringLiteral("--data-dir"), dir.path()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.lines.join(u'\n')));
    QVERIFY(run.lines.contains(QStringLiteral("shown")));
    const QStringList messages = run.starting(QStringLiteral("message: "));
    QVERIFY2(messages.size() == 1, qPrintable(run.lines.join(u'\n')));
    const QString target = action == u"save" ? db : exported;
    QVERIFY2(messages.first().contains(target + QStringLiteral(": File too large")),
             qPrintable(messages.first()));
    // The typed goal is still a change to save.
    QCOMPARE(run.starting(QStringLiteral("modified ")),
             QStringList{action == u"save" ? QStringLiteral("1") : QStringLiteral("0")});
    // Every file as it was, no temporary file left, and the lock gone with the run.
    QCOMPARE(filesIn(dir.path()), before);
}

// A save killed at any moment leaves the whole old or the whole new file, and the next start that takes
// the lock removes the temporary files the killed saves left behind.
void TestWriteFaults::killedWhileSaving() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath(kDatabaseName);
    const QByteArray contents[2] = {DatabaseFile::serialize(FaultLines::loopContent(0)),
                                    DatabaseFile::serialize(FaultLines::loopContent(1))};
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    for (int kill = 0; kill < 50; ++kill) {
        const QString failed = killWhileSaving(dir.path(), random.bounded(20000));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const QByteArray now = bytesOf(db);
        QVERIFY2(now == contents[0] || now == contents[1],
                 qPrintable(
                     QStringLiteral("kill %1 (seed %2) left %3 bytes").arg(kill).arg(seed).arg(now.size())));
    }

    const auto leftovers = [&] {
        QStringList found;
        for (const QString& entry : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (AtomicFile::isLeftoverName(entry, kDatabaseName))
                found.append(entry);
        return found;
    };
    // A copy holding the lock clears what the kills left; files of other names stay.
    QProcess holder;
    holder.start(QStringLiteral(FAULT_CHILD), {QStringLiteral("start"), dir.path(), QStringLiteral("hold")});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(QString::fromUtf8(holder.readLine()).trimmed(), QStringLiteral("lock 0"));
    QCOMPARE(leftovers(), QStringList());
    const QStringList planted{kDatabaseName + QStringLiteral(".zarvik-save-QxWv3r"),
                              kDatabaseName + QStringLiteral(".zarvik-save-abcDef")};
    // A user's own copies beside the database, and the other database's saves, are never taken for one.
    const QStringList kept{
        kDatabaseName + QStringLiteral(".bak"),    kDatabaseName + QStringLiteral(".Ab12cd"),
        kDatabaseName + QStringLiteral(".backup"), kDatabaseName + QStringLiteral(".BACKUP"),
        kDatabaseName + QStringLiteral(".Backup"), kDatabaseName + QStringLiteral(".QxWvEr"),
        kDatabaseName + QStringLiteral(".abcDef"), QStringLiteral("Zarvik DB (ITA).tdb.zarvik-save-QxWv3r"),
        QStringLiteral("notes.zarvik-save-QxWv3r")};
    for (const QString& name : planted + kept)
        QVERIFY(writeFile(dir.filePath(name), contents[0].left(100)));

    // A copy that does not hold the lock touches nothing: those names may be the holder's saves.
    ChildRun second = runChild({QStringLiteral("start"), dir.path()});
    QCOMPARE(second.starting(QStringLiteral("lock ")), QStringList{QStringLiteral("1")});
    QStringList expected = planted;
    expected.sort();
    QStringList found = leftovers();
    found.sort();
    QCOMPARE(found, expected);

    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    ChildRun next = runChild({QStringLiteral("start"), dir.path()});
    QCOMPARE(next.starting(QStringLiteral("lock ")), QStringList{QStringLiteral("0")});
    QCOMPARE(leftovers(), QStringList());
    for (const QString& name : kept)
        QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
    const QByteArray last = bytesOf(db);
    QVERIFY(last == contents[0] || last == contents[1]);
}

QTEST_GUILESS_MAIN(TestWriteFaults)
#include "test_write_faults.moc"
