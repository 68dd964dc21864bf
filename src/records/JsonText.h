#pragma once

#include <QByteArray>
#include <QStringView>

// JSON written straight into a buffer, for files written often enough that building a
// QJsonDocument first would cost more than the writing.
namespace JsonText {

// Appends the text as a JSON string in UTF-8: quotes, backslashes and control
// characters escaped, and a lone surrogate as its \u escape, so that any QString
// reads back the same.
void appendString(QByteArray &out, QStringView text);

} // namespace JsonText
