#include "core/data/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {
namespace {

// No user names a copy like this, so the clean-up can never take one for a temporary file.
constexpr QLatin1String kMark(".zarvik-save-");
constexpr int kRandomLength = 6;
constexpr QLatin1String kRandomLetters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

QString systemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

QString temporaryName(const QString& target) {
    QString name = target + kMark;
    for (int i = 0; i < kRandomLength; ++i)
        name += kRandomLetters.at(QRandomGenerator::global()->bounded(int(kRandomLetters.size())));
    return name;
}

// A link is written through, as a user who links the database elsewhere expects; the link itself stays.
QString finalTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

bool writeAll(int fd, const char* data, qint64 left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

} // namespace

bool write(const QString& path, const QByteArray& bytes, QString* error) {
    const auto fail = [&](int code) {
        if (error)
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + systemReason(code);
        return false;
    };
    const QString target = finalTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(EISDIR);
    // An existing file the user may not write is not replaced, though the folder would allow it.
    if (exists && ::access(targetName.constData(), W_OK) != 0)
        return fail(errno);

    // Created here, never opened if it exists: the name is this write's alone. Until the permissions of
    // the file it replaces are copied, nobody else may read it.
    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempName = QFile::encodeName(temporaryName(target));
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);
    const auto discard = [&](int code) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(tempName.constData());
        return fail(code);
    };
    if (exists)
        ::fchmod(fd, old.st_mode & 0777);
    if (!writeAll(fd, bytes.constData(), bytes.size()))
        return discard(errno);
    // The rename must never put a name on bytes that are not yet on the disk. A file system that cannot
    // sync says EINVAL; that is no failure of this write.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return discard(errno);
    // A network file system may report a failed write only here.
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR)
        return discard(errno);
    if (::rename(tempName.constData(), targetName.constData()) != 0)
        return discard(errno);
    return true;
}

bool isLeftoverName(const QString& entry, const QString& name) {
    if (entry.size() != name.size() + kMark.size() + kRandomLength || !entry.startsWith(name) ||
        !QStringView(entry).mid(name.size()).startsWith(kMark))
        return false;
    for (const QChar c : QStringView(entry).right(kRandomLength)) {
        if (!kRandomLetters.contains(c))
            return false;
    }
    return true;
}

int removeLeftovers(const QString& path) {
    const QFileInfo target(path);
    const QString name = target.fileName();
    QDir dir = target.dir();
    int removed = 0;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (isLeftoverName(entry, name) && dir.remove(entry))
            ++removed;
    }
    return removed;
}

} // namespace AtomicFile
