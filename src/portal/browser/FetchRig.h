#pragma once

#include "base/HostConfig.h"
#include "base/PopupAllowList.h"
#include "portal/PortalAddresses.h"
#include "portal/WaitClock.h"
#include "portal/browser/BatchFetch.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/WebBrowser.h"
#include "portal/browser/YearFetch.h"

class Dialogs;
class Worksheet;

// What every fetch runs on, set up one way for the window, the command line, the tests
// and the benchmarks: one clock, the embedded browser with the portal's pop-ups
// allowed, its driver, the year fetch with its portal session, and the batch over it.
struct FetchRig
{
    FetchRig(const HostConfig &hosts, const PopupAllowList &popups, Worksheet &worksheet, Dialogs &dialogs,
        WaitClock waitClock = WaitClock())
        : clock(waitClock)
        , browser(popups)
        , driver(browser, clock, PortalAddresses(hosts))
        , fetch(driver, worksheet, dialogs)
        , batch(fetch)
    { }

    FetchRig(const FetchRig &) = delete;
    FetchRig &operator=(const FetchRig &) = delete;

    PortalSession &session() { return fetch.session(); }

    WaitClock clock;
    WebBrowser browser;
    BrowserDriver driver;
    YearFetch fetch;
    BatchFetch batch;
};
