#include "worksheet/KeptCodeUses.h"

#include "base/E1Values.h"
#include "portal/KeptE1Values.h"
#include "worksheet/TracedAmount.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearRules.h"

#include <QMap>

namespace {

void collectCodes(const ExplanationTerm &term, QList<int> &codes)
{
    if (term.code >= 0 && !codes.contains(term.code))
        codes.append(term.code);
    for (const ExplanationTerm &part : term.terms)
        collectCodes(part, codes);
}

} // namespace

QList<KeptCodeUse> keptCodeUses(const KeptE1Values &kept, int year)
{
    const KeptE1Year *values = kept.year(year);
    if (!values)
        return {};
    QMap<int, KeptCodeUse> uses;
    for (auto it = values->values.cbegin(); it != values->values.cend(); ++it)
        uses.insert(it.key(), KeptCodeUse{it.key(), it.value(), {}});

    E1Values e1;
    kept.fill(year, e1);
    const YearRules::Incomes<TracedAmount> incomes = YearRules::incomesOf<TracedAmount>(e1, year);
    for (int row = WorksheetLayout::TaxedIncomeRow; row <= WorksheetLayout::DeclaredCapitalConsumptionRow; ++row) {
        if (!YearRules::isYearRow(row))
            continue;
        // The residence rule rewrites codes of the set: every row reads the values as kept.
        E1Values rowE1 = e1;
        const PersonValuesOf<TracedAmount> rowValues = YearRules::rowValues<TracedAmount>(row, rowE1, year, incomes);
        const QString caption = WorksheetLayout::rowCaptions().value(row).simplified();
        for (const Person person : {Person::Taxpayer, Person::Spouse}) {
            QList<int> codes;
            collectCodes(rowValues.of(person).term(), codes);
            const QString cell = QStringLiteral("%1 (%2)").arg(
                caption, person == Person::Taxpayer ? WorksheetLayout::TaxpayerHeading : WorksheetLayout::SpouseHeading);
            for (const int code : std::as_const(codes)) {
                const auto use = uses.find(code);
                if (use != uses.end() && !use->cells.contains(cell))
                    use->cells.append(cell);
            }
        }
    }
    return uses.values();
}

QString keptSourceText(const QString &source)
{
    if (source == KeptE1Values::PrintPageSource)
        return QStringLiteral("σελίδα εκτύπωσης του Ε1 στην πύλη");
    if (source == KeptE1Values::AssessmentReportSource)
        return QStringLiteral("εκκαθαριστικό της πύλης");
    if (source == KeptE1Values::CommandLineSource)
        return QStringLiteral("γραμμή εντολών");
    return QStringLiteral("αρχείο «%1»").arg(source);
}
