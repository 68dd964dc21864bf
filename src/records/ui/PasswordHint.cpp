/*
 * Puts the hint in the tooltip and, only when there is a hint, a typing placeholder.
 */
#include "records/ui/PasswordHint.h"

#include <QLineEdit>

void showPasswordHint(QLineEdit *passwordEdit, const QString &hint)
{
    passwordEdit->setToolTip(hint);
    passwordEdit->setPlaceholderText(hint.isEmpty() ? QString() : QStringLiteral("Πληκτρολογήστε τον κωδικό"));
}
