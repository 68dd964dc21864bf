/*
 * Polls every 20 ms for the active modal widget and hands each new one, once, to the handler, or
 * closes it when there is no handler.
 */
#include "support/ModalCloser.h"

#include <QApplication>
#include <QWidget>

ModalCloser::ModalCloser(std::function<void(QWidget *)> handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalCloser::poll);
    m_timer.start(20);
}

void ModalCloser::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // m_last keeps a modal that stays open from being counted again on the next tick.
    if (!modal || modal == m_last)
        return;
    m_last = modal;
    ++m_seen;
    m_lastTitle = modal->windowTitle();
    if (m_handler)
        m_handler(modal);
    else
        modal->close();
}
