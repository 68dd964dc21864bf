#pragma once

#include <QString>

// One taxpayer record: the six fields of a ".cst" file, in the order of its lines.
struct TaxpayerRecord
{
    QString afm;
    QString surname; // or company name
    QString firstName;
    QString fatherName;
    QString userName; // portal user name
    QString password; // portal password

    bool operator==(const TaxpayerRecord &) const = default;
};
