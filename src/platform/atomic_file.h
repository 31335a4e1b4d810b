#pragma once

#include <QByteArray>
#include <QString>

namespace nimbrel::platform {

// These throw std::runtime_error with a text naming the file when the system refuses.

// Creates `folder` and its missing parents, readable by the user alone as configuration
// folders are; `folder` itself is made so even when it was there already.
void CreateFolders(const QString& folder);

// Replaces the file at `path` with `bytes` so that it holds the old or the new content, never a
// mix, even after a crash or a full disk: a synced temporary file in the same folder is renamed
// over it. The new file is readable by the user alone. Temporary files that an earlier writer
// left when it was killed are removed first.
void ReplaceFileAtomically(const QString& path, const QByteArray& bytes);

// Creates the file at `path` holding `bytes`, whole, readable by the user alone; false (and
// nothing written) when a file is there already.
bool CreateFileExclusively(const QString& path, const QByteArray& bytes);

// Renames `from` to `to` unless a file is there already (false then); true also when there is
// nothing at `from`. What is moved keeps no access for others.
bool MoveExclusively(const QString& from, const QString& to);

}  // namespace nimbrel::platform
