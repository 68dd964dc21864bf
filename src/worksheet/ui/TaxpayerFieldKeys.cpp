#include "worksheet/ui/TaxpayerFieldKeys.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

TaxpayerFieldKeys::TaxpayerFieldKeys(QObject *parent)
    : QObject(parent)
{ }

void TaxpayerFieldKeys::watch(QWidget *field)
{
    field->installEventFilter(this);
    connect(field, &QObject::destroyed, this, [this](QObject *gone) { m_exitHandlers.erase(gone); });
}

void TaxpayerFieldKeys::onExit(QWidget *field, std::function<void()> handler)
{
    watch(field);
    m_exitHandlers[field] = std::move(handler);
}

QWidget *TaxpayerFieldKeys::neighbourInTabOrder(QWidget *from, bool next)
{
    QWidget *candidate = from;
    for (;;) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == from)
            return nullptr;
        if (candidate->window() == from->window() && candidate->isVisible() && candidate->isEnabled()
            && (candidate->focusPolicy() & Qt::TabFocus)
            && !candidate->focusProxy()
            // Enter and the arrows go from field to field; Tab also stops at «...».
            && !qobject_cast<QAbstractButton *>(candidate))
            return candidate;
    }
}

bool TaxpayerFieldKeys::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QWidget *>(watched);
    if (!field)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter || key == Qt::Key_Down || key == Qt::Key_Up) {
            if (QWidget *neighbour = neighbourInTabOrder(field, key != Qt::Key_Up))
                neighbour->setFocus(key == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            // Enter is swallowed: no character, no default button, no beep.
            return enter;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Switching to another window or opening a menu does not leave the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const auto handler = m_exitHandlers.find(watched);
            if (handler != m_exitHandlers.end() && handler->second)
                handler->second();
        }
    }
    return false;
}
