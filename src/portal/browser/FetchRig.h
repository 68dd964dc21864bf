#pragma once

#include "portal/browser/BatchFetch.h"
#include "portal/browser/BrowserRig.h"
#include "portal/browser/YearFetch.h"

class Dialogs;
class Worksheet;

// What a taxpayer's fetch runs on: the browser rig, the year fetch with its portal
// session, and the batch over it.
struct FetchRig : BrowserRig
{
    FetchRig(const HostConfig &hosts, const PopupAllowList &popups, Worksheet &worksheet, Dialogs &dialogs,
        WaitClock waitClock = WaitClock())
        : BrowserRig(hosts, popups, waitClock)
        , fetch(driver, worksheet, dialogs)
        , batch(fetch)
    { }

    PortalSession &session() { return fetch.session(); }

    YearFetch fetch;
    BatchFetch batch;
};
