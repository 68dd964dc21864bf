#include "portal/browser/E1PrintPageReader.h"

#include "portal/PrintPageFields.h"
#include "portal/browser/BrowserDriver.h"

namespace {

const QString printWindowTitle = QStringLiteral("ΥΠΟΒΟΛΗ ΑΡΧΙΚΗΣ ΔΗΛΩΣΗΣ - Internet Explorer");

} // namespace

QList<ElementSnapshot> readPrintPageFields(const BrowserDocument &page, E1Values &values)
{
    const QList<ElementSnapshot> fields =
        page.elements(PageScope::Walk, {QStringLiteral("Type"), QStringLiteral("VALUE"), QStringLiteral("Name")});
    for (const ElementSnapshot &field : fields) {
        storePrintPageField(field.attribute(QStringLiteral("Type")), field.attribute(QStringLiteral("VALUE")),
                            field.attribute(QStringLiteral("Name")), field.checked, values);
    }
    return fields;
}

bool readE1PrintPage(BrowserDriver &driver, const QString &year, E1Values &values)
{
    const QString address = driver.addresses().portal(PortalAddresses::printPagePath(year));
    const BrowserDriver::NamedElementResult waited = driver.waitForNamedElement(address, QStringLiteral("n901"));
    bool read = false;
    if (waited.found && waited.page && driver.findElementByName(*waited.page, QStringLiteral("n901"))) {
        read = true;
        readPrintPageFields(*waited.page, values);
    }
    if (driver.closeWindowByTitle(printWindowTitle))
        return read;
    // Otherwise the window that showed the address, by its page's title, when it is
    // still there.
    if (waited.page && !waited.page->isNull() && !waited.page->window()->isClosed())
        driver.closeWindowByTitle(waited.page->title() + QStringLiteral(" - Internet Explorer"));
    return read;
}
