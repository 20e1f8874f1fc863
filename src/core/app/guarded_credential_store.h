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

    Entry readPassword(const QString& key) override;
    bool writePassword(const QString& key, const QString& password) override;

private:
    ICredentialStore& m_inner;
    const App& m_app;
    QHash<QString, QString> m_known; // what the store holds under each key read or written (empty: none)
};
