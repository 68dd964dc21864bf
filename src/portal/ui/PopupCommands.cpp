#include "app/ui/MainCommands.h"

namespace MainCommands {

void preparePopupAllowList(AppContext &) {}

} // namespace MainCommands
