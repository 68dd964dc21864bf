#pragma once

#include "portal/browser/BrowserDocument.h"

#include <QString>

#include <optional>

class BrowserDriver;

// The conditions the fast pace waits for instead of fixed pauses. A page is "fresh"
// once it was loaded after the last markPages(): a page that a click or a form sent
// away from still shows its old content for a while, and must not be taken for the
// page that replaces it.
namespace PageWaits {

// Marks the page every window shows now as seen. Errors of a page that does not
// answer are passed over.
void markPages(BrowserDriver &driver);

// A window whose address contains urlText, showing an HTML page loaded since the last
// mark (its document past "loading"), that holds an element whose "Name" is
// elementName (any page when elementName is empty). No waiting.
std::optional<BrowserDocument> freshPage(BrowserDriver &driver, const QString &urlText, const QString &elementName);

// Whether a window shows the portal's login form (the portal ended the session and
// asks to log in again). No waiting.
bool loginFormShowing(BrowserDriver &driver);

} // namespace PageWaits
