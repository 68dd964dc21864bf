#pragma once

#include <QtGlobal>

#include <functional>

// How long a wait may last: a polling limit in whole seconds (the timing rule of
// WaitClock::waitUntil), or a fixed pause in milliseconds.
class WaitLimit
{
public:
    static WaitLimit seconds(int limitSeconds) { return WaitLimit(limitSeconds, false); }
    static WaitLimit pauseMs(int ms) { return WaitLimit(ms, true); }

    bool isPause() const { return m_pause; }
    int amount() const { return m_amount; }

private:
    WaitLimit(int amount, bool pause)
        : m_amount(amount)
        , m_pause(pause)
    { }

    int m_amount;
    bool m_pause;
};

// The one place where the portal flows spend time: every fixed pause and every bounded
// poll is waitUntil, on a monotonic clock, pumping the event loop so that the windows
// stay responsive, and ending on the next pass once the run is cancelled. Tests make a
// faster clock with scales below 1.
class WaitClock
{
public:
    // Whether the run that waits has been stopped; an empty one never is.
    using Cancel = std::function<bool()>;

    // pauseScale stretches every fixed pause, limitScale the length of one second of
    // a polling limit. The program runs with both at 1.
    explicit WaitClock(double pauseScale = 1.0, double limitScale = 1.0);

    double pauseScale() const { return m_pauseScale; }
    double limitScale() const { return m_limitScale; }

    // Runs passes until condition gives true (true), cancel gives true or the limit
    // has passed (false). Before each pass the event loop is pumped once (before the
    // first, without a breather).
    // A polling limit: after a failed pass the time since the start is taken in whole
    // (scaled) seconds, truncated, and another pass starts while that number is at
    // most the limit: a limit of 10 lets passes start up to 10.999 s after the start.
    // A pause (scaled): passes run until that much time has passed; with a condition
    // that is never true it is a fixed pause that a cancel cuts short.
    bool waitUntil(WaitLimit limit, const std::function<bool()> &condition, const Cancel &cancel = {}) const;

    // A condition that never holds, for fixed pauses.
    static bool never() { return false; }

    // waitUntil with a pause and no condition: returns after at least ms milliseconds
    // (scaled), unless cancel ends it first.
    void waitMs(int ms, const Cancel &cancel = {}) const;

    // waitUntil with a polling limit; pass is the condition.
    bool poll(int limitSeconds, const std::function<bool()> &pass, const Cancel &cancel = {}) const;

    // Pumps pending events once, with a short breather so that polling does not spin.
    void pumpOnce() const;

    // Length of one polling second in milliseconds under this clock's scale.
    qint64 secondMs() const;

private:
    void pump(int breatherMs) const;

    double m_pauseScale;
    double m_limitScale;
};
