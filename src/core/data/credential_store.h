#pragma once
// Entries of the platform's credential store: the proxy password of each proxy server and user name.
#include <QString>

class ICredentialStore {
public:
    enum class Status { Found, Missing, Unreachable };
    struct Entry {
        Status status = Status::Unreachable;
        QString password; // empty unless Found
    };

    virtual ~ICredentialStore() = default;
    virtual Entry readPassword(const QString& key) = 0;
    // False when the store could not be written. An empty password removes the entry.
    virtual bool writePassword(const QString& key, const QString& password) = 0;
};

namespace CredentialKeys {

// The entry of a proxy's password: "ProxyPassword:<user>@<server>", with "%" and "@" of the user name
// written "%25" and "%40", so that the first "@" ends the user name and no two proxies share an entry.
QString proxyPassword(const QString& server, const QString& user);

// The single entry that once served every database and data folder.
inline const QString kLegacy = QStringLiteral("ProxyPassword");

} // namespace CredentialKeys
