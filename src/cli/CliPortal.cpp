#include "cli/CliPortal.h"

#include "base/AppContext.h"
#include "base/PopupAllowList.h"

#include <QFile>

namespace CliPortal {

namespace {

const QString User = QStringLiteral("--user");
const QString Pace = QStringLiteral("--pace");
const QString ExtraTime = QStringLiteral("--extra-time");
const QString DefaultExtraSeconds = QStringLiteral("10");

} // namespace

CliOption userOption(const QString &description)
{
    return CliOption::text(User, QStringLiteral("U"), description).isRequired();
}

CliOption passwordOption()
{
    return CliOption::secretFromStandardInput(
        QStringLiteral("--password-stdin"), QStringLiteral("ο κωδικός της πύλης διαβάζεται από την τυπική είσοδο"));
}

CliOption paceOption()
{
    return CliOption::choice(Pace, { FetchPaces::name(FetchPace::Fixed), FetchPaces::name(FetchPace::Fast) },
        QStringLiteral("σταθερές παύσεις ή γρήγορη άντληση"))
        .withDefault(FetchPaces::name(FetchPace::Fixed));
}

CliOption extraTimeOption()
{
    return CliOption::integer(
        ExtraTime, QStringLiteral("S"), 0, 999, QStringLiteral("δευτερόλεπτα αναμονής για το εκκαθαριστικό"))
        .withDefault(DefaultExtraSeconds);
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

FetchPace paceOf(const CliArguments &arguments)
{
    return FetchPaces::fromName(arguments.value(Pace)).value_or(FetchPace::Fixed);
}

int extraSecondsOf(const CliArguments &arguments)
{
    // The option's default is in place when it was not given.
    return arguments.integer(ExtraTime);
}

const PopupAllowList &allowPortalPopups(AppContext &context)
{
    context.popups = PopupAllowList::forPortal(context.hosts);
    return context.popups;
}

} // namespace CliPortal
