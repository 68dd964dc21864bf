#include "worksheet/ReplacedCells.h"

#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearRules.h"

using namespace WorksheetLayout;

namespace ReplacedCells {

namespace {

QList<QPoint> yearCells(const TextGrid &grid, int year)
{
    QList<QPoint> cells;
    for (int row = 0; row < grid.rowCount(); ++row)
        if (YearRules::isYearRow(row))
            cells << QPoint(taxpayerColumn(year), row) << QPoint(spouseColumn(year), row);
    return cells;
}

} // namespace

QStringList yearTexts(const TextGrid &grid, int year)
{
    QStringList texts;
    for (const QPoint &cell : yearCells(grid, year))
        texts.append(grid.cell(cell.x(), cell.y()));
    return texts;
}

QList<QPoint> changedSince(const TextGrid &grid, int year, const QStringList &before)
{
    QList<QPoint> changed;
    const QList<QPoint> cells = yearCells(grid, year);
    for (qsizetype i = 0; i < cells.size() && i < before.size(); ++i)
        if (!before.at(i).isEmpty() && grid.cell(cells.at(i).x(), cells.at(i).y()) != before.at(i))
            changed.append(cells.at(i));
    return changed;
}

QString note(const TextGrid &grid, const QList<QPoint> &cells)
{
    if (cells.isEmpty())
        return QString();
    QStringList names;
    for (const QPoint &cell : cells) {
        const QString person = isTaxpayerColumn(cell.x()) ? TaxpayerHeading : QStringLiteral("Συζύγου");
        names.append(QStringLiteral("%1 (%2)").arg(grid.cell(0, cell.y()).simplified(), person));
    }
    return QStringLiteral("Αντικαταστάθηκαν τα ποσά: %1 (Ctrl+Z τα επαναφέρει).").arg(names.join(QStringLiteral(", ")));
}

} // namespace ReplacedCells
