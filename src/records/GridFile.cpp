#include "records/GridFile.h"

#include "records/Codepage1253.h"
#include "worksheet/TextGrid.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Far beyond any grid the program keeps; guards against a damaged count.
constexpr qint64 MaxCells = 10'000'000;

const QByteArray LineEnd("\r\n");

// Leading blanks skipped; the number ends at the next blank; the rest of the line is ignored.
bool readCount(const QByteArray &line, int *count)
{
    const QByteArray trimmed = line.trimmed();
    const qsizetype blank = trimmed.indexOf(' ');
    const QByteArray number = blank < 0 ? trimmed : trimmed.left(blank);
    bool ok = false;
    const int value = number.toInt(&ok);
    if (!ok || value < 0)
        return false;
    *count = value;
    return true;
}

// The lines of the file; a line ends at LF, with a CR before it dropped.
QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

QString displayName(const QString &fileName)
{
    return fileName.isEmpty() ? QStringLiteral("(χωρίς όνομα)") : QFileInfo(fileName).fileName();
}

} // namespace

namespace GridFile {

QByteArray serialize(const TextGrid &grid)
{
    QByteArray bytes;
    bytes += QByteArray::number(grid.colCount()) + LineEnd;
    bytes += QByteArray::number(grid.rowCount()) + LineEnd;
    for (int c = 0; c < grid.colCount(); ++c)
        for (int r = 0; r < grid.rowCount(); ++r)
            bytes += Codepage1253::encode(grid.cell(c, r)) + LineEnd;
    return bytes;
}

Status save(const TextGrid &grid, const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου «%1»: %2")
                                   .arg(fileName, file.errorString()));
    const QByteArray bytes = serialize(grid);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του αρχείου «%1»: %2")
                                   .arg(fileName, file.errorString()));
    return Status::success();
}

Status load(const QString &fileName, TextGrid &grid)
{
    if (!QFileInfo::exists(fileName))
        return Status::success();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Δεν ήταν δυνατό το άνοιγμα του αρχείου «%1»: %2")
                                   .arg(fileName, file.errorString()));
    return deserialize(file.readAll(), grid, fileName);
}

Status deserialize(const QByteArray &bytes, TextGrid &grid, const QString &fileName)
{
    const QList<QByteArray> lines = splitLines(bytes);
    int columns = 0;
    int rows = 0;
    if (lines.size() < 1 || !readCount(lines.at(0), &columns))
        return Status::failure(QStringLiteral("Το αρχείο «%1» δεν είναι αρχείο πίνακα: η γραμμή 1 δεν είναι αριθμός στηλών.")
                                   .arg(displayName(fileName)));
    if (lines.size() < 2 || !readCount(lines.at(1), &rows))
        return Status::failure(QStringLiteral("Το αρχείο «%1» δεν είναι αρχείο πίνακα: η γραμμή 2 δεν είναι αριθμός γραμμών.")
                                   .arg(displayName(fileName)));
    if (qint64(columns) * qint64(rows) > MaxCells)
        return Status::failure(QStringLiteral("Το αρχείο «%1» δηλώνει %2 στήλες και %3 γραμμές, περισσότερες από όσες διαβάζονται.")
                                   .arg(displayName(fileName))
                                   .arg(columns)
                                   .arg(rows));

    grid.setColCount(columns);
    if (grid.rowCount() < rows)
        grid.setRowCount(rows);
    qsizetype next = 2;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const QString text = next < lines.size() ? Codepage1253::decode(lines.at(next)) : QString();
            grid.setCell(c, r, text);
            ++next;
        }
    }
    return Status::success();
}

} // namespace GridFile
