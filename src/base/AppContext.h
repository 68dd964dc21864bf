#pragma once

#include "base/HostConfig.h"
#include "base/PopupAllowList.h"

class Dialogs;

// What the whole run shares: one instance, owned by the program's entry and passed
// to the windows and services that need it.
struct AppContext
{
    explicit AppContext(Dialogs &questions, HostConfig hostConfig = HostConfig::defaults())
        : dialogs(questions)
        , hosts(std::move(hostConfig))
    { }

    Dialogs &dialogs;
    HostConfig hosts;
    // Sites allowed to open pop-up windows in the embedded browser; filled at start-up.
    PopupAllowList popups;
    // Cleared when an installer has been started and the program must end.
    bool keepRunning = true;
};
