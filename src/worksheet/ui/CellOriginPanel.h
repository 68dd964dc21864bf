#pragma once

#include <QDialog>
#include <QPoint>

class KeptE1Values;
class QLabel;
class QPlainTextEdit;
class QTimer;
class TextGrid;
class WorksheetGridView;

// «Προέλευση ποσού» beside the worksheet: how the current cell's amount was made, the
// whole tree of its terms, following the current cell as the user moves through the
// grid and the cells as they change. It does not block the window.
class CellOriginPanel : public QDialog
{
    Q_OBJECT

public:
    CellOriginPanel(
        WorksheetGridView *view, const TextGrid &worksheet, const KeptE1Values &kept, QWidget *parent = nullptr);

    // The cell shown; it follows the current cell from then on.
    void showCell(QPoint cell);
    QPoint shownCell() const { return m_cell; }
    QString text() const;

    static const QString NothingToExplain;

private:
    void refresh();

    WorksheetGridView *m_view;
    const TextGrid &m_worksheet;
    const KeptE1Values &m_kept;
    QPlainTextEdit *m_text;
    QTimer *m_refresh;
    QPoint m_cell { -1, -1 };
};
