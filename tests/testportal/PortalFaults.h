#pragma once

#include <QList>
#include <QString>

#include <optional>

// Ways the local portal can be told to misbehave, one at a time or together.
enum class PortalFault {
    RejectPassword, // every login is refused as a wrong password
    NoLoginButton, // the login form has no "btn_login"
    LoginButtonMixedCase, // "btn_login" is typed "Submit"
    NewerLoginForm, // the application sends to the newer login host
    NoApplicationButton, // no "PB_EKKATH_PDF_SYZ" on the application's pages
    NoClientField, // the accountant's client page has no "username"
    NoClientButton, // the accountant's client page has no "PBIn"
    NoYearSelect, // no "YEAR" select on the year chooser and the year pages
    NoPrintButton, // no "PBE1_PRINT" on the year pages
    NoReportButton, // no "PB_EKKATH_PDF" on the year pages
    NoPrintFields, // the print page shows no "n" fields (no "n901")
    ReportOfAnotherAfm, // the assessment report is another taxpayer's
    NoReportWindow, // "PB_EKKATH_PDF" opens no window
    ReportAtMenuPrintAddress, // the report opens at "year<Y>-income-menuPrint.do"
    LogoutToNewerLogin, // logout lands on the newer login page
    LogoutToHomePage, // logout lands on the portal's home page
    LateReport, // each report opens a window of its own and arrives only
                // after PortalState::lateReportMs(), other pages unhindered
    HangingImage, // every page shows an image whose request is never answered
                  // (held open until the portal stops, or for HangingRequestMs)
    UnauthorisedClient, // the accountant's second client is refused on the client
                        // page, as one the accountant holds no authorisation for
};

// Where the print button of the years up to 2013 shows the E1 print page: a window
// named for it (reused by the next print), a new window each time, or the year page's
// own window, replaced by the print page (the button submits a form of the year page).
enum class PrintPageWindow { Named, New, Same };

namespace PrintPageWindows {

// "named-window", "new-window", "same-window", as --print-page spells them.
QString name(PrintPageWindow window);
std::optional<PrintPageWindow> fromName(const QString &name);
QList<PrintPageWindow> all();

} // namespace PrintPageWindows

namespace PortalFaults {

// The fault's name on the command line of kerovan26-testportal ("no-report-window").
QString name(PortalFault fault);
std::optional<PortalFault> fromName(const QString &name);
QList<PortalFault> all();

} // namespace PortalFaults
