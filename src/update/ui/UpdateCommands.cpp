#include "app/ui/MainCommands.h"

namespace MainCommands {

void checkForUpdate(QWidget *, AppContext &) {}
void runSilentUpdateCheck(AppContext &) {}
void autoCheckClicked(QAction *, AppContext &) {}

} // namespace MainCommands
