#include "update/MakerPages.h"

#include "base/BuildYear.h"

namespace {

QUrl at(const QString &base, const QString &path)
{
    QString root = base;
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return QUrl(root + path);
}

QString projectFolder()
{
    return QStringLiteral("KEROVAN") + BuildYear::FileYear;
}

} // namespace

QUrl MakerPages::promoPage(const QString &base)
{
    return at(base, QStringLiteral("/versions/") + projectFolder() + QStringLiteral("/editorial.html"));
}

QUrl MakerPages::helpPage(const QString &base)
{
    return at(base, QStringLiteral("/apps_extras/") + projectFolder() + QStringLiteral("/dt_help.html"));
}

QUrl MakerPages::homePage(const QString &base)
{
    return at(base, QStringLiteral("/"));
}

QUrl MakerPages::downloadPage(const QString &base)
{
    return at(base, QStringLiteral("/versions/") + projectFolder() + QStringLiteral("/download.html"));
}
