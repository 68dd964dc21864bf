// The command line's E1 JSON: any bytes are read or refused with a reason; a refusal
// leaves the values as they were, a success stores only amounts of the range.
#include "FuzzSupport.h"

#include "base/Amount.h"
#include "base/E1Values.h"
#include "portal/E1Json.h"

#include <cmath>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    E1Values values;
    values.setValue(0, 7.0);
    values.setValue(1000, -7.0);
    const Status status = E1Json::read(bytes(data, size), QStringLiteral("e1.json"), values);
    if (!status) {
        require(!status.message().isEmpty(), "a refusal says why");
        require(values.value(0) == 7.0 && values.value(1000) == -7.0, "a refusal changes nothing");
        return 0;
    }
    for (int code = 0; code <= E1Values::MaxCode; ++code)
        require(std::isfinite(values.value(code)) && std::fabs(values.value(code)) <= MaxAmount,
            "every value read is an amount");
    return 0;
}
