#include "portal/ui/ImportCommands.h"

#include "app/AppContext.h"
#include "base/Dialogs.h"
#include "portal/browser/YearFileImport.h"
#include "widgets/AfmEdit.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QApplication>
#include <QFileInfo>

const QString ImportCommands::BusyMessage =
    QStringLiteral("Η εισαγωγή ενός αρχείου βρίσκεται σε εξέλιξη. Περιμένετε να ολοκληρωθεί και δοκιμάστε ξανά.");

ImportCommands::ImportCommands(WorksheetWindow &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("importCommands"));
    connect(&window, &WorksheetWindow::importRequested, this, &ImportCommands::chooseFileFor);
    connect(&window, &WorksheetWindow::importFileDropped, this, &ImportCommands::importFile);
}

void ImportCommands::chooseFileFor(int year)
{
    const QString path = m_window.context().dialogs.askOpenFileName(
        QStringLiteral("%1 %2").arg(YearFileImport::FileDialogTitle).arg(year), m_folder, YearFileImport::FileDialogFilter);
    if (path.isEmpty())
        return;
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
    m_running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const YearFileReading reading =
        YearFileImport::importYearFile(m_window.worksheet(), path, year, m_window.fields().afm->text());
    QApplication::restoreOverrideCursor();
    m_running = false;
    if (!reading.read) {
        dialogs.showMessage(reading.reason);
        return false;
    }
    emit yearImported(year, reading.values, reading.source);
    return true;
}
