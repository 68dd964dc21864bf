#pragma once

#include <QString>

#include <memory>

class E1Values;
class TextGrid;

// Small helpers for the tests of the year computation and the totals.
namespace EngineFixture {

// Sets E1 values from a compact list "101=10000; 909=12000,5" (a "," or "." decimal
// point); every other code is 0 afterwards.
void setE1(E1Values &e1, const QString &codes);

// A worksheet grid of 40 rows holding the years firstYear..2025 with their year and
// person headings, every amount cell empty.
std::unique_ptr<TextGrid> yearGrid(int firstYear);

// The cell of a year's taxpayer or spouse column.
QString taxpayerCell(const TextGrid &grid, int year, int row);
QString spouseCell(const TextGrid &grid, int year, int row);

// Computes `year` on a worksheet of the years firstYear.. whose `row` holds an old
// text in both columns, with the E1 values `codes`, and compares the row's two cells.
void verifyYearRow(
    int firstYear, int year, const QString &codes, int row, const QString &taxpayer, const QString &spouse);

} // namespace EngineFixture
