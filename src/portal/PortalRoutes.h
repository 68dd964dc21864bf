#pragma once

#include <QString>

// The portal's routes in one place: the paths of its pages on each host and the names
// of the page elements the login and the fetch look for. Paths are joined to a host by
// PortalAddresses.
namespace PortalRoutes {

// The login hosts.
inline const QString LoginPage = QStringLiteral("/mylogin/login.jsp");
inline const QString NewLoginPage = QStringLiteral("/mylogin/pages/login.jsp");

// The tax portal host.
inline const QString HomePage = QStringLiteral("/taxisnet/mytaxisnet/protected/home.htm");
inline const QString Application = QStringLiteral("/webtax/incomefp/");
inline const QString ApplicationIndex = QStringLiteral("/webtax/incomefp/index.jsp");
// Every year page and the year menus start with this.
inline const QString YearPages = QStringLiteral("/webtax/incomefp/year");
// The year chooser of 2003..2005, where the application's first button leads.
inline const QString YearChooser = QStringLiteral("/webtax/incomefp/login.do");
inline const QString Logout = QStringLiteral("/webtax/incomefp/logout.do");
inline const QString ReportServlet = QStringLiteral("/reports/rwservlet?");

// "/webtax/incomefp/year" + year + "-income-menu.do": the year page from 2006, and the
// menu of 2003..2005 (with 2005).
QString yearMenu(int year);
// Where a report may also open: "year" + year + "-income-menuPrint.do".
QString yearMenuPrint(int year);
// The E1 print page of a year: 2003, 2004 and 2005 have pages of their own; later
// years print at the year page's address.
QString printPage(int year);

// Element names and ids.
inline const QString UserNameId = QStringLiteral("username");
inline const QString PasswordId = QStringLiteral("password");
inline const QString LoginButton = QStringLiteral("btn_login");
inline const QString ApplicationButton = QStringLiteral("PB_EKKATH_PDF_SYZ");
inline const QString ClientField = QStringLiteral("username");
inline const QString ClientButton = QStringLiteral("PBIn");
inline const QString YearSelect = QStringLiteral("YEAR");
inline const QString PrintButton = QStringLiteral("PBE1_PRINT");
inline const QString ReportButton = QStringLiteral("PB_EKKATH_PDF");
// The field the print page is waited for by.
inline const QString PrintPageField = QStringLiteral("n901");

// The first year whose figures come from the assessment report, not the print page.
inline constexpr int FirstReportYear = 2014;

} // namespace PortalRoutes
