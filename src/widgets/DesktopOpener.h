#pragma once

#include <QUrl>

#include <functional>

// Hands a web address or a file to the program the desktop registers for it. On
// Linux and other free desktops xdg-open does the work: whether it found a program
// is known only when it ends, so a failure is reported later, from the event loop.
// Elsewhere the system's own call answers at once.
namespace DesktopOpener {

// Calls failed() (at once or later) when no program could take the address.
void open(const QUrl &url, std::function<void()> failed);

} // namespace DesktopOpener
