#pragma once

#include <QTableView>

// A part of the worksheet grid that stays in place while the rest scrolls: the
// caption column, the two heading rows, or their corner. It shows the same model as
// the grid it belongs to, follows that grid's scrolling in the given directions,
// hands wheel turns to it, and only reports mouse presses: nothing in it is
// selected or edited.
class WorksheetFrozenPane : public QTableView
{
    Q_OBJECT

public:
    WorksheetFrozenPane(QTableView *leader, Qt::Orientations follows, const QString &name);

    // Takes the leader's scroll positions in the followed directions.
    void followLeader();

signals:
    // The left mouse button went down on a cell; each click of a double click counts.
    void cellPressed(const QModelIndex &index);

protected:
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void pressed(QMouseEvent *event);

    QTableView *m_leader;
    Qt::Orientations m_follows;
    // A press came since the last release: the double click that follows it is the
    // same press seen again.
    bool m_pressed = false;
};
