#pragma once
// Keeps the platform's credential store out of the way of users who have no proxy: it is read
// only when a proxy server is set, and written only when the password differs from what it holds.
// A locked desktop keyring can otherwise ask to be unlocked at every start and every save.
#include "core/data/credential_store.h"

class App;

class GuardedCredentialStore : public ICredentialStore {
public:
    GuardedCredentialStore(ICredentialStore& inner, const App& app) : m_inner(inner), m_app(app) {}

    std::optional<QString> readPassword() override;
    bool writePassword(const QString& password) override;

private:
    ICredentialStore& m_inner;
    const App& m_app;
    std::optional<QString> m_known; // what the store holds, when known
};
