/*
 * Saves and opens worksheet grid files, asking and telling the user through Dialogs. saveWorksheet
 * checks the AFM, builds the file name and consults the optional WorksheetSession to decide
 * whether to write over the file, write a copy through saveCopy, or stop. All writing goes through
 * WorksheetWrite. openWorksheetFile loads the grid and, when asked, the side file, then has the
 * Worksheet restore its caption, year boxes and totals and mark itself opened.
 */
#include "records/WorksheetFiles.h"

#include "base/Dialogs.h"
#include "records/E1SideFile.h"
#include "records/FileLock.h"
#include "records/GridFile.h"
#include "records/WorksheetSession.h"
#include "records/WorksheetWrite.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

#include <QFileInfo>

namespace WorksheetFiles {

const QString NoAfmMessage
    = QStringLiteral("Δεν έχετε δηλώσει τον ΑΦΜ του υπόχρεου. Για την αποθήκευση της δήλωσης είναι υποχρεωτικό.");
const QString OverwriteQuestion = QStringLiteral("Η δήλωση υπάρχει στο αρχείο. Να γίνει επικάλυψη των στοιχείων;");
const QString SavedMessage = QStringLiteral("Η δήλωση αποθηκεύτηκε με επιτυχία");
const QString SaveAsFilter = QStringLiteral("Φύλλο ανάλωσης κεφαλαίου (*.grd)");

namespace {

// «Αποθήκευση ως...»: a copy of the worksheet in a file the user names; the window
// keeps its own file. A file someone else holds is refused.
bool saveCopy(const TextGrid &grid, const QString &suggested, Dialogs &dialogs, const KeptE1Values *kept,
    const WorksheetSession *session)
{
    // An empty name means the user cancelled the file dialog.
    const QString target = dialogs.askSaveFileName(WorksheetSession::SaveAsButton, suggested, SaveAsFilter);
    if (target.isEmpty())
        return false;
    // The session's own file is refused, because a copy must go to another file.
    if (session && session->holds(target)) {
        dialogs.showMessage(QStringLiteral("Επιλέξτε άλλο όνομα αρχείου από αυτό του φύλλου που είναι ανοιχτό."));
        return false;
    }
    // Only a file held by someone else stops the copy; any other lock state goes ahead.
    if (const FileLock::State lock = FileLock::inspect(target); lock.kind == FileLock::State::HeldByOther) {
        dialogs.showMessage(FileLock::heldMessage(target, lock.owner) + QStringLiteral(" Η αποθήκευση δεν έγινε."));
        return false;
    }
    if (Status status = WorksheetWrite::write(grid, kept, target); !status) {
        dialogs.showMessage(status.message());
        return false;
    }
    dialogs.showMessage(SavedMessage);
    return true;
}

} // namespace

bool saveWorksheet(const TextGrid &grid, const QString &afm, const QString &yearTag, Dialogs &dialogs,
    const QString &folder, const KeptE1Values *kept, WorksheetSession *session)
{
    // An empty AFM gets its own message, although checkAfm would refuse it too.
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
    bool replaceAsked = false;
    // Three paths: a file the session does not hold, or a read-only session, leads to claiming or
    // a copy; a held file changed on disk leads to the three-way question; otherwise the normal
    // overwrite question follows.
    if (session) {
        // A file of another taxpayer (the AFM was changed) is claimed as an open is.
        if (!session->holds(fileName) || session->readOnly()) {
            if (!session->holds(fileName)) {
                // Claiming may open the file read-only, so readOnly is checked only after the
                // claim.
                const WorksheetSession::OpenMode mode = session->claim(fileName, dialogs);
                if (mode == WorksheetSession::OpenMode::Cancelled)
                    return false;
            }
            if (session->readOnly()) {
                const QStringList buttons { WorksheetSession::SaveAsButton, WorksheetSession::CancelButton };
                const QString text
                    = QStringLiteral("Το φύλλο «%1» άνοιξε μόνο για ανάγνωση και δεν αποθηκεύεται πάνω στο αρχείο του.")
                          .arg(QFileInfo(fileName).fileName());
                // The returned index is the button's position in the list: 0 is SaveAsButton;
                // anything else stops.
                if (dialogs.askChoice(text, buttons) == 0)
                    return saveCopy(grid, fileName, dialogs, kept, session);
                return false;
            }
        } else if (session->changedOnDisk()) {
            const QStringList buttons { WorksheetSession::ReplaceButton, WorksheetSession::SaveAsButton,
                WorksheetSession::CancelButton };
            const int chosen = dialogs.askChoice(WorksheetSession::ChangedQuestion, buttons);
            // Index 0 is Replace and 1 is Save as; any other answer, Cancel included, writes
            // nothing.
            if (chosen == 1)
                return saveCopy(grid, fileName, dialogs, kept, session);
            if (chosen != 0)
                return false;
            // After an explicit Replace, the overwrite question below is not asked again.
            replaceAsked = true;
        }
    }
    if (!replaceAsked && QFileInfo::exists(fileName) && !dialogs.confirm(OverwriteQuestion))
        return false;
    if (Status status = WorksheetWrite::write(grid, kept, fileName); !status) {
        dialogs.showMessage(status.message());
        return false;
    }
    // The session is updated only after a successful write.
    if (session)
        session->markLoaded();
    dialogs.showMessage(SavedMessage);
    return true;
}

bool openWorksheetFile(Worksheet &worksheet, const QString &fileName, KeptE1Values *kept)
{
    // A load failure returns before the side file is read or the worksheet is touched further.
    if (Status status = GridFile::load(fileName, worksheet.grid(), GridFile::worksheetLimits()); !status) {
        worksheet.dialogs().showMessage(status.message());
        return false;
    }
    if (kept) {
        // A side-file problem is shown, but whatever side.kept holds is still handed over.
        E1SideFile::Loaded side = E1SideFile::load(E1SideFile::fileFor(fileName));
        if (!side.problem.isEmpty())
            worksheet.dialogs().showMessage(side.problem);
        *kept = side.kept;
    }
    // The top-left caption is overwritten with the first row caption, whatever the file held
    // there.
    worksheet.grid().setCell(0, WorksheetLayout::YearHeadingRow, WorksheetLayout::rowCaptions().at(0));
    // The year boxes follow the loaded column count before the totals are recalculated, and
    // markOpened comes last.
    worksheet.yearsFollowColumnCount();
    worksheet.recalculateTotals();
    worksheet.markOpened();
    return true;
}

} // namespace WorksheetFiles
