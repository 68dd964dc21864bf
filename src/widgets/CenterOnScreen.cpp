/*
 * Centres a window in the free area of its screen, or of the primary screen, either at the size
 * its layout asks for or at a chosen size bounded by that area.
 */
#include "widgets/CenterOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QScreen *screenOf(QWidget *window)
{
    QScreen *screen = window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

void moveToCenter(QWidget *window, const QRect &available)
{
    // The window's size placed at the origin is centred on the free area: 400x300 on a 1920x1040
    // area at (0,0) gets its top-left at (760,370).
    QRect frame(QPoint(), window->size());
    frame.moveCenter(available.center());
    window->move(frame.topLeft());
}

} // namespace

void centerOnScreen(QWidget *window)
{
    QScreen *screen = screenOf(window);
    if (!screen)
        return;
    window->adjustSize();
    moveToCenter(window, screen->availableGeometry());
}

void centerOnScreen(QWidget *window, const QSize &size)
{
    QScreen *screen = screenOf(window);
    if (!screen) {
        window->resize(size);
        return;
    }
    const QRect available = screen->availableGeometry();
    // Room for the window frame the desktop adds.
    window->resize(size.boundedTo(available.size() - QSize(40, 60)).expandedTo(window->minimumSizeHint()));
    moveToCenter(window, available);
}
