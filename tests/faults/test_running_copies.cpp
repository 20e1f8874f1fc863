// The whole program started twice on one database: the second copy is refused while the first runs,
// and allowed once the first has quit or was killed, or when the lock it finds is no copy's. A start
// clears what killed saves left and nothing else.
#include "fault_files.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

using namespace FaultFiles;

// One copy of the program on a data folder; its stdout holds "shown" once its main window is up.
std::unique_ptr<QProcess> startCopy(const QString& dataDir, const QProcessEnvironment& env) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(FAULT_CHILD), {QStringLiteral("run"), QStringLiteral("--data-dir"), dataDir});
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

// A refused copy: status 1, one message that names the database and its lock file, no main window.
void checkRefused(QProcess& copy, const QString& db) {
    QVERIFY(copy.waitForFinished(15000));
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    QCOMPARE(copy.exitCode(), 1);
    const QString out = QString::fromUtf8(copy.readAllStandardOutput());
    QVERIFY2(!out.contains(QStringLiteral("shown")), qPrintable(out));
    QCOMPARE(out.count(QStringLiteral("message: ")), 1);
    QVERIFY2(out.contains(QStringLiteral("\"%1\" is open in another running copy of Zarvik").arg(db)),
             qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("lock file \"%1.lock\"").arg(db)), qPrintable(out));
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
    if (ageSeconds > 0) {
        QFile f(lock);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                              QFileDevice::FileModificationTime));
    }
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

QTEST_GUILESS_MAIN(TestRunningCopies)
#include "test_running_copies.moc"
