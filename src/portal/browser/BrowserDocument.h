#pragma once

#include "portal/browser/BrowserElement.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

// Which elements a search visits.
enum class PageScope {
    // The page's own elements only, without going into frames.
    Itself,
    // The page walk: a page with fewer than two frames is searched itself; one with
    // two or more is searched frame by frame through each frame's own document, and
    // the outer page's own elements are then not visited.
    Walk,
};

// The HTML page a browser window shows, as a lookup found it. Calls act on what the
// window shows at the moment of the call; they throw BrowserError when the window
// is closed or does not show an HTML page any more.
class BrowserDocument
{
public:
    BrowserDocument() = default;
    BrowserDocument(BrowserWindow *window, const QString &url);

    bool isNull() const { return m_window.isNull(); }
    BrowserWindow *window() const { return m_window; }

    // The page's address when the lookup found it.
    const QString &url() const { return m_url; }
    // The page's title now.
    QString title() const;
    // The number of frames (inline frames included) of the page.
    int frameCount() const;

    // The first element in scope whose attribute (name matched without regard to
    // case) equals value exactly.
    std::optional<BrowserElement> findByAttribute(
        PageScope scope, const QString &attribute, const QString &value) const;
    // The first element in scope whose id equals id exactly.
    std::optional<BrowserElement> findById(PageScope scope, const QString &id) const;
    // Every element in scope, in visiting order, with the attributes asked for.
    QList<ElementSnapshot> elements(PageScope scope, const QStringList &attributes) const;

    // The page's text as a reader sees it (what select-all and copy would give).
    QString text() const;

private:
    QPointer<BrowserWindow> m_window;
    QString m_url;
};
