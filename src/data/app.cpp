/*
 * Tracks the current App instance, builds the database paths and takes the lock that one run holds
 * on the database.
 */
#include "data/app.h"

#include "data/atomic_file.h"
#include "data/text_rules.h"

#include <QDir>
#include <QLockFile>

App* App::s_current = nullptr;

App::App() {
    s_current = this;
}

App::~App() {
    // An older instance destroyed after a newer one was made must leave the newer one's pointer
    // alone.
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

App::DatabaseLock App::lockDatabase() {
    auto lock = std::make_unique<QLockFile>(databaseLockPath());
    // Held for the whole run: only a lock whose process is gone is stale, never an old one.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(200))
        return lock->error() == QLockFile::LockFailedError ? DatabaseLock::OpenElsewhere
                                                           : DatabaseLock::Unavailable;
    // The member keeps the lock past this call, since QLockFile unlocks when destroyed. Leftovers
    // are removed only once it is held.
    m_databaseLock = std::move(lock);
    AtomicFile::removeLeftovers(databasePath());
    return DatabaseLock::Held;
}

bool App::isEnglish() const {
    return TextRules::equalsCI(AppLanguage, u"EN");
}

bool App::isItalian() const {
    return TextRules::equalsCI(AppLanguage, u"IT");
}
