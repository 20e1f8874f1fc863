// Every file the program writes, under a write that fails part-way: a file size limit (any user), a full,
// nearly full or read-only disk (a real tmpfs of 16 KiB, as root), and a kill in the middle of a save;
// under system calls that a preloaded shim records or makes fail; in a folder that refuses new files; at
// the longest names and paths; through a link.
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
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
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

ChildRun runChild(const QStringList& args, const QMap<QString, QString>& extraEnv = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it)
        env.insert(it.key(), it.value());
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

// The environment that preloads the system-call shim into a child: it records the calls on folder and
// the files in it into log, and makes the fault named (see syscall_shim.c).
QMap<QString, QString> shimmed(const QString& folder, const QString& log, const QString& fault = {}) {
    QMap<QString, QString> env{{QStringLiteral("LD_PRELOAD"), QStringLiteral(SYSCALL_SHIM)},
                               {QStringLiteral("FAULT_SHIM_FOLDER"), QFileInfo(folder).canonicalFilePath()},
                               {QStringLiteral("FAULT_SHIM_LOG"), log},
                               {QStringLiteral("FAULT_SHIM_FAULT"), fault}};
    // An instrumented child wants its sanitizer's runtime loaded before anything else.
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("verify_asan_link_order=0"));
    return env;
}

QStringList logLines(const QString& log) {
    return QString::fromUtf8(bytesOf(log)).split(u'\n', Qt::SkipEmptyParts);
}

// A folder whose own path is exactly length bytes long, made one level at a time below base.
QString folderOfLength(const QString& base, int length) {
    QByteArray path = QFile::encodeName(base);
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd >= 0 && path.size() < length) {
        const QByteArray part(qMin<qsizetype>(200, length - path.size() - 1), 'd');
        path += '/' + part;
        const int next = ::mkdirat(fd, part.constData(), 0755) == 0
                             ? ::openat(fd, part.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                             : -1;
        ::close(fd);
        fd = next;
    }
    if (fd < 0)
        return {};
    ::close(fd);
    return QFile::decodeName(path);
}

// A file name of exactly bytes bytes in UTF-8: first, then letter as often as it fits, then filler bytes
// and the suffix.
QString nameOfBytes(int bytes, const QString& first, QChar letter, const QString& suffix) {
    QString name = first;
    const auto size = [](const QString& s) { return int(s.toUtf8().size()); };
    while (size(name + letter + suffix) <= bytes)
        name += letter;
    while (size(name + suffix) < bytes)
        name += u'x';
    return name + suffix;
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
    void folderSyncedAfterRename_data();
    void folderSyncedAfterRename();
    void injectedFaults_data();
    void injectedFaults();
    void folderRefusesNewFiles_data();
    void folderRefusesNewFiles();
    void longNamesAndPaths_data();
    void longNamesAndPaths();
    void linkedDatabaseLeftovers_data();
    void linkedDatabaseLeftovers();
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
            if (AtomicFile::Detail::isLeftoverName(entry, kDatabaseName))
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

// A save reported done survives a power cut: the rename that puts the new file in place is itself synced,
// through the folder that holds it, before the writer reports back; the new bytes were synced before.
void TestWriteFaults::folderSyncedAfterRename_data() {
    QTest::addColumn<QString>("writer");
    for (const char* writer : {"save", "default", "txt", "html"})
        QTest::newRow(writer) << writer;
}

void TestWriteFaults::folderSyncedAfterRename() {
    QFETCH(QString, writer);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString dataDir = work.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(dataDir));
    const QString folder = QFileInfo(dataDir).canonicalFilePath();
    const bool exporting = writer == u"txt" || writer == u"html";
    const QString target =
        QDir(folder).filePath(exporting ? QStringLiteral("stats.") + writer : kDatabaseName);
    if (writer != u"default")
        QVERIFY(writeFile(QDir(folder).filePath(kDatabaseName), databaseBytes(QStringLiteral("1<->0<->"))));
    QStringList args{QStringLiteral("write"), writer, dataDir, QStringLiteral("0")};
    if (exporting)
        args.append(target);
    const QString log = work.filePath(QStringLiteral("calls.log"));
    const ChildRun run = runChild(args, shimmed(folder, log));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.starting(QStringLiteral("message: ")).isEmpty(), qPrintable(run.lines.join(u'\n')));
    QVERIFY(QFile::exists(target));

    const QStringList calls = logLines(log);
    int renames = 0;
    for (int i = 0; i < calls.size(); ++i) {
        if (calls[i] != QStringLiteral("rename ") + target)
            continue;
        ++renames;
        bool fileSynced = false;
        for (int j = i - 1; j >= 0 && !calls[j].startsWith(QStringLiteral("rename ")); --j)
            fileSynced = fileSynced || (calls[j].startsWith(QStringLiteral("fsync file ") + folder + u'/') &&
                                        calls[j].endsWith(QStringLiteral(" 0")));
        bool folderSynced = false;
        for (int j = i + 1; j < calls.size() && !calls[j].startsWith(QStringLiteral("rename ")); ++j)
            folderSynced =
                folderSynced || calls[j] == QStringLiteral("fsync folder ") + folder + QStringLiteral(" 0");
        QVERIFY2(fileSynced && folderSynced, qPrintable(calls.join(u'\n')));
    }
    QVERIFY2(renames > 0, qPrintable(calls.join(u'\n')));
}

// One system call of a save fails, as file systems make them fail: a signal interrupts a sync (FUSE and
// network file systems), a folder cannot be synced at all, a sync or a permission change is refused. A
// fault the writer can get past is none; any other fails the save, with the old file's permissions kept.
void TestWriteFaults::injectedFaults_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason"); // empty: the save succeeds
    QTest::addColumn<bool>("namesFolder");
    QTest::newRow("file sync interrupted by a signal") << "file-sync-eintr" << QString() << false;
    QTest::newRow("folder sync interrupted by a signal") << "folder-sync-eintr" << QString() << false;
    QTest::newRow("folder that cannot be synced") << "folder-sync-einval" << QString() << false;
    QTest::newRow("folder sync fails") << "folder-sync-eio"
                                       << "Input/output error" << true;
    QTest::newRow("permissions of the old file refused") << "fchmod-eperm"
                                                         << "Operation not permitted" << false;
}

void TestWriteFaults::injectedFaults() {
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QFETCH(bool, namesFolder);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString folder = QFileInfo(work.path()).canonicalFilePath() + QStringLiteral("/data");
    QVERIFY(QDir().mkpath(folder));
    const QString db = QDir(folder).filePath(kDatabaseName);
    const QByteArray before = databaseBytes(QStringLiteral("1<->0<->"));
    QVERIFY(writeFile(db, before));
    QVERIFY(::chmod(QFile::encodeName(db).constData(), 0644) == 0);
    const QString log = work.filePath(QStringLiteral("calls.log"));

    const ChildRun run =
        runChild({QStringLiteral("write"), QStringLiteral("save"), folder, QStringLiteral("0")},
                 shimmed(folder, log, fault));
    QCOMPARE(run.exitCode, 0);
    const QString out = run.lines.join(u'\n');
    QVERIFY2(logLines(log).contains(QStringLiteral("inject ") + fault),
             qPrintable(logLines(log).join(u'\n')));
    const QStringList messages = run.starting(QStringLiteral("message: "));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(db).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), 0644);
    // No temporary file is left, whatever happened.
    QCOMPARE(filesIn(folder).keys(), QStringList{kDatabaseName});
    if (reason.isEmpty()) {
        QVERIFY2(messages.isEmpty(), qPrintable(out));
        QCOMPARE(run.starting(QStringLiteral("modified ")), QStringList{QStringLiteral("0")});
        const QByteArray after = bytesOf(db);
        QVERIFY(after != before);
        QCOMPARE(after.count('\n'), 329);
        return;
    }
    QVERIFY2(messages.size() == 1, qPrintable(out));
    const QString named = namesFolder ? folder : db;
    QVERIFY2(messages.first().contains(named + QStringLiteral(": ") + reason), qPrintable(out));
    QCOMPARE(run.starting(QStringLiteral("on close: ")), messages);
    QCOMPARE(run.starting(QStringLiteral("modified ")), QStringList{QStringLiteral("1")});
    // A refused permission change fails before the rename: the old file stays as it was.
    if (!namesFolder)
        QCOMPARE(bytesOf(db), before);
}

// A file the user may write, in a folder where the user may not make a file: it is never rewritten in
// place, where a failed write would leave it torn, and the box names the folder and why.
void TestWriteFaults::folderRefusesNewFiles_data() {
    QTest::addColumn<QString>("writer");
    for (const char* writer : {"save", "txt", "html"})
        QTest::newRow(writer) << writer;
}

void TestWriteFaults::folderRefusesNewFiles() {
    QFETCH(QString, writer);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadOther | QFileDevice::ExeOther;
    const auto readOnly =
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(work.path(), everyone));
    const bool exporting = writer != u"save";
    const QString dataDir = work.filePath(QStringLiteral("data"));
    const QString folder = exporting ? work.filePath(QStringLiteral("out")) : dataDir;
    QVERIFY(QDir().mkpath(dataDir) && QDir().mkpath(folder));
    const QString db = QDir(dataDir).filePath(kDatabaseName);
    const QString target = exporting ? QDir(folder).filePath(QStringLiteral("stats.") + writer) : db;
    QVERIFY(writeFile(db, databaseBytes(QStringLiteral("1<->0<->"))));
    if (exporting)
        QVERIFY(writeFile(target, "old export\n"));
    for (const QString& file : {db, target})
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0666) == 0);
    // The export's data folder takes the lock of an ordinary user.
    if (exporting)
        QVERIFY(::chmod(QFile::encodeName(dataDir).constData(), 0777) == 0);
    QVERIFY(QFile::setPermissions(folder, readOnly));
    const QMap<QString, QByteArray> before = filesIn(folder);

    QStringList args{QStringLiteral("write"), writer, dataDir, QStringLiteral("0")};
    if (exporting)
        args.append(target);
    const ChildRun run = runChild(args, {{QStringLiteral("FAULT_CHILD_AS_NOBODY"), QStringLiteral("1")}});
    QVERIFY(QFile::setPermissions(folder, everyone));
    QCOMPARE(run.exitCode, 0);
    const QStringList messages = run.starting(QStringLiteral("message: "));
    QVERIFY2(messages.size() == 1, qPrintable(run.lines.join(u'\n')));
    const QString& text = messages.first();
    QVERIFY2(text.contains(folder + QStringLiteral(": ")) &&
                 text.contains(QStringLiteral("Permission denied")),
             qPrintable(text));
    // Not the file, which could be written.
    QVERIFY2(!text.contains(target + QStringLiteral(": ")), qPrintable(text));
    QCOMPARE(filesIn(folder), before);
    QCOMPARE(run.starting(QStringLiteral("modified ")), QStringList{QStringLiteral("1")});
}

// Every name and path the system takes can be written: an export name of the longest a folder allows, in
// one-byte and in two-byte letters, and a path of the longest the system allows.
void TestWriteFaults::longNamesAndPaths_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("folderLength"); // 0: a folder of a short path
    QTest::addColumn<QString>("name");     // the export's; empty for the database
    const int longestPath = PATH_MAX - 1;
    const QString exportName = QStringLiteral("stats.txt");
    QTest::newRow("text export, name of 255 bytes")
        << "txt" << 0 << nameOfBytes(NAME_MAX, QStringLiteral("s"), u's', QStringLiteral(".txt"));
    QTest::newRow("HTML export, name of 255 bytes in two-byte letters")
        << "html" << 0 << nameOfBytes(NAME_MAX, QStringLiteral("x"), QChar(0xE9), QStringLiteral(".html"));
    QTest::newRow("text export, path of the longest length")
        << "txt" << int(longestPath - 1 - exportName.size()) << exportName;
    // The lock beside the database still fits.
    QTest::newRow("save, path of the longest length that leaves room for the lock")
        << "save" << int(longestPath - 1 - kDatabaseName.size() - 5) << QString();
}

void TestWriteFaults::longNamesAndPaths() {
    QFETCH(QString, writer);
    QFETCH(int, folderLength);
    QFETCH(QString, name);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString folder =
        folderLength > 0 ? folderOfLength(work.path(), folderLength) : work.filePath(QStringLiteral("out"));
    QVERIFY(!folder.isEmpty() && QDir().mkpath(folder));
    const bool exporting = !name.isEmpty();
    const QString dataDir = exporting ? work.filePath(QStringLiteral("data")) : folder;
    QVERIFY(QDir().mkpath(dataDir));
    const QString target = QDir(folder).filePath(exporting ? name : kDatabaseName);
    QVERIFY(exporting || QFile::encodeName(target).size() == PATH_MAX - 1 - 5);
    const QByteArray before =
        exporting ? QByteArray("old export\n") : databaseBytes(QStringLiteral("1<->0<->"));
    QVERIFY(writeFile(QDir(dataDir).filePath(kDatabaseName), databaseBytes(QStringLiteral("1<->0<->"))));
    QVERIFY(writeFile(target, before));

    QStringList args{QStringLiteral("write"), writer, dataDir, QStringLiteral("0")};
    if (exporting)
        args.append(target);
    const ChildRun run = runChild(args);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.starting(QStringLiteral("message: ")).isEmpty(), qPrintable(run.lines.join(u'\n')));
    const QByteArray after = bytesOf(target);
    QVERIFY(!after.isEmpty() && after != before);
    QCOMPARE(filesIn(folder).keys(), QStringList{QFileInfo(target).fileName()});
    if (!exporting)
        QCOMPARE(run.starting(QStringLiteral("modified ")), QStringList{QStringLiteral("0")});
}

// A database that is a link is saved beside the file the link names, so a save killed just before its
// rename leaves its temporary file there; the next start removes it there, and nothing else. A name too
// long to take the mark whole gives a shorter temporary name, which the start knows as well.
void TestWriteFaults::linkedDatabaseLeftovers_data() {
    QTest::addColumn<QString>("targetName");
    QTest::newRow("target of a short name") << "results.tdb";
    QTest::newRow("target of a name of 250 bytes in two-byte letters")
        << nameOfBytes(250, QStringLiteral("r"), QChar(0xE9), QStringLiteral(".tdb"));
}

void TestWriteFaults::linkedDatabaseLeftovers() {
    QFETCH(QString, targetName);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString dataDir = work.filePath(QStringLiteral("data"));
    const QString elsewhere = QFileInfo(work.path()).canonicalFilePath() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(dataDir) && QDir().mkpath(elsewhere));
    const QString target = QDir(elsewhere).filePath(targetName);
    const QString link = QDir(dataDir).filePath(kDatabaseName);
    const QByteArray old = DatabaseFile::serialize(FaultLines::loopContent(1));
    QVERIFY(writeFile(target, old));
    QVERIFY(QFile::link(target, link));

    // Killed at the worst moment: the new file whole and synced, the rename not made.
    const QString log = work.filePath(QStringLiteral("calls.log"));
    const ChildRun killed = runChild({QStringLiteral("saveloop"), dataDir},
                                     shimmed(elsewhere, log, QStringLiteral("die-at-rename")));
    QVERIFY2(logLines(log).contains(QStringLiteral("inject die-at-rename")),
             qPrintable(logLines(log).join(u'\n')));
    QCOMPARE(killed.exitCode, -1);
    QStringList left = QDir(elsewhere).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(targetName);
    QCOMPARE(left.size(), 1);
    const QString leftover = left.first();
    QCOMPARE(bytesOf(QDir(elsewhere).filePath(leftover)),
             DatabaseFile::serialize(FaultLines::loopContent(0)));
    QVERIFY(AtomicFile::Detail::isLeftoverName(leftover, targetName));

    // Names that differ from it by a letter are no save's: a letter no save uses, one letter less, a
    // stem one character shorter.
    const qsizetype stem = leftover.size() - QStringLiteral(".zarvik-save-XXXXXX").size();
    const QStringList kept{leftover.chopped(1) + u'_', leftover.chopped(1),
                           leftover.left(stem - 1) + leftover.mid(stem)};
    for (const QString& name : kept)
        QVERIFY2(writeFile(QDir(elsewhere).filePath(name), old.left(100)), qPrintable(name));

    const ChildRun next = runChild({QStringLiteral("start"), dataDir});
    QCOMPARE(next.starting(QStringLiteral("lock ")), QStringList{QStringLiteral("0")});
    QVERIFY2(!QFile::exists(QDir(elsewhere).filePath(leftover)), qPrintable(leftover));
    for (const QString& name : kept)
        QVERIFY2(QFile::exists(QDir(elsewhere).filePath(name)), qPrintable(name));
    QCOMPARE(bytesOf(target), old);
    QVERIFY(QFileInfo(link).isSymLink());
}

QTEST_GUILESS_MAIN(TestWriteFaults)
#include "test_write_faults.moc"
