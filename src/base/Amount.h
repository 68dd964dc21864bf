#pragma once

#include <QString>

#include <optional>

// The Greek amount text of every amount cell: "." between thousands, "," before
// two decimals, "-" for negatives, whatever the machine's locale.

// The largest amount in magnitude: twelve integer digits and the cents. Below 1e12
// a double's first 15 significant digits still hold the digit after the cents, so
// the rounding below holds exactly, and every text formatted from an amount in the
// range reads back as the same cents. No real worksheet comes near it.
inline constexpr double MaxAmount = 999'999'999'999.99;

// The value rounded to two decimals (from its first 15 significant digits, exact
// half cents away from zero, as spreadsheets round), e.g. 1234567.891 ->
// "1.234.567,89", 0.125 -> "0,13", -0.125 -> "-0,13", -3000 -> "-3.000,00".
// A value beyond MaxAmount is written by the same rule, but does not read back.
QString formatAmount(double value);

// Every "." is removed, then the rest is read as a decimal number with "," as the
// decimal separator: an optional sign, digits with at most one comma, an optional
// exponent, blanks around. Anything else, the empty text included, gives no value;
// so does a number beyond MaxAmount in magnitude.
std::optional<double> parseAmount(QStringView text);
std::optional<double> parseAmount(const QString &text);

// An amount as the user types it into a cell. A "." is a thousands separator only
// when exactly three digits follow it (up to the next "." or ",", or the end);
// any other "." is the decimal point, as a keypad or a foreign habit types it. So
// "1.500" and "1.234.567" are whole thousands, "1500.75" and "1.500.75" are
// 1.500,75. A text with two decimal points, or a decimal point and a ",", gives no
// value; the rest is read as parseAmount reads it.
std::optional<double> parseTypedAmount(QStringView text);

// The message shown when parseAmount refuses a text: not an amount, or beyond the
// range.
QString notAnAmountMessage(const QString &text);

namespace AmountDetail {
// formatAmount without its quick route, for checking one against the other.
QString formatFromSignificantDigits(double value);
} // namespace AmountDetail

// The three rules by which computed values are written into amount cells.
enum class WriteRule {
    IfPositive, // the amount when above 0, else the cell is emptied
    IfNotZero, // the amount when not 0, else the cell is emptied
    Always, // the amount, 0 included
};

// The cell text that a value gets under a writing rule.
QString amountTextFor(double value, WriteRule rule);
