#pragma once

#include <QByteArray>

#include <limits>
#include <optional>

// The service's list of the installer's files: items separated by "<br/>", first the
// number of files N, then N pairs of a file name and its size in bytes.
namespace FileList {

inline constexpr char Separator[] = "<br/>";

// The largest sum accepted: the progress display multiplies byte counts below it by
// 100 without overflow.
inline constexpr qint64 MaxDownloadSize = std::numeric_limits<qint64>::max() / 100;

// The sum of the sizes, which the progress display takes as the expected download
// size. The names are skipped. No value when the count or a size is not a whole
// number (a list cut short has an empty size), is negative, or when the sum exceeds
// MaxDownloadSize. The last item needs no separator after it.
std::optional<qint64> expectedDownloadSize(const QByteArray &list);

} // namespace FileList
