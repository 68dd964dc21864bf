#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

// Acts on the next modal window that opens while a command runs its own event loop:
// calls the handler with it (which should close it), or just closes it.
class ModalCloser : public QObject
{
    Q_OBJECT

public:
    explicit ModalCloser(std::function<void(QWidget *)> handler = {}, QObject *parent = nullptr);

    // Number of modal windows seen so far.
    int seen() const { return m_seen; }
    QString lastTitle() const { return m_lastTitle; }

private:
    void poll();

    std::function<void(QWidget *)> m_handler;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    int m_seen = 0;
    QString m_lastTitle;
};
