#include "app/ui/MainCommands.h"

// About box, promo page, help and home page: shown by later steps of the program.
namespace MainCommands {

void showAbout(QWidget *) {}
void showPromo(QWidget *, AppContext &) {}
void openHelp(AppContext &) {}
void openHomePage(AppContext &) {}

} // namespace MainCommands
