#pragma once

#include <QPoint>
#include <QWidget>

class KeptE1Values;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class TextGrid;
class WorksheetGridView;

// «Προέλευση ποσού» beside the grid: how the current cell's amount was made, the whole
// tree of its terms, following the current cell as the user moves through the grid and
// the cells as they change. The user hides it with its own button and shows it again
// from the grid's menu or its key; while hidden it computes nothing.
class CellOriginPanel : public QWidget
{
    Q_OBJECT

public:
    CellOriginPanel(
        WorksheetGridView *view, const TextGrid &worksheet, const KeptE1Values &kept, QWidget *parent = nullptr);

    // The cell shown; it follows the current cell from then on.
    void showCell(QPoint cell);
    QPoint shownCell() const { return m_cell; }
    QString text() const;
    // «×» at the top: asks to hide the panel (hideRequested).
    QToolButton *hideButton() const { return m_hideButton; }

    QSize sizeHint() const override;

    static const QString NothingToExplain;
    static const QString Title;

signals:
    void hideRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    WorksheetGridView *m_view;
    const TextGrid &m_worksheet;
    const KeptE1Values &m_kept;
    QPlainTextEdit *m_text;
    QToolButton *m_hideButton;
    QTimer *m_refresh;
    QPoint m_cell { -1, -1 };
};
