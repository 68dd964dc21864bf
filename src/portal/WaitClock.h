#pragma once

#include <QtGlobal>

#include <functional>

// The one place where the portal flows spend time: fixed pauses and bounded polls,
// both on a monotonic clock and both pumping the event loop so that the windows stay
// responsive. Tests make a faster clock with scales below 1.
class WaitClock
{
public:
    // pauseScale stretches every fixed pause, limitScale the length of one second of
    // a polling limit. The program runs with both at 1.
    explicit WaitClock(double pauseScale = 1.0, double limitScale = 1.0);

    double pauseScale() const { return m_pauseScale; }
    double limitScale() const { return m_limitScale; }

    // Returns after at least ms milliseconds (scaled), pumping events all the time.
    void waitMs(int ms) const;

    // Runs passes until one returns true. Before each pass the event loop is pumped
    // once; after a failed pass the time since the start is taken in whole (scaled)
    // seconds, truncated, and another pass starts while that number is at most
    // limitSeconds: a limit of 10 lets passes start up to 10.999 s after the start.
    // Returns whether a pass succeeded.
    bool poll(int limitSeconds, const std::function<bool()> &pass) const;

    // Pumps pending events once, with a short breather so that polling does not spin.
    void pumpOnce() const;

    // Length of one polling second in milliseconds under this clock's scale.
    qint64 secondMs() const;

private:
    double m_pauseScale;
    double m_limitScale;
};
