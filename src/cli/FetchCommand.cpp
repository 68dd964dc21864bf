#include "app/AppContext.h"
#include "base/BuildYear.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliWorksheetFiles.h"
#include "portal/KeptE1Values.h"
#include "cli/YearList.h"
#include "portal/FetchPace.h"
#include "portal/browser/FetchRig.h"
#include "records/GridFile.h"
#include "worksheet/Worksheet.h"

#include <QFile>

#include <algorithm>

#include <cstdio>

namespace {

const QSet<QString> valueOptions{QStringLiteral("--year"),       QStringLiteral("--years"), QStringLiteral("--afm"),
                                 QStringLiteral("--user"),       QStringLiteral("--pace"),  QStringLiteral("--extra-time"),
                                 QStringLiteral("--in"),         QStringLiteral("--out")};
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

// What the command line asks for, once checked.
struct FetchOrder
{
    QList<int> years;
    bool single = false; // --year: one year, as its button in the window
    QString afm;
    QString user;
    QString in;
    QString out;
    int extraSeconds = 10;
    FetchPace pace = FetchPace::Fixed;
};

// The portal's pop-ups allowed, as the window allows them.
const PopupAllowList &portalPopups(AppContext &context)
{
    context.popups = PopupAllowList::forPortal(context.hosts);
    return context.popups;
}

// The fetch of every year of --years in one portal session: one line per year on
// standard error ("2016: read", "2014: <reason>"), the worksheet saved with every year
// read; 0 when all were read, 1 when any was not.
int runBatch(const FetchOrder &order, FetchRequest request, AppContext &context, Worksheet &worksheet)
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
        FetchRig rig(context.hosts, portalPopups(context), worksheet, context.dialogs);
        rig.fetch.setPace(order.pace);
        QObject::connect(&rig.batch, &BatchFetch::yearFinished, [](int year, const FetchResult &result) {
            printError(result.reachedReading() ? QStringLiteral("%1: read").arg(year) : QStringLiteral("%1: %2").arg(year).arg(result.reason));
        });
        batch = rig.batch.run(request, years);
    }
    for (const QString &line : std::as_const(refused))
        printError(line);
    // Years not tried after a failed login carry its reason.
    if (!batch.loginFailure.isEmpty()) {
        for (const int year : years) {
            const bool tried = std::any_of(batch.years.cbegin(), batch.years.cend(), [year](const BatchYearResult &r) { return r.year == year; });
            if (!tried)
                printError(QStringLiteral("%1: %2").arg(year).arg(batch.loginFailure));
        }
    }
    // A year whose computation left the amount range writes nothing, as a single
    // fetch does.
    const bool beyondRange = std::any_of(batch.years.cbegin(), batch.years.cend(), [](const BatchYearResult &year) {
        return year.result.outcome == FetchOutcome::BeyondRange;
    });
    if (beyondRange)
        return 1;
    if (!succeeded(saveWorksheetFile(worksheet.grid(), order.out)))
        return 1;
    // The values of every year read, beside the worksheet.
    QList<YearValuesRead> read;
    for (const BatchYearResult &year : std::as_const(batch.years)) {
        if (year.result.reachedReading())
            read.append({year.year, &year.result.values, KeptE1Values::fetchSourceOf(year.year)});
    }
    if (!succeeded(keepYearValues(order.in, order.out, read)))
        return 1;
    return refused.isEmpty() && batch.allRead() ? 0 : 1;
}

// One year's fetch from the portal into a saved worksheet, as the year's button does
// in the worksheet window: login, the year's page, the print page or the assessment
// report, the year computation and the totals; the worksheet is then saved. With
// --years, every year listed in one portal session.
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
    FetchOrder order;
    std::optional<int> year;
    if (options->has(QStringLiteral("--year")) == options->has(QStringLiteral("--years"))) {
        printError(QStringLiteral("Δώστε ένα από τα --year Y και --years ΛΙΣΤΑ."));
        return 2;
    }
    if (options->has(QStringLiteral("--year"))) {
        year = options->integer(QStringLiteral("--year"), BuildYear::FirstFetchYear, BuildYear::LastTaxYear, &error);
        order.single = true;
    } else if (const auto list = parseYearList(options->value(QStringLiteral("--years")), BuildYear::FirstFetchYear,
                                               BuildYear::LastTaxYear, &error)) {
        order.years = *list;
        year = list->first();
    }
    if (options->has(QStringLiteral("--pace"))) {
        const auto pace = FetchPaces::fromName(options->value(QStringLiteral("--pace")));
        if (!pace) {
            printError(QStringLiteral("Το --pace δέχεται fixed ή fast."));
            return 2;
        }
        order.pace = *pace;
    }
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
    if (!succeeded(loadWorksheetFile(*in, worksheet, *out)))
        return 1;

    FetchRequest request;
    request.year = *year;
    request.yearSelected = worksheet.years().isChecked(*year);
    request.afm = *afm;
    request.userName = *user;
    request.password = readPassword();
    request.accountant = options->has(QStringLiteral("--accountant"));
    request.extraSeconds = *extra;
    if (!order.single) {
        order.in = *in;
        order.out = *out;
        return runBatch(order, request, context, worksheet);
    }

    FetchResult result;
    {
        FetchRig rig(context.hosts, portalPopups(context), worksheet, context.dialogs);
        rig.fetch.setPace(order.pace);
        QObject::connect(&rig.fetch, &YearFetch::stepChanged, [](FetchStep, const QString &text) { printError(text); });
        result = rig.fetch.run(request);
    }

    // The messages the window would have shown are already on standard error.
    const bool shown = result.outcome == FetchOutcome::Refused || result.outcome == FetchOutcome::BrowserFailed
        || result.outcome == FetchOutcome::NoReportWindow || result.outcome == FetchOutcome::OtherTaxpayer
        || result.outcome == FetchOutcome::BeyondRange;
    if (!result.reachedReading() && !shown)
        printError(result.reason);
    // A result beyond the amount range writes nothing either.
    if (result.outcome == FetchOutcome::Refused || result.outcome == FetchOutcome::BrowserFailed
        || result.outcome == FetchOutcome::BeyondRange)
        return 1;

    // The totals have been recalculated; the worksheet is saved as the window shows it.
    if (!succeeded(saveWorksheetFile(worksheet.grid(), *out)))
        return 1;
    // The values as read, beside the worksheet; a year not read leaves the input's.
    QList<YearValuesRead> read;
    if (result.reachedReading())
        read.append({*year, &result.values, KeptE1Values::fetchSourceOf(*year)});
    if (!succeeded(keepYearValues(*in, *out, read)))
        return 1;
    return result.reachedReading() ? 0 : 1;
}

const CliCommandRegistration registration({
    QStringLiteral("fetch"),
    QStringLiteral("fetch --year Y | --years ΛΙΣΤΑ --afm A --user U --password-stdin [--accountant] [--extra-time S]\n"
                   "        [--pace fixed|fast] --in IN.grd --out OUT.grd\n"
                   "        άντληση ετών από την πύλη (ο κωδικός από την τυπική είσοδο); ΛΙΣΤΑ π.χ. ") + QString::number(BuildYear::FirstFetchYear) + QLatin1Char('-') + QString::number(BuildYear::LastTaxYear) + QStringLiteral(" ή 2010,2014-2016"),
    runFetch,
    true,
});

} // namespace
