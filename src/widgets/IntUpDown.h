#pragma once

#include <QWidget>

class QToolButton;
class IntegerEdit;

// The up-down arrows beside an integer box: each click adds or takes one from the
// box's value, within min..max.
class IntUpDown : public QWidget
{
    Q_OBJECT

public:
    IntUpDown(IntegerEdit *buddy, int min, int max, QWidget *parent = nullptr);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

    void stepBy(int steps);

private:
    IntegerEdit *m_buddy;
    int m_min;
    int m_max;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
};
