/*
 * Builds the portal's year-dependent paths from a number. Only 2003, 2004 and 2005 have E1 print
 * pages of their own; any other year, earlier ones included, gets its year-menu path.
 */
#include "portal/PortalRoutes.h"

QString PortalRoutes::yearMenu(int year)
{
    return YearPages + QString::number(year) + QStringLiteral("-income-menu.do");
}

QString PortalRoutes::yearMenuPrint(int year)
{
    return QStringLiteral("year%1-income-menuPrint.do").arg(year);
}

QString PortalRoutes::printPage(int year)
{
    if (year == 2003)
        return QStringLiteral("/webtax/incomefp/Year_2003/income/e1/e1_print_mm.jsp");
    if (year == 2004)
        return QStringLiteral("/webtax/incomefp/Year_2004/income/e1/e1_print_mm_2004.jsp");
    if (year == 2005)
        return QStringLiteral("/webtax/incomefp/Year_2005/income/e1/e1_print_frames_mm_2005.jsp");
    return yearMenu(year);
}
