#pragma once

#include "worksheet/ExplanationTerm.h"

#include <type_traits>

// An amount that carries the terms it was computed from. The rules of the year
// computation and of the totals are written once, as templates over their number
// type: with double they compute as fast as plain arithmetic, with TracedAmount the
// very same expressions also build the explanation of their result.
class TracedAmount
{
public:
    TracedAmount() = default;
    // A constant of a rule (a factor, a bound); shown as its number.
    TracedAmount(double value); // NOLINT: constants mix freely with traced amounts

    // A named input: an E1 code, a cell, a scale or factor looked up.
    static TracedAmount input(double value, const QString &label, int code = -1);

    double value() const { return m_term.amount; }
    // The term, with no op of its own yet.
    const ExplanationTerm &term() const { return m_term; }

    // Names this part; a named part is kept whole inside a larger expression.
    TracedAmount &name(const QString &label);

    TracedAmount &operator+=(const TracedAmount &other);
    TracedAmount &operator-=(const TracedAmount &other);

    friend TracedAmount operator+(const TracedAmount &a, const TracedAmount &b);
    friend TracedAmount operator-(const TracedAmount &a, const TracedAmount &b);
    friend TracedAmount operator*(const TracedAmount &a, const TracedAmount &b);
    friend TracedAmount operator/(const TracedAmount &a, const TracedAmount &b);
    friend TracedAmount operator-(const TracedAmount &a);

    friend bool operator<(const TracedAmount &a, const TracedAmount &b) { return a.value() < b.value(); }
    friend bool operator>(const TracedAmount &a, const TracedAmount &b) { return a.value() > b.value(); }
    friend bool operator<=(const TracedAmount &a, const TracedAmount &b) { return a.value() <= b.value(); }
    friend bool operator>=(const TracedAmount &a, const TracedAmount &b) { return a.value() >= b.value(); }
    friend bool operator==(const TracedAmount &a, const TracedAmount &b) { return a.value() == b.value(); }
    friend bool operator!=(const TracedAmount &a, const TracedAmount &b) { return a.value() != b.value(); }

    friend TracedAmount minOf(const TracedAmount &a, const TracedAmount &b);
    friend TracedAmount maxOf(const TracedAmount &a, const TracedAmount &b);

private:
    enum class Kind { Leaf, Sum, Product, Min, Max, Closed };
    static TracedAmount combine(
        const TracedAmount &a, const TracedAmount &b, Kind kind, const QString &op, double result);

    ExplanationTerm m_term;
    Kind m_kind = Kind::Leaf;
};

// The same helpers for plain numbers, so that one template serves both.
inline double minOf(double a, double b)
{
    return b < a ? b : a;
}
inline double maxOf(double a, double b)
{
    return a < b ? b : a;
}

// A label given as a text, a UTF-16 literal, or a function that makes the text (made
// only when tracing).
template<typename Label> QString labelText(const Label &label)
{
    if constexpr (std::is_invocable_v<const Label &>)
        return label();
    else if constexpr (std::is_convertible_v<const Label &, const char16_t *>)
        return QString::fromUtf16(label);
    else
        return QString(label);
}

// Names a part of a rule; costs nothing for plain numbers.
template<typename Label> double named(double value, const Label &)
{
    return value;
}
template<typename Label> TracedAmount named(TracedAmount value, const Label &label)
{
    value.name(labelText(label));
    return value;
}

// An input of a rule (an E1 code, a factor or scale looked up) with its label.
template<typename Num, typename Label> Num inputAs(double value, const Label &label, int code = -1)
{
    if constexpr (std::is_same_v<Num, double>)
        return value;
    else
        return TracedAmount::input(value, labelText(label), code);
}

// The plain value of either.
inline double plain(double value)
{
    return value;
}
inline double plain(const TracedAmount &value)
{
    return value.value();
}
