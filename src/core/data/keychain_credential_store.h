#pragma once
// The proxy passwords in the platform's credential store (Secret Service, Keychain, Credential Manager).
#include "core/data/credential_store.h"

class KeychainCredentialStore : public ICredentialStore {
public:
    // Each job is given at most timeoutMs; a store that does not answer in time counts as absent.
    explicit KeychainCredentialStore(int timeoutMs = 3000);

    Entry readPassword(const QString& key) override;
    bool writePassword(const QString& key, const QString& password) override;

    static const QString kService; // "Zarvik"

private:
    int m_timeoutMs;
};
