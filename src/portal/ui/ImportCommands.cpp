/*
 * Reads a tax year into the worksheet from a saved file instead of the portal. The window's
 * importRequested signal leads to chooseFileFor, which asks for a file. importFileDropped leads
 * straight to importFile. importFile refuses to start while another import runs and snapshots the
 * grid and the year's kept values. It then calls YearFileImport::importYearFile and emits
 * yearImported on success. Finally it reports any changes against the earlier reading, plus a
 * status line. m_markedMarried collects the years the worksheet marks married during the import.
 */
#include "portal/ui/ImportCommands.h"

#include "base/AppContext.h"
#include "base/Dialogs.h"
#include "portal/browser/YearFileImport.h"
#include "widgets/AfmEdit.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearApply.h"
#include "worksheet/YearChanges.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

const QString ImportCommands::BusyMessage
    = QStringLiteral("Η εισαγωγή ενός αρχείου βρίσκεται σε εξέλιξη. Περιμένετε να ολοκληρωθεί και δοκιμάστε ξανά.");

ImportCommands::ImportCommands(WorksheetWindow &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("importCommands"));
    connect(&window, &WorksheetWindow::importRequested, this, &ImportCommands::chooseFileFor);
    connect(&window, &WorksheetWindow::importFileDropped, this, &ImportCommands::importFile);
    connect(
        &window.worksheet(), &Worksheet::yearMarkedMarried, this, [this](int year) { m_markedMarried.append(year); });
}

void ImportCommands::chooseFileFor(int year)
{
    const QString path = m_window.context().dialogs.askOpenFileName(
        QStringLiteral("%1 %2").arg(YearFileImport::FileDialogTitle).arg(year), m_folder,
        YearFileImport::FileDialogFilter);
    if (path.isEmpty())
        return;
    // The folder is kept so that the next file dialog opens where this file was.
    m_folder = QFileInfo(path).absolutePath();
    importFile(year, path);
}

bool ImportCommands::importFile(int year, const QString &path)
{
    Dialogs &dialogs = m_window.context().dialogs;
    // A print page loads with the event loop running: a second drop waits its turn.
    if (m_running) {
        dialogs.showMessage(BusyMessage);
        return false;
    }
    // m_running is cleared before either outcome is reported. A failed read can therefore be
    // retried at once, and the wait cursor is already restored.
    m_running = true;
    m_markedMarried.clear();
    const GridCells before = GridCells::of(m_window.worksheet().grid());
    const KeptE1Values &kept = m_window.keptValues();
    // The year's earlier kept values are copied before the import, because the import may replace
    // them.
    const std::optional<KeptE1Year> previous = kept.contains(year) ? std::optional(*kept.year(year)) : std::nullopt;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const YearFileReading reading
        = YearFileImport::importYearFile(m_window.worksheet(), path, year, m_window.fields().afm->text());
    QApplication::restoreOverrideCursor();
    m_running = false;
    if (!reading.read) {
        dialogs.showMessage(reading.reason);
        return false;
    }
    emit yearImported(year, reading.values, reading.source);
    // What the new reading changed against the year's earlier one, once it is kept.
    if (previous && kept.contains(year)) {
        const YearChanges changes
            = yearChanges(year, &*previous, *kept.year(year), &before, &m_window.worksheet().grid());
        if (!changes.isEmpty())
            dialogs.showMessage(changesText(changes));
    }
    // Said where the user looks, with the file's place and a married marker it set.
    QString status = QStringLiteral("Το έτος %1 διαβάστηκε από το «%2».")
                         .arg(year)
                         .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    if (m_markedMarried.contains(year))
        status += QLatin1Char(' ') + marriedNote(year);
    // Cleared so that markers from this import do not carry over to the next status line.
    m_markedMarried.clear();
    m_window.showStatus(status);
    return true;
}
