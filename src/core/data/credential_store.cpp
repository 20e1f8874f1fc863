/*
 * Joins a proxy's user and server into one key text.
 */
#include "core/data/credential_store.h"

namespace CredentialKeys {

// "%" is escaped first; otherwise "@" would end up as "%2540".
QString proxyPassword(const QString& server, const QString& user) {
    QString escaped = user;
    escaped.replace(u'%', QLatin1String("%25"));
    escaped.replace(u'@', QLatin1String("%40"));
    return kLegacy + u':' + escaped + u'@' + server;
}

} // namespace CredentialKeys
