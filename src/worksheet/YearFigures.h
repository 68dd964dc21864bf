#pragma once

#include <QVector>

class TextGrid;

// The figures of one year that say at a glance whether the household's means covered
// its spending: the sums of the year's taxpayer and spouse cells of rows 9, 27, 28
// and 33. The summary of the printed report and the chart of the worksheet window
// both show these.
struct YearFigures
{
    int year = 0;
    double income = 0.0; // row 9
    double expenses = 0.0; // row 27, presumptions and expenses
    double yearBalance = 0.0; // row 28, available balance of the year
    double finalBalance = 0.0; // row 33, final available balance
    bool married = false; // the year's spouse heading carries the married marker

    // Spending not covered: the year's or the final balance below zero.
    bool shortfall() const { return yearBalance < 0.0 || finalBalance < 0.0; }

    bool operator==(const YearFigures &) const = default;
};

// Every year of the worksheet, the oldest first. A cell that is empty or not an
// amount counts as 0.
QVector<YearFigures> yearFiguresOf(const TextGrid &worksheet);
