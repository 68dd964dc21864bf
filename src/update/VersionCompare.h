#pragma once

#include <QByteArray>

namespace VersionCompare {

// True when the service's version answer is greater than our own version text,
// compared as byte strings: byte by byte, unsigned, and where one is a prefix of
// the other the longer one is greater. So "2026 (ver 01.02)" and "2027 (ver 01.01)"
// are newer than "2026 (ver 01.01)", and so is our own text with a line break after it.
bool isNewer(const QByteArray &answer, const QByteArray &current);

} // namespace VersionCompare
