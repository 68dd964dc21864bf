#include "export/CsvExporter.h"

#include "records/Codepage1253.h"
#include "worksheet/TextGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

namespace {

QString shownPath(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

} // namespace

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
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists())
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου «%1»: ο φάκελος «%2» δεν υπάρχει.")
                                   .arg(shownPath(fileName), shownPath(info.dir().path())));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου «%1»: %2")
                                   .arg(shownPath(fileName), file.errorString()));
    const Status written = write(worksheet, header, &file);
    if (!written)
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου «%1»: %2")
                                   .arg(shownPath(fileName), file.errorString()));
    if (!file.commit())
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του αρχείου «%1»: %2")
                                   .arg(shownPath(fileName), file.errorString()));
    return Status::success();
}

} // namespace CsvExporter
