/*
 * Converts between QString and single-byte code page 1253 text. Bytes below 0x80 stand for
 * themselves, and the 128-entry table gives the character of each higher byte. encodeTable inverts
 * that table into a hash the first time it is needed. encodeChar is the shared lookup behind
 * encode, byteOf and canEncode.
 */
#include "records/Codepage1253.h"

#include <QHash>

#include <array>

namespace {

// Characters of bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> HighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x008A, 0x2039, 0x008C, 0x008D, 0x008E, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x009A, 0x203A, 0x009C, 0x009D, 0x009E, 0x009F, // 98
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F, // B8
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, // C0
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F, // C8
    0x03A0, 0x03A1, 0x00D2, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7, // D0
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF, // D8
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7, // E0
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF, // E8
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7, // F0
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, 0x00FF, // F8
};

const QHash<char16_t, char> &encodeTable()
{
    // The hash is built once, on first use; C++ makes the initialization of a function-local
    // static thread-safe.
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 128; ++i)
            t.insert(HighHalf[size_t(i)], char(0x80 + i));
        return t;
    }();
    return table;
}

bool encodeChar(char16_t ch, char *out)
{
    // The ASCII range maps to itself without the table.
    if (ch < 0x80) {
        *out = char(ch);
        return true;
    }
    const auto &table = encodeTable();
    const auto it = table.constFind(ch);
    if (it == table.constEnd())
        return false;
    *out = it.value();
    return true;
}

} // namespace

namespace Codepage1253 {

QByteArray encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        // Each UTF-16 unit of the string is encoded on its own, one byte per unit, so the output
        // is as long as text.size().
        char byte = '?';
        if (!encodeChar(ch.unicode(), &byte))
            byte = '?';
        bytes.append(byte);
    }
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // Because b is at least 0x80 here, b - 0x80 falls in 0..127, so every byte has a table
        // entry and decode never fails.
        text.append(QChar(b < 0x80 ? char16_t(b) : HighHalf[size_t(b - 0x80)]));
    }
    return text;
}

int byteOf(QChar ch)
{
    char byte;
    if (!encodeChar(ch.unicode(), &byte))
        return -1;
    // The cast through unsigned char returns high bytes as 128..255 rather than negative values.
    return static_cast<unsigned char>(byte);
}

bool canEncode(const QString &text)
{
    char byte;
    // The loop stops at the first character without a byte; empty text gives true.
    for (const QChar ch : text)
        if (!encodeChar(ch.unicode(), &byte))
            return false;
    return true;
}

} // namespace Codepage1253
