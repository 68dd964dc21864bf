#include "records/WorksheetFiles.h"

#include "base/Dialogs.h"
#include "records/E1SideFile.h"
#include "records/GridFile.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

#include <QFileInfo>

namespace WorksheetFiles {

const QString NoAfmMessage =
    QStringLiteral("Δεν έχετε δηλώσει τον ΑΦΜ του υπόχρεου. Για την αποθήκευση της δήλωσης είναι υποχρεωτικό.");
const QString OverwriteQuestion = QStringLiteral("Η δήλωση υπάρχει στο αρχείο. Να γίνει επικάλυψη των στοιχείων;");
const QString SavedMessage = QStringLiteral("Η δήλωση αποθηκεύτηκε με επιτυχία");

bool saveWorksheet(const TextGrid &grid, const QString &afm, const QString &yearTag, Dialogs &dialogs, const QString &folder,
                   const KeptE1Values *kept)
{
    if (afm.isEmpty()) {
        dialogs.showMessage(NoAfmMessage);
        return false;
    }
    if (Status status = TablesFolder::checkAfm(afm); !status) {
        dialogs.showMessage(status.message());
        return false;
    }
    if (Status status = TablesFolder::ensureExists(folder); !status) {
        dialogs.showMessage(status.message());
        return false;
    }
    const QString fileName = TablesFolder::worksheetFile(folder, afm, yearTag);
    if (QFileInfo::exists(fileName) && !dialogs.confirm(OverwriteQuestion))
        return false;
    if (Status status = GridFile::save(grid, fileName); !status) {
        dialogs.showMessage(status.message());
        return false;
    }
    if (kept && !kept->isEmpty()) {
        if (Status status = E1SideFile::save(*kept, E1SideFile::fileFor(fileName)); !status)
            dialogs.showMessage(status.message());
    }
    dialogs.showMessage(SavedMessage);
    return true;
}

bool openWorksheetFile(Worksheet &worksheet, const QString &fileName, KeptE1Values *kept)
{
    if (Status status = GridFile::load(fileName, worksheet.grid(), GridFile::worksheetLimits()); !status) {
        worksheet.dialogs().showMessage(status.message());
        return false;
    }
    if (kept) {
        E1SideFile::Loaded side = E1SideFile::load(E1SideFile::fileFor(fileName));
        if (!side.problem.isEmpty())
            worksheet.dialogs().showMessage(side.problem);
        *kept = side.kept;
    }
    worksheet.grid().setCell(0, WorksheetLayout::YearHeadingRow, WorksheetLayout::rowCaptions().at(0));
    worksheet.yearsFollowColumnCount();
    worksheet.recalculateTotals();
    worksheet.markOpened();
    return true;
}

} // namespace WorksheetFiles
