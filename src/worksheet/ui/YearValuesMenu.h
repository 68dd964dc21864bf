#pragma once

#include <QObject>

class Dialogs;
class KeptE1Values;
class CellOriginPanel;
class KeptValuesDialog;
class QAction;
class Worksheet;
class WorksheetGridView;

// The items of the grid's context menu that work on the E1 values kept for the
// year under the mouse: how the cell's amount was made, the year computed again from
// its kept values without the portal, and the kept values themselves.
class YearValuesMenu : public QObject
{
    Q_OBJECT

public:
    // originShown shows and hides the window's origin panel.
    YearValuesMenu(WorksheetGridView *view, Worksheet &worksheet, KeptE1Values &kept, Dialogs &dialogs,
        CellOriginPanel *originPanel, QAction *originShown);

    // «Επανυπολογισμός έτους»: false, with a message, when the year has no kept values.
    bool recomputeYear(int year);
    // «Τιμές Ε1 του έτους»: the year's kept values in a read-only table beside the
    // worksheet (the window is not blocked).
    KeptValuesDialog *showValues(int year);
    // «Προέλευση ποσού»: the panel beside the grid, shown when hidden, explains the
    // cell, and then the current cell.
    CellOriginPanel *showOrigin(int column, int row);

private:
    void prepare();
    int menuYear() const;

    WorksheetGridView *m_view;
    Worksheet &m_worksheet;
    KeptE1Values &m_kept;
    Dialogs &m_dialogs;
    QAction *m_origin = nullptr;
    QAction *m_recompute = nullptr;
    QAction *m_values = nullptr;
    CellOriginPanel *m_originPanel;
    QAction *m_originShown;
};
