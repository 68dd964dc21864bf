#include "worksheet/TracedAmount.h"

#include <algorithm>

namespace {

QString constantLabel(double value)
{
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

ExplanationTerm withOp(ExplanationTerm term, const QString &op)
{
    term.op = op;
    return term;
}

} // namespace

double foldTerms(const QList<ExplanationTerm> &terms)
{
    double running = 0.0;
    bool first = true;
    for (const ExplanationTerm &term : terms) {
        const double x = term.amount;
        if (first || term.op == QLatin1String("="))
            running = term.op == QLatin1String("-") ? -x : x;
        else if (term.op == QLatin1String("+"))
            running = running + x;
        else if (term.op == QLatin1String("-"))
            running = running - x;
        else if (term.op == QStringLiteral("×"))
            running = running * x;
        else if (term.op == QStringLiteral("÷"))
            running = running / x;
        else if (term.op == QLatin1String("min"))
            running = std::min(running, x);
        else if (term.op == QLatin1String("max"))
            running = std::max(running, x);
        first = false;
    }
    return running;
}

TracedAmount::TracedAmount(double value)
{
    m_term.label = constantLabel(value);
    m_term.amount = value;
}

TracedAmount TracedAmount::input(double value, const QString &label, int code)
{
    TracedAmount amount;
    amount.m_term.label = label;
    amount.m_term.code = code;
    amount.m_term.amount = value;
    return amount;
}

TracedAmount &TracedAmount::name(const QString &label)
{
    if (m_kind == Kind::Leaf && m_term.code >= 0) {
        // An E1 code keeps its own label under the name of its role.
        ExplanationTerm whole;
        whole.label = label;
        whole.amount = m_term.amount;
        whole.terms.append(withOp(m_term, QStringLiteral("+")));
        m_term = whole;
    } else {
        m_term.label = label;
    }
    if (m_kind != Kind::Leaf)
        m_kind = Kind::Closed;
    return *this;
}

TracedAmount TracedAmount::combine(
    const TracedAmount &a, const TracedAmount &b, Kind kind, const QString &op, double result)
{
    TracedAmount combined;
    if (a.m_kind == kind) {
        // An open part of the same kind grows: a + b + c is one sum of three terms.
        combined = a;
    } else {
        combined.m_kind = kind;
        QString first;
        switch (kind) {
        case Kind::Sum:
            first = QStringLiteral("+");
            break;
        case Kind::Product:
            first = QStringLiteral("×");
            break;
        case Kind::Min:
            first = QStringLiteral("min");
            break;
        default:
            first = QStringLiteral("max");
            break;
        }
        combined.m_term.terms.append(withOp(a.m_term, first));
    }
    combined.m_term.terms.append(withOp(b.m_term, op));
    combined.m_term.amount = result;
    return combined;
}

TracedAmount &TracedAmount::operator+=(const TracedAmount &other)
{
    *this = *this + other;
    return *this;
}

TracedAmount &TracedAmount::operator-=(const TracedAmount &other)
{
    *this = *this - other;
    return *this;
}

TracedAmount operator+(const TracedAmount &a, const TracedAmount &b)
{
    return TracedAmount::combine(a, b, TracedAmount::Kind::Sum, QStringLiteral("+"), a.value() + b.value());
}

TracedAmount operator-(const TracedAmount &a, const TracedAmount &b)
{
    return TracedAmount::combine(a, b, TracedAmount::Kind::Sum, QStringLiteral("-"), a.value() - b.value());
}

TracedAmount operator*(const TracedAmount &a, const TracedAmount &b)
{
    return TracedAmount::combine(a, b, TracedAmount::Kind::Product, QStringLiteral("×"), a.value() * b.value());
}

TracedAmount operator/(const TracedAmount &a, const TracedAmount &b)
{
    return TracedAmount::combine(a, b, TracedAmount::Kind::Product, QStringLiteral("÷"), a.value() / b.value());
}

TracedAmount operator-(const TracedAmount &a)
{
    TracedAmount negated;
    negated.m_kind = TracedAmount::Kind::Closed;
    negated.m_term.amount = -a.value();
    negated.m_term.terms.append(withOp(a.m_term, QStringLiteral("-")));
    return negated;
}

TracedAmount minOf(const TracedAmount &a, const TracedAmount &b)
{
    return TracedAmount::combine(a, b, TracedAmount::Kind::Min, QStringLiteral("min"), minOf(a.value(), b.value()));
}

TracedAmount maxOf(const TracedAmount &a, const TracedAmount &b)
{
    return TracedAmount::combine(a, b, TracedAmount::Kind::Max, QStringLiteral("max"), maxOf(a.value(), b.value()));
}
