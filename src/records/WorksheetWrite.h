#pragma once

#include "base/Status.h"
#include "records/WorksheetBackups.h"

#include <QString>

class KeptE1Values;
class TextGrid;

namespace WorksheetWrite {

// Writes the worksheet file and, when values are given and not empty, its side file;
// with none an existing side file stays as it is. The file replaced (with its side
// file) is kept in the backup folder first. Both files are written in full and flushed
// before either replaces the old one, so a full disk or a share that goes away leaves
// the old files and is reported in Greek.
Status write(
    const TextGrid &grid, const KeptE1Values *kept, const QString &fileName, int keepBackups = WorksheetBackups::Kept);

} // namespace WorksheetWrite
