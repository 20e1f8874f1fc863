#include "core/data/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace AtomicFile {
namespace {

// No user names a copy like this, so the clean-up can never take one for a temporary file.
constexpr QByteArrayView kMark(".zarvik-save-");
constexpr int kRandomLength = 6;
constexpr char kRandomLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kRandomLetterCount = int(sizeof kRandomLetters) - 1;

QString systemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// The folder of a file, reached once by a descriptor: the file, its temporary file and the rename are
// named from there, so no path longer than the folder's own ever goes to the system, and the folder
// synced is the one that holds the rename.
class Folder {
public:
    explicit Folder(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        m_fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
        // A folder that may be searched and written but not read still takes a save; it only cannot be
        // synced, as no descriptor of it can.
        if (m_fd < 0 && errno == EACCES) {
            m_fd = ::open(name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            m_canSync = false;
        }
#endif
    }
    ~Folder() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int fd() const {
        return m_fd;
    }
    bool canSync() const {
        return m_canSync;
    }

    // The longest name a file here may have, in bytes.
    qsizetype longestName() const {
        const long limit = ::fpathconf(m_fd, _PC_NAME_MAX);
        return limit > 0 && limit < NAME_MAX ? limit : NAME_MAX;
    }

private:
    int m_fd = -1;
    bool m_canSync = true;
};

// What of name starts the name of its temporary file: all of it where the mark fits after it, else the
// longest start that leaves room for the mark and ends between two characters (names are UTF-8).
QByteArray temporaryStem(QByteArrayView name, qsizetype longestName) {
    const qsizetype room = longestName - kMark.size() - kRandomLength;
    if (name.size() <= room)
        return name.toByteArray();
    qsizetype cut = qMax<qsizetype>(room, 0);
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.first(cut).toByteArray();
}

QByteArray temporaryName(const QByteArray& stem) {
    QByteArray name = stem + kMark.toByteArray();
    for (int i = 0; i < kRandomLength; ++i)
        name += kRandomLetters[QRandomGenerator::global()->bounded(kRandomLetterCount)];
    return name;
}

bool isLeftover(QByteArrayView entry, QByteArrayView name, qsizetype longestName) {
    const QByteArray stem = temporaryStem(name, longestName);
    if (stem.isEmpty() || entry.size() != stem.size() + kMark.size() + kRandomLength ||
        !entry.startsWith(stem) || !entry.sliced(stem.size()).startsWith(kMark))
        return false;
    for (const char c : entry.last(kRandomLength)) {
        if (c == '\0' || !std::memchr(kRandomLetters, c, kRandomLetterCount))
            return false;
    }
    return true;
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

// Zero once what fd holds is on the disk, else the reason. A signal interrupts the wait as it does a
// write (FUSE and network file systems); a file system that cannot sync such a file says EINVAL or
// ENOTSUP, which is no failure of the save.
int sync(int fd) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR)
            continue;
        return errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP ? 0 : errno;
    }
    return 0;
}

// The new file takes the old one's permissions, and its owner and group where this user may give them:
// a save by root leaves a user's database the user's. A file system that keeps no permissions refuses
// the change and shows its own; only a file left with other permissions than the old one fails.
bool keepOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    // Where the owner may not be given, the group still may be; neither refusal fails the save.
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old.st_gid);
    const mode_t mode = old.st_mode & 0777;
    if (::fchmod(fd, mode) == 0)
        return true;
    const int code = errno;
    if (::fstat(fd, &now) == 0 && (now.st_mode & 0777) == mode)
        return true;
    errno = code;
    return false;
}

} // namespace

// Not QSaveFile: it ignores a failed sync and a failed copy of the permissions, never syncs the folder,
// keeps no owner, and names its temporary file without a mark of ours, so a start could not tell a killed
// save's file from a user's own.
bool write(const QString& path, const QByteArray& bytes, QString* error) {
    const auto report = [&](const QString& named, const QString& reason) {
        if (error)
            *error = QDir::toNativeSeparators(named) + QStringLiteral(": ") + reason;
        return false;
    };
    const auto fail = [&](int code) { return report(path, systemReason(code)); };
    const QFileInfo target(finalTarget(path));
    const QByteArray name = QFile::encodeName(target.fileName());
    if (name.isEmpty())
        return fail(EISDIR);
    const Folder folder(target.absolutePath());
    if (folder.fd() < 0)
        return fail(errno);
    struct stat old {};
    const bool exists = ::fstatat(folder.fd(), name.constData(), &old, 0) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(EISDIR);
    // An existing file the user may not write is not replaced, though the folder would allow it.
    if (exists && ::faccessat(folder.fd(), name.constData(), W_OK, 0) != 0)
        return fail(errno);
    const QByteArray stem = temporaryStem(name, folder.longestName());
    if (stem.isEmpty())
        return fail(ENAMETOOLONG);

    // Created here, never opened if it exists: the name is this write's alone. Until the permissions of
    // the file it replaces are copied, nobody else may read it.
    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempName = temporaryName(stem);
        fd = ::openat(folder.fd(), tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      exists ? 0600 : 0666);
        if (fd >= 0 || errno == EEXIST)
            continue;
        // The file could be written where it is, but a write in place that fails leaves it torn.
        if (exists && (errno == EACCES || errno == EPERM))
            return report(target.absolutePath(),
                          QStringLiteral("no new file can be made in this folder (%1), so \"%2\" cannot be "
                                         "replaced safely")
                              .arg(systemReason(errno), target.fileName()));
        return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);
    const auto discard = [&](int code) {
        if (fd >= 0)
            ::close(fd);
        ::unlinkat(folder.fd(), tempName.constData(), 0);
        return fail(code);
    };
    if (exists && !keepOwnerAndMode(fd, old))
        return discard(errno);
    if (!writeAll(fd, bytes.constData(), bytes.size()))
        return discard(errno);
    // The rename must never put a name on bytes that are not yet on the disk.
    if (const int code = sync(fd))
        return discard(code);
    // A network file system may report a failed write only here.
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR)
        return discard(errno);
    if (::renameat(folder.fd(), tempName.constData(), folder.fd(), name.constData()) != 0)
        return discard(errno);
    // The rename reaches the disk with its folder only: until then a power cut can bring back the old
    // file, beside a temporary file the next start removes. A save is done once both are synced.
    if (folder.canSync()) {
        if (const int code = sync(folder.fd()))
            return report(target.absolutePath(), systemReason(code));
    }
    return true;
}

bool Detail::isLeftoverName(const QString& entry, const QString& name, int longestName) {
    return isLeftover(QFile::encodeName(entry), QFile::encodeName(name), longestName);
}

int removeLeftovers(const QString& path) {
    const QFileInfo target(finalTarget(path));
    const QByteArray name = QFile::encodeName(target.fileName());
    const Folder folder(target.absolutePath());
    // The listing takes a descriptor of its own, which closedir closes.
    const int listed = folder.fd() < 0 ? -1 : ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return 0;
    }
    const qsizetype longestName = folder.longestName();
    std::vector<QByteArray> found;
    while (const dirent* entry = ::readdir(dir)) {
        if (isLeftover(entry->d_name, name, longestName))
            found.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const QByteArray& entry : found) {
        struct stat st {};
        if (::fstatat(folder.fd(), entry.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            ::unlinkat(folder.fd(), entry.constData(), 0) == 0)
            ++removed;
    }
    return removed;
}

} // namespace AtomicFile
