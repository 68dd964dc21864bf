/*
 * Joins configured base addresses to portal paths. printPagePath sends a year string that is a
 * plain integer through PortalRoutes::printPage, and puts any other text into the year-page path
 * as it stands.
 */
#include "portal/PortalAddresses.h"

#include "portal/PortalRoutes.h"

PortalAddresses::PortalAddresses(const HostConfig &hosts)
    : m_portalBase(hosts.portalBase)
    , m_loginBase(hosts.loginBase)
    , m_newLoginBase(hosts.newLoginBase)
{ }

QString PortalAddresses::printPagePath(const QString &year)
{
    bool number = false;
    const int value = year.toInt(&number);
    // The round trip refuses texts that toInt accepts but that read differently, such as "+2005".
    if (number && QString::number(value) == year)
        return PortalRoutes::printPage(value);
    return PortalRoutes::YearPages + year + QStringLiteral("-income-menu.do");
}
