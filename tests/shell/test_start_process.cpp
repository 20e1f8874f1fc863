// Whole runs of the program in a child process, as main() runs it: only the message boxes are recorded
// instead of waiting for a click, so a run that should end does end, with its exit status.
#include "../support/special_files.h"
#include "ui/app/shell.h"
#include "ui/main_window/modal_boxes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TestStartProcess : public QObject {
    Q_OBJECT

private slots:
    void notARegularFileEndsTheRun_data();
    void notARegularFileEndsTheRun();
};

void TestStartProcess::notARegularFileEndsTheRun_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("socket") << "socket";
}

void TestStartProcess::notARegularFileEndsTheRun() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("Zarvik DB (EN).tdb")));
    QVERIFY(kind == u"fifo" ? SpecialFiles::makeFifo(path) : SpecialFiles::makeSocket(path));
    const QByteArray dataDir = QFile::encodeName(dir.path());
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ModalBoxes::setRecording(true);
        char name[] = "zarvik";
        char option[] = "--data-dir";
        char* argv[] = {name, option, const_cast<char*>(dataDir.constData()), nullptr};
        _exit(Shell::run(3, argv));
    }
    QVERIFY(pid > 0);
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && clock.elapsed() < 15000)
        QTest::qSleep(50);
    if (done == 0) {
        // A run waiting on the pipe: let it go and end it, so the test fails instead of hanging.
        const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        QFAIL("the run did not end");
    }
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 1);
    // The splash waits 1.5 s before reading; nothing after that may wait.
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
    struct stat after {};
    QCOMPARE(lstat(path.constData(), &after), 0);
    QVERIFY(kind == u"fifo" ? S_ISFIFO(after.st_mode) : S_ISSOCK(after.st_mode));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 1);
}

QTEST_APPLESS_MAIN(TestStartProcess)
#include "test_start_process.moc"
