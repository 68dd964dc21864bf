#include "app/AppContext.h"
#include "base/BuildYear.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliWorksheetFiles.h"
#include "portal/KeptE1Values.h"
#include "portal/PortalAddresses.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/WebBrowser.h"
#include "portal/browser/YearFetch.h"
#include "records/GridFile.h"
#include "worksheet/Worksheet.h"

#include <QFile>

#include <cstdio>

namespace {

const QSet<QString> valueOptions{QStringLiteral("--year"), QStringLiteral("--afm"), QStringLiteral("--user"),
                                 QStringLiteral("--extra-time"), QStringLiteral("--in"), QStringLiteral("--out")};
const QSet<QString> flagOptions{QStringLiteral("--password-stdin"), QStringLiteral("--accountant")};

// Checks the words of the command line without ever repeating one that is not an
// option's name: a password typed there by mistake must not reach the screen or a log.
bool checkWords(const QStringList &arguments, QString *error)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        if (flagOptions.contains(word))
            continue;
        if (valueOptions.contains(word)) {
            ++i;
            continue;
        }
        if (word.startsWith(QLatin1String("--password"))) {
            *error = QStringLiteral("Ο κωδικός της πύλης δίνεται μόνο από την τυπική είσοδο, με --password-stdin.");
            return false;
        }
        *error = word.startsWith(QLatin1String("--")) ? QStringLiteral("Άγνωστη επιλογή: %1").arg(word)
                                                       : QStringLiteral("Περιττή λέξη στη γραμμή εντολών (η %1η).").arg(i + 1);
        return false;
    }
    return true;
}

// The first line of standard input, without its line end.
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

// One year's fetch from the portal into a saved worksheet, as the year's button does
// in the worksheet window: login, the year's page, the print page or the assessment
// report, the year computation and the totals; the worksheet is then saved.
int runFetch(const QStringList &arguments, AppContext &context)
{
    QString error;
    if (!checkWords(arguments, &error)) {
        printError(error);
        return 2;
    }
    const auto options = CliOptions::parse(arguments, valueOptions, flagOptions, &error);
    if (!options) {
        printError(error);
        return 2;
    }
    const auto year = options->integer(QStringLiteral("--year"), BuildYear::FirstFetchYear, BuildYear::LastTaxYear, &error);
    const auto afm = year ? options->required(QStringLiteral("--afm"), &error) : std::nullopt;
    const auto user = afm ? options->required(QStringLiteral("--user"), &error) : std::nullopt;
    const auto in = user ? options->required(QStringLiteral("--in"), &error) : std::nullopt;
    const auto out = in ? options->required(QStringLiteral("--out"), &error) : std::nullopt;
    std::optional<int> extra = 10;
    if (out && options->has(QStringLiteral("--extra-time")))
        extra = options->integer(QStringLiteral("--extra-time"), 0, 999, &error);
    if (!out || !extra) {
        printError(error);
        return 2;
    }
    if (!options->has(QStringLiteral("--password-stdin"))) {
        printError(QStringLiteral("Λείπει η επιλογή --password-stdin: ο κωδικός της πύλης διαβάζεται από την τυπική είσοδο."));
        return 2;
    }

    Worksheet worksheet(context.dialogs);
    const Status loaded = loadWorksheetFile(*in, worksheet);
    if (!loaded) {
        printError(loaded.message());
        return 1;
    }

    FetchRequest request;
    request.year = *year;
    request.yearSelected = worksheet.years().isChecked(*year);
    request.afm = *afm;
    request.userName = *user;
    request.password = readPassword();
    request.accountant = options->has(QStringLiteral("--accountant"));
    request.extraSeconds = *extra;

    FetchResult result;
    {
        context.popups = PopupAllowList::forPortal(context.hosts);
        WaitClock clock;
        WebBrowser browser(context.popups);
        BrowserDriver driver(browser, clock, PortalAddresses(context.hosts));
        YearFetch fetch(driver, context.e1, worksheet, context.dialogs);
        QObject::connect(&fetch, &YearFetch::stepChanged, [](FetchStep, const QString &text) { printError(text); });
        result = fetch.run(request);
    }

    // The messages the window would have shown are already on standard error.
    const bool shown = result.outcome == FetchOutcome::Refused || result.outcome == FetchOutcome::BrowserFailed
        || result.outcome == FetchOutcome::NoReportWindow || result.outcome == FetchOutcome::OtherTaxpayer;
    if (!result.reachedReading() && !shown)
        printError(result.reason);
    if (result.outcome == FetchOutcome::Refused || result.outcome == FetchOutcome::BrowserFailed)
        return 1;

    // The totals have been recalculated; the worksheet is saved as the window shows it.
    const Status saved = GridFile::save(worksheet.grid(), *out);
    if (!saved) {
        printError(saved.message());
        return 1;
    }
    if (!result.reachedReading())
        return 1;
    // The values read, as the computation left them (it rewrites only the residence
    // shares, which a recomputation writes again the same).
    const Status kept = keepYearValues(*in, *out, *year, context.e1, KeptE1Values::fetchSourceOf(*year));
    if (!kept) {
        printError(kept.message());
        return 1;
    }
    return 0;
}

const CliCommandRegistration registration({
    QStringLiteral("fetch"),
    QStringLiteral("fetch --year Y --afm A --user U --password-stdin [--accountant] [--extra-time S] --in IN.grd --out OUT.grd\n"
                   "        άντληση ενός έτους από την πύλη (ο κωδικός από την τυπική είσοδο)"),
    runFetch,
    true,
});

} // namespace
