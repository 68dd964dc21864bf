#pragma once

class QWidget;

// Places a window in the middle of the screen it is on (of the primary screen when
// it has none yet). Call it before the window is shown.
void centerOnScreen(QWidget *window);
