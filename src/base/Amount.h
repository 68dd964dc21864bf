#pragma once

#include <QString>

#include <optional>

// The Greek amount text of every amount cell: "." between thousands, "," before
// two decimals, "-" for negatives, whatever the machine's locale.

// The value rounded to two decimals (from its first 15 significant digits, exact
// half cents to the even cent), e.g. 1234567.891 -> "1.234.567,89", -3000 -> "-3.000,00".
QString formatAmount(double value);

// Every "." is removed, then the rest is read as a decimal number with "," as the
// decimal separator: an optional sign, digits with at most one comma, an optional
// exponent, blanks around. Anything else, the empty text included, gives no value.
std::optional<double> parseAmount(QStringView text);
std::optional<double> parseAmount(const QString &text);

// An amount as the user types it into a cell. A "." is a thousands separator only
// when exactly three digits follow it (up to the next "." or ",", or the end);
// any other "." is the decimal point, as a keypad or a foreign habit types it. So
// "1.500" and "1.234.567" are whole thousands, "1500.75" and "1.500.75" are
// 1.500,75. A text with two decimal points, or a decimal point and a ",", gives no
// value; the rest is read as parseAmount reads it.
std::optional<double> parseTypedAmount(QStringView text);

// The message shown when a text is not an amount.
QString notAnAmountMessage(const QString &text);

// The three rules by which computed values are written into amount cells.
enum class WriteRule {
    IfPositive, // the amount when above 0, else the cell is emptied
    IfNotZero,  // the amount when not 0, else the cell is emptied
    Always,     // the amount, 0 included
};

// The cell text that a value gets under a writing rule.
QString amountTextFor(double value, WriteRule rule);
