#pragma once

#include <QFont>
#include <QRectF>
#include <QVector>

#include <functional>

class QPainter;
class QPaintDevice;

// The report laid out before it is painted: blocks go down the body of a page and a
// block that does not fit starts the next page. Each page keeps the drawing steps of
// its blocks, so that the page count is known before anything is painted ("Σελίδα n
// από N"). Lengths are the device's pixels; pt() converts points.
class ReportFlow
{
public:
    using Step = std::function<void(QPainter &)>;

    ReportFlow(QPaintDevice &device, const QRectF &body);

    QPaintDevice &device() const { return m_device; }
    double pt() const { return m_pixelsPerPoint; }
    const QRectF &body() const { return m_body; }

    // The report's font at that size; never below the body size on paper.
    QFont font(double points, bool bold = false) const;
    // Height of a line of text in that font.
    double lineHeight(const QFont &font) const;
    double textWidth(const QFont &font, const QString &text) const;

    double y() const { return m_y; }
    double room() const { return m_body.bottom() - m_y; }
    bool atPageTop() const { return m_y <= m_body.top(); }
    // Starts the next page unless this one is still empty.
    void newPage();
    // Makes sure that height fits below; starts the next page when it does not.
    void needRoom(double height);
    void advance(double height) { m_y += height; }

    // A drawing step on the current page.
    void draw(Step step);
    // One line of text at the current height, then moves below it.
    void line(const QString &text, const QFont &font, Qt::Alignment alignment = Qt::AlignLeft);

    int pageCount() const { return int(m_pages.size()); }
    const QVector<Step> &stepsOf(int page) const { return m_pages.at(page); }

private:
    QPaintDevice &m_device;
    QRectF m_body;
    double m_pixelsPerPoint;
    double m_y;
    QVector<QVector<Step>> m_pages;
};
