#pragma once
// The one entry of the platform's credential store that holds the proxy password.
#include <QString>
#include <optional>

class ICredentialStore {
public:
    virtual ~ICredentialStore() = default;
    // The stored password; nullopt when there is none or the store cannot be reached.
    virtual std::optional<QString> readPassword() = 0;
    // False when the store could not be written. An empty password removes the entry.
    virtual bool writePassword(const QString& password) = 0;
};
