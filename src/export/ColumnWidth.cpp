#include "export/ColumnWidth.h"

#include <cmath>

namespace {

constexpr double FontPixels = 8.0 * 96.0 / 72.0; // an 8-point em at 96 dots per inch
constexpr double DigitPixels = 7.0; // widest digit of the default font
constexpr double SubstituteMargin = 1.1; // room for a font wider than the default

// Advance of a character as a fraction of the em, close to the default sans-serif face.
double advance(QChar ch)
{
    static const QString narrow = QStringLiteral("iljtfrIJ!|'ιίϊΐΙΊΪ");
    static const QString punctuation = QStringLiteral(".,:;");
    static const QString wide = QStringLiteral("mwMWΜΩΨΦωψμ%@");
    if (ch.isSpace())
        return 0.23;
    if (ch.isDigit())
        return 0.51;
    if (punctuation.contains(ch))
        return 0.26;
    if (narrow.contains(ch))
        return 0.30;
    if (wide.contains(ch))
        return 0.82;
    if (ch == QLatin1Char('-'))
        return 0.31;
    if (ch.isUpper())
        return 0.60;
    if (ch.isLower())
        return 0.50;
    return 0.55;
}

} // namespace

namespace ColumnWidth {

double fitting(const QString &shownText)
{
    if (shownText.isEmpty())
        return 0.0;
    double ems = 0.0;
    for (const QChar ch : shownText)
        ems += advance(ch);
    const double pixels = ems * FontPixels * SubstituteMargin;
    return std::ceil(pixels / DigitPixels * 256.0) / 256.0;
}

} // namespace ColumnWidth
