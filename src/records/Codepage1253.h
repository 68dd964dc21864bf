#pragma once

#include <QByteArray>
#include <QString>

// Windows code page 1253 (Greek), the encoding of every data file. Text is QString
// inside the program and converted here, at the file boundary, only.
namespace Codepage1253 {

// A character outside the code page becomes "?".
QByteArray encode(const QString &text);
// Every byte has a character; the five unassigned bytes map to the C1 controls of
// the same value, so that a round trip keeps them.
QString decode(const QByteArray &bytes);
// The byte of one character, -1 for a character outside the code page.
int byteOf(QChar ch);
// Whether every character of the text has a byte of its own.
bool canEncode(const QString &text);

} // namespace Codepage1253
