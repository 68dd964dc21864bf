/*
 * Pairs two auto-repeating arrow buttons with an IntegerEdit. Each click steps the box's value by
 * one and writes the clamped result back as text, and the box's own textChanged handler then
 * brings value() up to date. The buttons take no focus, so the box keeps it while they are
 * clicked.
 */
#include "widgets/IntUpDown.h"

#include "widgets/IntegerEdit.h"

#include <QToolButton>
#include <QVBoxLayout>

IntUpDown::IntUpDown(IntegerEdit *buddy, int min, int max, QWidget *parent)
    : QWidget(parent)
    , m_buddy(buddy)
    , m_min(min)
    , m_max(max)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("upButton"));
    m_up->setArrowType(Qt::UpArrow);
    m_up->setAutoRepeat(true);
    m_up->setFocusPolicy(Qt::NoFocus);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("downButton"));
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    m_down->setFocusPolicy(Qt::NoFocus);
    // Each button is half the box's preferred height, never under 8 pixels, so the pair stands
    // about as tall as the box.
    const int height = qMax(8, buddy->sizeHint().height() / 2);
    m_up->setFixedSize(16, height);
    m_down->setFixedSize(16, height);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void IntUpDown::stepBy(int steps)
{
    // The sum is taken in 64 bits, so a value of INT_MAX plus one is clamped to m_max instead of
    // overflowing; with max 9, a value of 9 stepped by +1 stays 9.
    const qint64 next = qBound(qint64(m_min), qint64(m_buddy->value()) + steps, qint64(m_max));
    m_buddy->setText(QString::number(next));
}
