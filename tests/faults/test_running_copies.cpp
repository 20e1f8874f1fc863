// The whole program started twice on one database: the second copy is refused while the first runs,
// and allowed once the first has quit or was killed, or when the lock it finds is no copy's; on a full
// disk too, and when many start at once. A refusal says what stands at the lock's place. A start clears
// what killed saves left and nothing else.
#include "fault_files.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace FaultFiles;

// One copy of the program on a data folder; its stdout holds "shown" once its main window is up.
std::unique_ptr<QProcess> startCopy(const QString& dataDir, const QProcessEnvironment& env,
                                    const QStringList& options = {}) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(FAULT_CHILD),
             QStringList{QStringLiteral("run"), QStringLiteral("--data-dir"), dataDir} + options);
    return p;
}

bool waitShown(QProcess& p) {
    if (!p.waitForStarted(10000))
        return false;
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000 && p.state() == QProcess::Running) {
        p.waitForReadyRead(200);
        out += p.readAllStandardOutput();
        if (out.contains("shown\n"))
            return true;
    }
    return false;
}

// Closes the main window through the child's stdin; the copy quits as a user's Quit does.
int quitCopy(QProcess& p) {
    p.write("quit\n");
    p.closeWriteChannel();
    if (!p.waitForFinished(15000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QProcessEnvironment offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// As root the folder's permissions stop nobody: the copy then runs as an ordinary user.
QProcessEnvironment offscreenAsOrdinaryUser() {
    QProcessEnvironment env = offscreen();
    env.insert(QStringLiteral("FAULT_CHILD_AS_NOBODY"), QStringLiteral("1"));
    return env;
}

// Readable and searchable by everyone, writable by nobody (but root).
bool makeReadOnly(const QString& dir) {
    return QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
}

bool makeWritable(const QString& dir) {
    return QFile::setPermissions(dir,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A copy started as an ordinary user on a folder made read-only, and quit; the folder is made writable
// again. Its exit status, -1 when its main window never showed.
int runInReadOnlyFolder(const QString& dir) {
    auto copy = startCopy(dir, offscreenAsOrdinaryUser());
    const int status = waitShown(*copy) ? quitCopy(*copy) : -1;
    return makeWritable(dir) ? status : -2;
}

// A refused copy: status 1, no main window, one message, whose text goes to message.
void readRefusal(QProcess& copy, QString& message) {
    QVERIFY(copy.waitForFinished(15000));
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    QCOMPARE(copy.exitCode(), 1);
    const QString out = QString::fromUtf8(copy.readAllStandardOutput());
    QVERIFY2(!out.contains(QStringLiteral("shown")), qPrintable(out));
    QCOMPARE(out.count(QStringLiteral("message: ")), 1);
    message = out.section(QStringLiteral("message: "), 1).trimmed();
}

// Refused as another copy runs: the message names the database and its lock file.
void checkRefused(QProcess& copy, const QString& db) {
    QString message;
    readRefusal(copy, message);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(message.contains(QStringLiteral("\"%1\" is open in another running copy of Zarvik").arg(db)),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("lock file \"%1.lock\"").arg(db)), qPrintable(message));
}

// Refused with another message than that of a copy running here: it holds each of the sentences.
void checkRefusedFor(QProcess& copy, const QStringList& sentences) {
    QString message;
    readRefusal(copy, message);
    if (QTest::currentTestFailed())
        return;
    for (const QString& sentence : sentences)
        QVERIFY2(message.contains(sentence), qPrintable(message + QStringLiteral("\nlacks: ") + sentence));
    QVERIFY2(!message.contains(QStringLiteral("is open in another running copy")) &&
                 !message.contains(QStringLiteral("è aperto in un'altra copia")),
             qPrintable(message));
}

// True when some process holds the flock on the file at path.
bool flockHeld(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

bool makeOlder(const QString& path, int seconds) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
}

// The first line a copy started with the child's start mode says ("lock <outcome>"); empty if none came.
QString lockAnswer(QProcess& copy) {
    return copy.waitForReadyRead(30000) ? QString::fromUtf8(copy.readLine()).trimmed() : QString();
}

// A copy takes the lock of the database in dir and is killed: its lock stays, naming a process that is gone.
bool leaveKilledCopysLock(const QString& dir) {
    QProcess killed;
    killed.start(QStringLiteral(FAULT_CHILD), {QStringLiteral("start"), dir, QStringLiteral("hold")});
    if (lockAnswer(killed) != u"lock 0")
        return false;
    killed.kill();
    return killed.waitForFinished(10000) &&
           QFile::exists(QDir(dir).filePath(kDatabaseName + QStringLiteral(".lock")));
}

QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestRunningCopies : public QObject {
    Q_OBJECT

private slots:
    void secondCopyRefused();
    void unreadableLock_data();
    void unreadableLock();
    void readOnlyFolderRunsWithoutLock();
    void staleLockInReadOnlyFolder();
    void startRemovesOnlyLeftovers();
    void staleLockTakenOverByOne();
    void fullDisk_data();
    void fullDisk();
    void anotherUsersLock_data();
    void anotherUsersLock();
    void lockOfAnotherMachine();
    void noLockWhereTheLockBelongs_data();
    void noLockWhereTheLockBelongs();
};

void TestRunningCopies::secondCopyRefused() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath(kDatabaseName);
    auto first = startCopy(dir.path(), offscreen());
    QVERIFY(waitShown(*first));
    const QByteArray before = bytesOf(db);
    QCOMPARE(before.count('\n'), 329);
    const QDateTime modified = QFileInfo(db).lastModified();

    // Refused while the first runs: one message naming the file and its lock, status 1, the file untouched.
    auto second = startCopy(dir.path(), offscreen());
    checkRefused(*second, db);
    QCOMPARE(bytesOf(db), before);
    QCOMPARE(QFileInfo(db).lastModified(), modified);

    // Allowed once the first has quit.
    QCOMPARE(quitCopy(*first), 0);
    auto third = startCopy(dir.path(), offscreen());
    QVERIFY(waitShown(*third));
    // And once a copy was killed: its lock is stale.
    third->kill();
    QVERIFY(third->waitForFinished(10000));
    QVERIFY(QFile::exists(db + QStringLiteral(".lock")));
    auto fourth = startCopy(dir.path(), offscreen());
    QVERIFY(waitShown(*fourth));
    QCOMPARE(quitCopy(*fourth), 0);
    QVERIFY(!QFile::exists(db + QStringLiteral(".lock")));
    QCOMPARE(bytesOf(db), before);
}

// A lock whose owner cannot be read (a crash between creating and writing it, or other bytes) is taken
// over once it is older than a starting copy's; a young one may be a copy starting right now.
void TestRunningCopies::unreadableLock_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("takenOver");
    QTest::newRow("garbage, an hour old") << QByteArray("garbage\n") << 3600 << true;
    QTest::newRow("empty, an hour old") << QByteArray() << 3600 << true;
    QTest::newRow("empty, a minute old") << QByteArray() << 60 << true;
    QTest::newRow("garbage, just made") << QByteArray("garbage\n") << 0 << false;
    QTest::newRow("empty, just made") << QByteArray() << 0 << false;
}

void TestRunningCopies::unreadableLock() {
    QFETCH(QByteArray, contents);
    QFETCH(int, ageSeconds);
    QFETCH(bool, takenOver);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath(kDatabaseName);
    const QString lock = db + QStringLiteral(".lock");
    QVERIFY(writeFile(lock, contents));
    if (ageSeconds > 0)
        QVERIFY(makeOlder(lock, ageSeconds));
    auto copy = startCopy(dir.path(), offscreen());
    if (!takenOver) {
        checkRefused(*copy, db);
        QCOMPARE(bytesOf(lock), contents);
        QVERIFY(!QFile::exists(db));
        return;
    }
    QVERIFY(waitShown(*copy));
    // The copy's own lock stands there now, and goes with it.
    QVERIFY(bytesOf(lock).startsWith(QByteArray::number(copy->processId()) + '\n'));
    QCOMPARE(quitCopy(*copy), 0);
    QVERIFY(!QFile::exists(lock));
    QCOMPARE(bytesOf(db).count('\n'), 329);
}

// Where no lock can be made the program runs as it did before there was one.
void TestRunningCopies::readOnlyFolderRunsWithoutLock() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath(kDatabaseName);
    const QByteArray before = QByteArray("3<->0<->\n").repeated(329);
    QVERIFY(writeFile(db, before));
    QVERIFY(
        QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    QVERIFY(makeReadOnly(dir.path()));
    QCOMPARE(runInReadOnlyFolder(dir.path()), 0);
    QVERIFY(!QFile::exists(db + QStringLiteral(".lock")));
    QCOMPARE(bytesOf(db), before);
}

// A read-only folder that keeps the lock of a copy that is gone is used as one without a lock; a copy
// that still runs there is still refused.
void TestRunningCopies::staleLockInReadOnlyFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath(kDatabaseName);
    const QString lock = db + QStringLiteral(".lock");
    auto first = startCopy(dir.path(), offscreen());
    QVERIFY(waitShown(*first));
    const QByteArray before = bytesOf(db);
    QVERIFY(makeReadOnly(dir.path()));

    auto second = startCopy(dir.path(), offscreenAsOrdinaryUser());
    checkRefused(*second, db);

    const qint64 pid = first->processId();
    first->kill();
    QVERIFY(first->waitForFinished(10000));
    const QByteArray staleLock = bytesOf(lock);
    QVERIFY(staleLock.startsWith(QByteArray::number(pid) + '\n'));
    QCOMPARE(runInReadOnlyFolder(dir.path()), 0);
    QCOMPARE(bytesOf(lock), staleLock);
    QCOMPARE(bytesOf(db), before);
}

// A start removes the temporary files of killed saves, which carry the writer's mark, and nothing else:
// no name without the mark can tell a user's copy from anything else.
void TestRunningCopies::startRemovesOnlyLeftovers() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString mark = kDatabaseName + QStringLiteral(".zarvik-save-");
    const auto leftovers = [&] {
        return QDir(dir.path())
            .entryList({mark + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    };
    // A real leftover: a save killed in the middle.
    for (int kill = 0; kill < 100 && leftovers().isEmpty(); ++kill) {
        const QString failed = killWhileSaving(dir.path(), 500 * kill % 5000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    const QStringList removed = leftovers() + QStringList{mark + QStringLiteral("Ab12Cd")};

    const QString db = kDatabaseName;
    const char* const kept[] = {
        // A user's copies, whatever their name looks like.
        ".MyCopy",
        ".KeepMe",
        ".OldOne",
        ".BackUp",
        ".bak",
        ".Backup",
        // The temporary names of earlier versions, six random letters: a user may choose them as well.
        ".QxWvEr",
        ".abcDef",
        ".aBcDeF",
        // Near the mark, but not it.
        ".zarvik-save-",
        ".zarvik-save-Ab12C",
        ".zarvik-save-Ab12Cd3",
        ".Zarvik-Save-Ab12Cd",
        ".zarvik-save-Ab1 Cd",
        ".zarvik-save-Ab12Cd.bak",
        "zarvik-save-Ab12Cd",
        ".zarvik-saveAb12Cd",
    };
    QStringList names;
    for (const char* suffix : kept)
        names.append(db + QLatin1String(suffix));
    // The mark on another file's name: the other language's copy may be saving it right now.
    names.append(QStringLiteral("Zarvik DB (ITA).tdb.zarvik-save-Ab12Cd"));
    names.append(QStringLiteral("Copy of ") + db + QStringLiteral(".zarvik-save-Ab12Cd"));
    for (const QString& name : names)
        QVERIFY(writeFile(dir.filePath(name), name.toUtf8()));
    QVERIFY(writeFile(dir.filePath(removed.last()), "cut"));

    auto copy = startCopy(dir.path(), offscreen());
    QVERIFY(waitShown(*copy));
    QCOMPARE(quitCopy(*copy), 0);
    for (const QString& name : names)
        QVERIFY2(bytesOf(dir.filePath(name)) == name.toUtf8(),
                 qPrintable(name + QStringLiteral(" was not kept")));
    QVERIFY2(removed.size() > 1, "no killed save left its temporary file");
    for (const QString& name : removed)
        QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name + QStringLiteral(" was not removed")));
}

// Copies that start together on the lock of a killed copy, each paused at random before it opens the lock
// and before it locks it: in every round exactly one takes it over, and every other is told a copy runs.
// The longer pauses come before flock: between a new lock's creation and its flock, a removal outside
// QLockFile's protocol can take away the lock just made.
void TestRunningCopies::staleLockTakenOverByOne() {
    constexpr int kRounds = 12;
    constexpr int kCopies = 10;
    QProcessEnvironment paused = QProcessEnvironment::systemEnvironment();
    paused.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LOCK_PAUSES));
    paused.insert(QStringLiteral("LOCK_PAUSE_OPEN_MS"), QStringLiteral("50"));
    paused.insert(QStringLiteral("LOCK_PAUSE_FLOCK_MS"), QStringLiteral("250"));
    // The sanitizers' runtime would refuse to come after the preloaded pauses.
    paused.insert(QStringLiteral("ASAN_OPTIONS"),
                  paused.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    for (int round = 0; round < kRounds; ++round) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(leaveKilledCopysLock(dir.path()));
        const QStringList args{QStringLiteral("start"), dir.path(), QStringLiteral("hold")};

        std::vector<std::unique_ptr<QProcess>> copies;
        for (int i = 0; i < kCopies; ++i) {
            copies.push_back(std::make_unique<QProcess>());
            copies.back()->setProcessEnvironment(paused);
            copies.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            copies.back()->start(QStringLiteral(FAULT_CHILD), args);
        }
        QStringList answers;
        for (auto& copy : copies)
            answers.append(lockAnswer(*copy));
        for (auto& copy : copies) {
            copy->closeWriteChannel();
            QVERIFY(copy->waitForFinished(10000));
        }
        QVERIFY2(
            answers.count(QStringLiteral("lock 0")) == 1 &&
                answers.count(QStringLiteral("lock 1")) == kCopies - 1,
            qPrintable(QStringLiteral("round %1: %2").arg(round).arg(answers.join(QStringLiteral(", ")))));
    }
}

// A full disk: where a file can still be made but not written, the first copy keeps its own lock file,
// empty, and its flock keeps the second out, however old the file looks; a crashed copy's lock is taken
// over all the same. Where no file can be made at all, no copy starts, and the box says why.
void TestRunningCopies::fullDisk_data() {
    QTest::addColumn<bool>("fileCanBeMade");
    QTest::addColumn<bool>("crashedLock");
    QTest::addColumn<int>("lockAgeSeconds");
    QTest::newRow("no byte left") << true << false << 0;
    QTest::newRow("no byte left, lock an hour old") << true << false << 3600;
    QTest::newRow("no byte left, a crashed copy's lock there") << true << true << 0;
    QTest::newRow("no file entry left") << false << false << 0;
}

void TestRunningCopies::fullDisk() {
    QFETCH(bool, fileCanBeMade);
    QFETCH(bool, crashedLock);
    QFETCH(int, lockAgeSeconds);
    if (geteuid() != 0)
        QSKIP("a tmpfs can be mounted by root only");
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString disk = work.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    TinyDisk tiny(disk, fileCanBeMade ? "size=64k" : "size=64k,nr_inodes=16");
    if (!tiny.mounted())
        QSKIP("no tmpfs could be mounted here");
    const QString db = QDir(disk).filePath(kDatabaseName);
    const QString lock = db + QStringLiteral(".lock");
    const QByteArray before = QByteArray("3<->0<->\n").repeated(329);
    QVERIFY(writeFile(db, before));
    // Made but never written: it takes no room, so the disk stays full once it is taken over.
    if (crashedLock)
        QVERIFY(writeFile(lock, {}) && makeOlder(lock, 3600));
    QVERIFY(fileCanBeMade ? fillDisk(disk, 0) : useUpEntries(disk));
    QStringList entries = entriesOf(disk);
    // Taken over, it goes with the copy that took it.
    if (crashedLock)
        entries.removeOne(kDatabaseName + QStringLiteral(".lock"));

    if (fileCanBeMade) {
        auto first = startCopy(disk, offscreen());
        QVERIFY(waitShown(*first));
        QVERIFY(flockHeld(lock));
        if (lockAgeSeconds > 0)
            QVERIFY(makeOlder(lock, lockAgeSeconds));
        auto second = startCopy(disk, offscreen());
        checkRefused(*second, db);
        QVERIFY(flockHeld(lock));
        QCOMPARE(quitCopy(*first), 0);
    } else {
        for (int copy = 0; copy < 2; ++copy) {
            auto refused = startCopy(disk, offscreen());
            checkRefusedFor(*refused,
                            {QStringLiteral("The lock file \"%1\" of the results database \"%2\" cannot be "
                                            "created: No space left on device.")
                                 .arg(lock, db),
                             QStringLiteral("Free some space on that disk, then start the program again.")});
        }
    }
    QCOMPARE(entriesOf(disk), entries);
    QCOMPARE(bytesOf(db), before);
}

// In a shared folder with the sticky bit, the lock that another user's copy left when it was killed: this
// user may not remove it, nor, when its owner made it so, read it; the box says so, not that a copy runs.
void TestRunningCopies::anotherUsersLock_data() {
    QTest::addColumn<bool>("readable");
    // %1 the database, %2 its lock.
    QTest::addColumn<QStringList>("sentences");
    QTest::newRow("left by a killed copy")
        << true
        << QStringList{
               QStringLiteral("The results database \"%1\" is not open in any running copy of Zarvik, but a "
                              "copy that no longer runs left its lock file \"%2\" behind."),
               QStringLiteral("That file belongs to the user root, and this user may not remove it "
                              "(Operation not permitted)."),
               QStringLiteral("Ask root or an administrator to delete it")};
    QTest::newRow("not readable, an hour old")
        << false
        << QStringList{
               QStringLiteral("The lock file \"%2\" of the results database \"%1\" belongs to the user root, "
                              "and this user may not read it (Permission denied), so Zarvik cannot tell "
                              "whether a copy of that user still has the database open."),
               QStringLiteral("If none does, ask root or an administrator to delete the lock file")};
}

void TestRunningCopies::anotherUsersLock() {
    QFETCH(bool, readable);
    QFETCH(QStringList, sentences);
    if (geteuid() != 0)
        QSKIP("only root can start a copy as another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    const QString db = dir.filePath(kDatabaseName);
    const QString lock = db + QStringLiteral(".lock");
    auto killed = startCopy(dir.path(), offscreen());
    QVERIFY(waitShown(*killed));
    const qint64 pid = killed->processId();
    killed->kill();
    QVERIFY(killed->waitForFinished(10000));
    const QByteArray staleLock = bytesOf(lock);
    QVERIFY(staleLock.startsWith(QByteArray::number(pid) + '\n'));
    if (!readable) {
        QVERIFY(QFile::setPermissions(lock, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(makeOlder(lock, 3600));
    }

    auto copy = startCopy(dir.path(), offscreenAsOrdinaryUser());
    for (QString& sentence : sentences)
        sentence.replace(QStringLiteral("%1"), db).replace(QStringLiteral("%2"), lock);
    checkRefusedFor(*copy, sentences);
    QCOMPARE(bytesOf(lock), staleLock);
    QCOMPARE(entriesOf(dir.path()), (QStringList{kDatabaseName, kDatabaseName + QStringLiteral(".lock")}));
}

// A lock of another machine's copy (a shared network folder): this one cannot tell whether it runs, and
// names the machine.
void TestRunningCopies::lockOfAnotherMachine() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath(kDatabaseName);
    const QString lock = db + QStringLiteral(".lock");
    const QByteArray contents("4242\nzarvik\nfar-away-box\n");
    QVERIFY(writeFile(lock, contents));
    QVERIFY(makeOlder(lock, 3600));
    auto copy = startCopy(dir.path(), offscreen());
    checkRefusedFor(*copy,
                    {QStringLiteral("The results database \"%1\" is open in a copy of Zarvik on the computer "
                                    "\"far-away-box\" (lock file \"%2\").")
                         .arg(db, lock),
                     QStringLiteral("If no copy is running there, remove the lock file.")});
    QCOMPARE(bytesOf(lock), contents);
}

// What no copy made stands where the lock belongs: it is named, said to be no lock, and left alone.
void TestRunningCopies::noLockWhereTheLockBelongs_data() {
    QTest::addColumn<QString>("thing");
    QTest::addColumn<QString>("language");
    // %1 the database, %2 its lock, %3 the folder.
    QTest::addColumn<QStringList>("sentences");
    const QString where =
        QStringLiteral(" where the lock file \"%2\" of the results database \"%1\" belongs.");
    QTest::newRow("folder") << "folder"
                            << "EN"
                            << QStringList{QStringLiteral("A folder stands") + where,
                                           QStringLiteral(
                                               "Move or rename that folder, then start the program again.")};
    QTest::newRow("dangling link")
        << "dangling link"
        << "EN"
        << QStringList{QStringLiteral("A link to \"gone/Zarvik.lock\", which does not exist, stands") + where,
                       QStringLiteral("Remove or rename that link, then start the program again.")};
    QTest::newRow("link to a file")
        << "link to a file"
        << "EN"
        << QStringList{QStringLiteral("A link to \"%3/notes.txt\" stands") + where,
                       QStringLiteral("Remove or rename that link, then start the program again.")};
    QTest::newRow("pipe") << "pipe"
                          << "EN"
                          << QStringList{
                                 QStringLiteral("Something that is not a file (a pipe, a socket or a device) "
                                                "stands") +
                                     where,
                                 QStringLiteral("Remove or rename it, then start the program again.")};
    QTest::newRow("folder, Italian")
        << "folder"
        << "IT"
        << QStringList{
               QStringLiteral("Al posto del file di blocco \"%2\" del database dei risultati \"%1\" c'è una "
                              "cartella."),
               QStringLiteral("Sposta o rinomina quella cartella, poi avvia di nuovo il programma.")};
}

void TestRunningCopies::noLockWhereTheLockBelongs() {
    QFETCH(QString, thing);
    QFETCH(QString, language);
    QFETCH(QStringList, sentences);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db =
        dir.filePath(language == u"IT" ? QStringLiteral("Zarvik DB (ITA).tdb") : kDatabaseName);
    const QString lock = db + QStringLiteral(".lock");
    const QByteArray lockName = QFile::encodeName(lock);
    if (thing == u"folder")
        QVERIFY(QDir().mkdir(lock));
    else if (thing == u"dangling link")
        QCOMPARE(::symlink("gone/Zarvik.lock", lockName.constData()), 0);
    else if (thing == u"link to a file")
        QVERIFY(writeFile(dir.filePath(QStringLiteral("notes.txt")), "my notes\n") &&
                QFile::link(dir.filePath(QStringLiteral("notes.txt")), lock));
    else
        QCOMPARE(::mkfifo(lockName.constData(), 0644), 0);
    struct stat planted {};
    QCOMPARE(::lstat(lockName.constData(), &planted), 0);

    auto copy = startCopy(dir.path(), offscreen(), {QStringLiteral("--lang"), language});
    for (QString& sentence : sentences)
        sentence.replace(QStringLiteral("%1"), db)
            .replace(QStringLiteral("%2"), lock)
            .replace(QStringLiteral("%3"), dir.path());
    checkRefusedFor(*copy, sentences);
    struct stat after {};
    QCOMPARE(::lstat(lockName.constData(), &after), 0);
    QCOMPARE(after.st_ino, planted.st_ino);
    QVERIFY(!QFile::exists(db));
}

QTEST_GUILESS_MAIN(TestRunningCopies)
#include "test_running_copies.moc"
