#include "core/app/guarded_credential_store.h"

#include "core/data/app.h"

std::optional<QString> GuardedCredentialStore::readPassword() {
    if (m_app.ProxyServer.isEmpty())
        return std::nullopt;
    std::optional<QString> stored = m_inner.readPassword();
    m_known = stored.value_or(QString());
    return stored;
}

bool GuardedCredentialStore::writePassword(const QString& password) {
    if (m_known && *m_known == password)
        return true;
    // An empty password with nothing known to delete: nothing to do.
    if (!m_known && password.isEmpty() && m_app.ProxyServer.isEmpty())
        return true;
    if (!m_inner.writePassword(password))
        return false;
    m_known = password;
    return true;
}
