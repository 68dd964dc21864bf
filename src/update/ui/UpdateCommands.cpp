/*
 * The main window's update commands. The user's check shows UpdateDialog modally, and the start-up
 * check runs one on a dialog that is never executed. The menu item writes the start-up choice and
 * then shows the marker's actual state. Both checks use this program's settings and the
 * process-wide progress counters.
 */
#include "update/ui/UpdateCommands.h"

#include "base/AppContext.h"
#include "base/Dialogs.h"
#include "update/AutoCheckMarker.h"
#include "update/UpdateProgress.h"
#include "update/UpdateSettings.h"
#include "update/ui/UpdateDialog.h"

#include <QAction>

namespace MainCommands {

void checkForUpdate(QWidget *parent, AppContext &context)
{
    // exec only shows the window; the check starts when the user presses its button.
    UpdateDialog window(
        context, UpdateSettings::forProgram(context.hosts.updateBase), UpdateProgress::processWide(), parent);
    window.exec();
}

void runSilentUpdateCheck(AppContext &context)
{
    UpdateDialog window(context, UpdateSettings::forProgram(context.hosts.updateBase), UpdateProgress::processWide());
    // Runs the check directly with userStarted false, so no message appears for "no newer
    // version". The dialog is destroyed when this returns.
    window.checkForUpdate(false);
}

void autoCheckClicked(QAction *autoCheckAction, AppContext &context)
{
    // The item has already toggled its mark: ticked now means "check at start-up".
    const Status changed = AutoCheckMarker::setStartupCheck(autoCheckAction->isChecked());
    if (!changed)
        context.dialogs.showMessage(changed.message());
    // The mark comes from the marker's state after the change, not from the click, so a failed
    // change puts the previous mark back. An existing marker means the start-up check is off.
    autoCheckAction->setChecked(!AutoCheckMarker::exists());
}

} // namespace MainCommands
