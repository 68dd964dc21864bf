#include "portal/browser/WebBrowser.h"

#include "portal/browser/BrowserWindow.h"
#include "portal/browser/PdfText.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QUuid>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {
Q_LOGGING_CATEGORY(lcBrowser, "kerovan.browser", QtWarningMsg)

const QLatin1String ieSuffixes[]
    = { QLatin1String(" - Windows Internet Explorer"), QLatin1String(" - Internet Explorer") };

bool isPdf(const QWebEngineDownloadRequest *download)
{
    return download->mimeType() == QLatin1String("application/pdf")
        || download->url().path().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
        || download->suggestedFileName().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

} // namespace

WebBrowser::WebBrowser(PopupAllowList popups, QObject *parent)
    : QObject(parent)
    , m_popups(std::move(popups))
    // Unguessable, so that no page's own console output passes for the notice.
    , m_parsedMarker(
          QStringLiteral("kerovan-parsed-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char(' '))
    // A profile without a storage name keeps everything in memory.
    , m_profile(new QWebEngineProfile(this))
{
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profile->setSpellCheckEnabled(false);
    QWebEngineSettings *settings = m_profile->settings();
    // Pop-ups reach createWindow(), which lets through only the allowed sites.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // A PDF report arrives as a download, and its text is read out of it.
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &WebBrowser::downloadRequested);
    installParsedNotice();
}

void WebBrowser::installParsedNotice()
{
    // A page is usable once its document is parsed, long before a slow picture or
    // script of it has finished loading (the load's end may never come). The notice
    // runs in the program's own script world, out of the page's reach.
    QWebEngineScript notice;
    notice.setName(QStringLiteral("kerovan-parsed-notice"));
    notice.setInjectionPoint(QWebEngineScript::DocumentReady);
    notice.setWorldId(QWebEngineScript::ApplicationWorld);
    notice.setRunsOnSubFrames(false);
    notice.setSourceCode(QStringLiteral(R"JS(
(function () {
  // The frames of the page belong to it: the notice waits until each frame's own page
  // is parsed too (a frame of another site cannot be seen into and is not waited for).
  function framesParsed() {
    for (var i = 0; i < window.frames.length; ++i) {
      var frame = window.frames[i], doc;
      try { doc = frame.document; } catch (e) { continue; }
      if (!doc || doc.readyState === 'loading')
        return false;
      var holder = frame.frameElement;
      var src = holder ? holder.getAttribute('src') : null;
      if (src && src !== 'about:blank' && doc.URL === 'about:blank')
        return false;
    }
    return true;
  }
  function notice() {
    if (framesParsed())
      console.log('%1' + document.URL);
    else
      setTimeout(notice, 20);
  }
  notice();
})();
)JS")
                             .arg(m_parsedMarker));
    m_profile->scripts()->insert(notice);
}

WebBrowser::~WebBrowser()
{
    // Every page goes before the profile.
    const QList<BrowserWindow *> children = findChildren<BrowserWindow *>(Qt::FindDirectChildrenOnly);
    for (BrowserWindow *window : children)
        delete window;
    delete m_profile;
    delete m_downloads;
}

BrowserWindow *WebBrowser::windowByHandle(quint64 handle) const
{
    for (BrowserWindow *window : m_windows) {
        if (window->handle() == handle)
            return window;
    }
    return nullptr;
}

BrowserWindow *WebBrowser::frontWindow() const
{
    return m_zOrder.isEmpty() ? nullptr : m_zOrder.last();
}

void WebBrowser::raise(BrowserWindow *window)
{
    if (!window || !m_zOrder.contains(window))
        return;
    m_zOrder.removeAll(window);
    m_zOrder.append(window);
}

BrowserWindow *WebBrowser::openWindow()
{
    return addWindow(false);
}

BrowserWindow *WebBrowser::addWindow(bool popup)
{
    auto *window = new BrowserWindow(this, m_profile, m_nextHandle++);
    window->m_popup = popup;
    m_windows.append(window);
    m_zOrder.append(window);
    emit windowOpened(window);
    return window;
}

BrowserWindow *WebBrowser::createPopup(BrowserWindow *)
{
    return addWindow(true);
}

BrowserWindow *WebBrowser::createInstance()
{
    releaseBrowser();
    m_instance = openWindow();
    return m_instance;
}

void WebBrowser::releaseBrowser()
{
    BrowserWindow *instance = m_instance;
    if (!instance)
        return;
    m_instance = nullptr;
    if (!instance->isClosed())
        instance->postClose();
    emit instanceReleased();
}

void WebBrowser::forgetInstance()
{
    if (!m_instance)
        return;
    m_instance = nullptr;
    emit instanceReleased();
}

BrowserWindow *WebBrowser::findWindowByTitle(const QString &title) const
{
    QString wanted = title;
    for (const QLatin1String &suffix : ieSuffixes) {
        if (wanted.endsWith(suffix)) {
            wanted.chop(suffix.size());
            break;
        }
    }
    for (auto it = m_zOrder.crbegin(); it != m_zOrder.crend(); ++it) {
        BrowserWindow *window = *it;
        if (!window->isClosed() && window->title() == wanted)
            return window;
    }
    return nullptr;
}

bool WebBrowser::closeWindowByTitle(const QString &title)
{
    BrowserWindow *window = findWindowByTitle(title);
    if (!window)
        return false;
    window->postClose();
    return true;
}

void WebBrowser::forget(BrowserWindow *window)
{
    m_windows.removeAll(window);
    m_zOrder.removeAll(window);
    emit windowClosed(window);
    if (m_instance == window) {
        m_instance = nullptr;
        emit instanceReleased();
    }
}

void WebBrowser::downloadRequested(QWebEngineDownloadRequest *download)
{
    if (!isPdf(download)) {
        qCInfo(lcBrowser) << "download refused:" << download->url();
        download->cancel();
        return;
    }
    // The window that asked for it shows the report, when it shows nothing else
    // (a pop-up opened for the report); otherwise the report gets a window of its own.
    BrowserWindow *window = nullptr;
    for (BrowserWindow *candidate : std::as_const(m_windows)) {
        if (candidate->page() == download->page())
            window = candidate;
    }
    // A report asked for by a window that has been closed since (a late report the
    // fetch gave up on) is not shown.
    if (!window) {
        qCInfo(lcBrowser) << "download of a closed window refused:" << download->url();
        download->cancel();
        return;
    }
    if (window->hasShownPage() && window->documentKind() == BrowserWindow::DocumentKind::Html)
        window = addWindow(true);
    raise(window);
    window->beginPdf(download->url());

    if (!m_downloads || !m_downloads->isValid()) {
        delete m_downloads;
        m_downloads = new QTemporaryDir;
    }
    download->setDownloadDirectory(m_downloads->path());
    download->setDownloadFileName(QStringLiteral("report-%1.pdf").arg(download->id()));
    QPointer<BrowserWindow> target(window);
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [download, target] {
        if (!download->isFinished())
            return;
        const QString path = QFileInfo(download->downloadDirectory(), download->downloadFileName()).filePath();
        QString text;
        if (download->state() == QWebEngineDownloadRequest::DownloadCompleted) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                text = PdfText(file.readAll()).value_or(QString());
                file.close();
            }
        }
        // The report is read; nothing of it stays on disk.
        QFile::remove(path);
        if (target)
            target->finishPdf(text);
    });
    download->accept();
}
