#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "platform/registry_tree.h"
#include "platform/registry_value.h"

namespace nimbrel::platform {

// A failure to write the registry file; the file on disk is then unchanged.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The per-user registry (the HKEY_CURRENT_USER keys) kept as one text file in the registry
// export format. Key paths are relative to HKEY_CURRENT_USER, with backslashes, and match
// without regard to case, as registry keys do.
class RegistryStore {
public:
    explicit RegistryStore(QString filePath);

    // $XDG_CONFIG_HOME/nimbrel/registry.reg, or ~/.config/nimbrel/registry.reg.
    static QString DefaultPath();

    const QString& FilePath() const { return filePath_; }

    // Reads the file; a missing file is an empty store. Lines that could not be read are
    // reported in Problems() ("file:line: what"), and the store keeps everything else. Only a
    // regular file of sane size is read; anything else is reported ("file: cannot be read: why").
    void Load();
    const QStringList& Problems() const { return problems_; }

    bool KeyExists(const QString& key) const;
    void CreateKey(const QString& key);
    bool HoldsValues(const QString& key) const;
    void DeleteKeyTree(const QString& key);

    std::optional<RegistryValue> Value(const QString& key, const QString& name) const;
    void SetValue(const QString& key, const QString& name, const RegistryValue& value);
    void SetString(const QString& key, const QString& name, const QString& text);
    void SetDWord(const QString& key, const QString& name, quint32 number);
    void SetBinary(const QString& key, const QString& name, const QByteArray& bytes);

    // Values of this name (a password) are kept out of the copy of a damaged file: the save
    // stores them protected, and the copy must not keep them in clear.
    void KeepOutOfCopies(const QString& name) { confidentialNames_ << name; }

    // Writes the whole store atomically; throws RegistryError when it cannot. A file that
    // could not be read whole is first kept aside under a new name, readable by the user alone;
    // the file itself stays until the new one replaces it, so a failed save loses nothing.
    void Save();

private:
    void KeepDamagedFileAside() const;

    QString filePath_;
    QStringList problems_;
    RegistryTree tree_;
    bool keepFileAside_ = false;  // the file on disk could not be read whole
    QStringList confidentialNames_;
};

}  // namespace nimbrel::platform
