#include "worksheet/CellText.h"

#include <algorithm>

namespace CellText {

bool isForbidden(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029;
}

bool holdsForbidden(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isForbidden);
}

QString cleaned(const QString &text)
{
    if (!holdsForbidden(text))
        return text;
    QString kept;
    kept.reserve(text.size());
    bool gap = false;
    for (const QChar c : text) {
        if (isForbidden(c)) {
            gap = true;
            continue;
        }
        if (gap && !kept.isEmpty())
            kept += QLatin1Char(' ');
        gap = false;
        kept += c;
    }
    return kept;
}

} // namespace CellText
