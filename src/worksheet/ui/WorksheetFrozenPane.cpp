#include "worksheet/ui/WorksheetFrozenPane.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

WorksheetFrozenPane::WorksheetFrozenPane(QTableView *leader, Qt::Orientations follows, const QString &name)
    : QTableView(leader)
    , m_leader(leader)
    , m_follows(follows)
{
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAutoScroll(false);

    if (follows & Qt::Horizontal) {
        connect(leader->horizontalScrollBar(), &QScrollBar::valueChanged, horizontalScrollBar(), &QScrollBar::setValue);
        connect(leader->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &WorksheetFrozenPane::followLeader);
    }
    if (follows & Qt::Vertical) {
        connect(leader->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
        connect(leader->verticalScrollBar(), &QScrollBar::rangeChanged, this, &WorksheetFrozenPane::followLeader);
    }
}

void WorksheetFrozenPane::followLeader()
{
    // A pane never scrolls on its own: in a direction it does not follow it stays at
    // the start.
    horizontalScrollBar()->setValue(m_follows & Qt::Horizontal ? m_leader->horizontalScrollBar()->value() : 0);
    verticalScrollBar()->setValue(m_follows & Qt::Vertical ? m_leader->verticalScrollBar()->value() : 0);
}

void WorksheetFrozenPane::updateGeometries()
{
    QTableView::updateGeometries();
    followLeader();
}

void WorksheetFrozenPane::pressed(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit cellPressed(index);
}

void WorksheetFrozenPane::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    pressed(event);
}

void WorksheetFrozenPane::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Two quick clicks on a tick box tick and untick it. Depending on the platform the
    // second click arrives as a press followed by the double click, or as the double
    // click alone; it counts once either way.
    if (m_pressed) {
        event->accept();
        return;
    }
    m_pressed = true;
    pressed(event);
}

void WorksheetFrozenPane::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    event->accept();
}

void WorksheetFrozenPane::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void WorksheetFrozenPane::wheelEvent(QWheelEvent *event)
{
    QCoreApplication::sendEvent(m_leader->viewport(), event);
}
