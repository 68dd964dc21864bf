#pragma once

#include <QString>

#include <optional>

class E1Values;

// The E1 code of a print-page field name: "n" + a whole decimal number 1..999
// ("n301" -> 301). No value for any other name, a missing or empty one included.
std::optional<int> printPageFieldCode(const std::optional<QString> &name);

// Stores one field of the E1 print page: a ticked check box ("checkbox" type) stores
// 1.0, an unticked one nothing; any other field stores its value when it is an
// amount. Fields whose name is not a field code are passed over.
void storePrintPageField(const std::optional<QString> &type, const std::optional<QString> &value,
    const std::optional<QString> &name, bool checked, E1Values &values);
