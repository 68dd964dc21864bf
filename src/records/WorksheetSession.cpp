/*
 * Tracks the one file a window holds. claim takes the file's lock through FileLock; when the lock
 * is taken, it asks the user through Dialogs whether to open read-only or take the lock over. It
 * also records the file's stamp. markLoaded refreshes that stamp after a read or write, and
 * changedOnDisk compares the current stamp with it. close releases the lock. claim calls close
 * only after the new file is settled, so a cancelled claim leaves the previous file and its lock
 * in place.
 */
#include "records/WorksheetSession.h"

#include "base/Dialogs.h"

#include <QFileInfo>

const QString WorksheetSession::ReadOnlyButton = QStringLiteral("Άνοιγμα μόνο για ανάγνωση");
const QString WorksheetSession::OverrideButton = QStringLiteral("Παράκαμψη κλειδώματος");
const QString WorksheetSession::CancelButton = QStringLiteral("Άκυρο");
const QString WorksheetSession::ReplaceButton = QStringLiteral("Αντικατάσταση");
const QString WorksheetSession::SaveAsButton = QStringLiteral("Αποθήκευση ως...");
const QString WorksheetSession::ChangedQuestion = QStringLiteral("Το αρχείο άλλαξε από άλλον χρήστη");
const QString WorksheetSession::ReadOnlyNote = QStringLiteral(" — μόνο για ανάγνωση");

namespace {

// Absolute paths are compared, so relative and absolute names of one file match; an empty name
// never matches, so an empty session holds nothing.
bool sameFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

WorksheetSession::OpenMode WorksheetSession::claim(const QString &fileName, Dialogs &dialogs)
{
    // Claiming again a file this session already has locked asks nothing and keeps the earlier
    // stamp.
    if (holds(fileName) && m_locked)
        return OpenMode::Editable;
    // The file held so far stays held until the user has chosen.
    OpenMode mode = OpenMode::Editable;
    if (Status locked = FileLock::acquire(fileName, false); !locked) {
        const FileLock::State state = FileLock::inspect(fileName);
        // No holder but no lock either (a folder that cannot be written): the reason.
        QString text = state.kind == FileLock::State::HeldByOther ? FileLock::heldMessage(fileName, state.owner)
                                                                  : locked.message();
        QStringList buttons { ReadOnlyButton };
        if (state.stale) {
            text += QStringLiteral("\nΤο κλείδωμα φαίνεται εγκαταλελειμμένο (πάνω από 12 ώρες ή το πρόγραμμα που το "
                                   "δημιούργησε δεν εκτελείται πια).");
            buttons.append(OverrideButton);
        }
        buttons.append(CancelButton);
        // The chosen index is mapped back to its caption; any index outside the button list counts
        // as «Άκυρο».
        const QString chosen = buttons.value(dialogs.askChoice(text, buttons), CancelButton);
        if (chosen == CancelButton)
            return OpenMode::Cancelled;
        if (chosen == OverrideButton) {
            // If the takeover fails, its message is shown and the claim is cancelled, so the file
            // held before is still held.
            if (Status taken = FileLock::acquire(fileName, true, true); !taken) {
                dialogs.showMessage(taken.message());
                return OpenMode::Cancelled;
            }
        } else {
            mode = OpenMode::ReadOnly;
        }
    }
    // Only a different file releases the old one; claiming the same file again just updates
    // whether it is locked.
    if (!holds(fileName))
        close();
    m_fileName = fileName;
    m_locked = mode == OpenMode::Editable;
    // The stamp is taken at claim time, so changedOnDisk has something to compare with even before
    // markLoaded is called.
    m_loaded = WorksheetStamp::of(fileName);
    return mode;
}

void WorksheetSession::markLoaded()
{
    if (!m_fileName.isEmpty())
        m_loaded = WorksheetStamp::of(m_fileName);
}

void WorksheetSession::close()
{
    if (m_locked)
        FileLock::release(m_fileName);
    m_fileName.clear();
    m_locked = false;
    m_loaded = {};
}

bool WorksheetSession::holds(const QString &fileName) const
{
    return sameFile(m_fileName, fileName);
}

bool WorksheetSession::changedOnDisk() const
{
    // An empty session never reports a change.
    return !m_fileName.isEmpty() && !(WorksheetStamp::of(m_fileName) == m_loaded);
}
