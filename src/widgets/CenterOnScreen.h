#pragma once

class QSize;
class QWidget;

// Places a window in the middle of the screen it is on (of the primary screen when
// it has none yet), at the size its layout asks for. Call it before the window is
// shown.
void centerOnScreen(QWidget *window);

// The same at a chosen size, kept within the screen's free area: for windows whose
// content (a web page) asks for no size of its own.
void centerOnScreen(QWidget *window, const QSize &size);
