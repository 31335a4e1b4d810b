#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/registry_tree.h"

namespace nimbrel::platform {

// Reads a registry export of HKEY_CURRENT_USER keys into `tree`: UTF-8, UTF-16LE with a
// byte-order mark as regedit writes it, or else Windows-1252; "Windows Registry Editor Version
// 5.00" or "REGEDIT4". "[-key]" deletes a key tree and "name"=- a value, as importing the file would. Returns what
// could not be read, one "fileName:line: what" each; everything else is read.
QStringList ReadRegistryFile(const QByteArray& bytes, const QString& fileName, RegistryTree& tree);

// The file's text in UTF-8 with every value of those names (in any case) written as an empty
// string, for a copy that must not keep them; nothing when the bytes are no text.
std::optional<QByteArray> WithValuesBlanked(const QByteArray& bytes, const QStringList& names);

// The whole tree as a registry export in UTF-8.
QByteArray WriteRegistryFile(const RegistryTree& tree);

}  // namespace nimbrel::platform
