/*
 * Builds worksheets with generated yearly figures, saves them as a PDF through WorksheetPdf::save,
 * and reads the file back to check the report. Before every test, init makes a fresh temporary
 * folder. The write helper saves into that folder and loads the result into PdfPages, whose texts,
 * page sizes and Poppler document the tests inspect for words, word boxes, fonts and search hits.
 * One test runs the external qpdf tool to expand the file, and fillsIn counts the filled paths in
 * each bar colour, showing the chart is drawn as vector paths. Other tests cover the appendix of
 * kept codes, the spouse and preparer lines, failure on a path that cannot be written, and the
 * caption cleanup in ReportTables::plainCaption.
 */
#include "base/Amount.h"
#include "export/ReportDetails.h"
#include "export/print/ReportPainter.h"
#include "export/print/ReportTables.h"
#include "export/print/WorksheetPdf.h"
#include "support/PdfPages.h"
#include "support/WorksheetGridFixture.h"
#include "worksheet/TextGrid.h"
#include "worksheet/Totals.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearFigures.h"
#include "worksheet/print/YearChartPainter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <poppler-qt6.h>

#include <algorithm>

using namespace WorksheetLayout;

namespace {

// The taxpayer printed in every page header; the tests use the word of its afm to find the topmost
// line of a page.
const ExportHeader Taxpayer { QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"), QStringLiteral("094014201") };
const QDate Prepared(2026, 3, 14);
// Slack, in page points, allowed when comparing word edges with margins, with each other or with
// the header and footer lines.
constexpr double Tolerance = 0.5;

// Every field is filled, so the first page carries the spouse and preparer lines. Tests take a
// copy and clear or change a field to check what happens without it.
ReportDetails detailsFor(const ExportHeader &taxpayer = Taxpayer)
{
    ReportDetails details;
    details.taxpayer = taxpayer;
    details.spouseName = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΥ ΕΛΕΝΗ");
    details.spouseAfm = QStringLiteral("123456789");
    details.preparer = QStringLiteral("Μαρία Λογίστρια");
    details.prepared = Prepared;
    return details;
}

// Years firstYear..2025 with income and spending, married from 2015, totals recalculated;
// the years divisible by five buy a property and spend more than they earn.
void fillRecalculated(TextGrid &grid, int firstYear)
{
    fillEmptyWorksheet(grid, firstYear);
    for (int year = firstYear; year <= 2025; ++year) {
        // c is the taxpayer's column of the year. c + 1 is the spouse's column of the same pair,
        // as the household sums in summaryFiguresEqualTheWorksheet also assume.
        const int c = taxpayerColumn(year);
        const int n = year - firstYear;
        // The figures grow with n, the number of years since firstYear. For example, n = 2 gives a
        // taxed income of 14000 + 1701.10 = 15701.10 for the taxpayer.
        grid.setCell(c, TaxedIncomeRow, formatAmount(14000 + 850.55 * n));
        grid.setCell(c + 1, TaxedIncomeRow, formatAmount(7000 + 420 * n));
        grid.setCell(c, TaxFreeIncomeRow, formatAmount(300 + 25 * n));
        grid.setCell(c, ResidenceRow, formatAmount(2150.75));
        grid.setCell(c + 1, ResidenceRow, formatAmount(980));
        grid.setCell(c, CarRow, formatAmount(3200 + 50 * n));
        // With firstYear 2000 this affects 2000, 2005, 2010, 2015, 2020 and 2025: six years whose
        // purchase outweighs their income, one more than summaryFiguresEqualTheWorksheet needs.
        if (year % 5 == 0)
            grid.setCell(c, PropertyPurchaseRow, formatAmount(90000));
        // The married heading in the spouse column starts in 2015, so earlier years have no spouse
        // in the household.
        if (year >= 2015)
            grid.setCell(c + 1, PersonHeadingRow, MarriedSpouseHeading);
    }
    // QVERIFY only returns from this helper, so when recalculation fails the calling test goes on
    // and fails later on its own checks.
    QVERIFY(recalculateTotals(grid));
}

// A word as Poppler places it: its text and its bounding box in page points.
struct Word
{
    QString text;
    QRectF box;
};

// The text and rectangle of each text box are copied out, so the words stay usable after Poppler's
// list is gone.
QVector<Word> wordsOf(const Poppler::Page &page)
{
    QVector<Word> words;
    for (const auto &box : page.textList())
        words.append({ box->text(), box->boundingBox() });
    return words;
}

// The words on the same line as word, right of it, left to right.
QStringList restOfLine(const QVector<Word> &words, const Word &word)
{
    QVector<Word> line;
    // A word is on the same line when its centre lies within a third of word's height, vertically.
    // Only words starting right of word's right edge count, so word itself and anything before it
    // are left out.
    for (const Word &other : words) {
        if (qAbs(other.box.center().y() - word.box.center().y()) < word.box.height() / 3
            && other.box.left() > word.box.right())
            line.append(other);
    }
    // Left to right, so the list reads as the row's cells in order;
    // summaryFiguresEqualTheWorksheet compares its first four entries.
    std::sort(line.begin(), line.end(), [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
    QStringList texts;
    for (const Word &other : line)
        texts << other.text;
    return texts;
}

} // namespace

// The report's PDF read back with poppler (texts, places, sizes) and qpdf (its paths).
class TestWorksheetPdf : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Replacing the pointer deletes the previous folder and its files, so each test function
        // and each data row writes into an empty folder.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void everyPageNamesTheTaxpayerAndCountsThePages()
    {
        TextGrid grid;
        fillRecalculated(grid, 2000);
        const PdfPages pdf = write(grid, detailsFor());
        // A 26-year report spreads over the summary, the year tables and the rest; seven pages is
        // the least this test accepts.
        QVERIFY(pdf.count() >= 7);
        const QString first = pdf.texts.first();
        for (const QString &expected :
            { ReportPainter::Title, Taxpayer.name, Taxpayer.afm, QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΥ ΕΛΕΝΗ"),
                QStringLiteral("123456789"), QStringLiteral("2000 – 2025"), QStringLiteral("14/03/2026"),
                QStringLiteral("Συντάχθηκε από"), QStringLiteral("Μαρία Λογίστρια"), ReportPainter::SummaryTitle })
            QVERIFY2(first.contains(expected), qPrintable(expected + QStringLiteral("\n") + first));
        for (int page = 0; page < pdf.count(); ++page) {
            const QString &text = pdf.texts.at(page);
            const QString where = QStringLiteral("page %1: ").arg(page + 1);
            // About 841.9 × 595.3 points is A4 in landscape.
            QVERIFY2(qAbs(pdf.sizes.at(page).width() - 841.9) < 1 && qAbs(pdf.sizes.at(page).height() - 595.3) < 1,
                qPrintable(where));
            // Each page must carry the header, the preparation date and the footer built from this
            // page's index and the page count.
            for (const QString &expected : { ReportPainter::headerText(Taxpayer), QStringLiteral("14/03/2026"),
                     ReportPainter::footerText(page, pdf.count()) })
                QVERIFY2(text.contains(expected), qPrintable(where + expected));
            // Header above, footer below everything else.
            const std::unique_ptr<Poppler::Page> shown = pdf.document->page(page);
            const QVector<Word> words = wordsOf(*shown);
            // The page word of the footer marks the bottom line and the afm of the header marks
            // the top line; every word on the page must lie between them, within Tolerance.
            const auto pageWord = std::find_if(
                words.begin(), words.end(), [](const Word &w) { return w.text == QStringLiteral("Σελίδα"); });
            const auto afmWord
                = std::find_if(words.begin(), words.end(), [](const Word &w) { return w.text == Taxpayer.afm; });
            QVERIFY(pageWord != words.end() && afmWord != words.end());
            for (const Word &word : words) {
                QVERIFY2(word.box.bottom() <= pageWord->box.bottom() + Tolerance, qPrintable(where + word.text));
                QVERIFY2(word.box.top() >= afmWord->box.top() - Tolerance, qPrintable(where + word.text));
            }
        }
        // The signature line at the end.
        QVERIFY(pdf.texts.last().contains(QStringLiteral("Ο συντάξας / Η συντάξασα")));
    }

    void yearsAndPersonsArePlainWords()
    {
        TextGrid grid;
        fillRecalculated(grid, 2000);
        const PdfPages pdf = write(grid, detailsFor());
        const QString all = pdf.texts.join(QLatin1Char('\n'));
        for (int year = 2000; year <= 2025; ++year) {
            QVERIFY2(all.contains(QString::number(year)), qPrintable(QString::number(year)));
            // yearHeading is the worksheet's own form of a year heading; the report must print the
            // bare number instead.
            QVERIFY2(!all.contains(yearHeading(year)), qPrintable(yearHeading(year)));
        }
        QVERIFY(all.contains(QStringLiteral("Υπόχρεος")));
        QVERIFY(all.contains(QStringLiteral("Σύζυγος")));
        // Neither an unaccented spelling nor another form of the person caption may appear, so the
        // report prints the caption exactly as checked above.
        QVERIFY(!all.contains(QStringLiteral("Υποχρεος")));
        QVERIFY(!all.contains(QStringLiteral("Υπόχρεου")));
        // The totals' captions as words, not letter by letter.
        QVERIFY(all.contains(QStringLiteral("Σύνολα Εισοδημάτων")));
        QVERIFY(all.contains(QStringLiteral("Τελικό Διαθέσιμο Υπόλοιπο")));
        // Every year's column pair with its amounts: a year table page per few years.
        for (int year : { 2025, 2000 })
            QVERIFY(all.contains(grid.cell(taxpayerColumn(year), FinalBalanceRow)));
    }

    void noTextIsBelowNinePoints_data()
    {
        QTest::addColumn<QString>("amount");
        // An empty amount leaves the worksheet as filled. The long amount widens the amount
        // columns and so forces fewer years onto each table page.
        QTest::newRow("worksheet amounts") << QString();
        QTest::newRow("long amounts take fewer years a page") << QStringLiteral("-12.345.678.901,23");
    }

    void noTextIsBelowNinePoints()
    {
        QFETCH(QString, amount);
        TextGrid grid;
        fillRecalculated(grid, 2000);
        if (!amount.isEmpty())
            grid.setCell(taxpayerColumn(2010), CarRow, amount);
        const PdfPages pdf = write(grid, detailsFor());
        // poppler boxes a word as tall as its font's ascent and descent: the title, painted
        // at TitlePoints, tells how tall a point is.
        const std::unique_ptr<Poppler::Page> first = pdf.document->page(0);
        const QVector<Word> firstWords = wordsOf(*first);
        // The tallest "Ανάλυση" is the title's; the header repeats it in the body size.
        double titleHeight = 0.0;
        for (const Word &word : firstWords) {
            if (word.text == QStringLiteral("Ανάλυση"))
                titleHeight = qMax(titleHeight, word.box.height());
        }
        // Box height per font point. For example, a title box 24 units tall with TitlePoints at 20
        // would give 1.2, and every word height divided by it gives that word's font size.
        const double perPoint = titleHeight / ReportPainter::TitlePoints;
        // A box spans the ascent and descent, slightly more than the point size. A ratio outside 1
        // to 1.3 means the title was not found or was measured wrongly.
        QVERIFY2(perPoint > 1.0 && perPoint < 1.3, qPrintable(QString::number(perPoint)));
        double smallest = 100.0;
        QString smallestWord;
        int yearTablePages = 0;
        for (int index = 0; index < pdf.count(); ++index) {
            const std::unique_ptr<Poppler::Page> page = pdf.document->page(index);
            const QRectF paper(QPointF(0, 0), page->pageSizeF());
            // The margin is shrunk by Tolerance, so a word that just touches the margin still
            // counts as inside the printable area.
            const double margin = ReportPainter::MarginPoints - Tolerance;
            const QRectF printable = paper.adjusted(margin, margin, -margin, -margin);
            for (const Word &word : wordsOf(*page)) {
                if (word.box.height() / perPoint < smallest) {
                    smallest = word.box.height() / perPoint;
                    smallestWord = word.text;
                }
                QVERIFY2(printable.contains(word.box), qPrintable(word.text));
            }
            // Year table pages are recognised by their heading text.
            yearTablePages += pdf.texts.at(index).contains(QStringLiteral("Ανάλυση ανά έτος")) ? 1 : 0;
        }
        // The smallest font on any page must reach the body size, less a quarter point for
        // rounding in the boxes.
        QVERIFY2(smallest >= ReportPainter::BodyPoints - 0.25,
            qPrintable(smallestWord + QStringLiteral(" ") + QString::number(smallest)));
        if (!amount.isEmpty()) {
            QVERIFY(pdf.texts.join(QString()).contains(amount));
            // With the wide amount, the 26 years need at least 12 table pages, against 5 to 9 with
            // the plain figures.
            QVERIFY2(yearTablePages >= 12, qPrintable(QString::number(yearTablePages)));
        } else {
            QVERIFY2(yearTablePages >= 5 && yearTablePages <= 9, qPrintable(QString::number(yearTablePages)));
        }
    }

    void yearTablesAreCentredAndAmountsRightAligned()
    {
        TextGrid grid;
        fillRecalculated(grid, 2022);
        const QStringList amounts
            = { QStringLiteral("12,00"), QStringLiteral("1.234.567,89"), QStringLiteral("-3.000,00") };
        // Amounts of three lengths go into consecutive rows of 2025, starting at
        // SalesLoansGiftsRow, so their right edges can be compared.
        for (int i = 0; i < amounts.size(); ++i)
            grid.setCell(taxpayerColumn(2025), SalesLoansGiftsRow + i, amounts.at(i));
        const PdfPages pdf = write(grid, detailsFor());
        int tablePage = -1;
        // The first year table, which holds 2025.
        for (int index = pdf.count() - 1; index >= 0; --index) {
            if (pdf.texts.at(index).contains(QStringLiteral("Ανάλυση ανά έτος")))
                tablePage = index;
        }
        // Index 0 is the summary page, so a year table must come later.
        QVERIFY(tablePage > 0);
        const std::unique_ptr<Poppler::Page> page = pdf.document->page(tablePage);
        const QVector<Word> words = wordsOf(*page);
        QList<QRectF> boxes;
        for (const QString &text : amounts) {
            const auto word = std::find_if(words.begin(), words.end(), [&](const Word &w) { return w.text == text; });
            QVERIFY2(word != words.end(), qPrintable(text));
            boxes.append(word->box);
        }
        // Right alignment: every amount's right edge matches the first one's.
        for (const QRectF &box : boxes)
            QVERIFY(qAbs(box.right() - boxes.first().right()) < Tolerance);
        // Centred: as much room left of the captions as right of the last year's amounts.
        const auto caption = std::find_if(
            words.begin(), words.end(), [](const Word &w) { return w.text == QStringLiteral("Εισοδήματα"); });
        QVERIFY(caption != words.end());
        double right = 0.0;
        // Only words below the caption's top that contain a decimal comma count, so right becomes
        // the right edge of the table's rightmost amount.
        for (const Word &word : words) {
            if (word.box.center().y() > caption->box.top() && word.text.contains(QLatin1Char(',')))
                right = qMax(right, word.box.right());
        }
        const double width = page->pageSizeF().width();
        // Centring is checked by comparing the gap left of the captions with the gap right of the
        // amounts, within 8 points.
        QVERIFY2(qAbs(caption->box.left() - (width - right)) < 8.0,
            qPrintable(QStringLiteral("%1 against %2").arg(caption->box.left()).arg(width - right)));
    }

    void summaryFiguresEqualTheWorksheet()
    {
        TextGrid grid;
        fillRecalculated(grid, 2000);
        const PdfPages pdf = write(grid, detailsFor());
        const QVector<YearFigures> figures = yearFiguresOf(grid);
        // 2000 through 2025 is 26 years.
        QCOMPARE(figures.size(), 26);
        int shortfalls = 0;
        for (const YearFigures &year : figures) {
            const int c = taxpayerColumn(year.year);
            // A household figure is the taxpayer's and spouse's cells added, with an empty or
            // unreadable cell taken as 0, then formatted as the report prints it.
            const auto household = [&](int row) {
                return formatAmount(
                    parseAmount(grid.cell(c, row)).value_or(0.0) + parseAmount(grid.cell(c + 1, row)).value_or(0.0));
            };
            const QStringList expected { household(TotalIncomeRow), household(TotalPresumptionsRow),
                household(AvailableBalanceRow), household(FinalBalanceRow) };
            bool found = false;
            // Only the first three pages are searched for the summary rows.
            for (int index = 0; index < 3 && !found; ++index) {
                const std::unique_ptr<Poppler::Page> page = pdf.document->page(index);
                const QVector<Word> words = wordsOf(*page);
                for (const Word &word : words) {
                    if (word.text != QString::number(year.year))
                        continue;
                    const QStringList rest = restOfLine(words, word);
                    // The four words after the year must be, in order, the household's total
                    // income, total presumptions, available balance and final balance.
                    if (rest.mid(0, 4) != expected)
                        continue;
                    found = true;
                    // The shortfall mark must appear on the row exactly when the year is a
                    // shortfall.
                    QCOMPARE(rest.join(QLatin1Char(' ')).contains(ReportPainter::ShortfallMark), year.shortfall());
                }
            }
            QVERIFY2(
                found, qPrintable(QString::number(year.year) + QStringLiteral(": ") + expected.join(QLatin1Char(' '))));
            shortfalls += year.shortfall() ? 1 : 0;
        }
        // The six purchase years of fillRecalculated make sure shortfall rows were really checked.
        QVERIFY(shortfalls >= 5);
    }

    void theChartsBarsAreVectorPaths()
    {
        TextGrid grid;
        fillRecalculated(grid, 2000);
        const QString fileName = m_dir->filePath(QStringLiteral("chart.pdf"));
        QVERIFY(WorksheetPdf::save(grid, detailsFor(), fileName));
        const QString plain = m_dir->filePath(QStringLiteral("plain.pdf"));
        QProcess qpdf;
        // With --qdf and object streams disabled, qpdf writes the content streams uncompressed, so
        // fillsIn can read their operators as text.
        qpdf.start(QStringLiteral("qpdf"),
            { QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), fileName, plain });
        QVERIFY(qpdf.waitForFinished(60000));
        QCOMPARE(qpdf.exitCode(), 0);
        QFile file(plain);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // No picture anywhere: the chart is drawn, not pasted.
        QVERIFY(!content.contains("/Subtype /Image"));
        // Count the areas filled in the colours of the bars.
        const auto fills = [&content](const QColor &colour) { return fillsIn(content, colour); };
        const QVector<YearFigures> figures = yearFiguresOf(grid);
        const int shortfalls
            = int(std::count_if(figures.begin(), figures.end(), [](const YearFigures &y) { return y.shortfall(); }));
        // Every year's income bar, and the legend's swatch.
        QVERIFY2(fills(YearChartPainter::IncomeColour) >= figures.size() + 1,
            qPrintable(QString::number(fills(YearChartPainter::IncomeColour))));
        // Shortfall years paint their expenses bar in the shortfall colour, so the expenses colour
        // needs only one bar for each other year plus its swatch.
        QVERIFY(fills(YearChartPainter::ExpensesColour) >= figures.size() - shortfalls + 1);
        QVERIFY(fills(YearChartPainter::ShortfallColour) >= shortfalls + 1);
    }

    void theAppendixListsTheKeptCodes()
    {
        TextGrid grid;
        fillRecalculated(grid, 2014);
        ReportDetails details = detailsFor();
        // Kept values for 2016 from the assessment report, with codes 3, 4 and 999.
        details.kept.keep(2016,
            KeptE1Year { KeptE1Values::AssessmentReportSource, QDateTime(QDate(2024, 3, 12), QTime(10, 22), Qt::UTC),
                { { 3, 18250.40 }, { 4, 6100.0 }, { 999, 5.0 } }, {} });
        const PdfPages with = write(grid, details, QStringLiteral("with.pdf"));
        // The appendix is looked for on the last two pages.
        const QString last = with.texts.mid(with.count() - 2).join(QLatin1Char('\n'));
        for (const QString &expected : { ReportPainter::AppendixTitle, QStringLiteral("2016"),
                 QStringLiteral("εκκαθαριστικό της πύλης"), QStringLiteral("003"), QStringLiteral("18.250,40"),
                 QStringLiteral("004"), QStringLiteral("6.100,00"), QStringLiteral("999") })
            QVERIFY2(last.contains(expected), qPrintable(expected + QStringLiteral("\n") + last));
        // With appendix turned off, the same kept values must leave no appendix.
        details.appendix = false;
        const PdfPages without = write(grid, details, QStringLiteral("without.pdf"));
        QVERIFY(!without.texts.join(QString()).contains(ReportPainter::AppendixTitle));
    }

    void theSpouseAndPreparerLinesFollowTheWorksheet()
    {
        // Never married: no spouse line. No preparer given: a line to fill in by hand.
        TextGrid grid;
        // Only the empty worksheet is laid out, so no year has the married heading.
        fillEmptyWorksheet(grid, 2020);
        ReportDetails details = detailsFor();
        details.preparer.clear();
        const PdfPages pdf = write(grid, details);
        QVERIFY(!pdf.texts.first().contains(QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΥ ΕΛΕΝΗ")));
        QVERIFY(!pdf.texts.first().contains(QStringLiteral("Α.Φ.Μ. συζύγου")));
        QVERIFY(pdf.texts.first().contains(QStringLiteral("Συντάχθηκε από")));
        // Without a preparer name, the preparer line ends in dots to be filled in by hand.
        QVERIFY(pdf.texts.first().contains(QStringLiteral("………")));
    }

    void greekTextIsSearchableInTheInstalledFont()
    {
        TextGrid grid;
        fillRecalculated(grid, 2020);
        const PdfPages pdf = write(grid, detailsFor());
        const std::unique_ptr<Poppler::Page> page = pdf.document->page(0);
        // A hit for this Greek phrase shows the text is stored as searchable characters, not as
        // shapes.
        QVERIFY(!page->search(QStringLiteral("ανάλωση κεφαλαίου")).isEmpty());
        const QList<Poppler::FontInfo> fonts = pdf.document->fonts();
        QVERIFY(!fonts.isEmpty());
        for (const Poppler::FontInfo &font : fonts) {
            QVERIFY2(font.isEmbedded(), qPrintable(font.name()));
            // Every font in the file must be embedded and must come from the DejaVu family.
            QVERIFY2(font.name().contains(QStringLiteral("DejaVu")), qPrintable(font.name()));
        }
    }

    // For a person to look at: every page of a 2000..2025 report, in the build folder.
    void pagesAreRenderedForLooking()
    {
        TextGrid grid;
        fillRecalculated(grid, 2000);
        ReportDetails details = detailsFor();
        details.kept.keep(2016,
            KeptE1Year { KeptE1Values::AssessmentReportSource, QDateTime(QDate(2024, 3, 12), QTime(10, 22), Qt::UTC),
                { { 3, 18250.40 }, { 4, 6100.0 } }, {} });
        const PdfPages pdf = write(grid, details);
        for (int index = 0; index < pdf.count(); ++index) {
            // Each page is rendered at 110 dots per inch and saved next to the test binary.
            const QImage image = pdf.document->page(index)->renderToImage(110, 110);
            const QString target
                = QCoreApplication::applicationDirPath() + QStringLiteral("/report-page%1.png").arg(index + 1);
            QVERIFY(image.save(target));
            qInfo("page %d: %s", index + 1, qPrintable(target));
        }
    }

    void failuresLeaveNoFile()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2020);
        const QString missing = m_dir->filePath(QStringLiteral("none/out.pdf"));
        // The parent folder of this path does not exist, so saving must fail.
        const Status status = WorksheetPdf::save(grid, detailsFor(), missing);
        QVERIFY(!status);
        QVERIFY2(status.message().startsWith(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου")),
            qPrintable(status.message()));
        // A failed save must leave nothing at the target path.
        QVERIFY(!QFile::exists(missing));

        // A folder in the file's place is not replaced.
        const QString folder = m_dir->filePath(QStringLiteral("taken.pdf"));
        // A folder occupies the target name; the save must fail and the folder must remain.
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(!WorksheetPdf::save(grid, detailsFor(), folder));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void captionsSpacedLetterByLetterBecomeWords_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("printed");
        QTest::newRow("total income") << rowCaptions().at(TotalIncomeRow) << QStringLiteral("Σύνολα Εισοδημάτων");
        QTest::newRow("with a dash") << rowCaptions().at(TotalPresumptionsRow)
                                     << QStringLiteral("Σύνολα Τεκμηρίων - Δαπανών");
        QTest::newRow("plain, trailing blank")
            << rowCaptions().at(VehiclePurchaseRow) << QStringLiteral("Αγορά ή Μίσθωση Μηχανοκίνητων μέσων");
        // Letters spaced one by one are joined into a single word.
        QTest::newRow("single letters of a sentence") << QStringLiteral("Α β γ") << QStringLiteral("Αβγ");
        QTest::newRow("empty") << QString() << QString();
    }

    void captionsSpacedLetterByLetterBecomeWords()
    {
        QFETCH(QString, caption);
        QFETCH(QString, printed);
        QCOMPARE(ReportTables::plainCaption(caption), printed);
    }

private:
    // The areas filled while the fill colour is that colour, from the content streams.
    static int fillsIn(const QByteArray &content, const QColor &colour)
    {
        // Splits the stream on whitespace. Numbers pile up as operands until the next operator
        // uses or discards them.
        static const QRegularExpression token(QStringLiteral("\\S+"));
        QVector<double> numbers;
        QVector<QVector<double>> saved;
        QVector<double> fill;
        int count = 0;
        const QString text = QString::fromLatin1(content);
        auto matches = token.globalMatch(text);
        while (matches.hasNext()) {
            const QString word = matches.next().captured();
            bool isNumber = false;
            const double number = word.toDouble(&isNumber);
            if (isNumber) {
                numbers.append(number);
                continue;
            }
            // A colour operator with at least three operands takes the last three as the RGB fill
            // colour. q saves that colour and Q restores it, as the graphics state stack does. A
            // fill or fill-and-stroke operator is counted when the current colour matches within
            // 0.01 per channel.
            if ((word == QLatin1String("rg") || word == QLatin1String("scn") || word == QLatin1String("sc"))
                && numbers.size() >= 3)
                fill = numbers.mid(numbers.size() - 3);
            else if (word == QLatin1String("q"))
                saved.append(fill);
            else if (word == QLatin1String("Q") && !saved.isEmpty())
                fill = saved.takeLast();
            else if ((word == QLatin1String("f") || word == QLatin1String("f*") || word == QLatin1String("F")
                         || word == QLatin1String("B") || word == QLatin1String("B*"))
                && fill.size() == 3 && qAbs(fill[0] - colour.redF()) < 0.01 && qAbs(fill[1] - colour.greenF()) < 0.01
                && qAbs(fill[2] - colour.blueF()) < 0.01)
                ++count;
            // Any operator clears the operands, so numbers never carry over to a later operator.
            numbers.clear();
        }
        return count;
    }

    // On a failed save or load, it warns and returns an empty PdfPages; the calling test then
    // fails on its own checks of pages or texts.
    PdfPages write(const TextGrid &grid, const ReportDetails &details, const QString &name = QStringLiteral("out.pdf"))
    {
        const QString fileName = m_dir->filePath(name);
        const Status status = WorksheetPdf::save(grid, details, fileName);
        PdfPages pdf;
        QString error;
        if (!status)
            qWarning("%s", qPrintable(status.message()));
        else if (!pdf.load(fileName, &error))
            qWarning("%s", qPrintable(error));
        return pdf;
    }

    // Set anew by init before every test; write and the qpdf test put their files here.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(TestWorksheetPdf)
#include "TestWorksheetPdf.moc"
