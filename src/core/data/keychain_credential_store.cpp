/*
 * Turns the asynchronous jobs of QtKeychain into blocking calls. Reading and writing each create a
 * job and hand it to runJob, which waits in a local event loop until the job ends or the time is
 * up. The callback then copies the outcome into the caller's local result, which keeps its initial
 * value after a time-out.
 */
#include "core/data/keychain_credential_store.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

const QString KeychainCredentialStore::kService = QStringLiteral("Zarvik");

namespace {

// Runs the job in a local loop for at most timeoutMs. The job deletes itself when it ends, also after a
// time-out, so nothing here outlives this call.
template <typename Job, typename OnDone>
bool runJob(Job* job, const QString& key, int timeoutMs, OnDone onDone) {
    job->setAutoDelete(true);
    // Without a usable store the job fails instead of keeping the password in plain text.
    job->setInsecureFallback(false);
    job->setKey(key);
    QEventLoop loop;
    bool finished = false;
    // With the loop as context, the connection ends with this call, so a job that finishes late
    // cannot write to locals that are gone.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job*) {
        finished = true;
        onDone(job);
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // If the job already finished inside start(), its quit() came before the loop ran and would be
    // lost, leaving exec to wait for the timer.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(int timeoutMs) : m_timeoutMs(timeoutMs) {}

ICredentialStore::Entry KeychainCredentialStore::readPassword(const QString& key) {
    Entry result;
    auto* job = new QKeychain::ReadPasswordJob(kService);
    runJob(job, key, m_timeoutMs, [&](QKeychain::ReadPasswordJob* j) {
        if (j->error() == QKeychain::NoError)
            result = {Status::Found, j->textData()};
        else if (j->error() == QKeychain::EntryNotFound)
            result.status = Status::Missing;
    });
    return result;
}

bool KeychainCredentialStore::writePassword(const QString& key, const QString& password) {
    bool ok = false;
    // An empty password removes the entry, and one that was already missing counts as success.
    if (password.isEmpty()) {
        auto* job = new QKeychain::DeletePasswordJob(kService);
        runJob(job, key, m_timeoutMs, [&](QKeychain::DeletePasswordJob* j) {
            ok = j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound;
        });
    } else {
        auto* job = new QKeychain::WritePasswordJob(kService);
        job->setTextData(password);
        runJob(job, key, m_timeoutMs,
               [&](QKeychain::WritePasswordJob* j) { ok = j->error() == QKeychain::NoError; });
    }
    return ok;
}
