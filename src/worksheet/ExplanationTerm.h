#pragma once

#include <QList>
#include <QString>

// One term of the explanation of a cell: an E1 code, a constant, a cell read by the
// totals, or a part made of further terms. A part's amount is its terms folded from
// the first: the first term starts the running value (negated when its op is "-"),
// every further term joins it by its op: "+", "-", "×", "÷", "min" or "max".
struct ExplanationTerm
{
    QString label;
    int code = -1; // the E1 code, -1 when the term is not one
    double amount = 0.0;
    QString op;
    QList<ExplanationTerm> terms;
};

// The running value of terms folded as described above (0 for no terms).
double foldTerms(const QList<ExplanationTerm> &terms);
