#pragma once

#include "base/HostConfig.h"
#include "base/PopupAllowList.h"
#include "portal/PortalAddresses.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/WebBrowser.h"

// What every run on the portal works through, set up one way for the window, the
// command line, the tests and the benchmarks: one clock, the embedded browser with the
// portal's pop-ups allowed, and its driver.
struct BrowserRig
{
    BrowserRig(const HostConfig &hosts, const PopupAllowList &popups, WaitClock waitClock = WaitClock())
        : clock(waitClock)
        , browser(popups)
        , driver(browser, clock, PortalAddresses(hosts))
    { }

    BrowserRig(const BrowserRig &) = delete;
    BrowserRig &operator=(const BrowserRig &) = delete;

    WaitClock clock;
    WebBrowser browser;
    BrowserDriver driver;
};
