#pragma once

#include <QString>

// The check digit test of a Greek tax registration number (AFM). The empty text is
// valid; otherwise the last nine characters must be digits d1..d9 with
// d9 == ((256·d1 + 128·d2 + ... + 2·d8) mod 11) mod 10. Characters before the last
// nine are not looked at.
bool isValidAFM(const QString &text);
