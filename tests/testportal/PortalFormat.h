#pragma once

#include <QString>

// Texts the way the tax portal writes them.
namespace PortalFormat {

// 1234.5 -> "1.234,50": dots between thousands, a comma before two decimals.
QString amount(double value);

// The check digit of a tax number from its first eight digits (weights 256..2,
// remainder modulo 11, then modulo 10).
int afmCheckDigit(const QString &firstEight);

// Nine digits whose last one is the check digit of the first eight.
bool isValidAfm(const QString &afm);

} // namespace PortalFormat
