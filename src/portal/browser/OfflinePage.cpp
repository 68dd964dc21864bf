#include "portal/browser/OfflinePage.h"

#include "portal/browser/BrowserWindow.h"
#include "portal/browser/WebBrowser.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace {

// The largest page shown from memory: a page is handed to the browser as a base64
// "data:" address, and the browser takes addresses up to 2 MB.
constexpr qsizetype InMemoryLimit = 1400 * 1024;

// Lets through the page itself and the files under its folder, nothing else.
class FolderOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    explicit FolderOnlyInterceptor(const QString &folder)
        : m_folder(QDir::cleanPath(folder) + QLatin1Char('/'))
    { }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme();
        // The page's own bytes arrive as a "data:" address.
        if (scheme == QLatin1String("data"))
            return;
        if (scheme == QLatin1String("file") && url.host().isEmpty()
            && QDir::cleanPath(url.toLocalFile()).startsWith(m_folder))
            return;
        info.block(true);
    }

private:
    const QString m_folder;
};

} // namespace

OfflinePage::OfflinePage(const QString &path)
    : m_path(QFileInfo(path).absoluteFilePath())
    , m_interceptor(std::make_unique<FolderOnlyInterceptor>(QFileInfo(m_path).absolutePath()))
    , m_browser(std::make_unique<WebBrowser>())
{
    QWebEngineProfile *profile = m_browser->profile();
    profile->setUrlRequestInterceptor(m_interceptor.get());
    // The readers run in a world of their own; the page's scripts stay still.
    profile->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    profile->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
}

OfflinePage::~OfflinePage()
{
    // The browser (and its pages) go before the interceptor they use.
    m_browser.reset();
}

bool OfflinePage::open(const QByteArray &data, int limitMs)
{
    BrowserWindow *window = m_browser->openWindow();
    QWebEnginePage *page = window->page();
    bool finished = false;
    QEventLoop loop;
    QObject::connect(page, &QWebEnginePage::loadFinished, &loop, [&finished, &loop](bool) {
        finished = true;
        loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    const QUrl address = QUrl::fromLocalFile(m_path);
    // Without a charset the page's own <meta> one applies, as it did when it was saved.
    if (data.size() <= InMemoryLimit)
        page->setContent(data, QStringLiteral("text/html"), address);
    else
        window->navigate(address.toString());
    limit.start(limitMs);
    if (!finished)
        loop.exec();
    if (!finished)
        return false;
    m_document = BrowserDocument(window, window->locationUrl());
    return true;
}

BrowserDocument OfflinePage::document() const
{
    return m_document;
}
