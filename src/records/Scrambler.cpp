#include "records/Scrambler.h"

#include <array>

namespace {

// Fixed for good: records written with them must keep reading back.
const QString ScrambleAlphabet = QStringLiteral(
    "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΆΈΉΊΌΎΏαβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώ0123456789abcdefghijklmnopqrstuvwxyz .,-_@!#$&*");
const QString SubstituteAlphabet = QStringLiteral(
    "!gz0ΈmαΟέΘh7βp38x ΉΦ_@ΏrήΩ.6&ΞwbςΤεeώ5Μ-Άoλξt1μfάυlΝuΑcρπΥ*ΨΣ4ΠΙωdvδnΗΡίjiοιΔΧΖηΒa$qΕψγύτφχνΓζΌ#ΊθΎyόΚsκ9Λ2σ,k");

// Every alphabet character lies below U+0400, so a small table maps them.
constexpr int TableSize = 0x400;

using CharTable = std::array<char16_t, TableSize>;

CharTable buildTable(const QString &from, const QString &to)
{
    CharTable table {};
    for (int i = 0; i < TableSize; ++i)
        table[size_t(i)] = char16_t(i);
    // The first position of a character counts.
    for (qsizetype p = from.size() - 1; p >= 0; --p)
        table[from.at(p).unicode()] = to.at(p).unicode();
    return table;
}

const CharTable &scrambleTable()
{
    static const CharTable table = buildTable(ScrambleAlphabet, SubstituteAlphabet);
    return table;
}

const CharTable &unscrambleTable()
{
    static const CharTable table = buildTable(SubstituteAlphabet, ScrambleAlphabet);
    return table;
}

void substitute(QChar *chars, qsizetype count, const CharTable &table)
{
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t ch = chars[i].unicode();
        if (ch < TableSize)
            chars[i] = QChar(table[ch]);
    }
}

} // namespace

namespace Scrambler {

const QString &scrambleAlphabet()
{
    return ScrambleAlphabet;
}

const QString &substituteAlphabet()
{
    return SubstituteAlphabet;
}

} // namespace Scrambler

QString scrambleText(const QString &text)
{
    QString result = Scrambler::Marker + text;
    QChar *chars = result.data() + Scrambler::Marker.size();
    substitute(chars, text.size(), scrambleTable());
    return result;
}

QString unscrambleText(const QString &text)
{
    if (!text.startsWith(Scrambler::Marker))
        return text;
    QString result = text.mid(Scrambler::Marker.size());
    substitute(result.data(), result.size(), unscrambleTable());
    return result;
}
