#include "app/SessionBus.h"
#include "base/AppContext.h"
#include "base/Dialogs.h"
#include "cli/CliCommand.h"
#include "cli/CliUsage.h"
#include "cli/CliWorksheetStep.h"
#include "portal/browser/BrowserDiagnostics.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <optional>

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

bool asksForHelp(const QStringList &words)
{
    return words.contains(QLatin1String("--help")) || words.contains(QLatin1String("-h"));
}

const CliCommand *findCommand(const QString &name)
{
    for (const CliCommand &command : cliCommands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

std::unique_ptr<QCoreApplication> makeApplication(const CliCommand &command, int &argc, char *argv[])
{
    if (!command.gui)
        return std::make_unique<QCoreApplication>(argc, argv);
    // The browser draws nothing on screen here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BrowserDiagnostics::quietUnlessDebugging();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    HostConfig hosts = HostConfig::defaults();
    QString error;
    if (!hosts.takeFromArguments(arguments, &error)) {
        printError(error);
        return 2;
    }
    if (arguments.isEmpty()) {
        printError(CliUsage::program());
        return 2;
    }

    const QString name = arguments.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        printOut(CliUsage::program());
        return 0;
    }
    if (name == QLatin1String("--version")) {
        printOut(CliUsage::version());
        return 0;
    }
    // The build writes the manual page from the same declarations as the help.
    if (name == QLatin1String("--man-page")) {
        std::fputs(CliUsage::manPage().toUtf8().constData(), stdout);
        return 0;
    }
    const CliCommand *command = findCommand(name);
    if (!command) {
        printError(QStringLiteral("Άγνωστη εντολή: %1").arg(name));
        printError(CliUsage::program());
        return 2;
    }
    if (asksForHelp(arguments)) {
        printOut(CliUsage::command(*command));
        return 0;
    }

    // The browser's commands may ask for the session bus; one started here ends with the run.
    std::optional<SessionBus> sessionBus;
    if (command->gui)
        sessionBus.emplace();
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = makeApplication(*command, argc, argv);
    ConsoleDialogs dialogs;
    AppContext context(dialogs, hosts);
    return runCliCommand(*command, arguments, context);
}
