/*
 * Turns the fields of an E1 print page into coded values. Names of the form n<1..999> become
 * codes, and each field is stored under its code as a tick (1.0) or a parsed amount.
 */
#include "portal/PrintPageFields.h"

#include "base/Amount.h"
#include "base/E1Values.h"

std::optional<int> printPageFieldCode(const std::optional<QString> &name)
{
    if (!name || name->isEmpty() || name->at(0) != QLatin1Char('n'))
        return std::nullopt;
    // A whole decimal number: digits with an optional sign, nothing else.
    const QString rest = name->mid(1);
    bool ok = false;
    const int code = rest.toInt(&ok, 10);
    // toInt lets surrounding spaces through, so without the trimmed check "n 301" would pass. The
    // range check refuses "n0" and "n-5".
    if (!ok || rest.trimmed() != rest || code < 1 || code > 999)
        return std::nullopt;
    return code;
}

void storePrintPageField(const std::optional<QString> &type, const std::optional<QString> &value,
    const std::optional<QString> &name, bool checked, E1Values &values)
{
    const auto code = printPageFieldCode(name);
    if (!code)
        return;
    // A check box depends only on its checked state, never on its value. An unticked box leaves
    // any earlier value under that code as it was.
    if (type && *type == QLatin1String("checkbox")) {
        if (checked)
            values.setValue(*code, 1.0);
        return;
    }
    // An empty or missing value, or one that parseAmount refuses, leaves the code unset.
    if (!value || value->isEmpty())
        return;
    if (const auto amount = parseAmount(*value))
        values.setValue(*code, *amount);
}
