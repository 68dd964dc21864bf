#include "portal/browser/BatchFetch.h"

#include "base/BuildYear.h"
#include "base/Dialogs.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/BrowserError.h"
#include "portal/browser/PageWaits.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearApply.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>

#include <algorithm>

namespace {

QString seconds(qint64 ms)
{
    return QLocale(QLocale::Greek).toString(double(ms) / 1000.0, 'f', 1);
}

} // namespace

QList<int> BatchResult::yearsRead() const
{
    QList<int> read;
    for (const BatchYearResult &year : years) {
        if (year.result.reachedReading())
            read.append(year.year);
    }
    return read;
}

QList<BatchYearResult> BatchResult::failures() const
{
    QList<BatchYearResult> failed;
    for (const BatchYearResult &year : years) {
        if (!year.result.reachedReading())
            failed.append(year);
    }
    return failed;
}

QString BatchResult::summary() const
{
    QStringList lines;
    if (!loginFailure.isEmpty())
        lines << loginFailure;
    QStringList read;
    for (const int year : yearsRead())
        read << QString::number(year);
    lines << QStringLiteral("Έτη που αντλήθηκαν (%1): %2").arg(read.size()).arg(read.isEmpty() ? QStringLiteral("κανένα") : read.join(QStringLiteral(", ")));
    const QList<BatchYearResult> failed = failures();
    if (!failed.isEmpty()) {
        lines << QStringLiteral("Έτη που δεν αντλήθηκαν (%1):").arg(failed.size());
        for (const BatchYearResult &year : failed)
            lines << QStringLiteral("%1: %2").arg(year.year).arg(year.result.reason);
    }
    if (!notReached.isEmpty()) {
        QStringList left;
        for (const int year : notReached)
            left << QString::number(year);
        lines << QStringLiteral("Έτη που δεν έγιναν λόγω διακοπής: %1").arg(left.join(QStringLiteral(", ")));
    }
    lines << QStringLiteral("Συνολικός χρόνος: %1 δευτ.").arg(seconds(elapsedMs));
    return lines.join(QLatin1Char('\n'));
}

BatchFetch::BatchFetch(YearFetch &fetch, QObject *parent)
    : QObject(parent)
    , m_fetch(fetch)
{
}

QList<int> BatchFetch::batchYears(const QList<int> &tickedYears)
{
    QList<int> years;
    for (const int year : tickedYears) {
        if (year >= BuildYear::FirstFetchYear && year <= BuildYear::LastTaxYear && !years.contains(year))
            years.append(year);
    }
    std::sort(years.begin(), years.end(), std::greater<int>());
    return years;
}

void BatchFetch::stop()
{
    if (!m_running)
        return;
    m_stopRequested = true;
    m_fetch.cancel();
}

BatchResult BatchFetch::run(const FetchRequest &request, const QList<int> &years)
{
    BatchResult batch;
    if (m_fetch.m_running) {
        emit m_fetch.busyRefused(YearFetch::BusyMessage);
        batch.loginFailure = YearFetch::BusyMessage;
        return batch;
    }
    FetchRequest checked = request;
    checked.yearSelected = true;
    checked.year = years.isEmpty() ? 0 : years.first();
    if (const QString message = YearFetch::checkRequest(checked); !message.isEmpty()) {
        m_fetch.m_dialogs.showMessage(message);
        batch.loginFailure = message;
        return batch;
    }

    QElapsedTimer total;
    total.start();
    m_running = true;
    m_stopRequested = false;
    m_fetch.m_running = true;
    m_fetch.m_cancelled = false;
    m_fetch.m_extraSeconds = request.extraSeconds;
    QPointer<YearFetch> alive(&m_fetch);
    QPointer<BatchFetch> self(this);
    int index = 0;
    try {
        m_fetch.m_driver.closeWindowByTitle(QStringLiteral("LoginPage - Internet Explorer"));
        emit m_fetch.busyShown();
        FetchResult login;
        bool loggedIn = false;
        for (const int year : years) {
            FetchRequest yearRequest = checked;
            yearRequest.year = year;
            emit yearStarted(year, index + 1, int(years.size()));
            QElapsedTimer timer;
            timer.start();
            FetchResult result;
            bool loggedInAgain = false;
            for (;;) {
                try {
                    if (!loggedIn) {
                        loggedIn = m_fetch.logIn(yearRequest, login);
                        if (!loggedIn) {
                            result = login;
                            break;
                        }
                    }
                    result = m_fetch.fetchYear(yearRequest, YearFetch::YearOptions{false, false});
                } catch (const BrowserError &error) {
                    if (m_fetch.m_cancelled)
                        throw;
                    // This year fails; the next one starts from a fresh login.
                    result = FetchResult::ended(FetchOutcome::BrowserFailed, error.message());
                    m_fetch.closeBrowserWindows();
                    loggedIn = false;
                    break;
                }
                // The portal ended the session: log in again, once for this year.
                if (result.outcome == FetchOutcome::SessionEnded && !loggedInAgain) {
                    loggedInAgain = true;
                    loggedIn = false;
                    continue;
                }
                break;
            }
            m_fetch.checkpoint();
            if (result.reachedReading()) {
                m_fetch.enterStep(FetchStep::Computing, year);
                // A year whose computation leaves the amount range is not taken; the
                // summary tells why.
                if (const Status applied = applyYear(m_fetch.m_worksheet, year, result.values); !applied)
                    result = FetchResult::ended(FetchOutcome::BeyondRange, applied.message());
            }
            batch.years.append(BatchYearResult{year, result, timer.elapsed()});
            emit yearFinished(year, result);
            ++index;
            // Without a login no other year can be read.
            if (result.outcome == FetchOutcome::LoginFailed) {
                batch.loginFailure = result.reason;
                break;
            }
        }
        if (loggedIn) {
            m_fetch.enterStep(FetchStep::Logout, years.isEmpty() ? 0 : years.last());
            const PortalAddresses &addresses = m_fetch.m_driver.addresses();
            m_fetch.m_driver.logoutAndCloseBrowser(addresses.portal(QStringLiteral("/webtax/incomefp/")),
                                                   addresses.portal(QStringLiteral("/webtax/incomefp/logout.do")),
                                                   m_fetch.fast() ? BrowserDriver::LogoutProbes::AllAtOnce
                                                                  : BrowserDriver::LogoutProbes::OneByOne);
        }
        m_fetch.m_worksheet.recalculateTotals();
        m_fetch.closeBrowserWindows();
        emit m_fetch.busyHidden();
    } catch (const YearFetch::Cancelled &) {
        batch.stopped = true;
    } catch (const BrowserError &) {
        batch.stopped = true;
    }
    if (batch.stopped && alive && self) {
        // The year under way when the user stopped, and the ones after it.
        for (int i = index; i < years.size(); ++i)
            batch.notReached.append(years.at(i));
        m_fetch.closeBrowserWindows();
    }
    batch.elapsedMs = total.elapsed();
    if (alive)
        m_fetch.m_running = false;
    if (self)
        m_running = false;
    return batch;
}
