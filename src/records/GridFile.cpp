/*
 * Writes and reads grid files. serialize emits the two counts and then every cell, column by
 * column, in code page 1253, and save runs checkWritable before writing through LineFile. load
 * reads the bytes and hands them to deserialize. deserialize reads the two counts and checks the
 * declared shape against the limits and against the lines actually present, and only then resizes
 * and fills the grid, so a refused file leaves the grid as it was.
 */
#include "records/GridFile.h"

#include "records/Codepage1253.h"
#include "records/LineFile.h"
#include "worksheet/CellText.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

#include <QFileInfo>

namespace {

const QByteArray LineEnd("\r\n");

// Every byte up to space, control bytes included, is blank; the unsigned cast keeps code page
// bytes above 0x7f from going negative and counting as blank.
bool isBlank(char byte)
{
    return static_cast<unsigned char>(byte) <= ' ';
}

// A count line: leading blanks are skipped, the number ends at the next blank or at
// the line end, and whatever follows that blank is ignored. "12abc" is no number.
bool readCount(const QByteArray &line, int *count)
{
    qsizetype start = 0;
    while (start < line.size() && isBlank(line.at(start)))
        ++start;
    qsizetype end = start;
    while (end < line.size() && !isBlank(line.at(end)))
        ++end;
    bool ok = false;
    // Only the token is parsed: for "12 abc" it is "12". An empty token (a blank line) fails ok.
    const int value = line.mid(start, end - start).toInt(&ok);
    // A negative count such as "-3" is refused like text.
    if (!ok || value < 0)
        return false;
    *count = value;
    return true;
}

QString displayName(const QString &fileName)
{
    // Messages name only the last path component; bytes read without a file name get a
    // placeholder.
    return fileName.isEmpty() ? QStringLiteral("(χωρίς όνομα)") : QFileInfo(fileName).fileName();
}

// Why a declared shape cannot be read, or a null text when it can.
QString shapeProblem(const QString &name, int columns, int rows, qint64 cellLines, GridFile::ShapeLimits limits)
{
    if (columns > limits.maxColumns || rows > limits.maxRows)
        return QStringLiteral(
            "Το αρχείο «%1» δηλώνει %2 στήλες και %3 γραμμές, ενώ διαβάζονται έως %4 στήλες και %5 γραμμές. "
            "Το αρχείο είναι κατεστραμμένο και δεν διαβάστηκε.")
            .arg(name)
            .arg(columns)
            .arg(rows)
            .arg(limits.maxColumns)
            .arg(limits.maxRows);
    // Example: 10 cell lines allow 4106. So 100 columns by 100 rows (10000 cells) is refused,
    // while 60 by 60 (3600) is read with the missing cells left empty.
    const qint64 allowed = cellLines + GridFile::ShortFileAllowance;
    // The product is taken in 64 bits, so two large counts that pass the first check cannot
    // overflow int here.
    if (columns > allowed || rows > allowed || qint64(columns) * rows > allowed)
        return QStringLiteral("Το αρχείο «%1» δηλώνει %2 στήλες και %3 γραμμές, πολύ περισσότερες από όσες περιέχει. "
                              "Το αρχείο είναι κατεστραμμένο και δεν διαβάστηκε.")
            .arg(name)
            .arg(columns)
            .arg(rows);
    return QString();
}

} // namespace

namespace GridFile {

ShapeLimits worksheetLimits()
{
    return { WorksheetLayout::MaxColumnCount, WorksheetLayout::RowCount };
}

QByteArray serialize(const TextGrid &grid)
{
    QByteArray bytes;
    bytes += QByteArray::number(grid.colCount()) + LineEnd;
    bytes += QByteArray::number(grid.rowCount()) + LineEnd;
    // Columns outer, rows inner: the same order deserialize reads them back in.
    for (int c = 0; c < grid.colCount(); ++c)
        for (int r = 0; r < grid.rowCount(); ++r)
            bytes += Codepage1253::encode(grid.cell(c, r)) + LineEnd;
    return bytes;
}

Status checkWritable(const TextGrid &grid, const QString &fileName)
{
    for (int c = 0; c < grid.colCount(); ++c) {
        for (int r = 0; r < grid.rowCount(); ++r) {
            const QStringView text = grid.cellView(c, r);
            // A CR is refused as well as an LF: splitLines breaks at LF and drops a CR before it,
            // and the cleaning done on load takes control characters out of a cell.
            if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
                return Status::failure(QStringLiteral(
                    "Το αρχείο «%1» δεν γράφτηκε: το κελί της στήλης %2, γραμμής %3 περιέχει αλλαγή γραμμής, "
                    "που θα χάλαγε τη σειρά όλων των επόμενων κελιών.")
                                           .arg(displayName(fileName))
                                           .arg(c)
                                           .arg(r));
        }
    }
    return Status::success();
}

Status save(const TextGrid &grid, const QString &fileName)
{
    // The check runs before any bytes are built or written, so a refused grid never reaches the
    // file.
    if (Status status = checkWritable(grid, fileName); !status)
        return status;
    return LineFile::writeBytes(fileName, serialize(grid));
}

Status load(const QString &fileName, TextGrid &grid, ShapeLimits limits)
{
    // A missing file is success with the grid unchanged, not a failure.
    if (!QFileInfo::exists(fileName))
        return Status::success();
    QByteArray bytes;
    if (Status status = LineFile::readBytes(fileName, &bytes); !status)
        return status;
    return deserialize(bytes, grid, fileName, limits);
}

Status deserialize(const QByteArray &bytes, TextGrid &grid, const QString &fileName, ShapeLimits limits)
{
    const QList<QByteArray> lines = LineFile::splitLines(bytes);
    int columns = 0;
    int rows = 0;
    if (lines.size() < 1 || !readCount(lines.at(0), &columns))
        return Status::failure(
            QStringLiteral("Το αρχείο «%1» δεν είναι αρχείο πίνακα: η γραμμή 1 δεν είναι αριθμός στηλών.")
                .arg(displayName(fileName)));
    if (lines.size() < 2 || !readCount(lines.at(1), &rows))
        return Status::failure(
            QStringLiteral("Το αρχείο «%1» δεν είναι αρχείο πίνακα: η γραμμή 2 δεν είναι αριθμός γραμμών.")
                .arg(displayName(fileName)));
    // lines.size() - 2 is the number of cell lines after the two count lines. Everything up to
    // here leaves the grid untouched.
    if (const QString problem = shapeProblem(displayName(fileName), columns, rows, lines.size() - 2, limits);
        !problem.isNull())
        return Status::failure(problem);

    grid.setColCount(columns);
    // Rows only rise: a file with fewer rows keeps the grid's later rows and their texts.
    if (grid.rowCount() < rows)
        grid.setRowCount(rows);
    // next counts on past the end of the file. Example: C=2, R=3 with 4 cell lines fills (0,0),
    // (0,1), (0,2) and (1,0), and leaves (1,1) and (1,2) empty.
    qsizetype next = 2;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Past the end of the file every read is the empty text.
            // A control character inside a line (a lone CR, a tab) is no part of a cell.
            const QString text
                = next < lines.size() ? CellText::cleaned(Codepage1253::decode(lines.at(next))) : QString();
            grid.setCell(c, r, text);
            ++next;
        }
    }
    return Status::success();
}

} // namespace GridFile
