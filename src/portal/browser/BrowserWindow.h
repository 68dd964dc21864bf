#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QVariant>

class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineProfile;
class WebBrowser;

// One browser window of the program: a page in the browser's profile, or a window
// that received a PDF report as a download. Whether anything shows it on screen is
// up to the user interface (see BrowserViews); the window works without a view.
class BrowserWindow : public QObject
{
    Q_OBJECT

public:
    enum class DocumentKind {
        None, // nothing shown yet, or the next page still on its way
        Html, // an HTML page whose document is parsed (its images, scripts and frames
              // may still be loading), so that its elements can be read
        Other, // a document that is not HTML (a PDF report)
    };

    ~BrowserWindow() override;

    // A number that names this window for the whole run (never 0).
    quint64 handle() const { return m_handle; }

    // The address the window shows (empty before the first navigation).
    QString locationUrl() const;
    DocumentKind documentKind() const;
    bool hasDocument() const { return documentKind() != DocumentKind::None; }

    // The page title; the address when the page has no title or is a PDF.
    QString title() const;

    // Navigates; with noCache the page is fetched again instead of read from a cache.
    void navigate(const QString &address, bool noCache = false);

    // Asks the window to close; it closes when control returns to the event loop,
    // like a posted close message.
    void postClose();
    bool isClosed() const { return m_closed; }

    // Position and size on screen, and whether it is shown.
    QRect geometry() const { return m_geometry; }
    void setGeometry(const QRect &geometry);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // For a window holding a PDF report: whether its text is still on its way, and
    // the text once extracted.
    bool isPdf() const { return m_pdf; }
    bool pdfPending() const { return m_pdfPending; }
    // Whether a page opened this window (a pop-up, or a window for a report).
    bool isPopup() const { return m_popup; }
    // Whether the window has shown a page of its own (a window opened only for a
    // download has not).
    bool hasShownPage() const { return m_shownPage; }
    QString pdfText() const { return m_pdfText; }

    // Runs a script in the page and waits, pumping events, for its result; throws
    // BrowserError when the page gives no answer within the browser's script limit.
    QVariant evaluate(const QString &script) const;

    QWebEnginePage *page() const { return m_page; }
    WebBrowser *browser() const { return m_browser; }

signals:
    void geometryChanged(const QRect &geometry);
    void visibleChanged(bool visible);
    void titleChanged(const QString &title);
    void urlChanged(const QString &url);
    // Emitted once, when the window closes; it is deleted later.
    void closed();

private:
    friend class WebBrowser;
    friend class BrowserPage;
    BrowserWindow(WebBrowser *browser, QWebEngineProfile *profile, quint64 handle);

    void closeNow();
    void loadingChanged(const QWebEngineLoadingInfo &info);
    // A load begins: the page shown so far stops counting until the next is parsed.
    void forgetShownPage();
    void restoreShownPage();
    // The page's document at that address has been parsed.
    void documentParsed(const QUrl &url);
    // Whether a mark taken at one address stands for what the window shows now (a move
    // within the page, to an anchor, keeps it).
    static bool sameDocument(const QUrl &mark, const QUrl &shown);
    void beginPdf(const QUrl &url);
    void finishPdf(const QString &text);

    WebBrowser *m_browser;
    QWebEnginePage *m_page;
    quint64 m_handle;
    QRect m_geometry;
    bool m_visible = false;
    bool m_closed = false;
    bool m_closePosted = false;
    // The page whose load ended last (m_loaded), and the document whose parsing was
    // reported last, by address; each counts while the window still shows its address.
    bool m_loaded = false;
    bool m_loadedBeforeStart = false;
    QUrl m_loadedUrl;
    QUrl m_loadedUrlBeforeStart;
    QUrl m_parsedUrl;
    QUrl m_parsedUrlBeforeStart;
    bool m_shownPage = false;
    bool m_popup = false;
    bool m_pdf = false;
    bool m_pdfPending = false;
    QUrl m_pdfUrl;
    QString m_pdfText;
};
