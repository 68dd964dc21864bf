#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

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

    // Where a pop-up (the print page, the report) goes on screen; without it, a
    // pop-up keeps the place the window system gives it.
    void setPlacement(std::function<QRect(QSize)> placement) { m_placement = std::move(placement); }

private:
    void addView(BrowserWindow *window);

    WebBrowser &m_browser;
    QPointer<QWidget> m_owner;
    QHash<const BrowserWindow *, QPointer<QWebEngineView>> m_views;
    std::function<QRect(QSize)> m_placement;
};

// The place for a browser window of wanted size beside the worksheet: the largest of
// the room right of the worksheet window, left of it, and within it left of or above
// the grid, all on the screen; never over the grid while any of them is at least
// 200 x 150. The size shrinks to the room.
QRect placeBesideGrid(const QRect &screen, const QRect &window, const QRect &grid, QSize wanted);

// Places the browser instance beside the worksheet (placeBesideGrid, 750 x 500 where
// there is room), hidden while it moves, then shown, not kept on top. Without an
// instance it does nothing.
void placeBrowserWindow(WebBrowser &browser, const QRect &place);
