/*
 * Switches the AFM box between two looks: the one saved in m_saved and a wrong-number look with a
 * red background, white bold text and a tooltip naming the problem. Leaving the box, other than by
 * a window switch, emits exited and then picks the look with isValidAFM. Entering saves the
 * current look or, on a red box, restores the saved one. The red Base colour is the only state
 * that marks the box as showing a wrong number.
 */
#include "widgets/AfmEdit.h"

#include "base/AfmCheck.h"

#include <QFocusEvent>

const QString AfmEdit::InvalidHint = QStringLiteral("Το ΑΦΜ που δώσατε δεν είναι σωστό");

namespace {

// Focus that moves to or from another window (a message box, the list window) is not
// entering or leaving the box.
bool isWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

AfmEdit::AfmEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Saved at construction, so a valid text set from outside before the first focus-in still has
    // a look to return to.
    m_saved = currentLook();
    connect(this, &QLineEdit::textChanged, this, [this] {
        // A red box turns back as soon as its text becomes a valid number, without waiting for
        // focus.
        if (showsInvalid() && isValidAFM(text()))
            applyLook(m_saved);
    });
}

void AfmEdit::setHint(const QString &hint, bool shown)
{
    m_hint = hint;
    m_showHint = shown;
    setToolTip(shown ? hint : QString());
}

bool AfmEdit::showsInvalid() const
{
    return palette().color(QPalette::Base) == QColor(Qt::red);
}

AfmEdit::Look AfmEdit::currentLook() const
{
    Look look;
    look.text = palette().color(QPalette::Text);
    look.background = palette().color(QPalette::Base);
    look.bold = font().bold();
    look.italic = font().italic();
    look.underline = font().underline();
    look.strikeOut = font().strikeOut();
    // pointSizeF is -1 for a font sized in pixels; applyLook then leaves the size untouched
    // through its > 0 test.
    look.pointSize = font().pointSizeF();
    look.hint = m_hint;
    look.showHint = m_showHint;
    return look;
}

void AfmEdit::applyLook(const Look &look)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Text, look.text);
    colours.setColor(QPalette::Base, look.background);
    setPalette(colours);
    QFont f = font();
    f.setBold(look.bold);
    f.setItalic(look.italic);
    f.setUnderline(look.underline);
    f.setStrikeOut(look.strikeOut);
    if (look.pointSize > 0)
        f.setPointSizeF(look.pointSize);
    setFont(f);
    setHint(look.hint, look.showHint);
}

void AfmEdit::showInvalidLook()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::red);
    colours.setColor(QPalette::Text, Qt::white);
    setPalette(colours);
    QFont f = font();
    f.setBold(true);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    setFont(f);
    // The tooltip reads InvalidHint, a colon and afmProblem's text for the current number.
    setHint(InvalidHint + QStringLiteral(": ") + afmProblem(text()), true);
}

void AfmEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    const bool windowSwitch = isWindowSwitch(event->reason());
    if (!windowSwitch)
        emit entered();
    // Only a non-red look is saved, so the red look never becomes the one restored; a red box gets
    // its saved look back on entry, but not on a mere window switch.
    if (!showsInvalid())
        m_saved = currentLook();
    else if (!windowSwitch)
        applyLook(m_saved);
}

void AfmEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A window switch neither emits exited nor repeats the check, so a message box opened by the
    // exit handler does not run it again.
    if (isWindowSwitch(event->reason()))
        return;
    emit exited();
    if (isValidAFM(text()))
        applyLook(m_saved);
    else
        showInvalidLook();
}
