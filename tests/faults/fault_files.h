#pragma once
// What both fault tests read and plant in the data folders they hand to a child, and the killed saves
// that leave their temporary files there.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <csignal>

namespace FaultFiles {

inline const QString kDatabaseName = QStringLiteral("Zarvik DB (EN).tdb");

inline QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// Starts a child that saves two contents in turn on dataDir, and kills it usecs after its second save.
// Empty when it was killed while saving; else what went wrong.
inline QString killWhileSaving(const QString& dataDir, unsigned long usecs) {
    QProcess saver;
    saver.start(QStringLiteral(FAULT_CHILD), {QStringLiteral("saveloop"), dataDir});
    if (!saver.waitForReadyRead(10000))
        return QStringLiteral("the saving child did not start saving");
    QThread::usleep(usecs);
    ::kill(pid_t(saver.processId()), SIGKILL);
    if (!saver.waitForFinished(10000))
        return QStringLiteral("the killed child did not end");
    if (saver.exitStatus() != QProcess::CrashExit)
        return QStringLiteral("the saving child ended before it was killed");
    return {};
}

} // namespace FaultFiles
