/*
 * Checks the worksheet's column layout and year handling without a GUI: the rule that maps years
 * to taxpayer and spouse columns, the row captions, year columns built from a first year, the
 * confirmation asked when years are unticked, clearing, first years before 2000, and the married
 * markers on spouse headings. Each test builds a Worksheet directly on QueuedDialogs and calls its
 * year methods. The grid and the year-box state are then checked, mostly through verifyYears.
 */
#include "support/QueuedDialogs.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearColumns.h"

#include <QTest>

using namespace WorksheetLayout;

class TestWorksheetLayout : public QObject
{
    Q_OBJECT

private:
    // Column 0 holds the captions, so every column from 1 onwards gets 1,00 in OtherIncomeRow.
    static void putAmounts(TextGrid &grid)
    {
        for (int c = 1; c < grid.colCount(); ++c)
            grid.setCell(c, OtherIncomeRow, QStringLiteral("1,00"));
    }

    // Checks that the column count matches the first year, that each year from firstYear to 2025
    // has its heading above the taxpayer column only and the two person headings, and that among
    // 2000 to 2025 exactly the years from firstYear onwards are ticked.
    static void verifyYears(const Worksheet &sheet, int firstYear)
    {
        const TextGrid &grid = sheet.grid();
        QCOMPARE(grid.colCount(), columnCountFor(firstYear));
        for (int year = firstYear; year <= 2025; ++year) {
            QCOMPARE(grid.cell(taxpayerColumn(year), YearHeadingRow), yearHeading(year));
            QCOMPARE(grid.cell(taxpayerColumn(year), PersonHeadingRow), TaxpayerHeading);
            QCOMPARE(grid.cell(spouseColumn(year), PersonHeadingRow), SpouseHeading);
            QCOMPARE(grid.cell(spouseColumn(year), YearHeadingRow), QString());
        }
        for (int year = 2000; year <= 2025; ++year)
            QCOMPARE(sheet.years().isChecked(year), year >= firstYear);
    }

private slots:
    // Each row fits taxpayer column = 1 + 2 × (2025 − year). For example, 2011 gives 1 + 2 × 14 =
    // 29, and the rule continues below 2000, so 1991 gives 69.
    void columnRule_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("taxpayer");
        QTest::newRow("2025") << 2025 << 1;
        QTest::newRow("2024") << 2024 << 3;
        QTest::newRow("2011") << 2011 << 29;
        QTest::newRow("2010") << 2010 << 31;
        QTest::newRow("2003") << 2003 << 45;
        QTest::newRow("2000") << 2000 << 51;
        QTest::newRow("1999") << 1999 << 53;
        QTest::newRow("1991") << 1991 << 69;
    }

    // The spouse column directly follows the taxpayer column, and both map back to the same year.
    void columnRule()
    {
        QFETCH(int, year);
        QFETCH(int, taxpayer);
        QCOMPARE(taxpayerColumn(year), taxpayer);
        QCOMPARE(spouseColumn(year), taxpayer + 1);
        QCOMPARE(yearOfColumn(taxpayer), year);
        QCOMPARE(yearOfColumn(taxpayer + 1), year);
        QVERIFY(isTaxpayerColumn(taxpayer));
        QVERIFY(!isTaxpayerColumn(taxpayer + 1));
    }

    // The grid has 40 rows while rowCaptions holds 36 entries. Rows 1 and 2 hold a single space,
    // and rows 34 and 35 are empty.
    void captions()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        const TextGrid &grid = sheet.grid();
        QCOMPARE(grid.rowCount(), 40);
        QCOMPARE(grid.cell(0, 0), QStringLiteral("Έτος υποβολής δήλωσης"));
        QCOMPARE(grid.cell(0, 1), QStringLiteral(" "));
        QCOMPARE(grid.cell(0, 2), QStringLiteral(" "));
        QCOMPARE(grid.cell(0, 9), QStringLiteral("Σ ύ ν ο λ α   Ε ι σ ο δ η μ ά τ ω ν"));
        QCOMPARE(grid.cell(0, 18), QStringLiteral("Αγορά ή Μίσθωση Μηχανοκίνητων μέσων "));
        QCOMPARE(grid.cell(0, 20), QStringLiteral("Αγορά Κινητών Αξιών άνω των 5.000€"));
        QCOMPARE(grid.cell(0, 23), QStringLiteral("Αγορα Επιχειρήσεων, Εταιρικών Μεριδίων, κλπ."));
        QCOMPARE(grid.cell(0, 27), QStringLiteral("Σ ύ ν ο λ α  Τ ε κ μ η ρ ί ω ν - Δ α π α ν ώ ν "));
        QCOMPARE(grid.cell(0, 33), QStringLiteral("Τ ε λ ι κ ό   Δ ι α θ έ σ ι μ ο   Υ π ό λ ο ι π ο"));
        QCOMPARE(grid.cell(0, 34), QString());
        QCOMPARE(grid.cell(0, 35), QString());
        QCOMPARE(rowCaptions().size(), 36);
    }

    // 47 columns is the caption column plus two columns for each of the 23 years from 2003 to
    // 2025. (-1, -1) means no cell has been edited yet.
    void newWorksheetHolds2003To2025()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        verifyYears(sheet, 2003);
        QCOMPARE(sheet.grid().colCount(), 47);
        QCOMPARE(sheet.grid().cell(1, 0), QStringLiteral("_2025_"));
        QCOMPARE(sheet.grid().cell(45, 0), QStringLiteral("_2003_"));
        QCOMPARE(sheet.lastEditedCell(), QPoint(-1, -1));
        QVERIFY(sheet.askBeforeYearRemoval());
    }

    // Ticking 2001 also adds 2002, giving 1 + 2 × 25 = 51 columns, and adding years asks nothing.
    void checkingAYearChecksEveryLaterYear()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        sheet.yearBoxClicked(2001, true);
        verifyYears(sheet, 2001);
        QCOMPARE(sheet.grid().colCount(), 51);
        QCOMPARE(dialogs.questions.size(), 0);
    }

    // Unticking a year removes it and every earlier year once confirmed. For 2025 only 2003 to
    // 2024 go, so 2025 stays, and declining always leaves 2003 as the first year.
    void uncheckingAYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("firstYearAfter");
        QTest::newRow("2010 confirmed") << 2010 << true << 2011;
        QTest::newRow("2010 declined") << 2010 << false << 2003;
        QTest::newRow("2003 confirmed") << 2003 << true << 2004;
        QTest::newRow("2025 confirmed keeps 2025 only") << 2025 << true << 2025;
        QTest::newRow("2025 declined") << 2025 << false << 2003;
    }

    void uncheckingAYear()
    {
        QFETCH(int, year);
        QFETCH(bool, answer);
        QFETCH(int, firstYearAfter);
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        putAmounts(sheet.grid());
        dialogs.queueAnswer(answer);
        sheet.yearBoxClicked(year, false);
        // The question names the range from 2003 up to the year clicked, capped at 2024.
        QCOMPARE(dialogs.questions, QStringList { YearColumns::removalQuestion({ 2003, qMin(year, 2024) }) });
        verifyYears(sheet, firstYearAfter);
        // The years that stay keep their amounts, whichever the answer.
        for (int c = 1; c < sheet.grid().colCount(); ++c)
            QCOMPARE(sheet.grid().cell(c, OtherIncomeRow), QStringLiteral("1,00"));
    }

    // Clearing empties the amounts and brings the years back to 2003 without asking, and the
    // worksheet keeps asking before later removals.
    void clearWorksheetDoesNotAsk()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        putAmounts(sheet.grid());
        sheet.grid().setCell(3, PersonHeadingRow, MarriedSpouseHeading);
        sheet.clearWorksheet();
        QCOMPARE(dialogs.questions.size(), 0);
        QVERIFY(sheet.askBeforeYearRemoval());
        QCOMPARE(sheet.grid().cell(3, OtherIncomeRow), QString());
        QCOMPARE(sheet.grid().cell(4, PersonHeadingRow), SpouseHeading);
        verifyYears(sheet, 2003);
    }

    // 1995 with 2000 gives 1 + 2 × 31 = 63 columns, and 1991 gives 71. Without ticking 2000 the
    // grid stays at 47 columns. The texts 1990, 2005, empty and "-" give 53 columns, which are the
    // years 2000 to 2025.
    void firstYearBelow2000_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("with2000");
        QTest::addColumn<int>("columns");
        QTest::newRow("1995 with 2000") << "1995" << true << 63;
        QTest::newRow("1991 with 2000") << "1991" << true << 71;
        QTest::newRow("1995 without 2000") << "1995" << false << 47;
        QTest::newRow("1990") << "1990" << true << 53;
        QTest::newRow("2005") << "2005" << true << 53;
        QTest::newRow("empty") << "" << true << 53;
        QTest::newRow("lone minus") << "-" << true << 53;
    }

    void firstYearBelow2000()
    {
        QFETCH(QString, text);
        QFETCH(bool, with2000);
        QFETCH(int, columns);
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        // An empty text and a lone minus are passed with the value 0, and any other text with its
        // toInt value.
        const int value = (text.isEmpty() || text == QLatin1String("-")) ? 0 : text.toInt();
        sheet.firstYearChanged(text, value);
        QCOMPARE(sheet.years().firstYearText(), text);
        QCOMPARE(sheet.grid().colCount(), 47); // takes effect at the next rebuild
        // Ticking 2000 rebuilds the grid from the stored first year. The other branch only
        // rebuilds, leaving the ticked years as they were.
        if (with2000)
            sheet.yearBoxClicked(2000, true);
        else
            sheet.buildYearColumns();
        QCOMPARE(sheet.grid().colCount(), columns);
        // Walks down from 1999 while the taxpayer column is inside the grid. With 53 columns,
        // 1999's column would be 53, so the loop does not run.
        for (int year = 1999; taxpayerColumn(year) < columns; --year) {
            QCOMPARE(sheet.grid().cell(taxpayerColumn(year), YearHeadingRow), QStringLiteral("_%1_").arg(year));
            QCOMPARE(sheet.grid().cell(taxpayerColumn(year), PersonHeadingRow), TaxpayerHeading);
            QCOMPARE(sheet.grid().cell(spouseColumn(year), PersonHeadingRow), SpouseHeading);
        }
    }

    void firstYear1995Headings()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        sheet.firstYearChanged(QStringLiteral("1995"), 1995);
        sheet.yearBoxClicked(2000, true);
        // With 1995 as the first year, 1999 sits in column 53 and 1995 in column 1 + 2 × 30 = 61.
        QCOMPARE(sheet.grid().cell(53, 0), QStringLiteral("_1999_"));
        QCOMPARE(sheet.grid().cell(61, 0), QStringLiteral("_1995_"));
        QCOMPARE(sheet.grid().colCount(), 63);
    }

    void marriedToggling()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        sheet.setMarriedInAllYears(true);
        for (int year = 2003; year <= 2025; ++year)
            QCOMPARE(sheet.grid().cell(spouseColumn(year), PersonHeadingRow), MarriedSpouseHeading);
        // Taxpayer headings are left alone.
        QCOMPARE(sheet.grid().cell(1, PersonHeadingRow), TaxpayerHeading);
        sheet.setMarriedInAllYears(false);
        for (int year = 2003; year <= 2025; ++year)
            QCOMPARE(sheet.grid().cell(spouseColumn(year), PersonHeadingRow), SpouseHeading);

        // A rebuild keeps the markers of the years that stay; years it adds follow the box.
        sheet.setMarriedInAllYears(true);
        // Sets the 2010 spouse heading back to single before rebuilding, to show the rebuild keeps
        // it and does not follow the box.
        sheet.grid().setCell(spouseColumn(2010), PersonHeadingRow, SpouseHeading);
        sheet.buildYearColumns();
        sheet.yearBoxClicked(2001, true);
        for (int year = 2001; year <= 2025; ++year)
            QCOMPARE(sheet.grid().cell(spouseColumn(year), PersonHeadingRow),
                year == 2010 ? SpouseHeading : MarriedSpouseHeading);
    }

    // The married setting only switches between the two known spouse headings, so any other text
    // in that cell stays as it is.
    void marriedLeavesOtherTextsAlone()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        sheet.grid().setCell(spouseColumn(2020), PersonHeadingRow, QStringLiteral("κάτι"));
        sheet.setMarriedInAllYears(true);
        QCOMPARE(sheet.grid().cell(spouseColumn(2020), PersonHeadingRow), QStringLiteral("κάτι"));
    }

    void selectYearsFrom()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        // Moving the first year both earlier and later asks no question, even when years are
        // removed.
        sheet.selectYearsFrom(2000);
        verifyYears(sheet, 2000);
        sheet.selectYearsFrom(2025);
        verifyYears(sheet, 2025);
        QCOMPARE(dialogs.questions.size(), 0);
    }
};

// QTEST_GUILESS_MAIN runs these tests without a widget application, since no window is made.
QTEST_GUILESS_MAIN(TestWorksheetLayout)
#include "TestWorksheetLayout.moc"
