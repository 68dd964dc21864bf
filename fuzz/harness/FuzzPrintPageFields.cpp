// The print-page field rules: any field type, value and name stores at most one
// value, under the name's code 1..999, and only an amount or a ticked box's 1.
#include "FuzzSupport.h"

#include "base/Amount.h"
#include "base/E1Values.h"
#include "portal/PrintPageFields.h"

#include <cmath>

using namespace FuzzSupport;

namespace {

// Splits the input at NUL bytes into the field's type, value and name; a missing
// piece is a missing attribute.
std::optional<QString> piece(const QList<QByteArray> &pieces, int index)
{
    if (index >= pieces.size())
        return std::nullopt;
    return QString::fromUtf8(pieces.at(index));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool checked = data[0] & 1;
    const QList<QByteArray> pieces = bytes(data + 1, size - 1).split('\0');
    const std::optional<QString> type = piece(pieces, 0);
    const std::optional<QString> value = piece(pieces, 1);
    const std::optional<QString> name = piece(pieces, 2);

    const std::optional<int> code = printPageFieldCode(name);
    require(!code || (*code >= 1 && *code <= 999), "a field code is 1..999");

    E1Values values;
    storePrintPageField(type, value, name, checked, values);
    for (int c = 0; c <= E1Values::MaxCode; ++c) {
        if (values.value(c) == 0.0)
            continue;
        require(code && c == *code, "only the field's own code is stored");
        require(std::fabs(values.value(c)) <= MaxAmount, "the stored value is an amount");
    }
    return 0;
}
