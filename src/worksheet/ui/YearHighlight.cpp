/*
 * Scrolls the grid to the year's taxpayer column and the column after it. It then lays a
 * translucent child widget over both on the viewport and deletes it after ms milliseconds. With no
 * model, or when the second column lies past the model's last, it does nothing and returns
 * nullptr.
 */
#include "worksheet/ui/YearHighlight.h"

#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/WorksheetGridView.h"

#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

QWidget *highlightYear(WorksheetGridView &grid, int year, int ms)
{
    const int column = WorksheetLayout::taxpayerColumn(year);
    if (!grid.model() || column + 1 >= grid.model()->columnCount())
        return nullptr;
    // Keeps the current row, but never one inside the frozen rows.
    const int row = std::max(grid.currentCell().y(), int(WorksheetGridView::FrozenRows));
    // The right column is shown first and the left last, so the left one ends up in view when both
    // don't fit.
    grid.showCell(column + 1, row);
    grid.showCell(column, row);

    QWidget *viewport = grid.viewport();
    const QRect first = grid.visualRect(grid.model()->index(0, column));
    const QRect second = grid.visualRect(grid.model()->index(0, column + 1));
    auto *tint = new QWidget(viewport);
    tint->setObjectName(QStringLiteral("yearHighlight"));
    tint->setAttribute(Qt::WA_TransparentForMouseEvents);
    tint->setAttribute(Qt::WA_StyledBackground);
    tint->setStyleSheet(QStringLiteral("background-color: rgba(255, 200, 0, 90);"));
    // From the first column's left edge to the second's right edge. The +1 is there because
    // QRect::right is inclusive. The tint spans the viewport's full height.
    tint->setGeometry(QRect(first.left(), 0, second.right() - first.left() + 1, viewport->height()));
    tint->show();
    // The guard skips the deletion if the tint is already gone.
    QPointer<QWidget> guard(tint);
    QTimer::singleShot(ms, tint, [guard] {
        if (guard)
            guard->deleteLater();
    });
    return tint;
}
