#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class BrowserWindow;
class QWebEngineView;
class QWidget;
class WebBrowser;

// Shows the browser's windows on screen: one view per window, a separate window
// owned by owner (so that it stays usable beside a modal window), following the
// browser window's position, size and visibility, and closing it when the user
// closes the view.
class BrowserViews : public QObject
{
    Q_OBJECT

public:
    BrowserViews(WebBrowser &browser, QWidget *owner);
    ~BrowserViews() override;

    QWebEngineView *viewOf(const BrowserWindow *window) const;

private:
    void addView(BrowserWindow *window);

    WebBrowser &m_browser;
    QPointer<QWidget> m_owner;
    QHash<const BrowserWindow *, QPointer<QWebEngineView>> m_views;
};

// Places the browser instance beside the worksheet window: hidden, moved to the
// main window's position plus the web panel's position within its window plus
// (100, 110), sized 750 x 500, shown again, not kept on top. Without an instance it
// does nothing.
void placeBrowserWindow(WebBrowser &browser, const QWidget *mainWindow, const QWidget *yearScrollArea);
