#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace nimbrel {

// How many names a listing yields: the newest ten.
inline constexpr int ListingNameCount = 10;

// The number of the double-quote field that holds a name matching either pattern (compared in
// upper case; an empty pattern matches nothing), looking from the last line up; 0 when none does.
// Throws FieldRangeError when a line it must split is longer than 255 characters.
int GetWordNum(const QStringList& lines, const QString& pattern1, const QString& pattern2);

// The ten newest file names of a server's directory page, oldest first: the lines holding both
// patterns (those not empty, in any case), sorted without regard to case, the last ten taken.
// A name that is not a plain file name (empty, or holding "/", "\\", "..", "%", "?", "#" or a
// control character) is passed over like a line that does not match. Nothing when fewer than ten
// names remain or a line it must split is over 255 characters.
std::optional<QStringList> ReadListing(const QByteArray& page, const QString& pattern1,
                                       const QString& pattern2);

}  // namespace nimbrel
