#pragma once

class QAction;
class QWidget;
struct AppContext;

// The main window's commands of the update service: the check the user starts, the
// silent check of the start-up, and the menu item that turns the start-up check on or off.
namespace MainCommands {

void checkForUpdate(QWidget *parent, AppContext &context);
void runSilentUpdateCheck(AppContext &context);
void autoCheckClicked(QAction *autoCheckAction, AppContext &context);

} // namespace MainCommands
