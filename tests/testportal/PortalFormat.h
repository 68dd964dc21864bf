#pragma once

#include <QString>

// Texts the way the tax portal writes them.
namespace PortalFormat {

// 1234.5 -> "1.234,50": dots between thousands, a comma before two decimals.
QString amount(double value);

// Nine digits whose last one is the check digit of the first eight (the program's own
// check, isValidAFM, on exactly nine characters).
bool isValidAfm(const QString &afm);

} // namespace PortalFormat
