#pragma once

#include "worksheet/YearFigures.h"

#include <QWidget>

#include <optional>

class TextGrid;

// The chart of the years beside the worksheet grid, on a page of the window: income against presumptions and
// expenses per year, the final available balance as a line, the years of shortfall
// marked (the printed report's chart, painted by the same painter). It follows every
// change of the worksheet's cells, so every recalculation; a click on a year asks
// for that year's columns to be shown.
class YearChartPanel : public QWidget
{
    Q_OBJECT

public:
    explicit YearChartPanel(const TextGrid &worksheet, QWidget *parent = nullptr);

    // The figures the chart shows, read from the worksheet as it is now.
    const QVector<YearFigures> &figures() const;
    // The year under a point of the panel.
    std::optional<int> yearAt(QPoint point) const;
    // The figures of the year under a point, as its tip shows them; empty off the years.
    QString toolTipAt(QPoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void yearClicked(int year);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void worksheetChanged();
    QRectF chartArea() const;

    const TextGrid &m_worksheet;
    mutable QVector<YearFigures> m_figures;
    mutable bool m_stale = true;
};
