#pragma once

#include <functional>
#include <memory>

class MainWindow;
struct AppContext;

// The start-up sequence, in its order: title, main window, keepRunning,
// the preparation of the main window, the silent update check unless "Autocheck26.ini" exists,
// then the main window until it closes.
class Startup
{
public:
    explicit Startup(AppContext &context);
    ~Startup();

    // Steps 2 to 6. Returns false when the update check started an installer and the
    // program must end without showing the main window.
    bool prepare();
    // Step 7: shows the main window maximised and runs the event loop; the exit code.
    int run();

    MainWindow *mainWindow() const { return m_main.get(); }

    // Step 6; tests replace it to see whether it runs.
    std::function<void()> silentUpdateCheck;

private:
    AppContext &m_context;
    std::unique_ptr<MainWindow> m_main;
};
