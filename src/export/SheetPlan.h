#pragma once

#include "export/ExportHeader.h"

#include <QString>
#include <QVector>

class TextGrid;

// Where every worksheet cell goes in the printable sheet, with what value and shade.
// The sheet is cut into pages: a page is a band of 38 sheet rows holding three header
// rows, worksheet rows 0..33 and an empty row, beside the caption column and at most
// ten year columns (five years). Page k (from 0) starts at sheet row 38 * k; year
// columns 10 * k + 1 .. 10 * k + 10 go to sheet columns B..K of it. Rows and columns
// here count from 0 (row 0 is the sheet's row 1, column 0 is A).
namespace SheetPlan {

inline constexpr int PageRows = 38;
inline constexpr int HeaderRows = 3;
inline constexpr int YearColumnsPerPage = 10;
inline constexpr int ExportedRows = 34;
// The header merges reach column K.
inline constexpr int LastHeaderColumn = 10;

enum class Shade {
    None,
    Light, // grey 230: the caption column
    Dark, // grey 200: the year heading row and the total rows
};

struct Cell
{
    enum Kind { Blank, Text, Number };

    int row = 0;
    int column = 0;
    Kind kind = Blank;
    QString text;
    double number = 0.0;
    Shade shade = Shade::None;
};

// Cells firstColumn..lastColumn of one row merged; the text stands in the first.
struct Merge
{
    int row = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    QString text;
    bool centred = false;
};

struct Plan
{
    int pageCount = 1;
    // Only the cells that get a value or a shade; every other cell stays untouched.
    QVector<Cell> cells;
    QVector<Merge> merges;
    // Width of each used sheet column; 0 keeps the default width.
    QVector<double> columnWidths;
    // First sheet row of every page after the first, where a printed page begins.
    QVector<int> pageBreakRows;
};

// Number of pages for a worksheet of that many columns: one per ten year columns,
// at least one.
int pageCount(int worksheetColumns);

// The sheet cell for a worksheet cell text on the first page: the empty text writes
// nothing; a text without a comma is a text; a text with a comma is an amount, or,
// when it does not read as one, the text without its full stops.
Cell valueCell(const QString &text);

Plan plan(const TextGrid &worksheet, const ExportHeader &header);

} // namespace SheetPlan
