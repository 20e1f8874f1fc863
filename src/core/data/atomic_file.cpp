#include "core/data/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace AtomicFile {
namespace {

QString systemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// The system's reason when there is one; Qt's own texts repeat the path or say "Unknown error".
QString reasonOf(int code, const QSaveFile& file) {
    if (code != 0)
        return systemReason(code);
    if (file.error() != QFileDevice::NoError && !file.errorString().contains(file.fileName()))
        return file.errorString();
    return QStringLiteral("the file could not be written completely");
}

QString openFailureReason(const QString& path, int code, const QSaveFile& file) {
    const QFileInfo info(path);
    if (info.isDir())
        return systemReason(EISDIR);
    // QSaveFile refuses an existing file it may not write in its own words; the system's are clearer.
    if (info.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return systemReason(errno);
    return reasonOf(code, file);
}

} // namespace

bool write(const QString& path, const QByteArray& bytes, QString* error) {
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
        return false;
    };
    QSaveFile file(path);
    // Unbuffered, so each write reaches the system and its failure is seen here: a buffered write below
    // 16 KiB only fills memory, and the flush inside commit() that then fails still renames the file.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(openFailureReason(path, errno, file));
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        errno = 0;
        // A short write on a full disk returns what fitted and reports nothing; writing the rest then
        // fails with the system's reason.
        const qint64 written = file.write(data, left);
        if (written <= 0) {
            const int code = errno;
            file.cancelWriting();
            return fail(reasonOf(code, file));
        }
        data += written;
        left -= written;
    }
    errno = 0;
    if (!file.commit())
        return fail(reasonOf(errno, file));
    return true;
}

bool isLeftoverName(const QString& entry, const QString& name) {
    // QSaveFile writes into an unnamed file and links it as "<name>.XXXXXX" just before the rename; where
    // the file system has no unnamed files, it writes under that name from the start. The six letters are
    // random, so a plain word ("backup", "BACKUP", "Backup") is a name a user chose and is kept; the few
    // random names that look like one are left behind rather than risking a user's copy.
    if (entry.size() != name.size() + 7 || !entry.startsWith(name) || entry.at(name.size()) != u'.')
        return false;
    const QStringView tail = QStringView(entry).mid(name.size() + 1);
    bool lower = false, upperAfterFirst = false;
    for (qsizetype i = 0; i < tail.size(); ++i) {
        const char16_t c = tail[i].unicode();
        if (c >= u'a' && c <= u'z')
            lower = true;
        else if (c >= u'A' && c <= u'Z')
            upperAfterFirst = upperAfterFirst || i > 0;
        else
            return false;
    }
    return lower && upperAfterFirst;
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
