/*
 * Reads a year's E1 print page into E1Values: readE1PrintPage waits for the print-page address to
 * show its key field, stores every field the page walk finds through readPrintPageFields, and then
 * closes every window showing that address except the portal's own window.
 */
#include "portal/browser/E1PrintPageReader.h"

#include "portal/PortalRoutes.h"
#include "portal/PrintPageFields.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/WebBrowser.h"

QList<ElementSnapshot> readPrintPageFields(const BrowserDocument &page, E1Values &values)
{
    // Each element is taken with all three attributes, and the whole list is handed back, not just
    // the fields stored.
    const QList<ElementSnapshot> fields
        = page.elements(PageScope::Walk, { QStringLiteral("Type"), QStringLiteral("VALUE"), QStringLiteral("Name") });
    for (const ElementSnapshot &field : fields) {
        storePrintPageField(field.attribute(QStringLiteral("Type")), field.attribute(QStringLiteral("VALUE")),
            field.attribute(QStringLiteral("Name")), field.checked, values);
    }
    return fields;
}

bool readE1PrintPage(BrowserDriver &driver, const QString &year, E1Values &values)
{
    const QString address = driver.addresses().portal(PortalAddresses::printPagePath(year));
    const BrowserDriver::NamedElementResult waited = driver.waitForNamedElement(address, PortalRoutes::PrintPageField);
    bool read = false;
    // The field is looked up again on the waited page; if any check fails, values stay untouched
    // and false is returned.
    if (waited.found && waited.page && driver.findElementByName(*waited.page, PortalRoutes::PrintPageField)) {
        read = true;
        readPrintPageFields(*waited.page, values);
    }
    // The windows are closed whether or not the page was read, so a print window that never showed
    // the field is closed too.
    closePrintWindows(driver, address, driver.browser().instance());
    return read;
}

void closePrintWindows(BrowserDriver &driver, const QString &printAddress, const BrowserWindow *portalWindow)
{
    for (BrowserWindow *window : driver.browser().windows()) {
        // A window matches when its address contains the print address; closed windows and the
        // portal window are passed over.
        if (window != portalWindow && !window->isClosed() && window->locationUrl().contains(printAddress))
            window->postClose();
    }
}
