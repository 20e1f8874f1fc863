#pragma once
// What both fault tests read and plant in the data folders they hand to a child, the small disks they
// fill, and the killed saves that leave their temporary files there.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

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

// Fills the disk, then frees `free` bytes again.
inline bool fillDisk(const QString& dir, qint64 free) {
    const QString path = QDir(dir).filePath(QStringLiteral("filler"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0)
        return false;
    const QByteArray page(4096, '\0');
    qint64 size = 0;
    ssize_t n;
    while ((n = ::write(fd, page.constData(), page.size())) > 0)
        size += n;
    const bool ok = size >= free && ::ftruncate(fd, size - free) == 0;
    ::close(fd);
    return ok;
}

// Takes every file entry the disk has left (empty files "entry<n>"), so that no file can be created.
inline bool useUpEntries(const QString& dir) {
    for (int n = 0; n < 100000; ++n) {
        const QByteArray path = QFile::encodeName(QDir(dir).filePath(QStringLiteral("entry%1").arg(n)));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return errno == ENOSPC;
        ::close(fd);
    }
    return false;
}

// A tmpfs mounted on a folder for the life of the object (root only); options as mount(8) takes them.
class TinyDisk {
public:
    explicit TinyDisk(const QString& dir, const QByteArray& options = "size=16k")
        : m_dir(QFile::encodeName(dir)), m_options(options) {
        m_mounted =
            ::mount("tmpfs", m_dir.constData(), "tmpfs", 0, (m_options + ",mode=0777").constData()) == 0;
    }
    ~TinyDisk() {
        if (m_mounted)
            ::umount2(m_dir.constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    bool mounted() const { return m_mounted; }
    bool makeReadOnly() {
        return ::mount("tmpfs", m_dir.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, m_options.constData()) ==
               0;
    }

private:
    QByteArray m_dir;
    QByteArray m_options;
    bool m_mounted = false;
};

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
