#include "worksheet/YearChanges.h"

#include "base/Amount.h"
#include "worksheet/KeptCodeUses.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

using namespace WorksheetLayout;

GridCells GridCells::of(const TextGrid &grid)
{
    GridCells cells;
    cells.columns = grid.colCount();
    cells.rows = grid.rowCount();
    cells.texts.reserve(qsizetype(cells.columns) * cells.rows);
    for (int column = 0; column < cells.columns; ++column)
        for (int row = 0; row < cells.rows; ++row)
            cells.texts.append(grid.cell(column, row));
    return cells;
}

QString GridCells::cell(int column, int row) const
{
    if (column < 0 || row < 0 || column >= columns || row >= rows)
        return QString();
    return texts.at(qsizetype(column) * rows + row);
}

QList<CodeChange> changedCodes(const QMap<int, double> &before, const QMap<int, double> &after)
{
    QMap<int, CodeChange> changes;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key(), 0.0) != it.value())
            changes.insert(it.key(), CodeChange { it.key(), it.value(), after.value(it.key(), 0.0) });
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key(), 0.0) != it.value())
            changes.insert(it.key(), CodeChange { it.key(), before.value(it.key(), 0.0), it.value() });
    return changes.values();
}

QList<CellTextChange> changedCells(const GridCells &before, const TextGrid &after)
{
    QList<CellTextChange> changes;
    const int columns = qMin(before.columns, after.colCount());
    const int rows = qMin(before.rows, after.rowCount());
    // The years in the order of the worksheet's columns, each year's rows from the top.
    for (int column = FixedColumns; column < columns; ++column)
        for (int row = FixedRows; row < rows; ++row)
            if (const QString now = after.cell(column, row); now != before.cell(column, row))
                changes.append(CellTextChange { column, row, before.cell(column, row), now });
    return changes;
}

YearChanges yearChanges(int year, const KeptE1Year *previous, const KeptE1Year &current, const GridCells *cellsBefore,
    const TextGrid *worksheet)
{
    YearChanges changes;
    changes.year = year;
    changes.after = current.reading();
    if (!previous)
        return changes;
    changes.before = previous->reading();
    changes.codes = changedCodes(previous->values, current.values);
    if (!changes.codes.isEmpty() && cellsBefore && worksheet)
        changes.cells = changedCells(*cellsBefore, *worksheet);
    return changes;
}

QString readingText(const E1Reading &reading)
{
    const QString time = reading.read.isValid()
        ? reading.read.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
        : QStringLiteral("άγνωστη ώρα");
    return QStringLiteral("%1, %2").arg(keptSourceText(reading.source), time);
}

QString changesSummaryLine(const YearChanges &changes)
{
    const qsizetype count = changes.codes.size();
    return QStringLiteral("%1: %2 %3 (προηγούμενη ανάγνωση: %4· νέα: %5)")
        .arg(changes.year)
        .arg(count)
        .arg(count == 1 ? QStringLiteral("κωδικός άλλαξε") : QStringLiteral("κωδικοί άλλαξαν"))
        .arg(readingText(changes.before), readingText(changes.after));
}

QString changesText(const YearChanges &changes, int maxCells)
{
    QStringList lines;
    lines << QStringLiteral("Οι τιμές Ε1 του έτους %1 άλλαξαν από την προηγούμενη ανάγνωση.").arg(changes.year);
    lines << QStringLiteral("Προηγούμενη ανάγνωση: %1.").arg(readingText(changes.before));
    lines << QStringLiteral("Νέα ανάγνωση: %1.").arg(readingText(changes.after));
    lines << QString();
    lines << QStringLiteral("Κωδικοί που άλλαξαν (%1):").arg(changes.codes.size());
    for (const CodeChange &code : changes.codes)
        lines << QStringLiteral("  %1: %2 → %3")
                     .arg(code.code, 3, 10, QLatin1Char('0'))
                     .arg(formatAmount(code.before), formatAmount(code.after));
    lines << QString();
    if (changes.cells.isEmpty()) {
        lines << QStringLiteral("Κανένα κελί του φύλλου δεν άλλαξε.");
    } else {
        lines << QStringLiteral("Κελιά του φύλλου που άλλαξαν (%1):").arg(changes.cells.size());
        for (qsizetype i = 0; i < changes.cells.size() && i < maxCells; ++i) {
            const CellTextChange &cell = changes.cells.at(i);
            const QString person = isTaxpayerColumn(cell.column) ? TaxpayerHeading : SpouseHeading;
            lines << QStringLiteral("  %1 %2, %3 (γραμμή %4): %5 → %6")
                         .arg(yearOfColumn(cell.column))
                         .arg(person, rowCaptions().value(cell.row).simplified())
                         .arg(cell.row)
                         .arg(cell.before.isEmpty() ? QStringLiteral("(κενό)") : cell.before,
                             cell.after.isEmpty() ? QStringLiteral("(κενό)") : cell.after);
        }
        if (changes.cells.size() > maxCells)
            lines << QStringLiteral("  … και %1 ακόμη.").arg(changes.cells.size() - maxCells);
    }
    lines << QString();
    lines << QStringLiteral("Οι προηγούμενες τιμές κρατήθηκαν στο ιστορικό του έτους («Τιμές Ε1 του έτους»).");
    return lines.join(QLatin1Char('\n'));
}
