#pragma once

#include <QList>

class QWidget;

// The order Tab moves the focus in, as listed: each widget after the one before it.
// The windows list their controls in the order a user works through them.
void chainTabOrder(const QList<QWidget *> &widgets);

// The focusable controls under the widget that a screen reader could not name
// (no accessible name, no text, no caption pointing at them).
QList<QWidget *> namelessControls(QWidget *root);
