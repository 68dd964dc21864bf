/*
 * Drives start-up. prepare builds the main window, prepares it and may run the silent update
 * check. run shows the window and runs the event loop, calling prepare first if it has not run
 * yet.
 */
#include "app/ui/Startup.h"

#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "base/BuildYear.h"
#include "update/ui/UpdateCommands.h"

#include <QApplication>
#include <QFileInfo>

Startup::Startup(AppContext &context)
    : m_context(context)
{
    silentUpdateCheck = [this] { MainCommands::runSilentUpdateCheck(m_context); };
}

Startup::~Startup() = default;

bool Startup::prepare()
{
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(BuildYear::ProgramTitle);
    m_main = std::make_unique<MainWindow>(m_context);
    // Set to true before the preparation steps, so the value read at the end reflects only what
    // this run's steps did to it.
    m_context.keepRunning = true;
    m_main->prepareMainWindow();
    if (!QFileInfo::exists(BuildYear::AutoCheckMarker))
        silentUpdateCheck();
    return m_context.keepRunning;
}

int Startup::run()
{
    // A failed prepare, or one run earlier that cleared keepRunning, ends with exit code 0 and no
    // window shown.
    if (!m_main && !prepare())
        return 0;
    if (!m_context.keepRunning)
        return 0;
    m_main->showMaximized();
    const int code = QApplication::exec();
    // The window is destroyed while the QApplication still exists.
    m_main.reset();
    return code;
}
