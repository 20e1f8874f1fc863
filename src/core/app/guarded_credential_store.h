#pragma once
// Keeps the platform's credential store out of the way of users who have no proxy: it is read
// only when a proxy server is set, and an entry is written only when the password differs from what
// it holds. A locked desktop keyring can otherwise ask to be unlocked at every start and every save.
#include "core/data/credential_store.h"

#include <QHash>

class App;

class GuardedCredentialStore : public ICredentialStore {
public:
    GuardedCredentialStore(ICredentialStore& inner, const App& app) : m_inner(inner), m_app(app) {}
    // A read still going on answers nobody once the guard is gone.
    ~GuardedCredentialStore() override { m_inner.cancelPendingReads(); }

    Entry readPassword(const QString& key, LateAnswer late = {}) override;
    bool writePassword(const QString& key, const QString& password) override;
    void cancelPendingReads() override { m_inner.cancelPendingReads(); }

private:
    void remember(const QString& key, const Entry& entry);

    ICredentialStore& m_inner;
    const App& m_app;
    // What the store holds under each key read or written (empty: none). A key the store gave no answer
    // for is not known.
    QHash<QString, QString> m_known;
};
