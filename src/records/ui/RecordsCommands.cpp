#include "app/ui/MainCommands.h"

namespace MainCommands {

void openNewTaxpayer(QWidget *, AppContext &) {}
void openTaxpayerList(QWidget *, AppContext &) {}
void convertPreviousYearWorksheets(AppContext &) {}

} // namespace MainCommands
