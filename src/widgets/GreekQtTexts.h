#pragma once

class QCoreApplication;

// Qt's own dialogs and controls (standard buttons, the file and print dialogs, the
// edit fields' context menu) speak Greek: a Greek translation of Qt that the system
// ships is loaded first where there is one, then the program's own, which takes
// precedence for the texts it holds. Call once, right after the application object
// is made and before any window is built.
namespace GreekQtTexts {

// The program's own translation, built into the executable.
inline constexpr const char *ResourcePath = ":/translations/qt_el.qm";

// False when the program's own translation could not be loaded (a broken build).
bool install(QCoreApplication &application);

} // namespace GreekQtTexts
