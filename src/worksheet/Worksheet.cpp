#include "worksheet/Worksheet.h"
#include "base/BuildYear.h"

#include "base/Dialogs.h"
#include "worksheet/Totals.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearColumns.h"

using namespace WorksheetLayout;

Worksheet::Worksheet(Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
    , m_grid(InitialColumnCount, RowCount)
{
    m_grid.setFixedRows(FixedRows);
    m_grid.setFixedColumns(FixedColumns);
    m_askBeforeYearRemoval = true;
    buildYearColumns();
    connect(&m_grid, &TextGrid::cellChanged, this, [this] { m_changed = true; });
    connect(&m_grid, &TextGrid::shapeChanged, this, [this] { m_changed = true; });
}

void Worksheet::markOpened()
{
    m_changed = false;
    m_history.clear();
}

void Worksheet::buildYearColumns()
{
    {
        // The views see the new shape once.
        const TextGrid::ShapeBatch batch(m_grid);
        const QStringList &captions = rowCaptions();
        for (int row = 0; row < captions.size(); ++row)
            m_grid.setCell(0, row, captions.at(row));
        m_lastEditedCell = QPoint(-1, -1);
        m_history.clear();
        YearColumns::resize(m_grid, YearColumns::columnCountFor(m_years), m_marriedInAllYears);
        for (int column = 1; column + 1 < m_grid.colCount(); column += 2) {
            m_grid.setCell(column, YearHeadingRow, yearHeading(yearOfColumn(column)));
            m_grid.setCell(column, PersonHeadingRow, TaxpayerHeading);
            if (m_grid.cell(column + 1, PersonHeadingRow) != MarriedSpouseHeading)
                m_grid.setCell(column + 1, PersonHeadingRow, SpouseHeading);
        }
    }
    recalculateTotals();
}

void Worksheet::clearWorksheet()
{
    m_askBeforeYearRemoval = false;
    m_grid.clearRange(1, m_grid.colCount() - 1, 1, RowCount - 1);
    buildYearColumns();
    m_askBeforeYearRemoval = true;
    m_changed = false;
}

void Worksheet::yearBoxClicked(int year, bool nowChecked)
{
    YearSelection target = m_years;
    if (nowChecked) {
        for (int y = year; y <= YearSelection::LastBoxYear; ++y)
            target.setChecked(y, true);
    } else {
        // The last tax year is never removed: its box takes away every year before it.
        for (int y = YearSelection::FirstBoxYear; y <= qMin(year, YearSelection::LastBoxYear - 1); ++y)
            target.setChecked(y, false);
    }
    changeYears(target, true);
}

void Worksheet::selectYearsFrom(int firstYear)
{
    YearSelection target = m_years;
    for (int y = YearSelection::FirstBoxYear; y <= YearSelection::LastBoxYear; ++y)
        target.setChecked(y, y >= firstYear || y == YearSelection::LastBoxYear);
    changeYears(target, false);
}

bool Worksheet::changeYears(const YearSelection &target, bool ask)
{
    const int columns = YearColumns::columnCountFor(target);
    const YearColumns::YearRange removed = YearColumns::removedYears(m_grid.colCount(), columns);
    if (ask && m_askBeforeYearRemoval && !removed.isEmpty()
        && !m_dialogs.confirm(YearColumns::removalQuestion(removed))) {
        // The clicked box shows the years as they still are.
        emit yearSelectionChanged();
        return false;
    }
    finishOpenTyping();
    m_years = target;
    m_history.record(YearColumns::resize(m_grid, columns, m_marriedInAllYears));
    forgetLastEditedCellOutside();
    emit yearSelectionChanged();
    recalculateTotals();
    return true;
}

void Worksheet::applyHistoryStep(const EditStep &step, bool forward)
{
    if (step.changesShape()) {
        YearColumns::apply(m_grid, step, forward);
        forgetLastEditedCellOutside();
        yearsFollowColumnCount();
    } else {
        for (const CellChange &change : step.changes)
            m_grid.setCell(change.cell.x(), change.cell.y(), forward ? change.after : change.before);
    }
}

void Worksheet::finishOpenTyping()
{
    const QPoint open = m_history.typingCell();
    if (open != QPoint(-1, -1))
        m_history.finishTyping(m_grid.cell(open.x(), open.y()));
}

void Worksheet::forgetLastEditedCellOutside()
{
    if (!m_grid.contains(m_lastEditedCell.x(), m_lastEditedCell.y()))
        m_lastEditedCell = QPoint(-1, -1);
}

void Worksheet::firstYearChanged(const QString &text, int value)
{
    m_years.setFirstYear(text, value);
    emit yearSelectionChanged();
}

void Worksheet::setMarriedInAllYears(bool married)
{
    m_marriedInAllYears = married;
    applyMarriedToAllYears();
    recalculateTotals();
}

void Worksheet::applyMarriedToAllYears()
{
    for (int column = 1; column < m_grid.colCount(); ++column) {
        const QString heading = m_grid.cell(column, PersonHeadingRow);
        if (m_marriedInAllYears && heading == SpouseHeading)
            m_grid.setCell(column, PersonHeadingRow, MarriedSpouseHeading);
        else if (!m_marriedInAllYears && heading == MarriedSpouseHeading)
            m_grid.setCell(column, PersonHeadingRow, SpouseHeading);
    }
}

bool Worksheet::recalculateTotals()
{
    const Status status = ::recalculateTotals(m_grid);
    if (!status.ok())
        m_dialogs.showMessage(status.message());
    return status.ok();
}

void Worksheet::yearsFollowColumnCount()
{
    m_years.setFromColumnCount(m_grid.colCount());
    // Years below the first box: the first-year field names the oldest, so that the
    // next change of years keeps them.
    if (m_grid.colCount() > columnCountFor(YearSelection::FirstBoxYear)) {
        const int oldest = yearOfColumn(m_grid.colCount() - 1);
        m_years.setFirstYear(QString::number(oldest), oldest);
    }
    emit yearSelectionChanged();
}
