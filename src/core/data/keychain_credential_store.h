#pragma once
// The proxy password in the platform's credential store (Secret Service, Keychain, Credential Manager).
#include "core/data/credential_store.h"

class KeychainCredentialStore : public ICredentialStore {
public:
    // Each job is given at most timeoutMs; a store that does not answer in time counts as absent.
    explicit KeychainCredentialStore(int timeoutMs = 3000);

    std::optional<QString> readPassword() override;
    bool writePassword(const QString& password) override;

    static const QString kService; // "Zarvik"
    static const QString kKey;     // "ProxyPassword"

private:
    int m_timeoutMs;
};
