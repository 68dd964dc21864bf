/*
 * Builds the text lines of an assessment report and paints them, one per line, onto A4 PDF pages
 * in memory. pdf() draws exactly what lines() returns, so text taken from the PDF can be compared
 * with lines(). Amount tokens follow the iteration order of the return's amounts, three to a line,
 * and the closing total is the sum of the raw amounts.
 */
#include "testportal/AssessmentReport.h"

#include "testportal/PortalFormat.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int TokensPerLine = 3;

QString codeText(int code)
{
    // Codes are zero-padded to at least three digits, so 7 gives "007"; a longer code keeps all
    // its digits.
    return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
}

} // namespace

AssessmentReport::AssessmentReport(const QString &afm, const QString &name, int year, const YearReturn &figures)
    : m_afm(afm)
    , m_name(name)
    , m_year(year)
    , m_figures(figures)
{ }

void AssessmentReport::setSpouse(const QString &afm, const QString &name)
{
    m_spouseAfm = afm;
    m_spouseName = name;
}

QString AssessmentReport::title(int year)
{
    return QStringLiteral("ΠΡΑΞΗ ΔΙΟΙΚΗΤΙΚΟΥ ΠΡΟΣΔΙΟΡΙΣΜΟΥ ΦΟΡΟΥ ΕΙΣΟΔΗΜΑΤΟΣ ΕΤΟΥΣ %1").arg(year);
}

QStringList AssessmentReport::lines() const
{
    QStringList out;
    out << QStringLiteral("ΑΝΕΞΑΡΤΗΤΗ ΑΡΧΗ ΔΗΜΟΣΙΩΝ ΕΣΟΔΩΝ") << title(m_year)
        << QStringLiteral("Α.Φ.Μ. ΥΠΟΧΡΕΟΥ: %1 ΟΝΟΜΑΤΕΠΩΝΥΜΟ: %2").arg(m_afm, m_name);
    // The spouse line appears only after setSpouse has been given a non-empty tax number.
    if (!m_spouseAfm.isEmpty())
        out << QStringLiteral("Α.Φ.Μ. ΣΥΖΥΓΟΥ: %1 ΟΝΟΜΑΤΕΠΩΝΥΜΟ: %2").arg(m_spouseAfm, m_spouseName);
    out << QStringLiteral("ΚΩΔΙΚΟΙ ΔΗΛΩΣΗΣ ΚΑΙ ΠΟΣΑ ΣΕ ΕΥΡΩ");

    QStringList tokens;
    double total = 0;
    for (auto it = m_figures.amounts.cbegin(); it != m_figures.amounts.cend(); ++it) {
        tokens << codeText(it.key()) + QStringLiteral(": ") + PortalFormat::amount(it.value());
        // The total adds the unformatted values, so rounding in the formatted tokens does not add
        // up.
        total += it.value();
    }
    // Seven tokens, for example, give lines of 3, 3 and 1 tokens.
    for (int i = 0; i < tokens.size(); i += TokensPerLine)
        out << tokens.mid(i, TokensPerLine).join(QLatin1Char(' '));

    out << QStringLiteral("ΣΥΝΟΛΟ ΠΟΣΩΝ ΔΗΛΩΣΗΣ: %1").arg(PortalFormat::amount(total))
        << QStringLiteral("Η πράξη εκδόθηκε ηλεκτρονικά και δεν χρειάζεται υπογραφή.");
    return out;
}

QByteArray AssessmentReport::pdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The inner block ends the painter and then the writer, which finishes the PDF in the buffer
    // before the bytes are returned.
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title(m_year));
        writer.setCreator(QStringLiteral("Τοπική δοκιμαστική πύλη"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // The font metrics use the writer as their paint device, so line heights are in its
        // 300-dpi units, like the viewport.
        writer.setResolution(300);

        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        painter.setFont(font);
        const QFontMetrics metrics(font, &writer);
        // Lines are spaced at one and a half times the font height.
        const int lineHeight = metrics.height() * 3 / 2;
        // drawText takes y as the baseline, so bottom is the last baseline that still leaves one
        // line height below it.
        const int bottom = painter.viewport().height() - lineHeight;
        int y = lineHeight;
        for (const QString &line : lines()) {
            // The check comes before drawing, so a line past bottom starts a new page. Each page's
            // first baseline is one line height from the top.
            if (y > bottom) {
                writer.newPage();
                y = lineHeight;
            }
            painter.drawText(0, y, line);
            y += lineHeight;
        }
    }
    return bytes;
}
