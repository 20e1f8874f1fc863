#pragma once
// The proxy passwords in the desktop's keyring, through the Secret Service on the session bus
// (gnome-keyring, KeePassXC, KWallet's Secret Service), as QtKeychain's libsecret back end keeps them:
// service "Zarvik", the key as the entry's user.
//
// A job that waits for the user (the keyring's own prompt to unlock it, or to make a new keyring) is
// waited for as long as the prompt is open: the caller's window keeps being painted and takes no input
// meanwhile. Only the time the store itself takes to answer is bounded.
#include "core/data/credential_store.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace SecretService {
class Bus;
class Job;
} // namespace SecretService

class KeychainCredentialStore : public QObject, public ICredentialStore {
    Q_OBJECT
public:
    // answerMs: how long the store may go without answering, the time its prompts are open left out.
    // A job that waits longer is given up, and cancelled.
    explicit KeychainCredentialStore(int answerMs = 3000);
    // Cancels what still runs: its open prompts are dismissed.
    ~KeychainCredentialStore() override;

    Entry readPassword(const QString& key, LateAnswer late = {}) override;
    bool writePassword(const QString& key, const QString& password) override;
    void cancelPendingReads() override;

    static const QString kService; // "Zarvik"

private:
    // True when the job ended; false when the store went answerMs without an answer.
    bool waitFor(SecretService::Job* job);

    int m_answerMs;
    SecretService::Bus* m_bus;
    QList<QPointer<SecretService::Job>> m_pendingReads;
};
