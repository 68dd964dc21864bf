#include "portal/WaitClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The longest a pass sleeps: a Stop is seen within it.
constexpr qint64 LongestBreatherMs = 20;
// The breather between polling passes: a page that has arrived is seen this soon,
// while a pass (a few scripts on the pages that match) stays a small part of it.
constexpr qint64 PollBreatherMs = 5;

} // namespace

WaitClock::WaitClock(double pauseScale, double limitScale)
    : m_pauseScale(pauseScale > 0 ? pauseScale : 1.0)
    , m_limitScale(limitScale > 0 ? limitScale : 1.0)
{ }

qint64 WaitClock::secondMs() const
{
    return std::max<qint64>(1, std::llround(1000.0 * m_limitScale));
}

void WaitClock::pump(int breatherMs) const
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (breatherMs <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(breatherMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void WaitClock::pumpOnce() const
{
    // A short breather: a pass that finds nothing at once would otherwise spin.
    pump(int(std::clamp<qint64>(secondMs() / 200, 1, PollBreatherMs)));
}

bool WaitClock::waitUntil(WaitLimit limit, const std::function<bool()> &condition, const Cancel &cancel) const
{
    QElapsedTimer timer;
    timer.start();
    const bool pause = limit.isPause();
    const qint64 pauseMs = pause ? std::max<qint64>(0, std::llround(limit.amount() * m_pauseScale)) : 0;
    const qint64 second = secondMs();
    // The first pass only handles what is pending: a condition that already holds
    // costs no breather.
    bool firstPass = true;
    for (;;) {
        if (pause) {
            // The timer may fire a little early; the monotonic clock decides.
            const qint64 left = pauseMs - timer.elapsed();
            if (left <= 0)
                return condition && condition();
            pump(int(std::min(left, LongestBreatherMs)));
        } else if (firstPass) {
            pump(0);
        } else {
            pumpOnce();
        }
        firstPass = false;
        if (cancel && cancel())
            return false;
        if (condition && condition())
            return true;
        if (!pause && timer.elapsed() / second > limit.amount())
            return false;
    }
}

void WaitClock::waitMs(int ms, const Cancel &cancel) const
{
    waitUntil(WaitLimit::pauseMs(ms), never, cancel);
}

bool WaitClock::poll(int limitSeconds, const std::function<bool()> &pass, const Cancel &cancel) const
{
    return waitUntil(WaitLimit::seconds(limitSeconds), pass, cancel);
}
