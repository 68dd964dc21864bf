#pragma once

#include <QString>

class TextGrid;

// How one cell of the worksheet grid is drawn, decided from the cell texts alone:
// what text, on which grey, bold or not, where in the cell, and whether the married
// tick box is shown. The grid's painter turns it into pixels.
struct WorksheetCellLook
{
    enum class Placement {
        Left, // 1 pixel from the left edge (the caption column)
        Centre, // centred (the taxpayer/spouse headings)
        Right, // right-aligned with a 1 pixel margin (amounts)
        OverYearPair, // centred over both columns of the year (the year label)
    };
    enum class TickBox { None, Ticked, Empty };

    // Background grey levels.
    static constexpr int White = 255;
    static constexpr int CaptionGrey = 230;
    static constexpr int EmphasisGrey = 200;

    QString text;
    int grey = White;
    bool bold = false;
    Placement placement = Placement::Right;
    // OverYearPair: the taxpayer column of the year. Both cells of the pair carry the
    // label, and each draws the part of it that falls inside the cell, so that the
    // label shows once over the pair whichever of the two cells is repainted.
    int pairFirstColumn = -1;
    TickBox tickBox = TickBox::None;
};

WorksheetCellLook worksheetCellLook(const TextGrid &grid, int column, int row);
