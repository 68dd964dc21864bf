// kerovan26-cli fetch-clients: the accountant's many-clients run without windows.
#include "app/AppContext.h"
#include "base/BuildYear.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/YearList.h"
#include "export/ClientRunReport.h"
#include "portal/FetchPace.h"
#include "portal/PortalAddresses.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/ClientsFetch.h"
#include "portal/browser/WebBrowser.h"
#include "records/AfmCheck.h"
#include "records/TablesFolder.h"
#include "records/TaxpayerStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QSet<QString> valueOptions { QStringLiteral("--tables"), QStringLiteral("--afms"), QStringLiteral("--years"),
    QStringLiteral("--user"), QStringLiteral("--pace"), QStringLiteral("--extra-time"), QStringLiteral("--report") };
const QSet<QString> flagOptions { QStringLiteral("--password-stdin"), QStringLiteral("--all") };

// A password typed on the command line by mistake is named as such, never repeated.
bool refusePasswordWord(const QStringList &arguments, QString *error)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        if (valueOptions.contains(word)) {
            ++i;
            continue;
        }
        if (word.startsWith(QLatin1String("--password")) && word != QLatin1String("--password-stdin")) {
            *error = QStringLiteral("Ο κωδικός της πύλης δίνεται μόνο από την τυπική είσοδο, με --password-stdin.");
            return false;
        }
    }
    return true;
}

QString readPassword()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return QString();
    QByteArray line = input.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

// The clients of --afms, each a valid tax number, or those of every taxpayer record.
std::optional<QStringList> chosenClients(const CliOptions &options, const QString &tables, QString *error)
{
    if (options.has(QStringLiteral("--all")) == options.has(QStringLiteral("--afms"))) {
        *error = QStringLiteral("Δώστε ένα από τα --afms ΛΙΣΤΑ και --all.");
        return std::nullopt;
    }
    QStringList afms;
    if (options.has(QStringLiteral("--all"))) {
        for (QString name : TablesFolder::fileNames(tables, QStringLiteral("*.cst"))) {
            name.chop(4);
            if (isValidAFM(name) && !name.isEmpty())
                afms.append(name);
        }
        if (afms.isEmpty())
            *error = QStringLiteral("Ο φάκελος «%1» δεν έχει καρτέλες φορολογουμένων.").arg(tables);
        return afms.isEmpty() ? std::nullopt : std::optional<QStringList>(afms);
    }
    for (const QString &part : options.value(QStringLiteral("--afms")).split(QLatin1Char(','))) {
        const QString afm = part.trimmed();
        if (afm.isEmpty() || !isValidAFM(afm) || !TablesFolder::checkAfm(afm)) {
            *error = QStringLiteral("Μη έγκυρος Α.Φ.Μ. στο --afms: «%1».").arg(afm);
            return std::nullopt;
        }
        if (!afms.contains(afm))
            afms.append(afm);
    }
    return afms;
}

std::optional<ClientYearChoice> chosenYears(const QString &text, QString *error)
{
    if (text == QLatin1String("last"))
        return ClientYearChoice::lastYear();
    if (text == QLatin1String("ticked"))
        return ClientYearChoice::ticked();
    const auto years = parseYearList(text, BuildYear::FirstFetchYear, BuildYear::LastTaxYear, error);
    if (!years)
        return std::nullopt;
    return ClientYearChoice::years(*years);
}

ClientRunReport::Names namesOf(const QString &tables, const QStringList &afms)
{
    ClientRunReport::Names names;
    for (const QString &afm : afms) {
        TaxpayerRecord record;
        if (TaxpayerStore::readListFields(TablesFolder::taxpayerFile(tables, afm), &record))
            names.insert(afm, QString(record.surname + QLatin1Char(' ') + record.firstName).trimmed());
    }
    return names;
}

QString clientLine(int index, int count, const ClientRunClient &client)
{
    QString line = QStringLiteral("[%1/%2] %3: ").arg(index + 1).arg(count).arg(client.afm);
    if (client.status == ClientRunStatus::Failed)
        line += client.reason;
    else
        line += QStringLiteral("read %1").arg(ClientRunReport::yearsText(client.yearsRead));
    if (!client.yearFailures.isEmpty())
        line += QStringLiteral(" (%1)").arg(client.yearFailures.join(QStringLiteral("; ")));
    return line;
}

int runFetchClients(const QStringList &arguments, AppContext &context)
{
    QString error;
    if (!refusePasswordWord(arguments, &error)) {
        printError(error);
        return 2;
    }
    const auto options = CliOptions::parse(arguments, valueOptions, flagOptions, &error);
    if (!options) {
        printError(error);
        return 2;
    }
    const auto folder = options->required(QStringLiteral("--tables"), &error);
    const QString tables = folder ? QDir(*folder).filePath(TablesFolder::Name) : QString();
    const auto afms = folder ? chosenClients(*options, tables, &error) : std::nullopt;
    const auto yearsText = afms ? options->required(QStringLiteral("--years"), &error) : std::nullopt;
    const auto years = yearsText ? chosenYears(*yearsText, &error) : std::nullopt;
    const auto user = years ? options->required(QStringLiteral("--user"), &error) : std::nullopt;
    std::optional<int> extra = 10;
    if (user && options->has(QStringLiteral("--extra-time")))
        extra = options->integer(QStringLiteral("--extra-time"), 0, 999, &error);
    if (!user || !extra) {
        printError(error);
        return 2;
    }
    FetchPace pace = FetchPace::Fixed;
    if (options->has(QStringLiteral("--pace"))) {
        const auto named = FetchPaces::fromName(options->value(QStringLiteral("--pace")));
        if (!named) {
            printError(QStringLiteral("Το --pace δέχεται fixed ή fast."));
            return 2;
        }
        pace = *named;
    }
    if (!options->has(QStringLiteral("--password-stdin"))) {
        printError(
            QStringLiteral("Λείπει η επιλογή --password-stdin: ο κωδικός της πύλης διαβάζεται από την τυπική είσοδο."));
        return 2;
    }

    ClientRunRequest request;
    request.tablesFolder = tables;
    request.afms = *afms;
    request.years = *years;
    request.userName = *user;
    request.password = readPassword();
    request.extraSeconds = *extra;

    context.popups = PopupAllowList::forPortal(context.hosts);
    WaitClock clock;
    WebBrowser browser(context.popups);
    BrowserDriver driver(browser, clock, PortalAddresses(context.hosts));
    ClientsFetch run(driver, context.dialogs);
    run.setPace(pace);
    QObject::connect(&run, &ClientsFetch::clientFinished, [&request](int index, const ClientRunClient &client) {
        printError(clientLine(index, int(request.afms.size()), client));
    });
    const ClientRunOutcome outcome = run.run(request);
    for (const QString &note : outcome.notes)
        printError(note);
    if (!outcome.loginFailure.isEmpty())
        printError(outcome.loginFailure);
    printError(ClientRunReport::summary(outcome.state));
    if (options->has(QStringLiteral("--report"))) {
        const QString report = options->value(QStringLiteral("--report"));
        if (!succeeded(ClientRunReport::saveCsv(outcome.state, namesOf(tables, request.afms), report)))
            return 1;
    }
    return outcome.allRead() ? 0 : 1;
}

const CliCommandRegistration registration({
    QStringLiteral("fetch-clients"),
    QStringLiteral(
        "fetch-clients --tables ΦΑΚΕΛΟΣ (--afms ΛΙΣΤΑ | --all) --years ΛΙΣΤΑ|last|ticked --user U --password-stdin\n"
        "        [--pace fixed|fast] [--extra-time S] [--report OUT.csv]\n"
        "        άντληση για πολλούς πελάτες με τα στοιχεία του λογιστή (ΦΑΚΕΛΟΣ περιέχει το Tables/)"),
    runFetchClients,
    true,
});

} // namespace
