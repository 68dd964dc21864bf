#include "export/ExportHeader.h"
#include "export/print/WorksheetPagePainter.h"
#include "export/print/WorksheetPdf.h"
#include "support/PdfPages.h"
#include "support/WorksheetGridFixture.h"
#include "base/Amount.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <poppler-qt6.h>

#include <map>

using namespace WorksheetLayout;

namespace {

const ExportHeader Header{QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"), QStringLiteral("094014201")};
constexpr double Margin = 15.0;
constexpr double Tolerance = 0.5;

// Every year column of the worksheet as from firstYear, every amount cell filled.
void fillFullWorksheet(TextGrid &grid, int firstYear)
{
    fillEmptyWorksheet(grid, firstYear);
    for (int column = 1; column < grid.colCount(); ++column)
        for (int row = TaxedIncomeRow; row <= FinalBalanceRow; ++row)
            grid.setCell(column, row, formatAmount(column * 1000.0 + row * 12.34));
}

std::unique_ptr<Poppler::TextBox> findWord(const std::vector<std::unique_ptr<Poppler::TextBox>> &words, const QString &text)
{
    for (const auto &word : words)
        if (word->text() == text)
            return std::make_unique<Poppler::TextBox>(word->text(), word->boundingBox());
    return nullptr;
}

// The grey level that most pixels of an area (in points) have.
int dominantGrey(const QImage &image, double dotsPerPoint, const QRectF &area)
{
    std::map<int, int> counts;
    const QRect pixels = QRectF(area.topLeft() * dotsPerPoint, area.size() * dotsPerPoint).toRect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[qGray(image.pixel(x, y))];
    int best = -1;
    int bestCount = 0;
    for (const auto &[grey, count] : counts)
        if (count > bestCount) {
            best = grey;
            bestCount = count;
        }
    return best;
}

} // namespace

// The worksheet's PDF read back with poppler: pages, texts, sizes, shades, fonts.
class TestWorksheetPdf : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void pagesFollowTheWorkbookPlan_data()
    {
        QTest::addColumn<int>("firstYear");
        QTest::addColumn<int>("pageCount");
        QTest::newRow("captions only") << 2026 << 1;
        QTest::newRow("2003-2025") << 2003 << 5;
        QTest::newRow("2000-2025") << 2000 << 6;
        QTest::newRow("1991-2025, 71 columns") << 1991 << 7;
    }

    void pagesFollowTheWorkbookPlan()
    {
        QFETCH(int, firstYear);
        QFETCH(int, pageCount);
        TextGrid grid;
        fillFullWorksheet(grid, firstYear);
        const PdfPages pdf = write(grid);
        QCOMPARE(pdf.count(), pageCount);
        for (int page = 0; page < pdf.count(); ++page) {
            const QString &text = pdf.texts.at(page);
            const QString where = QStringLiteral("page %1: ").arg(page + 1);
            // A4 landscape.
            QVERIFY2(qAbs(pdf.sizes.at(page).width() - 841.9) < 1 && qAbs(pdf.sizes.at(page).height() - 595.3) < 1,
                     qPrintable(where + QString::number(pdf.sizes.at(page).width())));
            for (const QString &expected :
                 {Header.nameLabel(), Header.afmLabel(), ExportHeader::title(), QStringLiteral("Εισοδήματα που φορολογήθηκαν"),
                  QStringLiteral("Ελάχιστο Ετήσιο Ποσό Διαβίωσης"),
                  WorksheetPagePainter::footerText(page, pageCount)})
                QVERIFY2(text.contains(expected), qPrintable(where + expected + QStringLiteral("\n") + text));
            // Five years a page, the most recent first.
            const int newest = 2025 - 5 * page;
            const int oldest = qMax(firstYear, newest - 4);
            if (firstYear > 2025)
                continue;
            for (int year : {newest, oldest}) {
                QVERIFY2(text.contains(yearHeading(year)), qPrintable(where + yearHeading(year)));
                QVERIFY2(text.contains(formatAmount(taxpayerColumn(year) * 1000.0 + int(FinalBalanceRow) * 12.34)),
                         qPrintable(where + QString::number(year)));
                QVERIFY2(text.contains(formatAmount(spouseColumn(year) * 1000.0 + int(TaxedIncomeRow) * 12.34)),
                         qPrintable(where + QString::number(year)));
            }
            QVERIFY2(!text.contains(yearHeading(newest + 1)), qPrintable(where));
            QVERIFY2(!text.contains(yearHeading(oldest - 1)), qPrintable(where));
        }
    }

    void greekTextIsSearchableInTheInstalledFont()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2020);
        const PdfPages pdf = write(grid);
        QCOMPARE(pdf.count(), 2);
        const std::unique_ptr<Poppler::Page> page = pdf.document->page(0);
        QVERIFY(!page->search(QStringLiteral("ΑΝΑΛΩΣΗΣ ΚΕΦΑΛΑΙΟΥ")).isEmpty());
        QVERIFY(!page->search(QStringLiteral("Συζύγου")).isEmpty());
        const QList<Poppler::FontInfo> fonts = pdf.document->fonts();
        QVERIFY(!fonts.isEmpty());
        for (const Poppler::FontInfo &font : fonts) {
            QVERIFY2(font.isEmbedded(), qPrintable(font.name()));
            QVERIFY2(font.name().contains(QStringLiteral("DejaVu")), qPrintable(font.name()));
        }
    }

    void amountsAreRightAlignedInTheirColumn()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2021);
        const QStringList amounts = {QStringLiteral("12,00"), QStringLiteral("1.234.567,89"), QStringLiteral("-3.000,00"),
                                     QStringLiteral("1.234,56")};
        for (int i = 0; i < amounts.size(); ++i)
            grid.setCell(taxpayerColumn(2025), TaxedIncomeRow + i, amounts.at(i));
        // Not an amount: a text, kept left.
        grid.setCell(taxpayerColumn(2025), TaxedIncomeRow + 4, QStringLiteral("1234"));
        const PdfPages pdf = write(grid);
        const std::unique_ptr<Poppler::Page> page = pdf.document->page(0);
        const auto words = page->textList();
        QList<QRectF> boxes;
        for (const QString &amount : amounts) {
            const auto word = findWord(words, amount);
            QVERIFY2(word, qPrintable(amount));
            boxes.append(word->boundingBox());
        }
        for (const QRectF &box : boxes)
            QVERIFY2(qAbs(box.right() - boxes.first().right()) < Tolerance, qPrintable(QString::number(box.right())));
        QVERIFY(boxes.at(1).left() < boxes.first().left() - 10);
        const auto text = findWord(words, QStringLiteral("1234"));
        QVERIFY(text);
        QVERIFY(text->boundingBox().left() < boxes.first().left() - 10);
    }

    void textsThatWouldNotFitShrinkTheFont_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("caption");
        const QString longName = QStringLiteral("ΚΩΝΣΤΑΝΤΙΝΟΠΟΥΛΟΥ-ΑΝΑΣΤΑΣΙΑΔΟΥ ΧΑΡΑΛΑΜΠΟΣ ").repeated(4).trimmed();
        QTest::newRow("long name") << longName << QString() << QString();
        QTest::newRow("long amounts") << Header.name << QStringLiteral("-12.345.678.901,23") << QString();
        QTest::newRow("long caption") << Header.name << QString()
                                      << QStringLiteral("Εισοδήματα που προέκυψαν με οποιονδήποτε άλλο τρόπο ").repeated(3).trimmed();
    }

    void textsThatWouldNotFitShrinkTheFont()
    {
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QString, caption);
        TextGrid grid;
        fillFullWorksheet(grid, 2016);
        const PdfPages normal = write(grid, Header, QStringLiteral("normal.pdf"));
        const double normalHeight = titleHeight(normal, 0);
        QVERIFY(normalHeight > 0);
        if (!amount.isEmpty())
            for (int column = 1; column < grid.colCount(); ++column)
                for (int row = TaxedIncomeRow; row <= FinalBalanceRow; ++row)
                    grid.setCell(column, row, amount);
        if (!caption.isEmpty())
            grid.setCell(0, OtherIncomeRow, caption);
        const PdfPages pdf = write(grid, ExportHeader{name, Header.afm});
        QCOMPARE(pdf.count(), 2);
        for (int index = 0; index < pdf.count(); ++index) {
            const QString &text = pdf.texts.at(index);
            QVERIFY(text.contains(QStringLiteral("Υποχρεος : ") + name));
            if (!amount.isEmpty())
                QVERIFY(text.contains(amount));
            if (!caption.isEmpty())
                QVERIFY2(text.contains(caption), qPrintable(text));
            const std::unique_ptr<Poppler::Page> page = pdf.document->page(index);
            const QRectF paper(QPointF(0, 0), page->pageSizeF());
            const QRectF printable = paper.adjusted(Margin - Tolerance, Margin - Tolerance, Tolerance - Margin, Tolerance - Margin);
            for (const auto &word : page->textList())
                QVERIFY2(printable.contains(word->boundingBox()),
                         qPrintable(word->text() + QStringLiteral(" at ") + QString::number(word->boundingBox().right())));
            // The whole page took a smaller font.
            QVERIFY2(titleHeight(pdf, index) < normalHeight * 0.97,
                     qPrintable(QString::number(titleHeight(pdf, index)) + QStringLiteral(" of ") + QString::number(normalHeight)));
        }
    }

    void shadesAreWhereTheWorksheetHasThem()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2016);
        const PdfPages pdf = write(grid);
        const std::unique_ptr<Poppler::Page> page = pdf.document->page(0);
        const auto words = page->textList();
        const auto taxed = findWord(words, QStringLiteral("φορολογήθηκαν"));   // row 3
        const auto taxFree = findWord(words, QStringLiteral("Αφορολόγητα")); // row 4
        const auto year = findWord(words, yearHeading(2025));              // row 0, column B
        const auto name = findWord(words, QStringLiteral("Υποχρεος"));      // header
        QVERIFY(taxed && taxFree && year && name);
        const double rowHeight = taxFree->boundingBox().center().y() - taxed->boundingBox().center().y();
        QVERIFY(rowHeight > 5 && rowHeight < 15);
        const double totalRowY = taxed->boundingBox().center().y() + (TotalIncomeRow - TaxedIncomeRow) * rowHeight;
        const double columnB = year->boundingBox().center().x();
        const double captionX = taxed->boundingBox().center().x();

        const double dotsPerPoint = 3.0;
        const QImage image = page->renderToImage(72.0 * dotsPerPoint, 72.0 * dotsPerPoint);
        QVERIFY(!image.isNull());
        auto around = [](double x, double y) { return QRectF(x - 3, y - 2, 6, 4); };
        QCOMPARE(dominantGrey(image, dotsPerPoint, taxed->boundingBox()), 230);
        QCOMPARE(dominantGrey(image, dotsPerPoint, taxFree->boundingBox()), 230);
        QCOMPARE(dominantGrey(image, dotsPerPoint, around(captionX, totalRowY)), 200);
        QCOMPARE(dominantGrey(image, dotsPerPoint, year->boundingBox()), 200);
        QCOMPARE(dominantGrey(image, dotsPerPoint, around(columnB, totalRowY)), 200);
        QCOMPARE(dominantGrey(image, dotsPerPoint, around(columnB, taxFree->boundingBox().center().y())), 255);
        QCOMPARE(dominantGrey(image, dotsPerPoint, name->boundingBox()), 255);
    }

    // For a person to look at: the first page of a full worksheet, in the build folder.
    void firstPageIsRenderedForLooking()
    {
        TextGrid grid;
        fillFullWorksheet(grid, 2000);
        const PdfPages pdf = write(grid);
        const QImage image = pdf.document->page(0)->renderToImage(110, 110);
        const QString target = QCoreApplication::applicationDirPath() + QStringLiteral("/worksheet-pdf-page1.png");
        QVERIFY(image.save(target));
        qInfo("first page: %s", qPrintable(target));
        QVERIFY(QImage(target).width() > 1200);
    }

    void failuresLeaveNoFile()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2020);
        const QString missing = m_dir->filePath(QStringLiteral("none/out.pdf"));
        const Status status = WorksheetPdf::save(grid, Header, missing);
        QVERIFY(!status);
        QVERIFY2(status.message().startsWith(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου")), qPrintable(status.message()));
        QVERIFY(!QFile::exists(missing));

        // A folder in the file's place is not replaced.
        const QString folder = m_dir->filePath(QStringLiteral("taken.pdf"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(!WorksheetPdf::save(grid, Header, folder));
        QVERIFY(QFileInfo(folder).isDir());
    }

private:
    static double titleHeight(const PdfPages &pdf, int index)
    {
        const auto title = findWord(pdf.document->page(index)->textList(), QStringLiteral("ΠΙΝΑΚΑΣ"));
        return title ? title->boundingBox().height() : 0.0;
    }

    PdfPages write(const TextGrid &grid, const ExportHeader &header = Header, const QString &name = QStringLiteral("out.pdf"))
    {
        const QString fileName = m_dir->filePath(name);
        const Status status = WorksheetPdf::save(grid, header, fileName);
        PdfPages pdf;
        QString error;
        if (!status)
            qWarning("%s", qPrintable(status.message()));
        else if (!pdf.load(fileName, &error))
            qWarning("%s", qPrintable(error));
        return pdf;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(TestWorksheetPdf)
#include "TestWorksheetPdf.moc"
