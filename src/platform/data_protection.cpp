/*
 * Turns a secret into storable text and back; the key file is the state both directions share.
 * Protect makes that file when it is missing, while Unprotect only reads it. The text carries its
 * own nonce, so the text and the key file are enough to open it. If the key file is lost, the next
 * Protect makes a new key, which does not open the earlier texts.
 */
#include "platform/data_protection.h"

#include <sodium.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/registry_store.h"

namespace nimbrel::platform {

namespace {

const QString Marker = QStringLiteral("sodium1:");

void InitSodium()
{
    // Returns 1 when the library is already initialised, so calling this before each operation is
    // fine; only a negative result is a failure.
    if (sodium_init() < 0) {
        throw RegistryError("The libsodium library cannot be initialised");
    }
}

std::optional<QByteArray> ReadKey(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Asks for one byte more than a key has, so that a file that is too long fails the size test
    // instead of passing as its first 32 bytes.
    QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
    if (key.size() != crypto_secretbox_KEYBYTES) {
        return std::nullopt;
    }
    return key;
}

QByteArray RandomBytes(std::size_t size)
{
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    randombytes_buf(bytes.data(), size);
    return bytes;
}

// The existing key, or a new one; when two processes race, the file that got there first wins.
QByteArray KeyForWriting(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        try {
            CreateFolders(QFileInfo(path).absolutePath());
            CreateFileExclusively(path, RandomBytes(crypto_secretbox_KEYBYTES));
        } catch (const std::runtime_error& error) {
            throw RegistryError(error.what());
        }
    }
    // Read back even after creating it: a process that lost the race must use the winner's key,
    // not the bytes it generated itself.
    const auto key = ReadKey(path);
    if (!key) {
        throw RegistryError(
            QStringLiteral("The key file %1 cannot be read or is damaged").arg(path).toStdString());
    }
    return *key;
}

}  // namespace

DataProtection::DataProtection(QString keyFilePath) : keyFilePath_(std::move(keyFilePath)) {}

QString DataProtection::KeyFileBeside(const QString& registryFilePath)
{
    return QFileInfo(registryFilePath).absolutePath() + QStringLiteral("/protection.key");
}

bool DataProtection::IsProtected(const QString& stored) { return stored.startsWith(Marker); }

QString DataProtection::Protect(const QString& secret) const
{
    InitSodium();
    const QByteArray key = KeyForWriting(keyFilePath_);
    const QByteArray plain = secret.toUtf8();
    QByteArray sealed = RandomBytes(crypto_secretbox_NONCEBYTES);
    // Growing keeps the nonce in front; the tag and ciphertext follow it. A secret of 5 UTF-8
    // bytes takes 24 + 16 + 5 = 45 bytes, or 60 Base64 characters after the marker.
    sealed.resize(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()), plain.size(),
                          out, reinterpret_cast<const unsigned char*>(key.constData()));
    return Marker + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> DataProtection::Unprotect(const QString& stored) const
{
    InitSodium();
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(Marker.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const auto key = ReadKey(keyFilePath_);
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Exactly `overhead` bytes is valid, being an empty secret; anything shorter would make the
    // size of `plain` negative.
    if (!IsProtected(stored) || !decoded || decoded.decoded.size() < overhead || !key) {
        return std::nullopt;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    QByteArray plain(decoded.decoded.size() - overhead, '\0');
    // Checks the tag before giving out any text, so a wrong key or an altered text ends here.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   in + crypto_secretbox_NONCEBYTES,
                                   decoded.decoded.size() - crypto_secretbox_NONCEBYTES, in,
                                   reinterpret_cast<const unsigned char*>(key->constData())) != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(plain);
}

}  // namespace nimbrel::platform
