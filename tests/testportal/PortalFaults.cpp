#include "testportal/PortalFaults.h"

namespace {

struct FaultName
{
    PortalFault fault;
    const char *name;
};

constexpr FaultName names[] = {
    {PortalFault::RejectPassword, "reject-password"},
    {PortalFault::NoLoginButton, "no-login-button"},
    {PortalFault::LoginButtonMixedCase, "login-button-mixed-case"},
    {PortalFault::NewerLoginForm, "newer-login-form"},
    {PortalFault::NoApplicationButton, "no-application-button"},
    {PortalFault::NoClientField, "no-client-field"},
    {PortalFault::NoClientButton, "no-client-button"},
    {PortalFault::NoYearSelect, "no-year-select"},
    {PortalFault::NoPrintButton, "no-print-button"},
    {PortalFault::NoReportButton, "no-report-button"},
    {PortalFault::NoPrintFields, "no-print-fields"},
    {PortalFault::ReportOfAnotherAfm, "report-of-another-afm"},
    {PortalFault::NoReportWindow, "no-report-window"},
    {PortalFault::ReportAtMenuPrintAddress, "report-at-menu-print"},
    {PortalFault::LogoutToNewerLogin, "logout-to-newer-login"},
    {PortalFault::LogoutToHomePage, "logout-to-home-page"},
    {PortalFault::LateReport, "late-report"},
    {PortalFault::HangingImage, "hanging-image"},
};

struct WindowName
{
    PrintPageWindow window;
    const char *name;
};

constexpr WindowName windowNames[] = {
    {PrintPageWindow::Named, "named-window"},
    {PrintPageWindow::New, "new-window"},
    {PrintPageWindow::Same, "same-window"},
};

} // namespace

namespace PrintPageWindows {

QString name(PrintPageWindow window)
{
    for (const WindowName &entry : windowNames) {
        if (entry.window == window)
            return QLatin1String(entry.name);
    }
    return QString();
}

std::optional<PrintPageWindow> fromName(const QString &name)
{
    for (const WindowName &entry : windowNames) {
        if (name == QLatin1String(entry.name))
            return entry.window;
    }
    return std::nullopt;
}

QList<PrintPageWindow> all()
{
    QList<PrintPageWindow> windows;
    for (const WindowName &entry : windowNames)
        windows.append(entry.window);
    return windows;
}

} // namespace PrintPageWindows

namespace PortalFaults {

QString name(PortalFault fault)
{
    for (const FaultName &entry : names) {
        if (entry.fault == fault)
            return QLatin1String(entry.name);
    }
    return QString();
}

std::optional<PortalFault> fromName(const QString &name)
{
    for (const FaultName &entry : names) {
        if (name == QLatin1String(entry.name))
            return entry.fault;
    }
    return std::nullopt;
}

QList<PortalFault> all()
{
    QList<PortalFault> faults;
    for (const FaultName &entry : names)
        faults.append(entry.fault);
    return faults;
}

} // namespace PortalFaults
