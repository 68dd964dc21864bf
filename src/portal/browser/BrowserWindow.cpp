/*
 * Decides whether a window shows a usable HTML page from two marks: the address of the last
 * finished load and the address of the last parse report. navigate and each load start save and
 * clear both marks, and a stopped or aborted load brings the saved copy back. documentKind counts
 * a mark only while the page still shows that address, ignoring the fragment. A PDF window answers
 * from its own fields instead of the page. Closing is queued through postClose and closeNow, and
 * evaluate waits for a script's result in a nested event loop bounded by the browser's script
 * limit.
 */
#include "portal/browser/BrowserWindow.h"

#include "portal/browser/BrowserError.h"
#include "portal/browser/BrowserPage.h"
#include "portal/browser/WebBrowser.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>

#include <memory>

BrowserWindow::BrowserWindow(WebBrowser *browser, QWebEngineProfile *profile, quint64 handle)
    : QObject(browser)
    , m_browser(browser)
    , m_handle(handle)
{
    auto *page = new BrowserPage(browser, this, profile);
    m_page = page;
    connect(page, &QWebEnginePage::loadingChanged, this, &BrowserWindow::loadingChanged);
    connect(page, &QWebEnginePage::titleChanged, this, [this] { emit titleChanged(title()); });
    connect(page, &QWebEnginePage::urlChanged, this, [this] { emit urlChanged(locationUrl()); });
    // A page's own window.close() closes its window.
    connect(page, &QWebEnginePage::windowCloseRequested, this, &BrowserWindow::postClose);
}

BrowserWindow::~BrowserWindow()
{
    // The page goes before the profile that it lives in.
    delete m_page;
}

QString BrowserWindow::locationUrl() const
{
    // A PDF window reports the address of its report, not the page's.
    if (m_pdf)
        return m_pdfUrl.toString();
    if (m_closed || !m_page)
        return QString();
    const QUrl url = m_page->url();
    return url.isEmpty() ? QString() : url.toString();
}

BrowserWindow::DocumentKind BrowserWindow::documentKind() const
{
    if (m_pdf)
        return DocumentKind::Other;
    if (m_closed || !m_page || m_page->url().isEmpty())
        return DocumentKind::None;
    // A page counts once its document is parsed; a picture or script that never
    // finishes does not hold it back. Either mark counts only while the window still
    // shows the address it was given for: a page that ends loading while the next one
    // is on its way does not stand for the next one.
    const QUrl shown = m_page->url();
    if ((m_loaded && sameDocument(m_loadedUrl, shown)) || sameDocument(m_parsedUrl, shown))
        return DocumentKind::Html;
    return DocumentKind::None;
}

QString BrowserWindow::title() const
{
    if (m_pdf || m_closed || !m_page)
        return locationUrl();
    const QString pageTitle = m_page->title();
    // Chromium reports an untitled page by its address without the scheme.
    const QUrl url = m_page->url();
    if (pageTitle.isEmpty() || pageTitle == url.toString(QUrl::RemoveScheme | QUrl::StripTrailingSlash).mid(2)
        || pageTitle == url.toString())
        return locationUrl();
    return pageTitle;
}

void BrowserWindow::navigate(const QString &address, bool noCache)
{
    if (m_closed)
        throw BrowserError(QStringLiteral("Το παράθυρο του φυλλομετρητή έχει κλείσει."));
    // Navigating turns a PDF window back into a page window.
    m_pdf = false;
    m_pdfPending = false;
    m_pdfText.clear();
    QWebEngineHttpRequest request { QUrl(address) };
    if (noCache) {
        request.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
        request.setHeader(QByteArrayLiteral("Pragma"), QByteArrayLiteral("no-cache"));
    }
    // The marks are cleared before the load starts, so documentKind says None at once, before any
    // loading signal arrives.
    forgetShownPage();
    m_page->load(request);
}

bool BrowserWindow::sameDocument(const QUrl &mark, const QUrl &shown)
{
    // An invalid (cleared) mark never matches, not even an empty page address.
    return mark.isValid() && mark.adjusted(QUrl::RemoveFragment) == shown.adjusted(QUrl::RemoveFragment);
}

void BrowserWindow::forgetShownPage()
{
    // Only one saved copy exists; each forget overwrites it with the marks held at that moment.
    m_loadedBeforeStart = m_loaded;
    m_loadedUrlBeforeStart = m_loadedUrl;
    m_parsedUrlBeforeStart = m_parsedUrl;
    m_loaded = false;
    m_loadedUrl.clear();
    m_parsedUrl.clear();
}

void BrowserWindow::restoreShownPage()
{
    m_loaded = m_loadedBeforeStart;
    m_loadedUrl = m_loadedUrlBeforeStart;
    m_parsedUrl = m_parsedUrlBeforeStart;
}

void BrowserWindow::documentParsed(const QUrl &url)
{
    // A parse report for an address the page has already left is dropped.
    if (m_closed || m_pdf || !sameDocument(url, m_page->url()))
        return;
    m_parsedUrl = url;
    // m_shownPage is set here and on finished loads, and no code clears it.
    m_shownPage = true;
}

void BrowserWindow::loadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        // After navigate() this keeps nothing: a load it cancels (one the page had
        // begun) then brings nothing back either.
        forgetShownPage();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_loaded = true;
        m_loadedUrl = info.url();
        m_shownPage = true;
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // An error page is a page; an aborted load (one that became a download, say)
        // leaves the window as it was.
        if (info.errorCode() == -3) {
            restoreShownPage();
        } else {
            m_loaded = true;
            m_loadedUrl = info.url();
            m_shownPage = true;
        }
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        restoreShownPage();
        break;
    }
}

void BrowserWindow::postClose()
{
    // Repeated requests queue closeNow only once.
    if (m_closed || m_closePosted)
        return;
    m_closePosted = true;
    QMetaObject::invokeMethod(this, &BrowserWindow::closeNow, Qt::QueuedConnection);
}

void BrowserWindow::closeNow()
{
    if (m_closed)
        return;
    m_closed = true;
    m_visible = false;
    // The browser forgets the window before closed is emitted, so listeners no longer find it
    // there.
    m_browser->forget(this);
    emit closed();
    // Until deletion, isClosed is true; afterwards, QPointers to it become null.
    deleteLater();
}

void BrowserWindow::setGeometry(const QRect &geometry)
{
    if (geometry == m_geometry)
        return;
    m_geometry = geometry;
    emit geometryChanged(geometry);
}

void BrowserWindow::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit visibleChanged(visible);
}

void BrowserWindow::beginPdf(const QUrl &url)
{
    m_pdf = true;
    // It stays pending until finishPdf; copyWindowText polls on this.
    m_pdfPending = true;
    m_pdfUrl = url;
    m_pdfText.clear();
    // locationUrl and title now answer from the PDF fields, so both are announced again.
    emit urlChanged(locationUrl());
    emit titleChanged(title());
}

void BrowserWindow::finishPdf(const QString &text)
{
    m_pdfPending = false;
    m_pdfText = text;
}

QVariant BrowserWindow::evaluate(const QString &script) const
{
    if (m_closed || !m_page)
        throw BrowserError(QStringLiteral("Το παράθυρο του φυλλομετρητή έχει κλείσει."));
    struct Answer
    {
        bool arrived = false;
        QVariant value;
    };
    // The callback may run after evaluate has returned on a timeout, so the answer is shared, and
    // the guarded loop pointer keeps the callback from quitting a loop that no longer exists.
    auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [answer, guard](const QVariant &value) {
        answer->arrived = true;
        answer->value = value;
        if (guard)
            guard->quit();
    });
    // If the answer arrived during runJavaScript, no loop is started.
    if (!answer->arrived) {
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        // A window that closes ends the wait early instead of running to the limit.
        connect(this, &BrowserWindow::closed, &loop, &QEventLoop::quit);
        limit.start(m_browser->scriptLimitMs());
        // exec pumps all events, so other windows may close or navigate while a script is awaited.
        loop.exec();
    }
    if (!answer->arrived) {
        if (m_closed)
            throw BrowserError(QStringLiteral("Το παράθυρο του φυλλομετρητή έκλεισε."));
        throw BrowserError(QStringLiteral("Η σελίδα «%1» δεν απαντά.").arg(locationUrl()));
    }
    return answer->value;
}
