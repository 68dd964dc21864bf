/*
 * Keeps the byte counters of update downloads and turns them into the panel texts and the bar
 * value a window shows. processWide returns one function-local instance, so received bytes
 * accumulate across requests and checks.
 */
#include "update/UpdateProgress.h"

#include <QLocale>

UpdateProgress &UpdateProgress::processWide()
{
    static UpdateProgress progress;
    return progress;
}

ProgressDisplay UpdateProgress::workEnded()
{
    // The last count is added on every call, so calling this twice for one request counts its
    // bytes twice.
    m_received += m_lastWorkCount;
    ProgressDisplay display;
    // With expected 0, nothing received gives "0 Bytes" texts and no bar value; anything received
    // clears the panels.
    if (m_received <= m_expected) {
        display.receivedText = QStringLiteral("Παραλήφθησαν ") + formatBytes(m_received) + QStringLiteral(" Bytes");
        display.totalText = QStringLiteral("από σύνολο ") + formatBytes(m_expected) + QStringLiteral(" Bytes");
    } else {
        display.clearPanels = true;
    }
    if (m_expected > 0)
        display.barValue = percent(m_received, m_expected);
    return display;
}

int UpdateProgress::percent(qint64 received, qint64 expected)
{
    if (received <= 0)
        return 0;
    if (received >= expected)
        return 100;
    // received < expected here, so received × 100 stays far inside 64 bits for any
    // download size below 90 petabytes.
    const qint64 product = received * 100;
    // Rounds halves to even by comparing the remainder with expected − remainder. Example: 1 of 8
    // gives 100 / 8 = 12 remainder 4, rest 4, a tie with 12 even, so 12. 3 of 8 gives 37 remainder
    // 4, a tie with 37 odd, so 38.
    qint64 quotient = product / expected;
    const qint64 remainder = product % expected;
    const qint64 rest = expected - remainder;
    if (remainder > rest || (remainder == rest && quotient % 2 == 1))
        ++quotient;
    return int(quotient);
}

QString UpdateProgress::formatBytes(qint64 count)
{
    // The Greek locale groups thousands with '.', as in 1.234.567.
    static const QLocale greek(QLocale::Greek, QLocale::Greece);
    return greek.toString(count);
}
