#include "base/AppContext.h"
#include "base/BuildYear.h"
#include "cli/CliCommand.h"
#include "cli/CliPortal.h"
#include "portal/FetchPace.h"
#include "portal/browser/BatchFetch.h"
#include "portal/browser/FetchRig.h"
#include "portal/browser/YearFetch.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/Worksheet.h"

#include <algorithm>

namespace {

// What the command line asks for, once checked.
struct FetchOrder
{
    QList<int> years;
    bool single = false; // --year: one year, as its button in the window
    FetchPace pace = FetchPace::Fixed;
};

// The fetch of every year of --years in one portal session: one line per year on
// standard error ("2016: read", "2014: <reason>"), the worksheet saved with every year
// read; 0 when all were read, 1 when any was not.
CliOutcome runBatch(const FetchOrder &order, const FetchRequest &request, AppContext &context, Worksheet &worksheet)
{
    QList<int> years;
    QStringList refused;
    for (const int year : BatchFetch::batchYears(order.years)) {
        if (worksheet.years().isChecked(year))
            years.append(year);
        else
            refused << QStringLiteral("%1: %2").arg(year).arg(YearFetch::YearNotSelectedMessage);
    }
    BatchResult batch;
    if (!years.isEmpty()) {
        FetchRig rig(context.hosts, CliPortal::allowPortalPopups(context), worksheet, context.dialogs);
        rig.fetch.setPace(order.pace);
        QObject::connect(&rig.batch, &BatchFetch::yearFinished, &rig.batch, [](int year, const FetchResult &result) {
            printError(result.reachedReading() ? QStringLiteral("%1: read").arg(year)
                                               : QStringLiteral("%1: %2").arg(year).arg(result.reason));
        });
        batch = rig.batch.run(request, years);
    }
    for (const QString &line : std::as_const(refused))
        printError(line);
    // Years not tried after a failed login carry its reason.
    if (!batch.loginFailure.isEmpty()) {
        for (const int year : years) {
            const bool tried = std::any_of(
                batch.years.cbegin(), batch.years.cend(), [year](const BatchYearResult &r) { return r.year == year; });
            if (!tried)
                printError(QStringLiteral("%1: %2").arg(year).arg(batch.loginFailure));
        }
    }
    // A year whose computation left the amount range writes nothing, as a single
    // fetch does.
    const bool beyondRange = std::any_of(batch.years.cbegin(), batch.years.cend(),
        [](const BatchYearResult &year) { return year.result.outcome == FetchOutcome::BeyondRange; });
    if (beyondRange)
        return CliOutcome::failed();
    // The worksheet is saved with every year read, and their values beside it.
    CliOutcome outcome { refused.isEmpty() && batch.allRead() ? 0 : 1, true, {} };
    for (const BatchYearResult &year : std::as_const(batch.years)) {
        if (year.result.reachedReading())
            outcome.keptYears.append({ year.year, year.result.values, KeptE1Values::fetchSourceOf(year.year) });
    }
    return outcome;
}

// One year's fetch from the portal into a saved worksheet, as the year's button does
// in the worksheet window: login, the year's page, the print page or the assessment
// report, the year computation and the totals; the worksheet is then saved. With
// --years, every year listed in one portal session.
CliOutcome runFetch(const CliArguments &arguments, Worksheet &worksheet, AppContext &context)
{
    FetchOrder order;
    order.single = arguments.has(QStringLiteral("--year"));
    order.years = order.single ? QList<int> { arguments.integer(QStringLiteral("--year")) }
                               : arguments.years(QStringLiteral("--years"));
    order.pace = CliPortal::paceOf(arguments);

    FetchRequest request;
    request.year = order.years.first();
    request.yearSelected = worksheet.years().isChecked(request.year);
    request.afm = arguments.value(QStringLiteral("--afm"));
    request.userName = arguments.value(QStringLiteral("--user"));
    request.password = CliPortal::readPassword();
    request.accountant = arguments.has(QStringLiteral("--accountant"));
    request.extraSeconds = CliPortal::extraSecondsOf(arguments);
    if (!order.single)
        return runBatch(order, request, context, worksheet);

    FetchResult result;
    {
        FetchRig rig(context.hosts, CliPortal::allowPortalPopups(context), worksheet, context.dialogs);
        rig.fetch.setPace(order.pace);
        QObject::connect(
            &rig.fetch, &YearFetch::stepChanged, &rig.fetch, [](FetchStep, const QString &text) { printError(text); });
        result = rig.fetch.run(request);
    }

    // The messages the window would have shown are already on standard error.
    const bool shown = result.outcome == FetchOutcome::Refused || result.outcome == FetchOutcome::BrowserFailed
        || result.outcome == FetchOutcome::NoReportWindow || result.outcome == FetchOutcome::OtherTaxpayer
        || result.outcome == FetchOutcome::BeyondRange;
    if (!result.reachedReading() && !shown)
        printError(result.reason);
    if (result.outcome == FetchOutcome::Refused || result.outcome == FetchOutcome::BrowserFailed
        || result.outcome == FetchOutcome::BeyondRange)
        return CliOutcome::failed();

    // The totals have been recalculated; the worksheet is saved as the window shows it,
    // with the values as read beside it (a year not read leaves the input's).
    if (!result.reachedReading())
        return CliOutcome { 1, true, {} };
    return CliOutcome { 0, true,
        { CliKeptYear { request.year, result.values, KeptE1Values::fetchSourceOf(request.year) } } };
}

const CliCommandRegistration registration({
    QStringLiteral("fetch"),
    QStringLiteral("άντληση ετών από την πύλη (ο κωδικός από την τυπική είσοδο)"),
    {
        CliOption::integer(QStringLiteral("--year"), QStringLiteral("Y"), BuildYear::FirstFetchYear,
            BuildYear::LastTaxYear, QStringLiteral("ένα έτος, όπως το κουμπί του στο παράθυρο")),
        CliOption::yearList(QStringLiteral("--years"), QStringLiteral("ΛΙΣΤΑ"), BuildYear::FirstFetchYear,
            BuildYear::LastTaxYear,
            QStringLiteral("έτη σε μία σύνδεση, π.χ. %1-%2 ή 2010,2014-2016")
                .arg(BuildYear::FirstFetchYear)
                .arg(BuildYear::LastTaxYear)),
        CliOption::text(QStringLiteral("--afm"), QStringLiteral("A"), QStringLiteral("το ΑΦΜ του υπόχρεου"))
            .isRequired(),
        CliPortal::userOption(QStringLiteral("το όνομα χρήστη της πύλης")),
        CliPortal::passwordOption(),
        CliOption::flag(QStringLiteral("--accountant"), QStringLiteral("σύνδεση ως λογιστής με εξουσιοδοτήσεις")),
        CliPortal::extraTimeOption(),
        CliPortal::paceOption(),
        CliOption::worksheetIn(),
        CliOption::worksheetOut(),
    },
    { { QStringLiteral("--year"), QStringLiteral("--years") } },
    runFetch,
    true,
    true,
});

} // namespace
