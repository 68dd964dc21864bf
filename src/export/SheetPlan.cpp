#include "export/SheetPlan.h"

#include "base/Amount.h"
#include "export/ColumnWidth.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

namespace {

using namespace SheetPlan;

void addPageHeader(Plan &plan, int firstRow, const ExportHeader &header)
{
    plan.merges.append({ firstRow, 0, 3, header.nameLabel(), false });
    plan.merges.append({ firstRow, 4, LastHeaderColumn, header.afmLabel(), false });
    plan.merges.append({ firstRow + 1, 0, LastHeaderColumn, ExportHeader::title(), true });
    plan.merges.append({ firstRow + 2, 0, LastHeaderColumn, QString(), false });
}

Shade shadeOf(int worksheetRow, int sheetColumn)
{
    if (WorksheetLayout::isEmphasisedRow(worksheetRow))
        return Shade::Dark;
    return sheetColumn == 0 ? Shade::Light : Shade::None;
}

int sheetRowOf(int page, int worksheetRow)
{
    return page * PageRows + HeaderRows + worksheetRow;
}

// The text the spreadsheet shows for a cell, which its column must fit.
QString shownText(const Cell &cell)
{
    return cell.kind == Cell::Number ? formatAmount(cell.number) : cell.text;
}

void fitColumns(Plan &plan)
{
    for (const Cell &cell : std::as_const(plan.cells)) {
        if (cell.column >= plan.columnWidths.size())
            plan.columnWidths.resize(cell.column + 1);
        const double width = ColumnWidth::fitting(shownText(cell));
        if (width > plan.columnWidths[cell.column])
            plan.columnWidths[cell.column] = width;
    }
}

} // namespace

namespace SheetPlan {

int pageCount(int worksheetColumns)
{
    const int yearColumns = worksheetColumns - 1;
    if (yearColumns <= 0)
        return 1;
    return (yearColumns + YearColumnsPerPage - 1) / YearColumnsPerPage;
}

Cell valueCell(const QString &text)
{
    Cell cell;
    if (text.isEmpty())
        return cell;
    if (!text.contains(QLatin1Char(','))) {
        cell.kind = Cell::Text;
        cell.text = text;
        return cell;
    }
    if (const auto amount = parseAmount(text)) {
        cell.kind = Cell::Number;
        cell.number = *amount;
        return cell;
    }
    cell.kind = Cell::Text;
    cell.text = QString(text).remove(QLatin1Char('.'));
    return cell;
}

Plan plan(const TextGrid &worksheet, const ExportHeader &header)
{
    Plan plan;
    plan.pageCount = pageCount(worksheet.colCount());
    for (int page = 0; page < plan.pageCount; ++page) {
        addPageHeader(plan, page * PageRows, header);
        if (page > 0)
            plan.pageBreakRows.append(page * PageRows);
    }

    // The first page takes the caption column; every column goes to its page.
    plan.cells.reserve(ExportedRows * (worksheet.colCount() + plan.pageCount));
    for (int row = 0; row < ExportedRows; ++row) {
        for (int column = 0; column < worksheet.colCount(); ++column) {
            const int page = column == 0 ? 0 : (column - 1) / YearColumnsPerPage;
            const int sheetColumn = column == 0 ? 0 : (column - 1) % YearColumnsPerPage + 1;
            Cell cell = valueCell(worksheet.cell(column, row));
            cell.row = sheetRowOf(page, row);
            cell.column = sheetColumn;
            cell.shade = shadeOf(row, sheetColumn);
            if (cell.kind != Cell::Blank || cell.shade != Shade::None)
                plan.cells.append(cell);
        }
    }

    // Later pages repeat the captions as they are, a blank for an empty one.
    for (int page = 1; page < plan.pageCount; ++page) {
        for (int row = 0; row < ExportedRows; ++row) {
            Cell cell;
            cell.kind = Cell::Text;
            cell.text = worksheet.cell(0, row);
            if (cell.text.isEmpty())
                cell.text = QStringLiteral(" ");
            cell.row = sheetRowOf(page, row);
            cell.column = 0;
            cell.shade = shadeOf(row, 0);
            plan.cells.append(cell);
        }
    }

    fitColumns(plan);
    return plan;
}

} // namespace SheetPlan
