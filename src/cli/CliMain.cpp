#include "app/AppContext.h"
#include "base/Dialogs.h"
#include "cli/CliCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

QList<CliCommand> &cliCommands()
{
    static QList<CliCommand> commands;
    return commands;
}

void printError(const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

bool succeeded(const Status &status)
{
    if (!status)
        printError(status.message());
    return status.ok();
}

void printOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

namespace {

// Without a screen, messages go to standard error, questions are answered No and file
// choices are cancelled.
class ConsoleDialogs : public Dialogs
{
public:
    void showMessage(const QString &text) override { printError(text); }
    bool confirm(const QString &text) override
    {
        printError(text + QStringLiteral(" (όχι)"));
        return false;
    }
    QString askSaveFileName(const QString &title, const QString &, const QString &) override
    {
        printError(title + QStringLiteral(" (ακύρωση)"));
        return QString();
    }

    SaveChoice askSaveChanges(const QString &question) override
    {
        printError(question + QStringLiteral(" (άκυρο)"));
        return SaveChoice::Cancel;
    }
};

int printUsage()
{
    QString text = QStringLiteral("Χρήση: kerovan26-cli <εντολή> [επιλογές]\nΕντολές:\n");
    for (const CliCommand &command : cliCommands())
        text += QStringLiteral("  ") + command.usage + QLatin1Char('\n');
    text += QStringLiteral("Κοινές επιλογές: --portal-base URL --login-base URL --newlogin-base URL --update-base URL");
    printError(text);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Commands that drive the embedded browser create their own GUI application;
    // the rest need only the core.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    HostConfig hosts = HostConfig::defaults();
    QString error;
    if (!hosts.takeFromArguments(arguments, &error)) {
        printError(error);
        return 2;
    }
    if (arguments.isEmpty())
        return printUsage();

    const QString name = arguments.takeFirst();
    for (const CliCommand &command : cliCommands()) {
        if (command.name != name)
            continue;
        std::unique_ptr<QCoreApplication> app;
        if (!QCoreApplication::instance()) {
            if (command.gui) {
                // The browser draws nothing on screen here.
                if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                    qputenv("QT_QPA_PLATFORM", "offscreen");
                QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
                app = std::make_unique<QGuiApplication>(argc, argv);
            } else {
                app = std::make_unique<QCoreApplication>(argc, argv);
            }
        }
        ConsoleDialogs dialogs;
        AppContext context(dialogs, hosts);
        return command.run(arguments, context);
    }
    printError(QStringLiteral("Άγνωστη εντολή: %1").arg(name));
    return printUsage();
}
