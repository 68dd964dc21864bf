#include "portal/PortalAddresses.h"

PortalAddresses::PortalAddresses(const HostConfig &hosts)
    : m_portalBase(hosts.portalBase)
    , m_loginBase(hosts.loginBase)
    , m_newLoginBase(hosts.newLoginBase)
{
}

QString PortalAddresses::printPagePath(const QString &year)
{
    if (year == QLatin1String("2003"))
        return QStringLiteral("/webtax/incomefp/Year_") + year + QStringLiteral("/income/e1/e1_print_mm.jsp");
    if (year == QLatin1String("2004"))
        return QStringLiteral("/webtax/incomefp/Year_2004/income/e1/e1_print_mm_2004.jsp");
    if (year == QLatin1String("2005"))
        return QStringLiteral("/webtax/incomefp/Year_2005/income/e1/e1_print_frames_mm_2005.jsp");
    return QStringLiteral("/webtax/incomefp/year") + year + QStringLiteral("-income-menu.do");
}
