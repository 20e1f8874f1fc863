// What this relies on in QLockFile (Qt 6.4 on Linux, seen in its system calls):
// - it makes the lock with open(O_CREAT | O_EXCL), takes flock(LOCK_EX | LOCK_NB) on it at once and only
//   then writes its owner (pid, program, host, machine id, boot id; a line each); the descriptor, and so
//   the flock, stays open for as long as it holds the lock;
// - on a failed write (a full disk) it removes the file it made and says UnknownError; EACCES or EROFS
//   on creating it is PermissionError; an existing file is LockFailedError;
// - it follows a link at the lock's place, and opening a pipe there to read it blocks for good;
// - with a stale time of 0 it takes over a lock whose owner it can read and that no longer runs, and
//   never one whose owner it cannot read; it removes a lock only while it holds a QLockFile on
//   "<lock>.rmlock", after checking again under it: it opens the lock by name, takes the flock and
//   unlinks it.
// Every removal here keeps to the same protocol, so no two removals interleave, and none takes a lock
// whose holder keeps its flock: two copies never both hold the lock.
#include "core/data/database_lock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = DatabaseLock::Outcome;
using Status = DatabaseLock::Status;

// A starting copy creates its lock and writes its owner at once; an owner still unreadable after this
// long is no copy at all (a crash between the two, any other bytes, or a lock written on a full disk,
// which its holder's flock still guards).
constexpr qint64 kUnreadableLockMs = 5000;
// QLockFile's own wait on each attempt: a copy that is quitting right now removes its lock meanwhile.
constexpr int kAttemptMs = 100;
// Another copy taking over a stale lock at the same time is done long before this.
constexpr int kGiveUpMs = 10000;

Status statusOf(Outcome outcome, int error = 0) {
    Status s;
    s.outcome = outcome;
    s.error = error;
    return s;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

qint64 ageMs(const struct stat& st) {
    const qint64 modified = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::llabs(qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - modified);
}

QString userName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

// The lines of a lock as QLockFile reads them: each up to its line feed, which is cut off with the last
// character (a last line without one loses a character, as in Qt).
QByteArray lockLine(const QByteArray& bytes, qsizetype& at) {
    if (at >= bytes.size())
        return {};
    const qsizetype feed = bytes.indexOf('\n', at);
    const qsizetype end = feed < 0 ? bytes.size() : feed + 1;
    QByteArray line = bytes.mid(at, end - at);
    at = end;
    line.chop(1);
    return line;
}

struct Owner {
    bool readable = false;
    qint64 pid = 0;
    QByteArray program, host, machineId, bootId;
};

Owner ownerOf(const QByteArray& bytes) {
    Owner owner;
    qsizetype at = 0;
    bool ok = false;
    owner.pid = lockLine(bytes, at).toLongLong(&ok);
    owner.program = lockLine(bytes, at);
    owner.host = lockLine(bytes, at);
    owner.machineId = lockLine(bytes, at);
    owner.bootId = lockLine(bytes, at);
    owner.readable = ok && owner.pid > 0 && owner.pid <= INT_MAX;
    return owner;
}

bool onThisMachine(const Owner& owner) {
    return owner.host.isEmpty() || owner.host == QSysInfo::machineHostName().toUtf8() ||
           (!owner.machineId.isEmpty() && owner.machineId == QSysInfo::machineUniqueId());
}

// The owner, a process of this machine, no longer runs: as QLockFile judges, a lock of an earlier boot,
// a pid that is gone, or one now used by another program. A process this user may not look at runs.
bool ownerGone(const Owner& owner) {
    if (owner.machineId == QSysInfo::machineUniqueId() && !owner.bootId.isEmpty() &&
        owner.bootId != QSysInfo::bootUniqueId())
        return true;
    if (::kill(pid_t(owner.pid), 0) == -1 && errno == ESRCH)
        return true;
    char exe[PATH_MAX];
    const QByteArray link = "/proc/" + QByteArray::number(owner.pid) + "/exe";
    const ssize_t n = ::readlink(link.constData(), exe, sizeof exe - 1);
    if (n < 0)
        return errno == ENOENT;
    QByteArray running(exe, int(n));
    if (running.endsWith(" (deleted)"))
        running.chop(10);
    const auto baseName = [](const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); };
    return !owner.program.isEmpty() && baseName(running) != baseName(owner.program);
}

// What stands at the lock's path, read through one descriptor: the file judged is the file then locked
// and removed, whatever the name comes to mean meanwhile.
class Judged {
public:
    enum class Kind { Missing, Obstacle, Forbidden, Failed, Lock };

    explicit Judged(const QByteArray& name) {
        struct stat link {};
        if (::lstat(name.constData(), &link) != 0) {
            error = errno;
            kind = error == ENOENT ? Kind::Missing : Kind::Failed;
            return;
        }
        st = link;
        if (!S_ISREG(link.st_mode)) {
            describeObstacle(name, link);
            return;
        }
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            error = errno;
            kind = error == ENOENT ? Kind::Missing : error == ELOOP ? Kind::Obstacle : Kind::Forbidden;
            if (kind == Kind::Obstacle)
                status.obstacle = DatabaseLock::Obstacle::Link;
            return;
        }
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            kind = Kind::Obstacle;
            return;
        }
        // A lock is a few lines; anything longer is no owner QLockFile would read either.
        char bytes[4096];
        const ssize_t n = ::read(fd, bytes, sizeof bytes);
        owner = ownerOf(n > 0 ? QByteArray(bytes, int(n)) : QByteArray());
        kind = Kind::Lock;
    }
    ~Judged() {
        if (fd >= 0)
            ::close(fd);
    }
    Judged(const Judged&) = delete;
    Judged& operator=(const Judged&) = delete;

    // True for a lock that no running copy holds, as far as its contents tell; else status says what
    // stands there.
    bool stale() {
        switch (kind) {
        case Kind::Missing:
            return false;
        case Kind::Obstacle:
            status.outcome = Outcome::Obstructed;
            return false;
        case Kind::Failed:
            status.outcome = Outcome::NotCreated;
            status.error = error;
            return false;
        case Kind::Forbidden:
            // Being made right now by a copy of another user, or kept by one that may still run.
            status.outcome = ageMs(st) <= kUnreadableLockMs ? Outcome::Running : Outcome::Unreadable;
            status.error = error;
            describeOwner();
            return false;
        case Kind::Lock:
            break;
        }
        if (!owner.readable) {
            status.outcome = Outcome::Running;
            return ageMs(st) > kUnreadableLockMs;
        }
        status.outcome = Outcome::Running;
        if (!onThisMachine(owner)) {
            status.host = QString::fromUtf8(owner.host);
            return false;
        }
        return ownerGone(owner);
    }

    bool missing() const { return kind == Kind::Missing; }
    void describeOwner() {
        status.owner = userName(st.st_uid);
        status.ownersOwn = st.st_uid == ::geteuid();
    }

    Kind kind = Kind::Missing;
    int fd = -1;
    int error = 0;
    struct stat st {};
    Owner owner;
    Status status = statusOf(Outcome::Running);

private:
    void describeObstacle(const QByteArray& name, const struct stat& link) {
        kind = Kind::Obstacle;
        if (S_ISDIR(link.st_mode)) {
            status.obstacle = DatabaseLock::Obstacle::Folder;
        } else if (S_ISLNK(link.st_mode)) {
            status.obstacle = DatabaseLock::Obstacle::Link;
            char target[PATH_MAX];
            const ssize_t n = ::readlink(name.constData(), target, sizeof target - 1);
            status.linkTarget = n > 0 ? QFile::decodeName(QByteArray(target, int(n))) : QString();
            struct stat followed {};
            status.linkDangles = ::stat(name.constData(), &followed) != 0 && errno == ENOENT;
        }
    }
};

enum class Made { Yes, Exists, FolderHoldsNoFile, Failed };

} // namespace

// A lock file made and kept here, empty, when QLockFile can make one but not write it: its flock, held
// for the run, keeps every other copy out, as QLockFile's own does.
class DatabaseLock::OwnFile {
public:
    explicit OwnFile(const QString& path) : m_name(QFile::encodeName(path)) {}
    ~OwnFile() {
        if (m_fd < 0)
            return;
        // Unlinked while the flock still guards it: the name is still this file's then.
        struct stat mine {
        }, now{};
        if (::fstat(m_fd, &mine) == 0 && ::lstat(m_name.constData(), &now) == 0 && sameFile(mine, now))
            ::unlink(m_name.constData());
        ::close(m_fd);
    }
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    Made make() {
        m_fd = ::open(m_name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            error = errno;
            return error == EEXIST                     ? Made::Exists
                   : error == EACCES || error == EROFS ? Made::FolderHoldsNoFile
                                                       : Made::Failed;
        }
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            // Without the flock it would guard nothing once it is a few seconds old.
            error = errno;
            ::unlink(m_name.constData());
            ::close(m_fd);
            m_fd = -1;
            return Made::Failed;
        }
        return Made::Yes;
    }

    int error = 0;

private:
    QByteArray m_name;
    int m_fd = -1;
};

namespace {

// The lock of a removal, "<lock>.rmlock", as QLockFile itself takes it; on a full disk a kept empty file
// in its place. Busy: another copy is removing the lock right now.
class RemovalLock {
public:
    enum class State { Held, Busy, FolderHoldsNoFile, Failed };

    explicit RemovalLock(const QString& lockPath)
        : m_path(lockPath + QStringLiteral(".rmlock")), m_lock(m_path) {
        if (m_lock.tryLock(0)) {
            state = State::Held;
            return;
        }
        switch (m_lock.error()) {
        case QLockFile::PermissionError:
            state = State::FolderHoldsNoFile;
            return;
        case QLockFile::UnknownError:
            break;
        default:
            state = State::Busy;
            return;
        }
        m_own = std::make_unique<DatabaseLock::OwnFile>(m_path);
        switch (m_own->make()) {
        case Made::Yes:
            state = State::Held;
            return;
        case Made::Exists:
            state = State::Busy;
            return;
        case Made::FolderHoldsNoFile:
            state = State::FolderHoldsNoFile;
            return;
        case Made::Failed:
            state = State::Failed;
            error = m_own->error;
            return;
        }
    }

    State state = State::Busy;
    int error = 0;

private:
    QString m_path;
    QLockFile m_lock;
    std::unique_ptr<DatabaseLock::OwnFile> m_own;
};

// Removes the stale lock that stands at the path, under the removal protocol. Empty: try again.
std::optional<Status> removeStale(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    RemovalLock removal(path);
    switch (removal.state) {
    case RemovalLock::State::Busy:
        return std::nullopt;
    case RemovalLock::State::Failed:
        return statusOf(Outcome::NotCreated, removal.error);
    case RemovalLock::State::FolderHoldsNoFile:
    case RemovalLock::State::Held:
        break;
    }
    // Judged again: until the removal lock was held, another copy may have taken the lock over.
    Judged lock(name);
    if (!lock.stale())
        return lock.missing() ? std::nullopt : std::optional<Status>(lock.status);
    const auto leftBehind = [&lock](int error) {
        Status kept = statusOf(Outcome::LeftBehind, error);
        lock.describeOwner();
        kept.owner = lock.status.owner;
        kept.ownersOwn = lock.status.ownersOwn;
        return kept;
    };
    // A holder keeps its flock; a copy whose owner cannot be read yet is one that holds it.
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? lock.status : leftBehind(errno);
    // Nothing can be made in that folder, so no copy can hold a lock there: the run goes on without.
    if (removal.state == RemovalLock::State::FolderHoldsNoFile)
        return statusOf(Outcome::NoLock);
    struct stat now {};
    if (::lstat(name.constData(), &now) != 0 || !sameFile(now, lock.st))
        return std::nullopt;
    if (::unlink(name.constData()) == 0)
        return std::nullopt;
    const int error = errno;
    if (error == EACCES || error == EROFS)
        return statusOf(Outcome::NoLock);
    // In a shared folder with the sticky bit only its owner may remove it (EPERM).
    return leftBehind(error);
}

} // namespace

DatabaseLock::DatabaseLock(const QString& path) : m_path(path) {}

DatabaseLock::~DatabaseLock() = default;

DatabaseLock::Status DatabaseLock::acquire() {
    const QByteArray name = QFile::encodeName(m_path);
    QDeadlineTimer giveUp(kGiveUpMs);
    while (!giveUp.hasExpired()) {
        // What is no file is never handed to QLockFile: it would follow a link, and wait for ever on a pipe.
        struct stat standing {};
        if (::lstat(name.constData(), &standing) == 0 && !S_ISREG(standing.st_mode)) {
            Judged obstacle(name);
            if (!obstacle.stale() && !obstacle.missing())
                return obstacle.status;
            continue;
        }
        auto lock = std::make_unique<QLockFile>(m_path);
        // Held for the whole run: only a lock whose process is gone is stale, never an old one.
        lock->setStaleLockTime(0);
        if (lock->tryLock(kAttemptMs)) {
            m_lock = std::move(lock);
            return statusOf(Outcome::Held);
        }
        if (lock->error() == QLockFile::PermissionError)
            return statusOf(Outcome::NoLock);
        if (lock->error() == QLockFile::UnknownError) {
            // Made but not written (a full disk), or not made at all: which one, only a try tells.
            auto own = std::make_unique<OwnFile>(m_path);
            switch (own->make()) {
            case Made::Yes:
                m_own = std::move(own);
                return statusOf(Outcome::Held);
            case Made::Exists:
                continue;
            case Made::FolderHoldsNoFile:
                return statusOf(Outcome::NoLock);
            case Made::Failed:
                return statusOf(Outcome::NotCreated, own->error);
            }
        }
        Judged judged(name);
        if (!judged.stale()) {
            if (judged.missing())
                continue;
            return judged.status;
        }
        if (const std::optional<Status> removed = removeStale(m_path))
            return *removed;
    }
    return statusOf(Outcome::Running);
}
