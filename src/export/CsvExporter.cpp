#include "export/CsvExporter.h"

#include "export/ExportFile.h"
#include "records/Codepage1253.h"
#include "worksheet/TextGrid.h"

#include <QIODevice>

namespace CsvExporter {

QByteArray serialize(const TextGrid &worksheet, const ExportHeader &header)
{
    QString text;
    text += header.nameLabel() + QStringLiteral(";;;;") + header.afmLabel() + QLatin1String("\r\n");
    text += ExportHeader::title() + QLatin1String("\r\n");
    text += QLatin1String("\r\n\r\n\r\n");
    for (int row = 0; row < ExportedRows; ++row) {
        for (int column = 0; column < worksheet.colCount(); ++column)
            text += worksheet.cell(column, row) + QLatin1Char(';');
        text += QLatin1String("\r\n");
    }
    return Codepage1253::encode(text);
}

Status write(const TextGrid &worksheet, const ExportHeader &header, QIODevice *device)
{
    const QByteArray bytes = serialize(worksheet, header);
    if (!device || !device->isWritable() || device->write(bytes) != bytes.size())
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου CSV: %1")
                                   .arg(device ? device->errorString() : QStringLiteral("δεν υπάρχει αρχείο")));
    return Status::success();
}

Status save(const TextGrid &worksheet, const ExportHeader &header, const QString &fileName)
{
    return ExportFile::save(fileName, [&](QIODevice *file) { return write(worksheet, header, file); });
}

} // namespace CsvExporter
