#include "app/AppContext.h"
#include "base/BuildYear.h"
#include "app/ui/MessageBoxDialogs.h"
#include "app/ui/Startup.h"
#include "records/PasswordStore.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    // The embedded browser shares its GL context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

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
    AppContext context(dialogs, hosts);
    Startup startup(context);
    return startup.run();
}
