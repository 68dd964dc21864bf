// The assessment-text scanner: any text, of any year, stores only codes 0..1000 and
// only amounts of the amount range.
#include "FuzzSupport.h"

#include "base/Amount.h"
#include "base/E1Values.h"
#include "portal/AssessmentText.h"

#include <cmath>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the year around the 2014 switch of codes 115 and 117.
    const int year = 2000 + data[0] % 26;
    const QString text = QString::fromUtf8(bytes(data + 1, size - 1));
    E1Values values;
    readAssessmentText(text, year, values);
    for (int code = 0; code <= E1Values::MaxCode; ++code)
        require(std::fabs(values.value(code)) <= MaxAmount, "every stored value is an amount");
    if (year > 2014)
        require(values.value(115) == 0.0 && values.value(117) == 0.0, "115 and 117 are stored as 515 and 517");
    return 0;
}
