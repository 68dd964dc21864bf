#pragma once

#include "testportal/PortalFaults.h"
#include "testportal/SampleTaxpayers.h"

#include <QSet>
#include <QString>

// The HTML of the portal's pages. Element names, addresses and titles are the ones
// the program's login and fetch look for.
namespace PortalPages {

inline const QString PrintTitle = QStringLiteral("ΥΠΟΒΟΛΗ ΑΡΧΙΚΗΣ ΔΗΛΩΣΗΣ");
inline const QString LoginTitle = QStringLiteral("LoginPage");

using Faults = QSet<PortalFault>;

// The image every page shows under PortalFault::HangingImage; its request is never
// answered.
inline const QString HangingImagePath = QStringLiteral("/images/portal-banner.gif");
// The page with that image at the top of its body (a page without a body, a frameset,
// stays as it is).
QString withHangingImage(const QString &html);

// The person whose pages are shown: the taxpayer, or the accountant's client.
struct Viewer
{
    const SampleTaxpayer *taxpayer = nullptr;
    bool accountant = false;
};

// The older login form ("/mylogin/login.jsp" of the login host) or the newer one
// ("/mylogin/pages/login.jsp" of the newer login host).
QString loginPage(bool newer, const QString &service, const QString &error, const Faults &faults);

// "/webtax/incomefp/login.do": the year chooser of the years 2003 to 2005 and links
// to the later years.
QString yearChooserPage(const Viewer &viewer, const Faults &faults);

// "/webtax/incomefp/selectTaxpayer.do": the accountant enters the client's tax number.
QString clientPage(const QString &error, const Faults &faults);

// A year page: "year2005-income-menu.do?YEAR=Y" for 2003 to 2005, "yearY-income-menu.do"
// from 2006. A viewer without a taxpayer (an accountant before choosing a client)
// sees the application's menu only. printWindow: where the print button shows the
// print page.
QString yearPage(
    const Viewer &viewer, int year, const Faults &faults, PrintPageWindow printWindow = PrintPageWindow::Named);

// The E1 print page of a year with "n"-named fields, all on one page.
QString printPage(const SampleTaxpayer &taxpayer, int year, const YearReturn &figures, const Faults &faults);

// The 2005 print page: a frameset of three parts, and each part.
QString printFrameset();
QString printFramePart(int part, const SampleTaxpayer &taxpayer, const YearReturn &figures, const Faults &faults);

QString homePage();
QString welcomePage(const QString &loginAddress);
QString messagePage(const QString &title, const QString &text);

// Where the print button of a year opens its window, and where the report opens.
QString printAddress(int year);
QString reportAddress(int year, bool atMenuPrint);
QString yearPageAddress(int year);

} // namespace PortalPages
