#include "portal/WaitClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>

WaitClock::WaitClock(double pauseScale, double limitScale)
    : m_pauseScale(pauseScale > 0 ? pauseScale : 1.0)
    , m_limitScale(limitScale > 0 ? limitScale : 1.0)
{
}

qint64 WaitClock::secondMs() const
{
    return std::max<qint64>(1, std::llround(1000.0 * m_limitScale));
}

void WaitClock::waitMs(int ms) const
{
    const qint64 total = std::max<qint64>(0, std::llround(ms * m_pauseScale));
    QElapsedTimer timer;
    timer.start();
    // The timer may fire a little early; loop until the monotonic clock agrees.
    while (timer.elapsed() < total) {
        QEventLoop loop;
        QTimer::singleShot(int(total - timer.elapsed()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void WaitClock::pumpOnce() const
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A short breather: a pass that finds nothing at once would otherwise spin.
    const int breather = int(std::clamp<qint64>(secondMs() / 50, 1, 20));
    QEventLoop loop;
    QTimer::singleShot(breather, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool WaitClock::poll(int limitSeconds, const std::function<bool()> &pass) const
{
    QElapsedTimer timer;
    timer.start();
    const qint64 second = secondMs();
    for (;;) {
        pumpOnce();
        if (pass())
            return true;
        if (timer.elapsed() / second > limitSeconds)
            return false;
    }
}
