/*
 * Puts a memory of known passwords in front of the inner store, filled by reads and writes, so
 * that a write of an unchanged password returns without touching that store.
 */
#include "core/app/guarded_credential_store.h"

#include "core/data/app.h"

ICredentialStore::Entry GuardedCredentialStore::readPassword(const QString& key, LateAnswer late) {
    if (m_app.ProxyServer.isEmpty())
        return {}; // not asked
    LateAnswer remembered;
    // The wrapper records a late answer before handing it on, so a write made from the callback
    // already compares with it.
    if (late)
        remembered = [this, key, late = std::move(late)](const Entry& entry) {
            remember(key, entry);
            late(entry);
        };
    const Entry stored = m_inner.readPassword(key, std::move(remembered));
    remember(key, stored);
    return stored;
}

void GuardedCredentialStore::remember(const QString& key, const Entry& entry) {
    // Any other status leaves the earlier knowledge as it was.
    if (entry.status == Status::Found || entry.status == Status::Missing)
        m_known.insert(key, entry.password);
}

bool GuardedCredentialStore::writePassword(const QString& key, const QString& password) {
    const auto known = m_known.constFind(key);
    if (known != m_known.constEnd() && *known == password)
        return true;
    if (!m_inner.writePassword(key, password)) {
        // Whatever the store holds now, it is not known.
        m_known.remove(key);
        return false;
    }
    m_known.insert(key, password);
    return true;
}
