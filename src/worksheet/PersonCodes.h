#pragma once

#include "base/E1Values.h"
#include "worksheet/PersonValues.h"
#include "worksheet/TracedAmount.h"

// Reads the E1 codes of one person: the rules are written with the taxpayer's codes,
// and for the spouse every code n stands for n + 1. With TracedAmount every code read
// becomes a term of the explanation, labelled with the code the person has.
template<typename Num> class PersonCodesOf
{
public:
    PersonCodesOf(const E1Values &e1, Person person)
        : m_e1(e1)
        , m_offset(person == Person::Spouse ? 1 : 0)
    { }

    // E(n) of the rules: the person's value of the taxpayer's code n.
    Num operator()(int taxpayerCode) const
    {
        const int code = taxpayerCode + m_offset;
        return inputAs<Num>(
            m_e1.value(code), [code]() -> QString { return QStringLiteral("Κωδικός %1").arg(code); }, code);
    }

    bool isSpouse() const { return m_offset == 1; }
    // The person's own number of the taxpayer's code n.
    int codeOf(int taxpayerCode) const { return taxpayerCode + m_offset; }

private:
    const E1Values &m_e1;
    int m_offset;
};

using PersonCodes = PersonCodesOf<double>;

// A household code (one with no spouse counterpart), read as the rules' number type.
template<typename Num> Num householdCode(const E1Values &e1, int code)
{
    return inputAs<Num>(
        e1.value(code), [code]() -> QString { return QStringLiteral("Κωδικός %1").arg(code); }, code);
}
