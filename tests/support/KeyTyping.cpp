/*
 * Maps each character to a Qt key where one exists and sends a click that carries the character
 * itself as its text, so widgets that read the event text receive any character.
 */
#include "support/KeyTyping.h"

#include <QTest>

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        Qt::Key key = Qt::Key_unknown;
        if (u >= '0' && u <= '9')
            key = Qt::Key(Qt::Key_0 + (u - '0'));
        else if (u >= 'a' && u <= 'z')
            key = Qt::Key(Qt::Key_A + (u - 'a'));
        else if (u >= 'A' && u <= 'Z')
            key = Qt::Key(Qt::Key_A + (u - 'A'));
        else if (u == ' ')
            key = Qt::Key_Space;
        else if (u == '-')
            key = Qt::Key_Minus;
        else if (u == '.')
            key = Qt::Key_Period;
        // Shift is set for ASCII capitals and for any other upper-case letter, e.g. Greek 'Α',
        // which is sent with Key_unknown.
        const Qt::KeyboardModifiers modifiers
            = (u >= 'A' && u <= 'Z') || ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), modifiers);
    }
}
