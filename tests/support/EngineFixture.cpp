#include "support/EngineFixture.h"

#include "base/E1Values.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearComputation.h"

#include <QStringList>
#include <QTest>

using namespace WorksheetLayout;

namespace EngineFixture {

void setE1(E1Values &e1, const QString &codes)
{
    e1.clear();
    const QStringList items = codes.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QStringList parts = item.split(QLatin1Char('='));
        bool codeOk = false;
        bool valueOk = false;
        const int code = parts.value(0).trimmed().toInt(&codeOk);
        const double value
            = QString(parts.value(1)).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&valueOk);
        if (parts.size() != 2 || !codeOk || !valueOk)
            qFatal("EngineFixture::setE1: bad item '%s'", qPrintable(item));
        e1.setValue(code, value);
    }
}

std::unique_ptr<TextGrid> yearGrid(int firstYear)
{
    auto grid = std::make_unique<TextGrid>(columnCountFor(firstYear), RowCount);
    grid->setFixedRows(FixedRows);
    grid->setFixedColumns(FixedColumns);
    const QStringList &captions = rowCaptions();
    for (int row = 0; row < captions.size(); ++row)
        grid->setCell(0, row, captions.at(row));
    for (int year = firstYear; year <= 2025; ++year) {
        grid->setCell(taxpayerColumn(year), YearHeadingRow, yearHeading(year));
        grid->setCell(taxpayerColumn(year), PersonHeadingRow, TaxpayerHeading);
        grid->setCell(spouseColumn(year), PersonHeadingRow, SpouseHeading);
    }
    return grid;
}

QString taxpayerCell(const TextGrid &grid, int year, int row)
{
    return grid.cell(taxpayerColumn(year), row);
}

QString spouseCell(const TextGrid &grid, int year, int row)
{
    return grid.cell(spouseColumn(year), row);
}

void verifyYearRow(
    int firstYear, int year, const QString &codes, int row, const QString &taxpayer, const QString &spouse)
{
    auto grid = yearGrid(firstYear);
    grid->setCell(taxpayerColumn(year), row, QStringLiteral("9,99"));
    grid->setCell(spouseColumn(year), row, QStringLiteral("9,99"));
    E1Values e1;
    setE1(e1, codes);
    YearComputation(*grid, e1).computeYear(year);
    QCOMPARE(taxpayerCell(*grid, year, row), taxpayer);
    QCOMPARE(spouseCell(*grid, year, row), spouse);
}

} // namespace EngineFixture
