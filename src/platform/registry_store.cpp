#include "platform/registry_store.h"

#include <fcntl.h>
#include <stdio.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/registry_file_format.h"

namespace nimbrel::platform {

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
    keepFileAside_ = false;
    QFile file(filePath_);
    if (!QFileInfo::exists(filePath_)) {
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        problems_ << QStringLiteral("%1: cannot be read: %2").arg(filePath_, file.errorString());
    } else {
        problems_ = ReadRegistryFile(file.readAll(), filePath_, tree_);
    }
    keepFileAside_ = !problems_.isEmpty();
}

bool RegistryStore::KeyExists(const QString& key) const { return tree_.KeyExists(key); }

void RegistryStore::CreateKey(const QString& key) { tree_.CreateKey(key); }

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
    } catch (const RegistryError&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw RegistryError(error.what());
    }
}

// Moves the file to registry.reg.damaged-YYYYMMDD-HHMMSS (or -2, -3, ... after that when the
// name is taken), never replacing anything.
void RegistryStore::KeepDamagedFileAside() const
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QByteArray from = QFile::encodeName(filePath_);
    for (int attempt = 1;; ++attempt) {
        QString aside = filePath_ + QStringLiteral(".damaged-") + stamp;
        if (attempt > 1) {
            aside += QStringLiteral("-%1").arg(attempt);
        }
        const QByteArray to = QFile::encodeName(aside);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
                0 ||
            errno == ENOENT) {
            return;
        }
        if (errno != EEXIST) {
            throw RegistryError(QStringLiteral("Cannot keep the damaged file %1 aside: %2")
                                    .arg(filePath_, QString::fromLocal8Bit(std::strerror(errno)))
                                    .toStdString());
        }
    }
}

}  // namespace nimbrel::platform
