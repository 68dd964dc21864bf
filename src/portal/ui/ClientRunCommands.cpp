#include "portal/ui/PortalCommands.h"

#include "portal/ui/ClientRunDialog.h"
#include "records/TablesFolder.h"

namespace MainCommands {

void openClientRun(QWidget *parent, AppContext &context)
{
    // Not modal, so that other worksheets can be read while the run goes on; the window
    // frees itself when it is closed.
    auto *window = new ClientRunDialog(context, TablesFolder::Name, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace MainCommands
