#pragma once

#include <QObject>
#include <QPointer>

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
    YearValuesMenu(WorksheetGridView *view, Worksheet &worksheet, KeptE1Values &kept, Dialogs &dialogs);

    // «Επανυπολογισμός έτους»: false, with a message, when the year has no kept values.
    bool recomputeYear(int year);
    // «Τιμές Ε1 του έτους»: the year's kept values in a read-only table beside the
    // worksheet (the window is not blocked).
    KeptValuesDialog *showValues(int year);
    // «Προέλευση ποσού»: the panel that explains the cell, and then the current cell,
    // beside the worksheet; one panel, raised when it is open already.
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
    QPointer<CellOriginPanel> m_originPanel;
};
