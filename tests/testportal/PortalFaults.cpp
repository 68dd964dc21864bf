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
    {PortalFault::UnauthorisedClient, "unauthorised-client"},
};

} // namespace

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
