#include "platform/registry_store.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/bounded_file.h"
#include "platform/registry_file_format.h"

namespace nimbrel::platform {

namespace {

// Far beyond any settings file; a larger one is refused rather than read into memory.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

}  // namespace

RegistryStore::RegistryStore(QString filePath) : filePath_(std::move(filePath)) {}

QString RegistryStore::DefaultPath()
{
    // Like the XDG base directories: a relative $XDG_CONFIG_HOME is ignored.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config)) {
        config = QDir::homePath() + QStringLiteral("/.config");
    }
    return config + QStringLiteral("/nimbrel/registry.reg");
}

void RegistryStore::Load()
{
    tree_ = {};
    problems_.clear();
    const BoundedRead file = ReadBoundedFile(filePath_, MaxFileSize);
    if (file.outcome == BoundedRead::Outcome::Refused) {
        problems_ << QStringLiteral("%1: cannot be read: %2").arg(filePath_, file.reason);
    } else if (file.outcome == BoundedRead::Outcome::Read) {
        problems_ = ReadRegistryFile(file.bytes, filePath_, tree_);
    }
    keepFileAside_ = !problems_.isEmpty();
}

bool RegistryStore::KeyExists(const QString& key) const { return tree_.KeyExists(key); }

void RegistryStore::CreateKey(const QString& key) { tree_.CreateKey(key); }

bool RegistryStore::HoldsValues(const QString& key) const { return tree_.HoldsValues(key); }

void RegistryStore::DeleteKeyTree(const QString& key) { tree_.DeleteKeyTree(key); }

std::optional<RegistryValue> RegistryStore::Value(const QString& key, const QString& name) const
{
    return tree_.Value(key, name);
}

void RegistryStore::SetValue(const QString& key, const QString& name, const RegistryValue& value)
{
    tree_.SetValue(key, name, value);
}

void RegistryStore::SetString(const QString& key, const QString& name, const QString& text)
{
    SetValue(key, name, {.type = RegistryValueType::String, .text = text});
}

void RegistryStore::SetDWord(const QString& key, const QString& name, quint32 number)
{
    SetValue(key, name, {.type = RegistryValueType::DWord, .number = number});
}

void RegistryStore::SetBinary(const QString& key, const QString& name, const QByteArray& bytes)
{
    SetValue(key, name, {.type = RegistryValueType::Binary, .bytes = bytes});
}

void RegistryStore::Save()
{
    try {
        CreateFolders(QFileInfo(filePath_).absolutePath());
        if (keepFileAside_) {
            KeepDamagedFileAside();
            keepFileAside_ = false;
        }
        ReplaceFileAtomically(filePath_, WriteRegistryFile(tree_));
    } catch (const std::runtime_error& error) {
        throw RegistryError(error.what());
    }
}

// Keeps the file under registry.reg.damaged-YYYYMMDD-HHMMSS (or -2, -3, ... after that when
// the name is taken), never replacing anything. A file that was read is copied, so that it stays
// in place until the new one replaces it; what could not be read at all is moved away.
void RegistryStore::KeepDamagedFileAside() const
{
    const BoundedRead file = ReadBoundedFile(filePath_, MaxFileSize);
    if (file.outcome == BoundedRead::Outcome::Missing) {
        return;
    }
    // A file that was read keeps its text, less the values it must not keep in clear.
    const QByteArray copy = file.outcome == BoundedRead::Outcome::Read
                                ? WithValuesBlanked(file.bytes, confidentialNames_).value_or(file.bytes)
                                : QByteArray();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 1;; ++attempt) {
        QString aside = filePath_ + QStringLiteral(".damaged-") + stamp;
        if (attempt > 1) {
            aside += QStringLiteral("-%1").arg(attempt);
        }
        const bool kept = file.outcome == BoundedRead::Outcome::Read
                              ? CreateFileExclusively(aside, copy)
                              : MoveExclusively(filePath_, aside);
        if (kept) {
            return;
        }
    }
}

}  // namespace nimbrel::platform
