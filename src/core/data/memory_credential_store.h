#pragma once
// A credential store held in memory: for tests, benchmarks and runs without a platform store.
#include "core/data/credential_store.h"

#include <QList>
#include <QMap>
#include <utility>

class MemoryCredentialStore : public ICredentialStore {
public:
    Entry readPassword(const QString& key, LateAnswer late = {}) override {
        ++reads;
        if (answersLate && late) {
            m_late.append({key, std::move(late)});
            return {Status::Pending, {}};
        }
        if (!available || answersLate)
            return {};
        return entryOf(key);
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
    void cancelPendingReads() override {
        cancelled += int(m_late.size());
        m_late.clear();
    }

    // Hands the reads left Pending what the store holds now.
    void answerPendingReads() {
        const auto late = std::exchange(m_late, {});
        for (const auto& [key, answer] : late)
            answer(available ? entryOf(key) : Entry{});
    }
    qsizetype pendingReads() const { return m_late.size(); }

    bool available = true;    // false: behaves like a store that cannot be reached
    bool answersLate = false; // true: reads are Pending until answerPendingReads
    QMap<QString, QString> entries;
    int reads = 0;
    int writes = 0;
    int cancelled = 0; // pending reads given up

private:
    Entry entryOf(const QString& key) const {
        const auto it = entries.constFind(key);
        if (it == entries.constEnd())
            return {Status::Missing, {}};
        return {Status::Found, *it};
    }

    QList<std::pair<QString, LateAnswer>> m_late;
};
