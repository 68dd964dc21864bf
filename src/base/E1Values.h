#pragma once

#include <array>

// The figures of one year's E1 return, indexed directly by the form's field code 0..1000.
// Zero at start; cleared before each year's read.
class E1Values
{
public:
    static constexpr int MaxCode = 1000;

    static bool isValidCode(int code) { return code >= 0 && code <= MaxCode; }

    // Both throw std::out_of_range for a code outside 0..1000.
    double value(int code) const;
    void setValue(int code, double value);

    void clear();

private:
    std::array<double, MaxCode + 1> m_values {};
};
