#pragma once

class QAction;
class QWidget;
struct AppContext;

// The commands of the main window and the steps of the start-up sequence that other
// subsystems carry out. Each group is defined in its own subsystem.
namespace MainCommands {

// Taxpayer records (records/ui).
void openNewTaxpayer(QWidget *parent, AppContext &context);
void openTaxpayerList(QWidget *parent, AppContext &context);
// Converts the previous year's worksheet files once (records).
void convertPreviousYearWorksheets(AppContext &context);

// «Άντληση για πολλούς πελάτες...» (portal/ui): the accountant's run over many
// clients, in a window that stays open beside the others.
void openClientRun(QWidget *parent, AppContext &context);

// Lets the portal open pop-up windows in the embedded browser (portal/browser).
void preparePopupAllowList(AppContext &context);

// Update service (update/ui): the check the user starts, the silent check of the
// start-up, and the menu item that turns the start-up check on or off.
void checkForUpdate(QWidget *parent, AppContext &context);
void runSilentUpdateCheck(AppContext &context);
void autoCheckClicked(QAction *autoCheckAction, AppContext &context);

// About box, promo page, help and the maker's home page (app/ui).
void showAbout(QWidget *parent);
void showPromo(QWidget *parent, AppContext &context);
void openHelp(AppContext &context);
void openHomePage(AppContext &context);

} // namespace MainCommands
