#pragma once

#include "portal/browser/BrowserElement.h"

#include <QList>
#include <QString>

class BrowserDocument;
class BrowserDriver;
class BrowserWindow;
class E1Values;

// Reads the E1 print page of a year into the E1 values and closes the print window
// (see closePrintWindows).
// Waits (limit 20 s) for the field "n901" on the year's print-page address, walks the
// page and stores every field named "n" + code 1..999: a ticked check box as 1.0,
// any other field's value when it is an amount. Returns whether the page with "n901"
// was there to be read.
bool readE1PrintPage(BrowserDriver &driver, const QString &year, E1Values &values);

// Stores the fields of an E1 print page, by the page walk (frame by frame for a page of
// frames), into the values: a ticked check box as 1.0, any other field's value when it
// is an amount. Hands back every element walked, with its "Type", "VALUE" and "Name".
QList<ElementSnapshot> readPrintPageFields(const BrowserDocument &page, E1Values &values);

// Closes every window that shows the print page's address, but portalWindow: a print
// page shown in the portal's own window, in place of the year page, is left to the
// caller, who takes that window back to the year page.
void closePrintWindows(BrowserDriver &driver, const QString &printAddress, const BrowserWindow *portalWindow);
