#pragma once
// A credential store held in memory: for tests, benchmarks and runs without a platform store.
#include "core/data/credential_store.h"

#include <QMap>

class MemoryCredentialStore : public ICredentialStore {
public:
    Entry readPassword(const QString& key) override {
        ++reads;
        if (!available)
            return {};
        const auto it = entries.constFind(key);
        if (it == entries.constEnd())
            return {Status::Missing, {}};
        return {Status::Found, *it};
    }
    bool writePassword(const QString& key, const QString& password) override {
        ++writes;
        if (!available)
            return false;
        if (password.isEmpty())
            entries.remove(key);
        else
            entries.insert(key, password);
        return true;
    }

    bool available = true; // false: behaves like a store that cannot be reached
    QMap<QString, QString> entries;
    int reads = 0;
    int writes = 0;
};
