#include "app/SessionBus.h"
#include "app/WorkingFolderChoice.h"
#include "app/ui/MessageBoxDialogs.h"
#include "app/ui/Startup.h"
#include "base/AppContext.h"
#include "base/BuildYear.h"
#include "base/UserSettings.h"
#include "records/PasswordStore.h"
#include "widgets/GreekQtTexts.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Takes "--work-dir DIR" or "--work-dir=DIR" out of the arguments; false when the
// folder is missing.
bool takeWorkDir(QStringList &arguments, QString *folder)
{
    const QString option = QStringLiteral("--work-dir");
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == option) {
            if (i + 1 >= arguments.size())
                return false;
            *folder = arguments.at(i + 1);
            arguments.remove(i, 2);
            return true;
        }
        if (arguments.at(i).startsWith(option + QLatin1Char('='))) {
            *folder = arguments.at(i).mid(option.size() + 1);
            arguments.removeAt(i);
            return !folder->isEmpty();
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The embedded browser shares its GL context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Before anything asks for the bus; ended after the windows and the browser.
    SessionBus sessionBus;
    QApplication app(argc, argv);
    GreekQtTexts::install(app);

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    HostConfig hosts = HostConfig::defaults();
    QString error;
    if (!hosts.takeFromArguments(arguments, &error)) {
        QMessageBox::critical(nullptr, BuildYear::ProgramTitle, error);
        return 2;
    }

    // The demo's run: passwords are typed, never read from or written to the
    // system's credential store.
    if (arguments.removeAll(QStringLiteral("--no-password-store")) > 0)
        PasswordStore::setSystemStoreUsed(false);

    MessageBoxDialogs dialogs;
    QString workDir;
    if (!takeWorkDir(arguments, &workDir)) {
        QMessageBox::critical(
            nullptr, BuildYear::ProgramTitle, QStringLiteral("Η επιλογή --work-dir θέλει έναν φάκελο."));
        return 2;
    }
    // Tables/, the marker files and Upgrade/ live in the working folder.
    if (!WorkingFolderChoice::settle(workDir, *UserSettings::open(), dialogs))
        return 0;

    AppContext context(dialogs, hosts);
    Startup startup(context);
    return startup.run();
}
