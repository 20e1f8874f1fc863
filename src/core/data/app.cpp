#include "core/data/app.h"

#include "core/data/atomic_file.h"
#include "core/data/text_rules.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

App* App::s_current = nullptr;

App::App() {
    s_current = this;
}

App::~App() {
    if (s_current == this)
        s_current = nullptr;
}

App* App::current() {
    return s_current;
}

QString App::databasePath() const {
    return QDir(dataDir).filePath(NomeDB);
}

QString App::databaseLockPath() const {
    return databasePath() + QStringLiteral(".lock");
}

namespace {

// A starting copy creates its lock and writes its owner at once; an owner still unreadable after this
// long is no copy at all (a crash between the two, or any other bytes).
constexpr qint64 kUnreadableLockMs = 5000;

enum class LockOwner { Gone, Running, GoneButKept };

// The owner QLockFile wrote into its lock no longer runs: a process of this machine that is gone.
bool ownerGone(qint64 pid, const QString& host) {
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return false;
    return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

// Called when QLockFile found the lock held. Its own check takes over a lock whose process is gone, but
// never one whose owner cannot be read, nor one a read-only folder keeps. Gone: the lock was removed (or
// went away), try again. GoneButKept: its owner is gone but the folder keeps it, so no copy can write
// there either.
LockOwner clearIfGone(const QLockFile& lock) {
    const QByteArray name = QFile::encodeName(lock.fileName());
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? LockOwner::Gone : LockOwner::Running;
    const auto finish = [fd](LockOwner owner) {
        ::close(fd);
        return owner;
    };
    // A running copy holds this on its lock for the whole run; holding it here, no other copy removes
    // the lock at the same time.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return finish(LockOwner::Running);
    struct stat judged {};
    if (::fstat(fd, &judged) != 0 || !S_ISREG(judged.st_mode))
        return finish(LockOwner::Running);
    // Read by name, as QLockFile reads it: should another lock stand there by now, the check before the
    // removal below sees that it is not the file judged.
    qint64 pid = 0;
    QString host;
    const bool readable = lock.getLockInfo(&pid, &host, nullptr) && pid <= std::numeric_limits<pid_t>::max();
    const qint64 modifiedMs = qint64(judged.st_mtim.tv_sec) * 1000 + judged.st_mtim.tv_nsec / 1000000;
    const qint64 ageMs = std::llabs(QDateTime::currentMSecsSinceEpoch() - modifiedMs);
    if (readable ? !ownerGone(pid, host) : ageMs <= kUnreadableLockMs)
        return finish(LockOwner::Running);
    // Only the file judged here is removed, never a lock that a starting copy has just put in its place.
    struct stat now {};
    if (::stat(name.constData(), &now) != 0 || now.st_dev != judged.st_dev || now.st_ino != judged.st_ino)
        return finish(LockOwner::Gone);
    if (::unlink(name.constData()) == 0)
        return finish(LockOwner::Gone);
    return finish(errno == EACCES || errno == EROFS ? LockOwner::GoneButKept : LockOwner::Running);
}

} // namespace

App::DatabaseLock App::lockDatabase() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto lock = std::make_unique<QLockFile>(databaseLockPath());
        // Held for the whole run: only a lock whose process is gone is stale, never an old one.
        lock->setStaleLockTime(0);
        if (lock->tryLock(200)) {
            m_databaseLock = std::move(lock);
            AtomicFile::removeLeftovers(databasePath());
            return DatabaseLock::Held;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return DatabaseLock::Unavailable;
        switch (clearIfGone(*lock)) {
        case LockOwner::Gone:
            continue;
        case LockOwner::GoneButKept:
            return DatabaseLock::Unavailable;
        case LockOwner::Running:
            return DatabaseLock::OpenElsewhere;
        }
    }
    return DatabaseLock::OpenElsewhere;
}

bool App::isEnglish() const {
    return TextRules::equalsCI(AppLanguage, u"EN");
}

bool App::isItalian() const {
    return TextRules::equalsCI(AppLanguage, u"IT");
}

double App::secondsOfHours(QStringView text) {
    return std::clamp(TextRules::val(text), -kMaxTimeZoneHours, kMaxTimeZoneHours) * 3600;
}

QString App::hoursText(double seconds) {
    const double hours = seconds / 3600;
    // seconds / 3600 need not give back the hours that made the seconds ("2.57258" would come back as
    // "2.5725799999999994"): the fewest digits that do are taken.
    for (int digits = 1; digits <= 17; ++digits) {
        char chars[32];
        const auto end =
            std::to_chars(chars, chars + sizeof chars, hours, std::chars_format::scientific, digits - 1);
        double candidate = 0;
        std::from_chars(chars, end.ptr, candidate);
        const QString text = TextRules::str(candidate);
        if (secondsOfHours(text) == seconds)
            return text;
    }
    return TextRules::str(hours);
}
