#pragma once

// What the tests of the year fetch share: the local portal and its reset, the expected
// worksheet of a sample taxpayer's year, and a fetch wired to a real embedded browser.
#include "base/E1Values.h"
#include "base/HostConfig.h"
#include "base/PopupAllowList.h"
#include "portal/PortalAddresses.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/ClientsFetch.h"
#include "portal/browser/FetchRig.h"
#include "portal/browser/WebBrowser.h"
#include "portal/browser/YearFetch.h"
#include "support/QueuedDialogs.h"
#include "testportal/LocalPortal.h"
#include "testportal/SampleTaxpayers.h"
#include "worksheet/Totals.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearApply.h"
#include "worksheet/YearComputation.h"

#include <QTest>

#include <memory>

namespace FetchFixture {

inline HostConfig hostsOf(const LocalPortal &portal)
{
    HostConfig hosts = HostConfig::defaults();
    hosts.portalBase = portal.portalBase();
    hosts.loginBase = portal.loginBase();
    hosts.newLoginBase = portal.newLoginBase();
    return hosts;
}

// The options that send kerovan26-cli to the local portal instead of the real one.
inline QStringList portalHostArguments(const LocalPortal &portal)
{
    return { QStringLiteral("--portal-base"), portal.portalBase(), QStringLiteral("--login-base"), portal.loginBase(),
        QStringLiteral("--newlogin-base"), portal.newLoginBase() };
}

// The portal as a test starts from: no fault, no slow page, nothing logged, no session
// open, the sample taxpayers with their returns.
inline void resetPortal(LocalPortal &portal)
{
    portal.state().clearFaults();
    portal.state().clearSlowPages();
    portal.state().clearLog();
    portal.state().closeAllSessions();
    portal.state().setTaxpayers(SampleTaxpayers::all());
    portal.state().setLateReportMs(PortalState::DefaultLateReportMs);
}

// The portal reset, serving an accountant's office of that many clients besides the
// sample taxpayers.
inline void resetPortalForOffice(LocalPortal &portal, int clients)
{
    resetPortal(portal);
    portal.state().setTaxpayers(SampleTaxpayers::withOffice(clients));
    portal.state().setAccountant(SampleTaxpayers::officeAccountant(clients));
}

inline SampleTaxpayer sample(int index)
{
    return SampleTaxpayers::all().at(index);
}

// The E1 values a reader takes from the portal for a year's return.
inline void fillE1(E1Values &e1, const YearReturn &figures, bool fromReport, int year)
{
    e1.clear();
    for (auto it = figures.amounts.cbegin(); it != figures.amounts.cend(); ++it) {
        int code = it.key();
        if (fromReport && year > 2014 && (code == 115 || code == 117))
            code += 400;
        e1.setValue(code, it.value());
    }
    if (!fromReport) {
        for (const int code : figures.tickedBoxes)
            e1.setValue(code, 1.0);
    }
}

// A new worksheet with the year computed from the return and the totals recalculated,
// as a fetch of that year leaves it (married when the return shows the spouse).
inline std::unique_ptr<Worksheet> expectedWorksheet(Dialogs &dialogs, const YearReturn &figures, int year)
{
    auto worksheet = std::make_unique<Worksheet>(dialogs);
    E1Values e1;
    fillE1(e1, figures, year >= 2014, year);
    applyYear(*worksheet, year, e1);
    return worksheet;
}

// The first cell where the two grids differ, as "(column, row): 'a' != 'b'"; empty
// when they are equal.
inline QString firstDifference(const TextGrid &actual, const TextGrid &expected)
{
    if (actual.colCount() != expected.colCount() || actual.rowCount() != expected.rowCount())
        return QStringLiteral("shape %1x%2 != %3x%4")
            .arg(actual.colCount())
            .arg(actual.rowCount())
            .arg(expected.colCount())
            .arg(expected.rowCount());
    for (int c = 0; c < actual.colCount(); ++c) {
        for (int r = 0; r < actual.rowCount(); ++r) {
            if (actual.cell(c, r) != expected.cell(c, r))
                return QStringLiteral("(%1, %2): '%3' != '%4'")
                    .arg(c)
                    .arg(r)
                    .arg(actual.cell(c, r), expected.cell(c, r));
        }
    }
    return QString();
}

inline int taxpayerColumn(int year)
{
    return (2025 - year) * 2 + 1;
}

inline FetchRequest requestFor(const SampleTaxpayer &taxpayer, int year)
{
    FetchRequest request;
    request.year = year;
    request.yearSelected = true;
    request.afm = taxpayer.afm;
    request.userName = taxpayer.username;
    request.password = taxpayer.password;
    request.extraSeconds = 10;
    return request;
}

inline FetchRequest accountantRequest(const QString &clientAfm, int year)
{
    const SampleAccountant accountant = SampleTaxpayers::accountant();
    FetchRequest request;
    request.year = year;
    request.yearSelected = true;
    request.afm = clientAfm;
    request.userName = accountant.username;
    request.password = accountant.password;
    request.accountant = true;
    request.extraSeconds = 10;
    return request;
}

// The worksheet a rig's fetch writes into, and the dialogs that answer it.
struct RigWorksheet
{
    QueuedDialogs dialogs;
    Worksheet worksheet { dialogs };
};

// A fetch with its own browser and worksheet against the portal: the program's own
// set-up (FetchRig), the pauses at pauseScale, the polling limits at limitScale.
struct Rig : RigWorksheet, FetchRig
{
    Rig(const LocalPortal &portal, double pauseScale, double limitScale)
        : FetchRig(hostsOf(portal), PopupAllowList::forPortal(hostsOf(portal)), worksheet, dialogs,
            WaitClock(pauseScale, limitScale))
        , hosts(hostsOf(portal))
    { }

    HostConfig hosts;
};

// An accountant's many-clients run with its own browser against the portal, at the
// pace given, the pauses at pauseScale.
struct ClientsRig : BrowserRig
{
    ClientsRig(const LocalPortal &portal, FetchPace pace, double pauseScale = 1.0)
        : BrowserRig(hostsOf(portal), PopupAllowList::forPortal(hostsOf(portal)), WaitClock(pauseScale, 1.0))
        , run(driver, dialogs)
    {
        run.setPace(pace);
    }

    QueuedDialogs dialogs;
    ClientsFetch run;
};

} // namespace FetchFixture
