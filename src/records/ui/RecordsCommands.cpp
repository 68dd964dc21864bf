#include "app/ui/MainCommands.h"

#include "app/AppContext.h"
#include "app/Dialogs.h"
#include "records/WorksheetConversion.h"
#include "records/ui/TfiCustList.h"
#include "records/ui/TEditAFM.h"
#include "records/ui/TfiNewCustomer.h"

namespace MainCommands {

void openNewTaxpayer(QWidget *parent, AppContext &context)
{
    TfiNewCustomer window(context.dialogs, parent);
    window.exec();
}

void openTaxpayerList(QWidget *parent, AppContext &context)
{
    const std::optional<QString> afm = OpenTaxpayerList(parent, context.dialogs);
    if (!afm)
        return;
    TfiNewCustomer window(context.dialogs, parent);
    window.edAFM()->setText(*afm);
    window.loadRecord();
    window.exec();
}

void convertPreviousYearWorksheets(AppContext &context)
{
    const QStringList failures = WorksheetConversion::ConvertPreviousYearWorksheets();
    if (!failures.isEmpty())
        context.dialogs.showMessage(QStringLiteral("Η μετατροπή των δηλώσεων του προηγούμενου έτους δεν έγινε για:\n")
                                    + failures.join(QLatin1Char('\n')));
}

} // namespace MainCommands
