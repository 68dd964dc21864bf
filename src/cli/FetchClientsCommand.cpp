// kerovan26-cli fetch-clients: the accountant's many-clients run without windows.
#include "base/AfmCheck.h"
#include "base/AppContext.h"
#include "base/BuildYear.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliPortal.h"
#include "cli/YearList.h"
#include "export/ClientRunReport.h"
#include "portal/browser/ClientsFetch.h"
#include "portal/browser/FetchRig.h"
#include "records/TablesFolder.h"
#include "records/TaxpayerStore.h"
#include "worksheet/Worksheet.h"

#include <QDir>

namespace {

// The clients of --afms, each a valid tax number, or those of every taxpayer record.
std::optional<QStringList> chosenClients(const CliArguments &options, const QString &tables, QString *error)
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

CliOutcome runFetchClients(const CliArguments &options, Worksheet &, AppContext &context)
{
    QString error;
    const QString tables = QDir(options.value(QStringLiteral("--tables"))).filePath(TablesFolder::Name);
    const auto afms = chosenClients(options, tables, &error);
    const auto years = afms ? chosenYears(options.value(QStringLiteral("--years")), &error) : std::nullopt;
    if (!years) {
        printError(error);
        return CliOutcome::failed(2);
    }
    ClientRunRequest request;
    request.tablesFolder = tables;
    request.afms = *afms;
    request.years = *years;
    request.userName = options.value(QStringLiteral("--user"));
    request.password = CliPortal::readPassword();
    request.extraSeconds = CliPortal::extraSecondsOf(options);

    BrowserRig rig(context.hosts, CliPortal::allowPortalPopups(context));
    ClientsFetch run(rig.driver, context.dialogs);
    run.setPace(CliPortal::paceOf(options));
    QObject::connect(&run, &ClientsFetch::clientFinished, &run, [&request](int index, const ClientRunClient &client) {
        printError(clientLine(index, int(request.afms.size()), client));
    });
    const ClientRunOutcome outcome = run.run(request);
    for (const QString &note : outcome.notes)
        printError(note);
    if (!outcome.loginFailure.isEmpty())
        printError(outcome.loginFailure);
    printError(ClientRunReport::summary(outcome.state));
    if (options.has(QStringLiteral("--report"))) {
        const QString report = options.value(QStringLiteral("--report"));
        if (!succeeded(ClientRunReport::saveCsv(outcome.state, namesOf(tables, request.afms), report)))
            return CliOutcome::failed();
    }
    return CliOutcome { outcome.allRead() ? 0 : 1, false, {} };
}

const CliCommandRegistration registration({
    QStringLiteral("fetch-clients"),
    QStringLiteral("άντληση για πολλούς πελάτες με τα στοιχεία του λογιστή (ΦΑΚΕΛΟΣ περιέχει το Tables/)"),
    {
        CliOption::text(
            QStringLiteral("--tables"), QStringLiteral("ΦΑΚΕΛΟΣ"), QStringLiteral("ο φάκελος εργασίας με το Tables/"))
            .isRequired(),
        CliOption::text(QStringLiteral("--afms"), QStringLiteral("ΛΙΣΤΑ"),
            QStringLiteral("οι ΑΦΜ των πελατών, χωρισμένοι με κόμμα")),
        CliOption::flag(QStringLiteral("--all"), QStringLiteral("όλοι οι φορολογούμενοι του φακέλου")),
        CliOption::text(QStringLiteral("--years"), QStringLiteral("ΛΙΣΤΑ|last|ticked"),
            QStringLiteral("τα έτη: λίστα, το τελευταίο, ή τα επιλεγμένα κάθε φύλλου"))
            .isRequired(),
        CliPortal::userOption(QStringLiteral("το όνομα χρήστη του λογιστή")),
        CliPortal::passwordOption(),
        CliPortal::paceOption(),
        CliPortal::extraTimeOption(),
        CliOption::text(
            QStringLiteral("--report"), QStringLiteral("OUT.csv"), QStringLiteral("η σύνοψη του τρεξίματος σε CSV")),
    },
    { { QStringLiteral("--afms"), QStringLiteral("--all") } },
    runFetchClients,
    true,
});

} // namespace
