#pragma once

class QWidget;
struct AppContext;

// The main window's commands of the portal.
namespace MainCommands {

// «Άντληση για πολλούς πελάτες...»: the accountant's run over many clients, in a
// window that stays open beside the others.
void openClientRun(QWidget *parent, AppContext &context);

// Lets the portal open pop-up windows in the embedded browser.
void preparePopupAllowList(AppContext &context);

} // namespace MainCommands
