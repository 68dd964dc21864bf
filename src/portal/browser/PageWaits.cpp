/*
 * Detects page changes without fixed pauses. markPages sets a flag in the document of each open
 * HTML window, and freshPage accepts only a window whose document has left "loading" and lacks
 * that flag, that is, a document loaded after the mark. loginFormShowing looks for the password
 * field on the portal's two login addresses. None of the three waits, and each treats a page that
 * throws BrowserError as not matching.
 */
#include "portal/browser/PageWaits.h"

#include "portal/PortalRoutes.h"

#include "portal/browser/BrowserDriver.h"
#include "portal/browser/BrowserError.h"
#include "portal/browser/BrowserWindow.h"

#include <QPointer>

namespace {

// Kept in the program's own script world, which a new document starts without.
const QString MarkScript = QStringLiteral("window.__kerovanSeen = true; true;");
const QString FreshScript = QStringLiteral("document.readyState !== 'loading' && !window.__kerovanSeen");

} // namespace

void PageWaits::markPages(BrowserDriver &driver)
{
    for (const QPointer<BrowserWindow> &window : driver.lookupWindows()) {
        // Closed, vanished or non-HTML windows are skipped, since only HTML pages run the mark
        // script.
        if (!window || window->isClosed() || window->documentKind() != BrowserWindow::DocumentKind::Html)
            continue;
        try {
            window->evaluate(MarkScript);
        } catch (const BrowserError &) { }
    }
}

std::optional<BrowserDocument> PageWaits::freshPage(
    BrowserDriver &driver, const QString &urlText, const QString &elementName)
{
    for (const QPointer<BrowserWindow> &window : driver.windowsAt(urlText)) {
        if (!window || window->isClosed() || window->documentKind() != BrowserWindow::DocumentKind::Html)
            continue;
        try {
            // A document still loading is refused even when unmarked, so its elements are never
            // searched half-parsed.
            if (!window->evaluate(FreshScript).toBool())
                continue;
            const BrowserDocument page(window, window->locationUrl());
            // The first window, in windowsAt order, that passes both tests is returned.
            if (elementName.isEmpty() || driver.findElementByName(page, elementName))
                return page;
        } catch (const BrowserError &) {
            // A page on its way out: the next pass looks again.
        }
    }
    return std::nullopt;
}

bool PageWaits::loginFormShowing(BrowserDriver &driver)
{
    const PortalAddresses &addresses = driver.addresses();
    for (const QPointer<BrowserWindow> &window : driver.lookupWindows()) {
        if (!window || window->isClosed() || window->documentKind() != BrowserWindow::DocumentKind::Html)
            continue;
        const QString address = window->locationUrl();
        // Only addresses that begin with one of the two login bases count, so a field with the
        // same id on another page does not.
        if (!address.startsWith(addresses.loginBase()) && !address.startsWith(addresses.newLoginBase()))
            continue;
        try {
            if (BrowserDocument(window, address).findById(PageScope::Itself, PortalRoutes::PasswordId))
                return true;
        } catch (const BrowserError &) { }
    }
    return false;
}
