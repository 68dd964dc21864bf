#pragma once

#include "base/Status.h"

#include <QString>

#include <functional>

class QIODevice;

// Writes an exported file at once or not at all: the writer fills a temporary file
// that replaces the target only when all went well, so a failed export never leaves
// a half-written file in its place. Every failure is a Greek message naming the file.
namespace ExportFile {

// The file's path as the user's system writes it.
QString shownPath(const QString &fileName);

Status save(const QString &fileName, const std::function<Status(QIODevice *)> &write);

} // namespace ExportFile
