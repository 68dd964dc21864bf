#pragma once

#include <QString>

// The scrambler of taxpayer record lines. Two fixed alphabets hold the same 110
// characters in two orders; a character of the first is written as the character at
// the same place in the second. Characters outside the alphabets pass unchanged.
// The alphabets must never change: every stored record depends on them.

// "#@1" followed by the substituted text.
QString scrambleText(const QString &text);

// Undoes scrambleText. A text that does not begin with "#@1" is returned as it
// stands, so a line written in plain text reads back unchanged.
QString unscrambleText(const QString &text);

namespace Scrambler {
inline const QString Marker = QStringLiteral("#@1");
// Every Greek letter, capital and small, with and without tonos; the digits; the
// Latin small letters; and the signs " .,-_@!#$&*".
const QString &scrambleAlphabet();
const QString &substituteAlphabet();
} // namespace Scrambler
