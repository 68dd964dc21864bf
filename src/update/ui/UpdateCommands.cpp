#include "app/AppContext.h"
#include "app/Dialogs.h"
#include "app/ui/MainCommands.h"
#include "update/AutoCheckMarker.h"
#include "update/UpdateProgress.h"
#include "update/UpdateSettings.h"
#include "update/ui/TfiNewVer.h"

#include <QAction>

namespace MainCommands {

void checkForUpdate(QWidget *parent, AppContext &context)
{
    TfiNewVer window(context, UpdateSettings::forProgram(context.hosts.updateBase), UpdateProgress::processWide(), parent);
    window.exec();
}

void runSilentUpdateCheck(AppContext &context)
{
    TfiNewVer window(context, UpdateSettings::forProgram(context.hosts.updateBase), UpdateProgress::processWide());
    window.checkForUpdate(false);
}

void autoCheckClicked(QAction *miAutoCheck, AppContext &context)
{
    // The item has already toggled its mark: ticked now means "check at start-up".
    const Status changed = AutoCheckMarker::setStartupCheck(miAutoCheck->isChecked());
    if (!changed)
        context.dialogs.showMessage(changed.message());
    miAutoCheck->setChecked(!AutoCheckMarker::exists());
}

} // namespace MainCommands
