#pragma once

#include "worksheet/PersonValues.h"

#include <array>

class E1Values;

// The acquisition rows 18..25 and the capital consumption declared (row 30): plain
// copies of E1 codes, the spouse's code being the taxpayer's + 1.
struct AcquisitionCode
{
    int row;
    int taxpayerCode;
};

const std::array<AcquisitionCode, 8> &AcquisitionCodes();

inline constexpr int DeclaredCapitalConsumptionCode = 787;
