#pragma once

#include "worksheet/ExplanationTerm.h"
#include "worksheet/PersonValues.h"

#include <QList>
#include <QString>
#include <QStringList>

class KeptE1Values;

// One E1 code kept for a year, and the worksheet cells whose rules read it.
struct KeptCodeUse
{
    int code = 0;
    double amount = 0.0;
    // "Τεκμήρια Αυτοκινήτων (Υπόχρεου)", in row order; empty when no rule of the
    // year reads the code. An income code that reaches a cell of the household split
    // only through the persons' shares carries ShareSuffix.
    QStringList cells;
};

extern const QString ShareSuffix;

// The E1 codes a term reads: its code, and the codes its label names ("Μήνες χρήσης
// (κωδικός 215, ακέραιοι)"), for a term looked up or rounded from a code's value.
QList<int> codesOfTerm(const ExplanationTerm &term);

// How a use names the cell of the row and person.
QString keptCodeCell(int row, Person person);

// The year's kept codes in code order, each with the cells it goes into. The uses come
// from the rules that compute the year, run over the kept values with their terms
// recorded, so they follow the year's law. Empty when the year is not kept.
QList<KeptCodeUse> keptCodeUses(const KeptE1Values &kept, int year);

// The source of kept values in the user's words: the print page, the assessment report,
// the command line, or the file they were read from.
QString keptSourceText(const QString &source);
