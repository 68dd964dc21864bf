#include "worksheet/YearComputation.h"
#include "base/BuildYear.h"

#include "base/E1Values.h"
#include "worksheet/AcquisitionRules.h"
#include "base/Amount.h"
#include "worksheet/IncomeRules.h"
#include "worksheet/PersonCodes.h"
#include "worksheet/PresumptionRules.h"
#include "worksheet/ResidencePresumption.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

using namespace WorksheetLayout;

namespace {
// The household amounts of the split steps; they have no spouse code.
constexpr int SchoolFeesCode = 769;
constexpr int DomesticStaffCode = 770;
} // namespace

YearComputation::YearComputation(TextGrid &worksheet, E1Values &e1)
    : m_worksheet(worksheet)
    , m_e1(e1)
{
}

bool YearComputation::holdsYear(const TextGrid &worksheet, int year)
{
    // Years after the last tax year have no column at all; counted wide, a far year
    // cannot overflow.
    const long long spouse = (static_cast<long long>(BuildYear::LastTaxYear) - year) * 2 + 2;
    return year <= BuildYear::LastTaxYear && spouse < worksheet.colCount();
}

void YearComputation::computeYear(int year)
{
    computeTaxedIncome(year);
    computeTaxFreeIncome(year);
    computeSalesLoansGifts(year);
    computeRepatriatedCapital(year);
    if (year >= 2011)
        computeResidencePresumptionNew(year);
    else
        computeResidencePresumptionOld(year);
    computeCarPresumption(year);
    computeBoatPresumption(year);
    computeAircraftPresumption(year);
    computePoolPresumption(year);
    computeSchoolFeesPresumption(year);
    computeDomesticStaffPresumption(year);
    computeAcquisitions(year);
    computePresumptionIncrease(year);
    computeDeclaredCapitalConsumption(year);
}

void YearComputation::computeTaxedIncome(int year)
{
    m_income[0] = computePersonTaxedIncome(m_e1, Person::Taxpayer, year);
    m_income[1] = computePersonTaxedIncome(m_e1, Person::Spouse, year);
    writeRow(year, TaxedIncomeRow, {m_income[0].taxedIncome, m_income[1].taxedIncome});
}

void YearComputation::computeTaxFreeIncome(int year)
{
    writeRow(year, TaxFreeIncomeRow, perPerson([&](Person p) { return computePersonTaxFreeIncome(m_e1, p, year); }));
}

void YearComputation::computeSalesLoansGifts(int year)
{
    writeRow(year, SalesLoansGiftsRow, perPerson([&](Person p) { return computePersonSalesLoansGifts(m_e1, p); }));
}

void YearComputation::computeRepatriatedCapital(int year)
{
    writeRow(year, RepatriatedCapitalRow, perPerson([&](Person p) { return computePersonRepatriatedCapital(m_e1, p); }));
}

void YearComputation::computeResidencePresumptionOld(int year)
{
    // The rule before 2011 knows no 30 % reduction.
    writeRow(year, ResidenceRow, computeResidencesBefore2011(m_e1, year));
}

void YearComputation::computeResidencePresumptionNew(int year)
{
    writeReducedRow(year, ResidenceRow, computeResidencesFrom2011(m_e1, year));
}

void YearComputation::computeCarPresumption(int year)
{
    writeReducedRow(year, CarRow, perPerson([&](Person p) { return computePersonCarPresumption(m_e1, p); }));
}

void YearComputation::computeBoatPresumption(int year)
{
    writeReducedRow(year, BoatRow, perPerson([&](Person p) { return computePersonBoatPresumption(m_e1, p); }));
}

void YearComputation::computeAircraftPresumption(int year)
{
    writeReducedRow(year, AircraftRow, perPerson([&](Person p) { return computePersonAircraftPresumption(m_e1, p); }));
}

void YearComputation::computePoolPresumption(int year)
{
    writeReducedRow(year, PoolRow, perPerson([&](Person p) { return computePersonPoolPresumption(m_e1, p); }));
}

void YearComputation::computeSchoolFeesPresumption(int year)
{
    writeReducedRow(year, SchoolFeesRow, splitHouseholdAmount(m_e1.value(SchoolFeesCode), m_e1, m_income[0], m_income[1]));
}

void YearComputation::computeDomesticStaffPresumption(int year)
{
    writeReducedRow(year, DomesticStaffRow,
                    splitHouseholdAmount(m_e1.value(DomesticStaffCode), m_e1, m_income[0], m_income[1]));
}

void YearComputation::computeAcquisitions(int year)
{
    for (const AcquisitionCode &code : AcquisitionCodes())
        writeRow(year, code.row, perPerson([&](Person p) { return PersonCodes(m_e1, p)(code.taxpayerCode); }));
}

void YearComputation::computePresumptionIncrease(int year)
{
    writeRow(year, PresumptionIncreaseRow, computePresumptionIncreaseValues(m_e1, year));
}

void YearComputation::computeDeclaredCapitalConsumption(int year)
{
    writeRow(year, DeclaredCapitalConsumptionRow,
             perPerson([&](Person p) { return PersonCodes(m_e1, p)(DeclaredCapitalConsumptionCode); }));
}

void YearComputation::writeRow(int year, int row, PersonValues values)
{
    m_worksheet.setCell(taxpayerColumn(year), row, amountTextFor(values.taxpayer, WriteRule::IfPositive));
    m_worksheet.setCell(spouseColumn(year), row, amountTextFor(values.spouse, WriteRule::IfPositive));
}

void YearComputation::writeReducedRow(int year, int row, PersonValues values)
{
    values.taxpayer *= presumptionReductionFactor(m_e1, Person::Taxpayer, year);
    values.spouse *= presumptionReductionFactor(m_e1, Person::Spouse, year);
    writeRow(year, row, values);
}
