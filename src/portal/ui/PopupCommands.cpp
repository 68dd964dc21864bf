#include "app/AppContext.h"
#include "portal/PopupAllowList.h"
#include "widgets/MainCommands.h"

namespace MainCommands {

// The embedded browser lets pages of these sites open pop-up windows (the portal's
// report and print windows); pages of any other site cannot.
void preparePopupAllowList(AppContext &context)
{
    context.popups = PopupAllowList::forPortal(context.hosts);
}

} // namespace MainCommands
