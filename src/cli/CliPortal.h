#pragma once

#include "cli/CliOptions.h"
#include "portal/FetchPace.h"

#include <QString>

struct AppContext;
class PopupAllowList;

// What the commands that go to the tax portal share: their options (user, password,
// pace, extra time), the password read from standard input and the portal's pop-ups
// allowed as the window allows them.
namespace CliPortal {

CliOption userOption(const QString &description);
CliOption passwordOption();
CliOption paceOption();
CliOption extraTimeOption();

// The first line of standard input, without its line end.
QString readPassword();
FetchPace paceOf(const CliArguments &arguments);
int extraSecondsOf(const CliArguments &arguments);
const PopupAllowList &allowPortalPopups(AppContext &context);

} // namespace CliPortal
