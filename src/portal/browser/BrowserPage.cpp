/*
 * Hooks two QWebEnginePage callbacks. Pop-up requests are allowed or refused by the browser's
 * allow-list and become new browser windows. Console messages that begin with the browser's parse
 * marker become documentParsed calls on the owning window.
 */
#include "portal/browser/BrowserPage.h"

#include "portal/browser/BrowserWindow.h"
#include "portal/browser/WebBrowser.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcPage, "kerovan.browser.page", QtWarningMsg)
}

BrowserPage::BrowserPage(WebBrowser *browser, BrowserWindow *window, QWebEngineProfile *profile)
    : QWebEnginePage(profile, window)
    , m_browser(browser)
    , m_window(window)
{ }

QWebEnginePage *BrowserPage::createWindow(WebWindowType)
{
    // url() is the address of the opening page, not of the pop-up's target.
    if (!m_browser->popupAllowList().allows(url())) {
        qCInfo(lcPage) << "pop-up blocked for" << url();
        return nullptr;
    }
    BrowserWindow *popup = m_browser->createPopup(m_window);
    // Returning null makes the engine drop the pop-up.
    return popup ? popup->page() : nullptr;
}

void BrowserPage::javaScriptConsoleMessage(
    JavaScriptConsoleMessageLevel, const QString &message, int lineNumber, const QString &sourceID)
{
    const QString &marker = m_browser->parsedMarker();
    // The message is the marker followed by the parsed address, which mid() takes from after the
    // marker.
    if (message.startsWith(marker)) {
        m_window->documentParsed(QUrl(message.mid(marker.size())));
        return;
    }
    qCDebug(lcPage) << sourceID << lineNumber << message;
}
