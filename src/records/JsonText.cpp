/*
 * Appends a QString to a byte buffer as a quoted JSON string. The UTF-16 code units are converted
 * to UTF-8 by hand, and the characters JSON needs escaped are escaped.
 */
#include "records/JsonText.h"

#include <QChar>

namespace {

constexpr char Hex[] = "0123456789abcdef";

void appendEscape(QByteArray &out, char16_t unit)
{
    out += "\\u";
    out += Hex[(unit >> 12) & 0xf];
    out += Hex[(unit >> 8) & 0xf];
    out += Hex[(unit >> 4) & 0xf];
    out += Hex[unit & 0xf];
}

} // namespace

void JsonText::appendString(QByteArray &out, QStringView text)
{
    out += '"';
    const qsizetype size = text.size();
    const char16_t *units = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            switch (unit) {
            case u'"':
                out += "\\\"";
                break;
            case u'\\':
                out += "\\\\";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            default:
                if (unit < 0x20)
                    appendEscape(out, unit);
                else
                    out += char(unit);
            }
        } else if (unit < 0x800) {
            // Two bytes. Example: U+03B1 gives 0xCE 0xB1.
            out += char(0xc0 | (unit >> 6));
            out += char(0x80 | (unit & 0x3f));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            // A valid pair becomes one code point written as four bytes, and i skips the low half.
            const char32_t code = QChar::surrogateToUcs4(unit, units[i + 1]);
            ++i;
            out += char(0xf0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3f));
            out += char(0x80 | ((code >> 6) & 0x3f));
            out += char(0x80 | (code & 0x3f));
        } else if (QChar::isSurrogate(unit)) {
            // An unpaired surrogate has no UTF-8 form, so it is written as its escape.
            appendEscape(out, unit);
        } else {
            // The remaining code units of the Basic Multilingual Plane take three bytes.
            out += char(0xe0 | (unit >> 12));
            out += char(0x80 | ((unit >> 6) & 0x3f));
            out += char(0x80 | (unit & 0x3f));
        }
    }
    out += '"';
}
