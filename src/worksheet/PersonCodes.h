#pragma once

#include "base/E1Values.h"
#include "worksheet/PersonValues.h"

// Reads the E1 codes of one person: the rules are written with the taxpayer's codes,
// and for the spouse every code n stands for n + 1.
class PersonCodes
{
public:
    PersonCodes(const E1Values &e1, Person person)
        : m_e1(e1)
        , m_offset(person == Person::Spouse ? 1 : 0)
    {
    }

    // E(n) of the rules: the person's value of the taxpayer's code n.
    double operator()(int taxpayerCode) const { return m_e1.value(taxpayerCode + m_offset); }

    bool isSpouse() const { return m_offset == 1; }

private:
    const E1Values &m_e1;
    int m_offset;
};
