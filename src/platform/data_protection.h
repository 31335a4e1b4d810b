#pragma once

#include <QString>
#include <optional>

namespace nimbrel::platform {

// Keeps short secrets of the user unreadable to others: enciphered (libsodium secretbox, a
// fresh nonce each time) under a random key in a file that only the user can read.
class DataProtection {
public:
    explicit DataProtection(QString keyFilePath);

    // The key file of a registry file: beside it.
    static QString KeyFileBeside(const QString& registryFilePath);

    // True for a text made by Protect(); anything else is a secret stored in the clear.
    static bool IsProtected(const QString& stored);

    // "sodium1:" + Base64 of nonce and ciphertext. Creates the key file when missing; throws
    // RegistryError when it cannot be made or read.
    QString Protect(const QString& secret) const;

    // The secret, or nothing when the key file is missing or does not open the text.
    std::optional<QString> Unprotect(const QString& stored) const;

private:
    QString keyFilePath_;
};

}  // namespace nimbrel::platform
