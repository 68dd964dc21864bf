#include "app/AppContext.h"
#include "app/MakerPages.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/PromoDialog.h"
#include "widgets/ExternalBrowser.h"
#include "widgets/MainCommands.h"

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
