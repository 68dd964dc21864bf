#pragma once

#include <QString>

#include <optional>

// What the windows of an update check show after a request has ended.
struct ProgressDisplay
{
    // Received more than the expected size: both panels are emptied and the
    // progress bars go to 0 (before barValue, if any, is applied).
    bool clearPanels = false;
    QString receivedText; // status bar panel 1
    QString totalText; // status bar panel 2
    // Set only when the expected size is known (greater than 0); 0..100.
    std::optional<int> barValue;
};

// The counters behind the progress display. The program keeps one for the whole run
// (processWide): the received byte count only ever grows, across requests and checks.
class UpdateProgress
{
public:
    static UpdateProgress &processWide();

    // The byte count the last request reported.
    void setLastWorkCount(qint64 count) { m_lastWorkCount = count; }
    // The sum of the file list's sizes.
    void setExpectedSize(qint64 size) { m_expected = size; }

    // A request has ended: adds its byte count to the received count and says what
    // to show.
    ProgressDisplay workEnded();

    qint64 lastWorkCount() const { return m_lastWorkCount; }
    qint64 received() const { return m_received; }
    qint64 expected() const { return m_expected; }

    // received × 100 / expected, halves rounded to even, held to 0..100 like the
    // bar's range. expected must be greater than 0.
    static int percent(qint64 received, qint64 expected);
    // A byte count with thousands separators, no decimals: 1234567 -> "1.234.567".
    static QString formatBytes(qint64 count);

private:
    qint64 m_lastWorkCount = 0;
    qint64 m_received = 0;
    qint64 m_expected = 0;
};
