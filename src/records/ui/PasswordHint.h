#pragma once

#include <QString>

class QLineEdit;

// The hint of a password field after a record was loaded: why the field is empty
// when no credential store could give the password (tooltip and placeholder), or
// no hint at all.
void showPasswordHint(QLineEdit *passwordEdit, const QString &hint);
