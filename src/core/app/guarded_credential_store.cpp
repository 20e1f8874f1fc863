#include "core/app/guarded_credential_store.h"

#include "core/data/app.h"

ICredentialStore::Entry GuardedCredentialStore::readPassword(const QString& key) {
    if (m_app.ProxyServer.isEmpty())
        return {}; // not asked
    const Entry stored = m_inner.readPassword(key);
    // A store out of reach counts as empty, so that a save without a password does not wait for it.
    m_known.insert(key, stored.password);
    return stored;
}

bool GuardedCredentialStore::writePassword(const QString& key, const QString& password) {
    const auto known = m_known.constFind(key);
    if (known != m_known.constEnd() && *known == password)
        return true;
    // An empty password with nothing known to delete: nothing to do.
    if (known == m_known.constEnd() && password.isEmpty() && m_app.ProxyServer.isEmpty())
        return true;
    if (!m_inner.writePassword(key, password))
        return false;
    m_known.insert(key, password);
    return true;
}
