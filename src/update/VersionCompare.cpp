/*
 * Compares the service's answer with our version text as unsigned byte strings. current is on the
 * left, so the result is true only when the answer sorts strictly after it, and equal texts give
 * false.
 */
#include "update/VersionCompare.h"

#include <algorithm>

bool VersionCompare::isNewer(const QByteArray &answer, const QByteArray &current)
{
    return std::lexicographical_compare(current.begin(), current.end(), answer.begin(), answer.end(),
        [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
}
