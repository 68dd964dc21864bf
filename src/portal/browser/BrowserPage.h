#pragma once

#include <QWebEnginePage>

class BrowserWindow;
class WebBrowser;

// The page of a browser window. A pop-up the page opens becomes a new browser window
// when the opening page's site is on the pop-up allow-list; otherwise it is blocked.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT

public:
    BrowserPage(WebBrowser *browser, BrowserWindow *window, QWebEngineProfile *profile);

protected:
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber, const QString &sourceID) override;

private:
    WebBrowser *m_browser;
    BrowserWindow *m_window;
};
