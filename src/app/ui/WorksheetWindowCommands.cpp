#include "app/ui/WorksheetWindowCommands.h"

#include "export/ui/ExportCommands.h"
#include "portal/ui/ImportCommands.h"
#include "portal/ui/YearFetchCommands.h"
#include "records/ui/WorksheetFileCommands.h"
#include "worksheet/ui/WorksheetWindow.h"

void attachWorksheetCommands(WorksheetWindow &window)
{
    // Each command object is a child of the window and goes with it.
    new WorksheetFileCommands(window);
    new ExportCommands(&window);
    new YearFetchCommands(window);
    new ImportCommands(window);
}
