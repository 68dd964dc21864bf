#include "portal/ui/PortalCommands.h"

#include "base/AppContext.h"
#include "base/PopupAllowList.h"

namespace MainCommands {

// The embedded browser lets pages of these sites open pop-up windows (the portal's
// report and print windows); pages of any other site cannot.
void preparePopupAllowList(AppContext &context)
{
    context.popups = PopupAllowList::forPortal(context.hosts);
}

} // namespace MainCommands
