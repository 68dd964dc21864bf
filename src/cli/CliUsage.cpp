#include "cli/CliUsage.h"

#include "base/BuildYear.h"
#include "base/HostConfig.h"
#include "cli/CliCommand.h"

namespace {

const QString Program = QStringLiteral("kerovan26-cli");

// The command's options in one line, with each group of alternatives in brackets.
QString synopsis(const CliCommand &command)
{
    QStringList parts { command.name };
    QStringList grouped;
    for (const QStringList &group : command.exactlyOneOf) {
        QStringList alternatives;
        for (const CliOption &option : command.options) {
            if (group.contains(option.name))
                alternatives << option.name
                        + (option.valueName.isEmpty() ? QString() : QLatin1Char(' ') + option.valueName);
        }
        parts << QLatin1Char('(') + alternatives.join(QStringLiteral(" | ")) + QLatin1Char(')');
        grouped << group;
    }
    for (const CliOption &option : command.options) {
        if (!grouped.contains(option.name))
            parts << option.synopsis();
    }
    return parts.join(QLatin1Char(' '));
}

QString hostOptionsLine()
{
    QStringList parts;
    for (const QString &name : HostConfig::optionNames())
        parts << name + QStringLiteral(" URL");
    return parts.join(QLatin1Char(' '));
}

// Man markup: a line that starts with "." or "'" is a request, and "\" escapes.
QString roff(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\'')))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

} // namespace

namespace CliUsage {

QString program()
{
    QString text = QStringLiteral("Χρήση: %1 <εντολή> [επιλογές]\n"
                                  "       %1 <εντολή> --help\n"
                                  "       %1 --help | --version\n"
                                  "Εντολές:\n")
                       .arg(Program);
    for (const CliCommand &command : cliCommands())
        text += QStringLiteral("  %1\n        %2\n").arg(synopsis(command), command.summary);
    text += QStringLiteral("Κοινές επιλογές: ") + hostOptionsLine();
    return text;
}

QString command(const CliCommand &command)
{
    QString text = QStringLiteral("Χρήση: %1 %2\n%3\nΕπιλογές:\n").arg(Program, synopsis(command), command.summary);
    for (const CliOption &option : command.options) {
        const QString name
            = option.valueName.isEmpty() ? option.name : option.name + QLatin1Char(' ') + option.valueName;
        text += QStringLiteral("  %1 %2\n").arg(name.leftJustified(22), option.description());
    }
    text += QStringLiteral("Κοινές επιλογές: ") + hostOptionsLine();
    return text;
}

QString version()
{
    return Program + QLatin1Char(' ') + BuildYear::VersionText;
}

QString manPage()
{
    QString page;
    page += QStringLiteral(".TH KEROVAN26-CLI 1 \"\" \"%1\" \"%2\"\n")
                .arg(roff(BuildYear::VersionText), roff(BuildYear::ProgramTitle));
    page += QStringLiteral(".SH NAME\nkerovan26\\-cli \\- το φύλλο ανάλωσης κεφαλαίου του %1 από τη γραμμή εντολών\n")
                .arg(roff(BuildYear::ProgramTitle));
    page += QStringLiteral(".SH ΣΥΝΟΨΗ\n");
    for (const CliCommand &command : cliCommands())
        page += QStringLiteral(".B kerovan26\\-cli\n%1\n.br\n").arg(roff(synopsis(command)));
    page += QStringLiteral(".B kerovan26\\-cli\n\\-\\-help | \\-\\-version\n");
    page += QStringLiteral(".SH ΕΝΤΟΛΕΣ\n");
    for (const CliCommand &command : cliCommands()) {
        page += QStringLiteral(".SS %1\n%2\n").arg(roff(command.name), roff(command.summary));
        for (const CliOption &option : command.options) {
            const QString name
                = option.valueName.isEmpty() ? option.name : option.name + QLatin1Char(' ') + option.valueName;
            page += QStringLiteral(".TP\n.B %1\n%2\n").arg(roff(name), roff(option.description()));
        }
    }
    page += QStringLiteral(".SH ΚΟΙΝΕΣ ΕΠΙΛΟΓΕΣ\n");
    for (const QString &name : HostConfig::optionNames())
        page += QStringLiteral(".TP\n.B %1 URL\nδιεύθυνση (σχήμα, όνομα και θύρα) στη θέση της ενσωματωμένης\n")
                    .arg(roff(name));
    page
        += QStringLiteral(".SH ΚΑΤΑΣΤΑΣΗ ΕΞΟΔΟΥ\n0 επιτυχία, 1 η εντολή απέτυχε (η αιτία στην τυπική έξοδο σφαλμάτων), "
                          "2 λάθος γραμμή εντολών.\n");
    page += QStringLiteral(
        ".SH ΠΕΡΙΒΑΛΛΟΝ\n.TP\n.B KEROVAN_DEBUG=1\nεμφανίζει και τα μηνύματα εκκίνησης του ενσωματωμένου "
        "προγράμματος περιήγησης.\n");
    return page;
}

} // namespace CliUsage
