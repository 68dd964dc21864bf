#pragma once

#include "worksheet/LawTables.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The rows of the law tables in words, as the explanations of the cells name them, and
// as JSON for the command line.
namespace LawTables {

// "φορ. έτους 2025", "φορ. ετών 2012-2024", "φορ. ετών έως 2010".
QString yearsText(YearRange years);

// One Greek sentence per row, naming its years and law, e.g. «Κλίμακα τεκμηρίου
// κατοικίας φορ. έτους 2025 (ν. 5246/2025): 28 €/τ.μ. έως 80 τ.μ., …».
QString describe(const ResidenceRule &row);
QString describe(const ZoneFactors &row);
QString describe(const AgeFactors &row);
QString describe(const MinimumLiving &row);
QString describe(const PresumptionIncrease &row);
QString describe(const PresumptionReduction &row);

// Texts joined into sentences: each ends with one full stop, a space between them.
QString sentences(const QStringList &texts);

// {"year": Y, "tables": [{"table", "title", "first", "last", "law", "source", "text",
// and the row's figures}, …]}: every table's row in force for the year.
QJsonObject rulesJson(int year);

} // namespace LawTables
