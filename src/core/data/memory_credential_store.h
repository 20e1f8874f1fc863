#pragma once
// A credential store held in memory: for tests, benchmarks and runs without a platform store.
#include "core/data/credential_store.h"

class MemoryCredentialStore : public ICredentialStore {
public:
    std::optional<QString> readPassword() override {
        ++reads;
        if (!available || !stored)
            return std::nullopt;
        return stored;
    }
    bool writePassword(const QString& password) override {
        ++writes;
        if (!available)
            return false;
        if (password.isEmpty())
            stored.reset();
        else
            stored = password;
        return true;
    }

    bool available = true; // false: behaves like a store that cannot be reached
    std::optional<QString> stored;
    int reads = 0;
    int writes = 0;
};
