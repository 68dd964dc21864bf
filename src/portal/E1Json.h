#pragma once

#include "base/Status.h"

#include <QByteArray>
#include <QString>

class E1Values;

// E1 values written as a JSON object, {"101": 12000.5, ...}: keys are the E1 codes
// "0".."1000" written plainly (no sign, no leading zero, no blanks), values JSON
// numbers no larger than the largest amount.
namespace E1Json {

// On success the set is cleared and holds exactly these values; on failure it is
// left as it was. sourceName names the file in the messages.
Status read(const QByteArray &bytes, const QString &sourceName, E1Values &e1);

} // namespace E1Json
