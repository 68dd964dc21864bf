/*
 * Converts fault and print-window values to and from their command-line names through two constant
 * tables and three generic lookups. Names, lookup and order all come from the tables, so a value
 * added to a table is known to name, fromName and all at once. all() lists values in table order.
 */
#include "testportal/PortalFaults.h"

namespace {

// A value and its name on the command line.
template<typename T> struct Named
{
    T value;
    const char *name;
};

// A fault absent from this table has an empty name and cannot be given by name. With duplicate
// names, fromName finds the first entry.
constexpr Named<PortalFault> faultNames[] = {
    { PortalFault::RejectPassword, "reject-password" },
    { PortalFault::NoLoginButton, "no-login-button" },
    { PortalFault::LoginButtonMixedCase, "login-button-mixed-case" },
    { PortalFault::NewerLoginForm, "newer-login-form" },
    { PortalFault::NoApplicationButton, "no-application-button" },
    { PortalFault::NoClientField, "no-client-field" },
    { PortalFault::NoClientButton, "no-client-button" },
    { PortalFault::NoYearSelect, "no-year-select" },
    { PortalFault::NoPrintButton, "no-print-button" },
    { PortalFault::NoReportButton, "no-report-button" },
    { PortalFault::NoPrintFields, "no-print-fields" },
    { PortalFault::ReportOfAnotherAfm, "report-of-another-afm" },
    { PortalFault::NoReportWindow, "no-report-window" },
    { PortalFault::ReportAtMenuPrintAddress, "report-at-menu-print" },
    { PortalFault::LogoutToNewerLogin, "logout-to-newer-login" },
    { PortalFault::LogoutToHomePage, "logout-to-home-page" },
    { PortalFault::LateReport, "late-report" },
    { PortalFault::HangingImage, "hanging-image" },
    { PortalFault::UnauthorisedClient, "unauthorised-client" },
};

constexpr Named<PrintPageWindow> windowNames[] = {
    { PrintPageWindow::Named, "named-window" },
    { PrintPageWindow::New, "new-window" },
    { PrintPageWindow::Same, "same-window" },
};

// A linear search returns the first entry with the value; a value in no entry gives an empty
// string.
template<typename T, std::size_t N> QString nameOf(const Named<T> (&names)[N], T value)
{
    for (const Named<T> &entry : names) {
        if (entry.value == value)
            return QLatin1String(entry.name);
    }
    return QString();
}

// Names are compared exactly, case included, so "Reject-Password" gives nullopt.
template<typename T, std::size_t N> std::optional<T> valueOf(const Named<T> (&names)[N], const QString &name)
{
    for (const Named<T> &entry : names) {
        if (name == QLatin1String(entry.name))
            return entry.value;
    }
    return std::nullopt;
}

// Values come back in table order, one for each entry.
template<typename T, std::size_t N> QList<T> valuesOf(const Named<T> (&names)[N])
{
    QList<T> values;
    for (const Named<T> &entry : names)
        values.append(entry.value);
    return values;
}

} // namespace

QString PrintPageWindows::name(PrintPageWindow window)
{
    return nameOf(windowNames, window);
}

std::optional<PrintPageWindow> PrintPageWindows::fromName(const QString &name)
{
    return valueOf(windowNames, name);
}

QList<PrintPageWindow> PrintPageWindows::all()
{
    return valuesOf(windowNames);
}

QString PortalFaults::name(PortalFault fault)
{
    return nameOf(faultNames, fault);
}

std::optional<PortalFault> PortalFaults::fromName(const QString &name)
{
    return valueOf(faultNames, name);
}

QList<PortalFault> PortalFaults::all()
{
    return valuesOf(faultNames);
}
