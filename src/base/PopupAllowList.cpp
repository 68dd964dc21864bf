/*
 * Keeps a list of normalised origins, each a lower-case scheme and host with an explicit port, and
 * tells whether a page's origin is among them. forPortal fills it with the portal, login and
 * new-login bases, but not the update base.
 */
#include "base/PopupAllowList.h"

#include "base/HostConfig.h"

namespace {

QUrl originOf(const QUrl &url)
{
    QUrl origin;
    origin.setScheme(url.scheme().toLower());
    origin.setHost(url.host().toLower());
    origin.setPort(url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80));
    return origin;
}

} // namespace

PopupAllowList PopupAllowList::forPortal(const HostConfig &hosts)
{
    PopupAllowList list;
    for (const QString &base : { hosts.portalBase, hosts.loginBase, hosts.newLoginBase })
        list.allow(QUrl(base));
    return list;
}

void PopupAllowList::allow(const QUrl &origin)
{
    if (!origin.isValid() || origin.host().isEmpty())
        return;
    const QUrl normal = originOf(origin);
    // Duplicates are skipped, so each origin is listed once.
    if (!m_origins.contains(normal))
        m_origins.append(normal);
}

bool PopupAllowList::allows(const QUrl &pageUrl) const
{
    if (!pageUrl.isValid() || pageUrl.host().isEmpty())
        return false;
    return m_origins.contains(originOf(pageUrl));
}
