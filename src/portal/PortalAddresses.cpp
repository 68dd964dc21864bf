#include "portal/PortalAddresses.h"

#include "portal/PortalRoutes.h"

PortalAddresses::PortalAddresses(const HostConfig &hosts)
    : m_portalBase(hosts.portalBase)
    , m_loginBase(hosts.loginBase)
    , m_newLoginBase(hosts.newLoginBase)
{
}

QString PortalAddresses::printPagePath(const QString &year)
{
    for (const int ownPage : {2003, 2004, 2005}) {
        if (year == QString::number(ownPage))
            return PortalRoutes::printPage(ownPage);
    }
    return PortalRoutes::YearPages + year + QStringLiteral("-income-menu.do");
}
