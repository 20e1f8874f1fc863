#pragma once
// Entries of the platform's credential store: the proxy password of each proxy server and user name.
#include <QString>

#include <functional>

class ICredentialStore {
public:
    // Unreachable: the store gave no answer (none there, it failed, or the user would not unlock it).
    // Pending: a read that has no answer yet and goes on; its answer comes later (see readPassword).
    enum class Status { Found, Missing, Unreachable, Pending };
    struct Entry {
        Status status = Status::Unreachable;
        QString password; // empty unless Found
    };
    using LateAnswer = std::function<void(const Entry&)>;

    virtual ~ICredentialStore() = default;
    // With late set, a store that takes too long gives Pending and hands the entry to late once it comes
    // (never Pending), unless the read is cancelled first. Without it, a read that takes too long is
    // cancelled and gives Unreachable.
    virtual Entry readPassword(const QString& key, LateAnswer late = {}) = 0;
    // False when the store could not be written. An empty password removes the entry.
    virtual bool writePassword(const QString& key, const QString& password) = 0;
    // The reads still going on are given up: they are cancelled and hand nothing over.
    virtual void cancelPendingReads() {}
};

namespace CredentialKeys {

// The entry of a proxy's password: "ProxyPassword:<user>@<server>", with "%" and "@" of the user name
// written "%25" and "%40", so that the first "@" ends the user name and no two proxies share an entry.
QString proxyPassword(const QString& server, const QString& user);

// The single entry that once served every database and data folder.
inline const QString kLegacy = QStringLiteral("ProxyPassword");

} // namespace CredentialKeys
