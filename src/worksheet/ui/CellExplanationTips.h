#pragma once

#include <QObject>

class KeptE1Values;
class TextGrid;
class WorksheetGridView;

// Shows, as the tooltip of a worksheet cell, how the cell's amount was made: the rule,
// the terms and, for a cell typed over, both texts. Cells without an amount rule show
// no tooltip.
class CellExplanationTips : public QObject
{
    Q_OBJECT

public:
    CellExplanationTips(WorksheetGridView *view, const TextGrid &worksheet, const KeptE1Values &kept);

    // The tooltip text of a cell, at most maxLines lines; empty when the cell has
    // nothing to explain.
    static QString tipFor(const TextGrid &worksheet, const KeptE1Values &kept, int column, int row, int maxLines = 40);
    // The lines of terms a tip may hold so that it stays within a third of a screen
    // of that height (at least a few); longer explanations are read in «Προέλευση ποσού».
    static int termLinesWithinAThird(int screenHeight, int lineSpacing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WorksheetGridView *m_view;
    const TextGrid &m_worksheet;
    const KeptE1Values &m_kept;
};
