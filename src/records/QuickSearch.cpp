#include "records/QuickSearch.h"

#include "records/Codepage1253.h"
#include "worksheet/TextGrid.h"

#include <array>

namespace QuickSearch {

namespace {

// Code page 1253 byte of every UTF-16 unit, a character outside it counting as "?"
// as when the text is written to a file.
const std::array<unsigned char, 0x10000> &byteTable()
{
    static const auto table = [] {
        std::array<unsigned char, 0x10000> t {};
        for (int u = 0; u < 0x10000; ++u) {
            const int byte = Codepage1253::byteOf(QChar(char16_t(u)));
            t[size_t(u)] = byte < 0 ? '?' : static_cast<unsigned char>(byte);
        }
        return t;
    }();
    return table;
}

// Whether key begins with text or sorts after it, byte by byte.
bool stopsAt(QStringView key, const QByteArray &text, const std::array<unsigned char, 0x10000> &bytes)
{
    const qsizetype common = qMin(key.size(), text.size());
    for (qsizetype i = 0; i < common; ++i) {
        const unsigned char k = bytes[key.at(i).unicode()];
        const auto t = static_cast<unsigned char>(text.at(i));
        if (k != t)
            return k > t;
    }
    // Equal up to the shorter: the key begins with the text when it is at least as long.
    return key.size() >= text.size();
}

} // namespace

int findRow(const TextGrid &grid, int keyColumn, const QString &text)
{
    const int first = grid.fixedRows();
    const int last = grid.rowCount() - 1;
    if (last < first)
        return -1;
    const auto &bytes = byteTable();
    const QByteArray wanted = Codepage1253::encode(text);
    for (int row = first; row <= last; ++row)
        if (stopsAt(grid.cell(keyColumn, row), wanted, bytes))
            return row;
    return last;
}

bool isSearchCharacter(QChar ch)
{
    const int code = Codepage1253::byteOf(ch);
    return code == 32 || code == 46 || (code >= 48 && code <= 57) || (code >= 65 && code <= 249);
}

} // namespace QuickSearch
