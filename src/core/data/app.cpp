/*
 * Keeps track of the current App, guards its database with a lock and converts time differences
 * between hours text and seconds. The two conversions depend on each other: hoursText tests its
 * candidates with secondsOfHours.
 */
#include "core/data/app.h"

#include "core/data/atomic_file.h"
#include "core/data/text_rules.h"

#include <QDir>
#include <algorithm>
#include <charconv>

App* App::s_current = nullptr;

App::App() {
    s_current = this;
}

App::~App() {
    // A newer instance may have taken the pointer over, and it must keep it.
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

DatabaseLock::Status App::lockDatabase() {
    auto lock = std::make_unique<DatabaseLock>(databaseLockPath());
    const DatabaseLock::Status status = lock->acquire();
    // Leftovers are removed only under the lock, since another copy could be saving; a lock not
    // held is dropped on return.
    if (status.outcome == DatabaseLock::Outcome::Held) {
        m_databaseLock = std::move(lock);
        AtomicFile::removeLeftovers(databasePath());
    }
    return status;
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
        // For 5400 s one digit gives 2 hours, which reads back as 7200, and two digits give 1.5,
        // which matches.
        if (secondsOfHours(text) == seconds)
            return text;
    }
    return TextRules::str(hours);
}
