#pragma once

#include <QString>

class QWidget;

// Types every character of the text into the widget as key presses carrying that
// character, Greek letters included (QTest::keyClicks takes Latin-1 only).
void typeText(QWidget *widget, const QString &text);
