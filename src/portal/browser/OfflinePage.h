#pragma once

#include "portal/browser/BrowserDocument.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QWebEngineUrlRequestInterceptor;
class WebBrowser;

// A saved HTML page opened in an embedded browser of its own that reaches nothing but
// the page's own folder: every request except for the page and the files under its
// folder (the frames and pictures a browser saves beside a page) is blocked, the
// page's own scripts do not run and it opens no pop-up. Nothing reaches the network.
class OfflinePage
{
public:
    explicit OfflinePage(const QString &path);
    ~OfflinePage();
    OfflinePage(const OfflinePage &) = delete;
    OfflinePage &operator=(const OfflinePage &) = delete;

    // Shows the page's bytes (read from path beforehand) and waits, at most limitMs,
    // until it has loaded with its frames. False when it did not load in time.
    bool open(const QByteArray &data, int limitMs = 20000);

    // The page as loaded; its calls throw BrowserError as any page's do.
    BrowserDocument document() const;

private:
    QString m_path;
    std::unique_ptr<QWebEngineUrlRequestInterceptor> m_interceptor;
    std::unique_ptr<WebBrowser> m_browser;
    BrowserDocument m_document;
};
