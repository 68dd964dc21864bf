#include "export/WorkbookExporter.h"
#include "export/WorksheetExport.h"
#include "support/WorksheetGridFixture.h"
#include "support/XlsxSheetReader.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Cell = XlsxSheetReader::Cell;

namespace {

const ExportHeader Taxpayer { QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"), QStringLiteral("123456789") };
const QString LightFill = QStringLiteral("FFE6E6E6");
const QString DarkFill = QStringLiteral("FFC8C8C8");
const QString Title = QStringLiteral("ΠΙΝΑΚΑΣ ΑΝΑΛΩΣΗΣ ΚΕΦΑΛΑΙΟΥ ΠΡΟΗΓΟΥΜΕΝΩΝ ΕΤΩΝ");
const QString SalesCaption = QStringLiteral("Εισοδήματα από Πωλήσεις περ. στ., Δάνεια, Δωρεές κλπ.");

QString ref(int row, int column)
{
    return XlsxSheetReader::cellName(row, column);
}

// Sheet row of worksheet row r on page k (both from 0 and 1 as the sheet counts).
int sheetRow(int page, int worksheetRow)
{
    return 38 * (page - 1) + 4 + worksheetRow;
}

} // namespace

class TestWorkbookExporter : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        m_opened.clear();
        m_openResult = true;
    }

    void pages_data()
    {
        QTest::addColumn<int>("firstYear");
        QTest::addColumn<int>("pages");
        QTest::newRow("caption column alone") << 2026 << 1;
        QTest::newRow("2025 alone") << 2025 << 1;
        QTest::newRow("2021..2025 fill one page") << 2021 << 1;
        QTest::newRow("2020..2025") << 2020 << 2;
        QTest::newRow("2005..2025") << 2005 << 5;
        QTest::newRow("2003..2025") << 2003 << 5;
        QTest::newRow("2000..2025") << 2000 << 6;
        QTest::newRow("1991..2025") << 1991 << 7;
    }

    void pages()
    {
        QFETCH(int, firstYear);
        QFETCH(int, pages);
        TextGrid grid;
        fillEmptyWorksheet(grid, firstYear);
        const XlsxSheetReader sheet = exported(grid);

        QCOMPARE(sheet.sheetNames.size(), 1);
        QCOMPARE(sheet.lastRow(), sheetRow(pages, 33));
        QCOMPARE(sheet.merges.size(), 4 * pages);
        QList<int> breaks;
        for (int page = 1; page <= pages; ++page) {
            const int top = 38 * (page - 1) + 1;
            if (page > 1)
                breaks.append(top - 1);
            QCOMPARE(sheet.cell(ref(top, 1)).text, QStringLiteral("Υποχρεος : ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"));
            QCOMPARE(sheet.cell(ref(top, 5)).text, QStringLiteral("Α.Φ.Μ. : 123456789"));
            QCOMPARE(sheet.cell(ref(top + 1, 1)).text, Title);
            QVERIFY(sheet.merges.contains(QStringLiteral("A%1:D%1").arg(top)));
            QVERIFY(sheet.merges.contains(QStringLiteral("E%1:K%1").arg(top)));
            QVERIFY(sheet.merges.contains(QStringLiteral("A%1:K%1").arg(top + 1)));
            QVERIFY(sheet.merges.contains(QStringLiteral("A%1:K%1").arg(top + 2)));
            QCOMPARE(sheet.style(ref(top + 1, 1)).horizontal, QStringLiteral("center"));
            QCOMPARE(sheet.style(ref(top, 1)).horizontal, QString());
            for (int row = top; row < top + 3; ++row)
                QCOMPARE(sheet.style(ref(row, 1)).fill, QString());

            // Every page has its own caption column; page 1's first caption, the others' too.
            QCOMPARE(sheet.cell(ref(sheetRow(page, 0), 1)).text, QStringLiteral("Έτος υποβολής δήλωσης"));
            QCOMPARE(sheet.cell(ref(sheetRow(page, 33), 1)).text, WorksheetLayout::rowCaptions().at(33));
            QVERIFY(!sheet.has(ref(sheetRow(page, 33) + 1, 1)));
            if (firstYear <= 2025) {
                // Five years a page, the most recent first.
                const int year = 2025 - 5 * (page - 1);
                QCOMPARE(sheet.cell(ref(sheetRow(page, 0), 2)).text, WorksheetLayout::yearHeading(year));
                QCOMPARE(sheet.cell(ref(sheetRow(page, 1), 2)).text, QStringLiteral("Υπόχρεου"));
                QCOMPARE(sheet.cell(ref(sheetRow(page, 1), 3)).text, QStringLiteral("Συζύγου"));
            }
        }
        QCOMPARE(sheet.rowBreaks, breaks);

        // The last page ends at the last year column: nothing to its right, not even a shade.
        const int yearColumns = grid.colCount() - 1;
        const int lastSheetColumn = yearColumns == 0 ? 1 : (yearColumns - 1) % 10 + 2;
        for (int row = 0; row < 34; ++row) {
            QVERIFY(!sheet.has(ref(sheetRow(pages, row), lastSheetColumn + 1)));
            QVERIFY(sheet.has(ref(sheetRow(pages, 0), lastSheetColumn)));
        }
    }

    void sixthPageHoldsTheYear2000()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2000);
        grid.setCell(52, 3, QStringLiteral("7,00"));
        const XlsxSheetReader sheet = exported(grid);
        QCOMPARE(sheet.cell(QStringLiteral("A191")).text, QStringLiteral("Υποχρεος : ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"));
        QCOMPARE(sheet.cell(QStringLiteral("B194")).text, QStringLiteral("_2000_"));
        QCOMPARE(sheet.cell(QStringLiteral("C195")).text, QStringLiteral("Συζύγου"));
        QCOMPARE(sheet.cell(QStringLiteral("C197")).number, 7.0);
        QCOMPARE(sheet.cell(QStringLiteral("A227")).text, WorksheetLayout::rowCaptions().at(33));
        QCOMPARE(sheet.lastRow(), 227);
        QVERIFY(!sheet.has(QStringLiteral("D194")));
        // 8-point text on the last page as on the first.
        QCOMPARE(sheet.style(QStringLiteral("A227")).fontSize, 8.0);
    }

    void cellValuesFollowTheirText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<double>("number");
        QTest::newRow("amount") << "1.234,56" << int(Cell::Number) << "" << 1234.56;
        QTest::newRow("negative amount") << "-12,00" << int(Cell::Number) << "" << -12.0;
        QTest::newRow("millions") << "1.234.567,89" << int(Cell::Number) << "" << 1234567.89;
        QTest::newRow("zero") << "0,00" << int(Cell::Number) << "" << 0.0;
        QTest::newRow("no comma is text") << "1234" << int(Cell::Text) << "1234" << 0.0;
        QTest::newRow("no comma keeps full stops") << "1.234" << int(Cell::Text) << "1.234" << 0.0;
        QTest::newRow("comma but no number loses full stops") << "1.2a,5" << int(Cell::Text) << "12a,5" << 0.0;
        QTest::newRow("formula-like text stays text") << "=1+1" << int(Cell::Text) << "=1+1" << 0.0;
        QTest::newRow("blank text") << " " << int(Cell::Text) << " " << 0.0;
    }

    void cellValuesFollowTheirText()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(QString, shownText);
        QFETCH(double, number);
        TextGrid grid;
        fillEmptyWorksheet(grid, 2024);
        grid.setCell(3, WorksheetLayout::TaxedIncomeRow, text);
        const XlsxSheetReader sheet = exported(grid);
        const Cell cell = sheet.cell(QStringLiteral("D7"));
        QCOMPARE(int(cell.type), type);
        if (type == Cell::Number)
            QCOMPARE(cell.number, number);
        else
            QCOMPARE(cell.text, shownText);
        QCOMPARE(sheet.style(QStringLiteral("D7")).numberFormat, QStringLiteral("#,##0.00"));
        QCOMPARE(sheet.style(QStringLiteral("D7")).fill, QString());
    }

    void shadesAndEmptyCells()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2014); // 24 year columns: three pages
        grid.setCell(2, WorksheetLayout::TotalIncomeRow, QStringLiteral("5,50"));
        grid.setCell(0, WorksheetLayout::OtherIncomeRow, QString());
        const XlsxSheetReader sheet = exported(grid);

        for (int page = 1; page <= 3; ++page) {
            const int columns = page < 3 ? 11 : 5;
            for (int row = 0; row < 34; ++row) {
                const bool emphasised = WorksheetLayout::isEmphasisedRow(row);
                const QString caption = ref(sheetRow(page, row), 1);
                QVERIFY2(sheet.has(caption), qPrintable(caption));
                QCOMPARE(sheet.style(caption).fill, emphasised ? DarkFill : LightFill);
                for (int column = 2; column <= columns; ++column) {
                    const QString name = ref(sheetRow(page, row), column);
                    // Total rows are shaded across the page, empty cells included.
                    if (emphasised)
                        QCOMPARE(sheet.style(name).fill, DarkFill);
                    else if (sheet.has(name))
                        QCOMPARE(sheet.style(name).fill, QString());
                }
            }
        }
        QCOMPARE(sheet.cell(QStringLiteral("C13")).number, 5.5);
        QCOMPARE(int(sheet.cell(QStringLiteral("B13")).type), int(Cell::Blank));
        // An empty amount cell outside the total rows is not written at all.
        QVERIFY(!sheet.has(QStringLiteral("B8")));
        // Rows 1 headings are not shaded apart from the caption.
        QCOMPARE(sheet.style(QStringLiteral("B5")).fill, QString());
        QCOMPARE(sheet.style(QStringLiteral("B4")).fill, DarkFill);

        // An empty caption stays empty but grey on page 1, a blank on later pages.
        QCOMPARE(int(sheet.cell(QStringLiteral("A11")).type), int(Cell::Blank));
        QCOMPARE(sheet.style(QStringLiteral("A11")).fill, LightFill);
        QCOMPARE(sheet.cell(QStringLiteral("A49")).text, QStringLiteral(" "));
        QCOMPARE(sheet.cell(QStringLiteral("A87")).text, QStringLiteral(" "));

        for (auto it = sheet.cells.constBegin(); it != sheet.cells.constEnd(); ++it) {
            QCOMPARE(sheet.styles.value(it->style).fontSize, 8.0);
            QCOMPARE(sheet.styles.value(it->style).numberFormat, QStringLiteral("#,##0.00"));
        }
    }

    void captionWithCommaLosesFullStopsOnFirstPageOnly()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2019); // 14 year columns: two pages
        const XlsxSheetReader sheet = exported(grid);
        QCOMPARE(sheet.cell(QStringLiteral("A10")).text,
            QStringLiteral("Εισοδήματα από Πωλήσεις περ στ, Δάνεια, Δωρεές κλπ"));
        QCOMPARE(sheet.cell(QStringLiteral("A48")).text, SalesCaption);
        // Without a comma the full stops stay on every page.
        QCOMPARE(sheet.cell(QStringLiteral("A24")).text, QStringLiteral("Αγορά Κινητών Αξιών άνω των 5.000€"));
        QCOMPARE(sheet.cell(QStringLiteral("A62")).text, QStringLiteral("Αγορά Κινητών Αξιών άνω των 5.000€"));
    }

    void pageSetUpAndColumns()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2024);
        grid.setCell(1, 3, QStringLiteral("-123.456.789,00"));
        grid.setCell(3, 3, QStringLiteral("1,00"));
        const XlsxSheetReader sheet = exported(grid);

        QCOMPARE(sheet.pageSetup.value(QStringLiteral("orientation")), QStringLiteral("landscape"));
        for (const char *side : { "left", "right", "top", "bottom" })
            QCOMPARE(sheet.pageMargins.value(QLatin1String(side)).toDouble() * 72.0, 15.0);
        QCOMPARE(sheet.pageMargins.value(QStringLiteral("footer")).toDouble(), 0.0);
        QCOMPARE(sheet.printOptions.value(QStringLiteral("gridLines")), QStringLiteral("1"));
        QCOMPARE(sheet.sheetFormat.value(QStringLiteral("defaultRowHeight")).toDouble(), 11.25);

        // Columns 1..255 carry the amount format and the small font.
        QCOMPARE(sheet.columnStyles.size(), 255);
        QCOMPARE(sheet.columnStyles.lastKey(), 255);
        for (int style : sheet.columnStyles) {
            QCOMPARE(sheet.styles.value(style).numberFormat, QStringLiteral("#,##0.00"));
            QCOMPARE(sheet.styles.value(style).fontSize, 8.0);
        }

        // Widths follow the longest shown text; merged header texts do not count.
        const auto &width = sheet.columnWidths;
        QVERIFY(width[1] > 30);
        QVERIFY(width[2] > width[4]);
        QVERIFY2(width[2] > 9.5, qPrintable(QString::number(width[2])));
        QVERIFY(width[4] >= width[5] - 0.001);
        QVERIFY(width[4] < width[1]);
        // A column without any text keeps the default width.
        QCOMPARE(width[6], width[200]);
    }

    void captionColumnAloneLeavesYearColumnsAtDefault()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2026);
        const XlsxSheetReader sheet = exported(grid);
        QCOMPARE(sheet.cell(QStringLiteral("A4")).text, QStringLiteral("Έτος υποβολής δήλωσης"));
        QCOMPARE(sheet.cell(QStringLiteral("A37")).text, WorksheetLayout::rowCaptions().at(33));
        QVERIFY(!sheet.has(QStringLiteral("B4")));
        for (int column = 2; column <= 11; ++column)
            QCOMPARE(sheet.columnWidths[column], sheet.columnWidths[12]);
        QVERIFY(sheet.rowBreaks.isEmpty());
    }

    // The workbook goes to the file chosen, replacing an earlier one, and nowhere else.
    void workbookGoesToTheChosenFile()
    {
        const QString previous = QDir::currentPath();
        QTemporaryDir work;
        QVERIFY(QDir::setCurrent(work.path()));
        QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        TextGrid grid;
        fillEmptyWorksheet(grid, 2003);

        const QString chosen = m_dir->filePath(QStringLiteral("123456789_2026.xlsx"));
        QString first;
        QString second;
        const Status one = WorksheetExport::toWorkbook(grid, Taxpayer, chosen, opener(), &first);
        grid.setCell(1, 3, QStringLiteral("2.000,00"));
        const Status two = WorksheetExport::toWorkbook(grid, Taxpayer, chosen, opener(), &second);
        QDir::setCurrent(previous);
        QVERIFY2(one, qPrintable(one.message()));
        QVERIFY2(two, qPrintable(two.message()));

        QCOMPARE(first, QFileInfo(chosen).absoluteFilePath());
        QCOMPARE(m_opened, (QStringList { first, first }));
        QCOMPARE(second, first);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("123456789_2026.xlsx") });
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList { QStringLiteral("Tables") });
        QVERIFY(QDir(work.filePath(QStringLiteral("Tables")))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

        XlsxSheetReader sheet;
        QString error;
        QVERIFY2(sheet.load(first, &error), qPrintable(error));
        QCOMPARE(sheet.cell(QStringLiteral("E1")).text, QStringLiteral("Α.Φ.Μ. : 123456789"));
        QCOMPARE(sheet.cell(QStringLiteral("B7")).number, 2000.0);
    }

    void workbookNameCarriesTheAfmAndTheFileYear()
    {
        QCOMPARE(WorksheetExport::workbookFileName(QStringLiteral("094019245")), QStringLiteral("094019245_2026.xlsx"));
        QCOMPARE(
            WorksheetExport::workbookFileName(QStringLiteral("EL094019245")), QStringLiteral("EL094019245_2026.xlsx"));
        QCOMPARE(WorksheetExport::workbookFileName(QString()), QStringLiteral("_2026.xlsx"));
    }

    void failuresAreReportedAndNothingIsOpened()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2003);

        const QString missing = m_dir->filePath(QStringLiteral("no-such-folder/out.xlsx"));
        Status status = WorksheetExport::toWorkbook(grid, Taxpayer, missing, opener());
        QVERIFY(!status);
        QVERIFY2(status.message().startsWith(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου")),
            qPrintable(status.message()));

        // A text longer than a cell can hold stops the export and leaves no file behind.
        const ExportHeader huge { QString(40000, QLatin1Char('x')), QStringLiteral("1") };
        status = WorksheetExport::toWorkbook(grid, huge, m_dir->filePath(QStringLiteral("huge.xlsx")), opener());
        QVERIFY(!status);
        QVERIFY2(status.message().contains(QStringLiteral("A1")), qPrintable(status.message()));
        QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        QVERIFY(m_opened.isEmpty());

        // No program to open it: the user is told where the workbook is.
        m_openResult = false;
        QString written;
        status = WorksheetExport::toWorkbook(
            grid, Taxpayer, m_dir->filePath(QStringLiteral("out.xlsx")), opener(), &written);
        QVERIFY(!status);
        QCOMPARE(status.message(), WorksheetExport::notOpenedMessage(written));
        QVERIFY(status.message().contains(QDir::toNativeSeparators(written)));
        QVERIFY(QFileInfo(written).size() > 0);
    }

    void failedSaveKeepsAnEarlierFile()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2025);
        const QString name = m_dir->filePath(QStringLiteral("out.xlsx"));
        QFile earlier(name);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        grid.setCell(1, 3, QString(40000, QLatin1Char('y')));
        const Status status = WorkbookExporter::save(grid, Taxpayer, name);
        QVERIFY(!status);
        QVERIFY2(status.message().contains(QStringLiteral("B7")), qPrintable(status.message()));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));

        const Status noFolder
            = WorkbookExporter::save(grid, Taxpayer, m_dir->filePath(QStringLiteral("none/out.xlsx")));
        QVERIFY(!noFolder);
    }

private:
    XlsxSheetReader exported(const TextGrid &grid)
    {
        const QString name = m_dir->filePath(QStringLiteral("sheet.xlsx"));
        const Status status = WorkbookExporter::save(grid, Taxpayer, name);
        XlsxSheetReader sheet;
        QString error;
        if (!status)
            qWarning("%s", qPrintable(status.message()));
        else if (!sheet.load(name, &error))
            qWarning("%s", qPrintable(error));
        return sheet;
    }

    WorksheetExport::FileOpener opener()
    {
        return [this](const QString &path) {
            m_opened.append(path);
            return m_openResult;
        };
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_opened;
    bool m_openResult = true;
};

QTEST_GUILESS_MAIN(TestWorkbookExporter)
#include "TestWorkbookExporter.moc"
