#pragma once

#include <functional>

class QWidget;
struct AppContext;

// The main window's commands of the taxpayer records. Each ui folder declares its own
// group of them (portal/ui/PortalCommands.h, update/ui/UpdateCommands.h,
// app/ui/InfoCommands.h), so that only the main window reaches them all.
namespace MainCommands {

void openNewTaxpayer(QWidget *parent, AppContext &context);
// openClientRun, when given, answers the list's «Άντληση για πολλούς πελάτες...».
void openTaxpayerList(QWidget *parent, AppContext &context, const std::function<void()> &openClientRun = {});
// Converts the previous year's worksheet files once.
void convertPreviousYearWorksheets(AppContext &context);

} // namespace MainCommands
