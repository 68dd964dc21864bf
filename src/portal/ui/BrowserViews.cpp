#include "portal/ui/BrowserViews.h"

#include "portal/browser/BrowserWindow.h"
#include "portal/browser/WebBrowser.h"

#include <QEvent>
#include <QWebEngineView>
#include <QWidget>

namespace {

// Tells the browser when the user brings a view to the front or closes it.
class ViewWatcher : public QObject
{
public:
    ViewWatcher(WebBrowser &browser, BrowserWindow *window, QObject *parent)
        : QObject(parent)
        , m_browser(browser)
        , m_window(window)
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_window)
            return false;
        if (event->type() == QEvent::WindowActivate) {
            m_browser.raise(m_window);
        } else if (event->type() == QEvent::Close) {
            m_window->postClose();
        } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            if (auto *view = qobject_cast<QWidget *>(watched); view && view->isVisible()) {
                QSignalBlocker block(m_window);
                m_window->setGeometry(view->geometry());
            }
        }
        return false;
    }

private:
    WebBrowser &m_browser;
    QPointer<BrowserWindow> m_window;
};

} // namespace

BrowserViews::BrowserViews(WebBrowser &browser, QWidget *owner)
    : QObject(owner)
    , m_browser(browser)
    , m_owner(owner)
{
    for (BrowserWindow *window : browser.windows())
        addView(window);
    connect(&browser, &WebBrowser::windowOpened, this, &BrowserViews::addView);
}

BrowserViews::~BrowserViews()
{
    for (const QPointer<QWebEngineView> &view : std::as_const(m_views)) {
        if (view) {
            view->setPage(nullptr);
            delete view;
        }
    }
}

QWebEngineView *BrowserViews::viewOf(const BrowserWindow *window) const
{
    return m_views.value(window);
}

void BrowserViews::addView(BrowserWindow *window)
{
    // A separate window owned by the worksheet window, so that it stays usable while
    // the worksheet window is modal.
    auto *view = new QWebEngineView(m_owner);
    view->setWindowFlags(Qt::Window);
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    view->setPage(window->page());
    view->setWindowTitle(window->title());
    view->installEventFilter(new ViewWatcher(m_browser, window, view));
    m_views.insert(window, view);

    if (window->geometry().isValid())
        view->setGeometry(window->geometry());
    else
        view->resize(750, 500);
    connect(window, &BrowserWindow::titleChanged, view, &QWidget::setWindowTitle);
    connect(
        window, &BrowserWindow::geometryChanged, view, [view](const QRect &geometry) { view->setGeometry(geometry); });
    connect(window, &BrowserWindow::visibleChanged, view, [view](bool visible) {
        view->setVisible(visible);
        if (visible)
            view->raise();
    });
    connect(window, &BrowserWindow::closed, this, [this, window] {
        QPointer<QWebEngineView> closedView = m_views.take(window);
        if (closedView) {
            closedView->setPage(nullptr);
            closedView->hide();
            closedView->deleteLater();
        }
    });
    // Pop-ups show up at once; other windows once they have been placed.
    if (window->isPopup()) {
        if (m_placement)
            window->setGeometry(m_placement(QSize(750, 500)));
        window->setVisible(true);
        view->show();
    }
}

QRect placeBesideGrid(const QRect &screen, const QRect &window, const QRect &grid, QSize wanted)
{
    // Never above the grid: the strip there holds the credential fields the login needs.
    const QRect rooms[] = {
        QRect(QPoint(window.right() + 1, screen.top()), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(window.left() - 1, screen.bottom())),
        QRect(QPoint(window.left(), grid.top()), QPoint(grid.left() - 1, window.bottom())),
    };
    QRect best;
    qint64 bestArea = -1;
    for (const QRect &room : rooms) {
        // A gap all round leaves room for the window's frame.
        constexpr int gap = 8;
        const QRect free = room.intersected(screen).adjusted(gap, gap, -gap, -gap);
        if (free.width() < 200 || free.height() < 150)
            continue;
        const QSize size = wanted.boundedTo(free.size());
        const qint64 area = qint64(size.width()) * size.height();
        if (area > bestArea) {
            bestArea = area;
            best = QRect(free.topLeft(), size);
        }
    }
    if (bestArea < 0) {
        // No room anywhere: the lower corner of the screen farthest from the grid's
        // middle, no higher than the grid's top, so the strip above stays in sight.
        const int lowest = qBound(screen.top(), grid.top(), qMax(screen.top(), screen.bottom() - 149));
        const QSize size = wanted.boundedTo(QSize(screen.width(), screen.bottom() - lowest + 1));
        const bool right = grid.center().x() < screen.center().x();
        best = QRect(
            QPoint(right ? screen.right() - size.width() + 1 : screen.left(), screen.bottom() - size.height() + 1),
            size);
    }
    return best;
}

void placeBrowserWindow(WebBrowser &browser, const QRect &place)
{
    BrowserWindow *instance = browser.instance();
    if (!instance)
        return;
    instance->setVisible(false);
    instance->setGeometry(place);
    instance->setVisible(true);
}
