#pragma once

class QWidget;
struct AppContext;

// The main window's commands of information: the about box, the promo page, help and
// the maker's home page.
namespace MainCommands {

void showAbout(QWidget *parent);
void showPromo(QWidget *parent, AppContext &context);
void openHelp(AppContext &context);
void openHomePage(AppContext &context);

} // namespace MainCommands
