#include "app/AppContext.h"
#include "app/MakerPages.h"
#include "app/ui/ExternalBrowser.h"
#include "app/ui/MainCommands.h"
#include "app/ui/TfiAbout.h"
#include "app/ui/TfiPro.h"

namespace MainCommands {

void showAbout(QWidget *parent)
{
    TfiAbout window(parent);
    window.exec();
}

void showPromo(QWidget *parent, AppContext &context)
{
    TfiPro window(MakerPages::promoPage(context.hosts.updateBase), parent);
    window.exec();
}

void openHelp(AppContext &context)
{
    ExternalBrowser::open(MakerPages::helpPage(context.hosts.updateBase));
}

void openHomePage(AppContext &context)
{
    ExternalBrowser::open(MakerPages::homePage(context.hosts.updateBase));
}

} // namespace MainCommands
