#pragma once

#include "base/PopupAllowList.h"

#include <QList>
#include <QObject>
#include <QPointer>

class BrowserWindow;
class QTemporaryDir;
class QWebEngineDownloadRequest;
class QWebEngineProfile;

// The embedded browser: an off-the-record profile (no cookie, cache or password kept
// on disk), the browser windows the program opened, pop-ups included, in the order
// they were created, and the browser instance that a fetch works with.
class WebBrowser : public QObject
{
    Q_OBJECT

public:
    explicit WebBrowser(PopupAllowList popups = {}, QObject *parent = nullptr);
    ~WebBrowser() override;

    // Open windows in creation order.
    const QList<BrowserWindow *> &windows() const { return m_windows; }
    BrowserWindow *windowByHandle(quint64 handle) const;
    // The window in front: the one opened last, or raised last.
    BrowserWindow *frontWindow() const;
    void raise(BrowserWindow *window);

    // Opens a new, empty window.
    BrowserWindow *openWindow();

    // The browser instance: the window a fetch opened and navigates. Closing it, by
    // the user or by the program, releases it, so that the next fetch opens another.
    BrowserWindow *instance() const { return m_instance; }
    // Opens a new, empty window as the instance (an earlier instance is released).
    BrowserWindow *createInstance();
    // Closes the instance when it is still open and forgets it; errors are ignored.
    void releaseBrowser();
    // Forgets the instance and leaves its window open (it closes itself later).
    void forgetInstance();

    // The window whose title equals title (a trailing " - Internet Explorer" or
    // " - Windows Internet Explorer" is taken off first); among several, the one in
    // front. Null when there is none.
    BrowserWindow *findWindowByTitle(const QString &title) const;
    // Closes (posts a close to) the window that findWindowByTitle gives; returns
    // whether there was one.
    bool closeWindowByTitle(const QString &title);

    const PopupAllowList &popupAllowList() const { return m_popups; }
    void setPopupAllowList(const PopupAllowList &popups) { m_popups = popups; }

    // How long a page may take to answer one script call (ms); past it the call
    // fails with BrowserError. Not scaled: it only guards against a page that hangs.
    int scriptLimitMs() const { return m_scriptLimitMs; }
    void setScriptLimitMs(int ms) { m_scriptLimitMs = ms; }

    QWebEngineProfile *profile() const { return m_profile; }

    // What the browser's own script in every page writes to the console once the
    // page's document is parsed, followed by the page's address.
    const QString &parsedMarker() const { return m_parsedMarker; }

signals:
    void windowOpened(BrowserWindow *window);
    void windowClosed(BrowserWindow *window);
    // The browser instance closed and was released.
    void instanceReleased();

private:
    friend class BrowserWindow;
    friend class BrowserPage;
    BrowserWindow *createPopup(BrowserWindow *opener);
    BrowserWindow *addWindow(bool popup);
    void forget(BrowserWindow *window);
    void downloadRequested(QWebEngineDownloadRequest *download);

    void installParsedNotice();

    PopupAllowList m_popups;
    QString m_parsedMarker;
    QWebEngineProfile *m_profile;
    QTemporaryDir *m_downloads = nullptr;
    QList<BrowserWindow *> m_windows;
    QList<BrowserWindow *> m_zOrder;
    QPointer<BrowserWindow> m_instance;
    quint64 m_nextHandle = 1;
    int m_scriptLimitMs = 15000;
};
