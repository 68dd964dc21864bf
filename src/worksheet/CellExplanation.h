#pragma once

#include "worksheet/ExplanationTerm.h"
#include "worksheet/PersonValues.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class KeptE1Values;
class TextGrid;

// How one cell of the worksheet was made: the rule in one Greek sentence and the terms
// the value folds from (see ExplanationTerm). The terms come from the very rules that
// compute the worksheet, run again over the year's kept E1 values (the year rows) or
// over the worksheet's cells (the totals).
struct CellExplanation
{
    int column = -1;
    int row = -1;
    int year = 0;
    Person person = Person::Taxpayer;
    QString caption; // the row's caption, without the spacing
    QString text; // the cell as shown
    // The amount the rules give the cell (0 when the rule leaves it empty); for a cell
    // the rules cannot explain, the amount it shows.
    double value = 0.0;
    QString rule;
    QList<ExplanationTerm> terms;
    // The text the rules give the cell; differs from text when the user typed over it.
    QString computedText;
    bool differs = false;
    // Whether the year's E1 values are known (false for a year row without kept values).
    bool valuesKnown = true;
    // Anything more to say: values not known, a text typed over, a cell not an amount.
    QString note;
};

// The caption of a row as words are written, for a heading or a term: the spaced
// letters of the emphasised rows joined ("Σύνολα Τεκμηρίων-Δαπανών"), blanks trimmed.
QString readableCaption(int row);

// The explanation of the cell (column, row) of the worksheet, with the E1 values kept
// for its years.
CellExplanation explainCell(const TextGrid &worksheet, const KeptE1Values &kept, int column, int row);

// The terms as a reader wants them: whatever adds or takes away 0 left out, a part
// without a label that holds one term shown as that term. They fold to the same value.
QList<ExplanationTerm> readableTerms(const QList<ExplanationTerm> &terms);

// The explanation as Greek plain-text lines of its readable terms, indented by depth
// (for a tooltip or a panel); at most maxLines lines, the last saying that more terms
// follow. A constant of the rule shows as itself ("× 0,95").
QStringList explanationLines(const CellExplanation &explanation, int maxLines = 40);

// {"year", "row", "person", "caption", "text", "value", "rule", "terms": [{"label",
// "code" (E1 codes only), "amount", "op", "terms"}], "computedText", "differs", "note"}.
QJsonObject explanationJson(const CellExplanation &explanation);
