/*
 * Builds the service's request addresses by joining the base address, the year folder and a fixed
 * script name.
 */
#include "update/UpdateService.h"

#include "base/BuildYear.h"

namespace {

QUrl at(const QString &base, const QString &name)
{
    QString root = base;
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return QUrl(root + UpdateService::folder() + name);
}

} // namespace

QString UpdateService::folder()
{
    return QStringLiteral("/versions/KEROVAN") + BuildYear::FileYear + QLatin1Char('/');
}

QUrl UpdateService::enabledCheck(const QString &base)
{
    return at(base, QStringLiteral("enableinternetcheck.php"));
}

QUrl UpdateService::latestVersion(const QString &base)
{
    return at(base, QStringLiteral("getkerovanver.php"));
}

QUrl UpdateService::fileList(const QString &base)
{
    // The query is part of the string handed to QUrl, which parses "?cp=*.txt" as the query of the
    // address.
    return at(base, QStringLiteral("httpfilelist.php?cp=*.txt"));
}

QUrl UpdateService::installer(const QString &base)
{
    return at(base, QStringLiteral("httpdnld.php"));
}

QUrl UpdateService::installerSignature(const QString &base)
{
    return at(base, QStringLiteral("httpdnld.sig"));
}
