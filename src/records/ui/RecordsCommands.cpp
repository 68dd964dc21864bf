/*
 * Main-window entry points for taxpayer records. They open a blank taxpayer window, or the
 * taxpayer list whose chosen AFM is then loaded into a record window. They also run the conversion
 * of the previous year's worksheets and list the files that failed.
 */
#include "records/ui/RecordsCommands.h"

#include "base/AppContext.h"
#include "base/Dialogs.h"
#include "records/WorksheetConversion.h"
#include "records/ui/TaxpayerListDialog.h"
#include "records/ui/TaxpayerRecordDialog.h"
#include "widgets/AfmEdit.h"

namespace MainCommands {

void openNewTaxpayer(QWidget *parent, AppContext &context)
{
    TaxpayerRecordDialog window(context.dialogs, parent);
    window.exec();
}

void openTaxpayerList(QWidget *parent, AppContext &context, const std::function<void()> &openClientRun)
{
    // The leading :: calls the free openTaxpayerList, not this namespace's function of the same
    // name.
    const std::optional<QString> afm = ::openTaxpayerList(parent, context.dialogs, TaxpayerStore(), openClientRun);
    // There is no AFM when the list was cancelled, had no entries, or was left for the many-client
    // fetch.
    if (!afm)
        return;
    TaxpayerRecordDialog window(context.dialogs, parent);
    // The chosen AFM is put in the window's AFM field and the record is loaded before the window
    // is shown.
    window.afmEdit()->setText(*afm);
    window.loadRecord();
    window.exec();
}

void convertPreviousYearWorksheets(AppContext &context)
{
    const QStringList failures = WorksheetConversion::convertPreviousYearWorksheets();
    // Each failed file appears on its own line below the heading sentence.
    if (!failures.isEmpty())
        context.dialogs.showMessage(QStringLiteral("Η μετατροπή των δηλώσεων του προηγούμενου έτους δεν έγινε για:\n")
            + failures.join(QLatin1Char('\n')));
}

} // namespace MainCommands
