/*
 * Carries out the main window's information commands. The about and promo boxes are modal and live
 * only for the call; the promo, help and home page addresses come from MakerPages, built on the
 * context's update base host, and the external browser reports through the context's dialogs.
 */
#include "app/ui/InfoCommands.h"

#include "app/ui/AboutDialog.h"
#include "app/ui/PromoDialog.h"
#include "base/AppContext.h"
#include "update/MakerPages.h"
#include "widgets/ExternalBrowser.h"

namespace MainCommands {

void showAbout(QWidget *parent)
{
    AboutDialog window(parent);
    window.exec();
}

void showPromo(QWidget *parent, AppContext &context)
{
    PromoDialog window(MakerPages::promoPage(context.hosts.updateBase), parent);
    window.exec();
}

void openHelp(AppContext &context)
{
    ExternalBrowser::open(MakerPages::helpPage(context.hosts.updateBase), context.dialogs);
}

void openHomePage(AppContext &context)
{
    ExternalBrowser::open(MakerPages::homePage(context.hosts.updateBase), context.dialogs);
}

} // namespace MainCommands
