/*
 * Gives bounds-checked access to a fixed table of 1001 doubles, one per E1 field code. value and
 * setValue both pass through requireValidCode, and clear sets every entry to zero.
 */
#include "base/E1Values.h"

#include <stdexcept>
#include <string>

namespace {
void requireValidCode(int code)
{
    if (!E1Values::isValidCode(code))
        throw std::out_of_range("E1 code " + std::to_string(code) + " is outside 0..1000");
}
} // namespace

double E1Values::value(int code) const
{
    requireValidCode(code);
    return m_values[static_cast<size_t>(code)];
}

void E1Values::setValue(int code, double value)
{
    requireValidCode(code);
    m_values[static_cast<size_t>(code)] = value;
}

void E1Values::clear()
{
    m_values.fill(0.0);
}
