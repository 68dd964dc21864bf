/*
 * Offers the recovery files from the Tables recovery folder one at a time; each offer is answered
 * before the next appears. A refusal must be confirmed a second time before the file is deleted.
 * An acceptance opens a modal worksheet window, which its file commands load with the recovered
 * edits.
 */
#include "app/ui/RecoveryOffer.h"

#include "app/ui/WorksheetWindowCommands.h"
#include "base/AppContext.h"
#include "base/BuildYear.h"
#include "base/Dialogs.h"
#include "records/RecoveryFile.h"
#include "records/TablesFolder.h"
#include "records/ui/WorksheetFileCommands.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QFile>

void offerRecovery(QWidget *parent, AppContext &context)
{
    for (const RecoveryFile::Found &found : RecoveryFile::leftBehind(RecoveryFile::folderIn(TablesFolder::Name))) {
        if (!context.dialogs.confirm(RecoveryFile::offerText(found.snapshot))) {
            if (context.dialogs.confirm(
                    QStringLiteral("Οι αλλαγές που δεν αποθηκεύτηκαν θα χαθούν οριστικά. Να διαγραφούν;")))
                QFile::remove(found.fileName);
            continue;
        }
        // The window lives on the stack, so it is destroyed when exec returns, before the next
        // file is offered.
        WorksheetWindow window(context, parent);
        attachWorksheetCommands(window);
        window.setYearTag(BuildYear::FileYear);
        // The window's own file commands, found by their type.
        if (auto *files = window.findChild<WorksheetFileCommands *>())
            files->recover(found);
        window.exec();
    }
}
