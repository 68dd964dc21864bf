#pragma once

class WorksheetWindow;

// Gives a worksheet window the commands behind its buttons: worksheet files and
// taxpayer records, export, the portal fetch and the import of a year from a file.
// Every worksheet window the program shows is built with them; the window itself
// knows none of them.
void attachWorksheetCommands(WorksheetWindow &window);
