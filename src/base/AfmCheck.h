#pragma once

#include <QString>

// The check digit test of a Greek tax registration number (AFM). The empty text is
// valid; otherwise the last nine characters must be digits d1..d9 with
// d9 == ((256·d1 + 128·d2 + ... + 2·d8) mod 11) mod 10. Characters before the last
// nine are not looked at.
bool isValidAFM(const QString &text);

// «Ο ΑΦΜ ... δεν είναι έγκυρος»: said before a fetch, a batch or an import starts with
// a number that fails the check, so that no page is asked for in vain.
QString invalidAfmMessage(const QString &afm);
// The message for a number that fails the check; empty for a valid or empty one.
QString afmRefusal(const QString &afm);
// Why a number fails the check (the empty text for one that passes): too short, a
// character that is not a digit among the last nine, or a check digit that does not fit.
QString afmProblem(const QString &afm);
