#pragma once

#include "base/Status.h"
#include "export/ExportHeader.h"

#include <QByteArray>

class QIODevice;
class TextGrid;

// The worksheet as a semicolon-separated text: a header of five lines (name and AFM,
// title, three empty lines), then worksheet rows 0..33, each cell followed by ";".
// Code page 1253, CR LF after every line, nothing quoted: a cell is written exactly
// as the grid holds it.
namespace CsvExporter {

inline constexpr int ExportedRows = 34;

QByteArray serialize(const TextGrid &worksheet, const ExportHeader &header);

// Writes the text to an open device.
Status write(const TextGrid &worksheet, const ExportHeader &header, QIODevice *device);

// Replaces any file of that name, atomically. The folder must exist: it is not created.
Status save(const TextGrid &worksheet, const ExportHeader &header, const QString &fileName);

} // namespace CsvExporter
