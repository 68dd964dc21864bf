#include "app/ui/WorksheetWindowCommands.h"

#include "base/E1Values.h"
#include "export/ui/ExportCommands.h"
#include "export/ui/PrintCommands.h"
#include "portal/ui/ImportCommands.h"
#include "portal/ui/YearFetchCommands.h"
#include "records/ui/TypedAfmWorksheet.h"
#include "records/ui/WorksheetFileCommands.h"
#include "worksheet/ui/WorksheetWindow.h"

void attachWorksheetCommands(WorksheetWindow &window)
{
    // Each command object is a child of the window and goes with it.
    new WorksheetFileCommands(window);
    new TypedAfmWorksheet(window);
    new ExportCommands(&window);
    new PrintCommands(&window);
    new YearFetchCommands(window);
    auto *imports = new ImportCommands(window);
    // A year read from a saved file is kept as a fetched one, named by its file.
    QObject::connect(imports, &ImportCommands::yearImported, &window,
        [&window](int year, const E1Values &values, const QString &source) {
            window.keptValues().keep(year, values, source);
        });
}
