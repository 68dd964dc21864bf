// The amount parser and formatter: a parsed amount formats into a text that parses
// back to the same cents; every double formats, the quick route as the exact one.
#include "FuzzSupport.h"

#include "base/Amount.h"

#include <cmath>
#include <cstring>

using namespace FuzzSupport;

namespace {

void checkValue(double value)
{
    const QString text = formatAmount(value);
    require(!text.isEmpty(), "every double formats");
    if (std::isfinite(value) && value != 0.0)
        require(text == AmountDetail::formatFromSignificantDigits(value), "the quick route agrees with the exact one");
    if (!(std::fabs(value) <= MaxAmount))
        return;
    const std::optional<double> back = parseAmount(text);
    require(back.has_value(), "an amount's text parses");
    require(formatAmount(*back) == text, "formatting a parsed amount keeps the cents");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes as a text to parse.
    const QString text = QString::fromUtf8(bytes(data, size));
    if (const std::optional<double> value = parseAmount(text)) {
        require(std::isfinite(*value) && std::fabs(*value) <= MaxAmount, "a parsed amount lies in the range");
        checkValue(*value);
    } else {
        require(!notAnAmountMessage(text).isEmpty(), "a refusal says why");
    }

    // The first eight bytes as a double, any bit pattern.
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        checkValue(value);
    }
    return 0;
}
