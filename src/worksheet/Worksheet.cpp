#include "worksheet/Worksheet.h"
#include "base/BuildYear.h"

#include "base/Dialogs.h"
#include "worksheet/Totals.h"
#include "worksheet/WorksheetLayout.h"

using namespace WorksheetLayout;

const QString Worksheet::YearRemovalQuestion = QStringLiteral(
    " Επιλέγοντας τη διαγραφή των ετών θα μηδενιστούν όλα τα ποσά για τα έτη που θα διαγραφούν. "
    "Ειστε σίγουροι για τη συνέχεια της διαδικασίας;");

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
        // The views see the new shape once, not once per year.
        const TextGrid::ShapeBatch batch(m_grid);
        const QStringList &captions = rowCaptions();
        for (int row = 0; row < captions.size(); ++row)
            m_grid.setCell(0, row, captions.at(row));
        m_lastEditedCell = QPoint(-1, -1);
        m_history.clear();

        for (int year = BuildYear::LastTaxYear; year >= BuildYear::FirstSelectableYear; --year) {
            if (!m_years.isChecked(year))
                continue;
            const int spouse = taxpayerColumn(year) + 1;
            m_grid.clearRange(spouse - 1, m_grid.colCount() - 1, 1, RowCount - 1);
            m_grid.setColCount(spouse + 1);
            m_grid.setCell(spouse - 1, YearHeadingRow, yearHeading(year));
            m_grid.setCell(spouse - 1, PersonHeadingRow, TaxpayerHeading);
            m_grid.setCell(spouse, PersonHeadingRow, SpouseHeading);
        }

        if (const int earliest = m_years.earliestExtraYear()) {
            for (int year = BuildYear::FirstSelectableYear - 1; year >= earliest; --year) {
                const int taxpayer = m_grid.colCount();
                m_grid.setColCount(taxpayer + 2);
                m_grid.setCell(taxpayer, YearHeadingRow, yearHeading(year));
                m_grid.setCell(taxpayer, PersonHeadingRow, TaxpayerHeading);
                m_grid.setCell(taxpayer + 1, PersonHeadingRow, SpouseHeading);
            }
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
    if (nowChecked) {
        for (int y = year; y <= YearSelection::LastBoxYear; ++y)
            m_years.setChecked(y, true);
    } else {
        const bool goOn = !m_askBeforeYearRemoval || m_dialogs.confirm(YearRemovalQuestion);
        if (!goOn) {
            m_years.setChecked(year, true);
        } else {
            for (int y = YearSelection::FirstBoxYear; y <= year; ++y) {
                if (y == YearSelection::LastBoxYear) {
                    m_grid.clearRange(1, m_grid.colCount() - 1, 1, RowCount - 1);
                    m_years.setChecked(y, true);
                } else {
                    m_years.setChecked(y, false);
                }
            }
        }
    }
    emit yearSelectionChanged();
    buildYearColumns();
}

void Worksheet::selectYearsFrom(int firstYear)
{
    for (int y = YearSelection::FirstBoxYear; y <= YearSelection::LastBoxYear; ++y)
        m_years.setChecked(y, y >= firstYear || y == YearSelection::LastBoxYear);
    emit yearSelectionChanged();
    buildYearColumns();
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
    emit yearSelectionChanged();
}
