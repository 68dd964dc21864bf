/*
 * Qt Test suite that drives WorksheetEditing against a Worksheet with no window, and records
 * dialog messages in QueuedDialogs instead of showing them. Most tests build a fresh Fixture, so
 * the grid contents and the sheet's last edited cell start clean each time. A cell's text is
 * stored raw by setEditText and is normalised only when selectionClicked moves the selection away
 * from it. Other tests cover presses on the person heading row, clearCells, rowAfterEnter, and the
 * look that worksheetCellLook derives from a hand-built TextGrid.
 */
#include "support/QueuedDialogs.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetCellLook.h"
#include "worksheet/WorksheetEditing.h"
#include "worksheet/WorksheetLayout.h"

#include <QTest>

using namespace WorksheetLayout;

// Registering both enums lets QTest::addColumn and QFETCH carry them through the data rows of
// cellLook.
Q_DECLARE_METATYPE(WorksheetCellLook::Placement)
Q_DECLARE_METATYPE(WorksheetCellLook::TickBox)

// The editing rules of the worksheet grid, without a window: what typing, moving the
// selection and pressing on the headings do to the cells.
class TestWorksheetEditing : public QObject
{
    Q_OBJECT

private:
    // Members are built in declaration order: dialogs first, then the sheet that takes them, then
    // editing over the sheet, then a reference into the sheet's grid. Reordering them would hand a
    // reference to an object not yet built.
    struct Fixture
    {
        QueuedDialogs dialogs;
        Worksheet sheet { dialogs };
        WorksheetEditing editing { sheet };
        TextGrid &grid = sheet.grid();
    };

    // A fixed column index. It does not follow changes to the column layout, so it must be updated
    // along with that layout.
    static const int Column2020 = 11; // taxpayerColumn(2020)

private slots:
    // A dot followed by exactly three digits reads as a thousands mark ("1.500" gives 1.500,00). A
    // final dot before two digits reads as a decimal point ("1.500.75" gives 1.500,75). Extra
    // cents are rounded ("10,456" gives 10,46). Any text that is not a number gives an empty
    // string rather than an error.
    void normalisedAmountText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole number") << QStringLiteral("2500") << QStringLiteral("2.500,00");
        QTest::newRow("one decimal") << QStringLiteral("1234,5") << QStringLiteral("1.234,50");
        QTest::newRow("thousands dot") << QStringLiteral("1.234") << QStringLiteral("1.234,00");
        QTest::newRow("one thousand five hundred") << QStringLiteral("1.500") << QStringLiteral("1.500,00");
        QTest::newRow("decimal point") << QStringLiteral("1500.75") << QStringLiteral("1.500,75");
        QTest::newRow("decimal point after thousands") << QStringLiteral("1.500.75") << QStringLiteral("1.500,75");
        QTest::newRow("keypad comma") << QStringLiteral("1500,75") << QStringLiteral("1.500,75");
        QTest::newRow("millions") << QStringLiteral("1.234.567") << QStringLiteral("1.234.567,00");
        QTest::newRow("two decimal points") << QStringLiteral("1.5.5") << QString();
        QTest::newRow("already an amount") << QStringLiteral("1.234.567,89") << QStringLiteral("1.234.567,89");
        QTest::newRow("negative") << QStringLiteral("-3000") << QStringLiteral("-3.000,00");
        QTest::newRow("cents rounded") << QStringLiteral("10,456") << QStringLiteral("10,46");
        QTest::newRow("blanks around") << QStringLiteral(" 12 ") << QStringLiteral("12,00");
        QTest::newRow("letters") << QStringLiteral("abc") << QString();
        QTest::newRow("two commas") << QStringLiteral("1,2,3") << QString();
        QTest::newRow("trailing letter") << QStringLiteral("12a") << QString();
    }

    void normalisedAmountText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The function is static and is called directly, so no Fixture is needed.
        QCOMPARE(WorksheetEditing::normalisedAmountText(typed), shown);
    }

    void leavingAnEditedCellNormalisesIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2500") << QStringLiteral("2500") << QStringLiteral("2.500,00");
        QTest::newRow("1234,5") << QStringLiteral("1234,5") << QStringLiteral("1.234,50");
        QTest::newRow("abc") << QStringLiteral("abc") << QString();
        QTest::newRow("emptied") << QString() << QString();
    }

    // The cell starts at 9,00, so the typed text must replace it. The raw text stays in the cell
    // and only the marker moves. Normalisation waits for selectionClicked on another cell, which
    // also moves the marker there. With every other income cell empty, the total is the normalised
    // amount, or 0,00 when it was emptied.
    void leavingAnEditedCellNormalisesIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fixture f;
        f.grid.setCell(Column2020, OtherIncomeRow, QStringLiteral("9,00"));
        f.editing.setEditText(Column2020, OtherIncomeRow, typed);
        QCOMPARE(f.grid.cell(Column2020, OtherIncomeRow), typed);
        QCOMPARE(f.sheet.lastEditedCell(), QPoint(Column2020, OtherIncomeRow));

        f.editing.selectionClicked(Column2020, AuditIncomeRow);
        QCOMPARE(f.grid.cell(Column2020, OtherIncomeRow), shown);
        QCOMPARE(f.sheet.lastEditedCell(), QPoint(Column2020, AuditIncomeRow));
        // Not a number: emptied without a word.
        QVERIFY(f.dialogs.messages.isEmpty());
        // The totals follow: row 9 is the sum of rows 3..8.
        QCOMPARE(f.grid.cell(Column2020, TotalIncomeRow), shown.isEmpty() ? QStringLiteral("0,00") : shown);
    }

    // Only text that is not blank and cannot be read earns a note. Empty text and blanks alone
    // vanish without one, as does a valid amount.
    void removedTextIsNoted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("note");
        QTest::newRow("letters") << QStringLiteral("abc") << WorksheetEditing::removedTextNote(QStringLiteral("abc"));
        QTest::newRow("two decimal points")
            << QStringLiteral("1.5.5") << WorksheetEditing::removedTextNote(QStringLiteral("1.5.5"));
        QTest::newRow("an amount") << QStringLiteral("1500.75") << QString();
        QTest::newRow("emptied") << QString() << QString();
        QTest::newRow("blanks only") << QStringLiteral("  ") << QString();
    }

    // The lambda captures notes by reference. That holds because notes outlives the fixture's
    // sheet within this function. The note is expected to quote the typed text between « and ».
    void removedTextIsNoted()
    {
        QFETCH(QString, typed);
        QFETCH(QString, note);
        Fixture f;
        QStringList notes;
        QObject::connect(
            &f.sheet, &Worksheet::statusNote, &f.sheet, [&notes](const QString &text) { notes.append(text); });
        f.editing.setEditText(Column2020, OtherIncomeRow, typed);
        f.editing.selectionClicked(Column2020, AuditIncomeRow);
        QCOMPARE(notes, note.isEmpty() ? QStringList() : QStringList { note });
        if (!note.isEmpty())
            QVERIFY(note.contains(QStringLiteral("«") + typed + QStringLiteral("»")));
    }

    // A trailing CR LF, as copied from a spreadsheet, is dropped. A line feed or tab inside the
    // text becomes a space, and other control characters and U+2028 are removed.
    void typedControlCharactersNeverReachTheCell_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("spreadsheet copy") << QStringLiteral("2500\r\n") << QStringLiteral("2500");
        QTest::newRow("line feed inside") << QStringLiteral("25\n00") << QStringLiteral("25 00");
        QTest::newRow("two cells") << QStringLiteral("100\t200") << QStringLiteral("100 200");
        // The literal is split after "\x01" because hex escapes are greedy: "\x0112" would be read
        // as one longer escape instead of \x01 followed by "12".
        QTest::newRow("other controls") << QStringLiteral("\x01"
                                                          "12\x7f")
                                        << QStringLiteral("12");
        QTest::newRow("line separator") << QStringLiteral("12\u2028") << QStringLiteral("12");
        QTest::newRow("plain") << QStringLiteral("12,5") << QStringLiteral("12,5");
    }

    void typedControlCharactersNeverReachTheCell()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Fixture f;
        f.editing.setEditText(Column2020, OtherIncomeRow, typed);
        // This is checked straight after setEditText, so it shows the filtering done while typing,
        // before any normalisation.
        QCOMPARE(f.grid.cell(Column2020, OtherIncomeRow), kept);
    }

    // Clicking the same cell is not leaving it. The raw "2500" stays, the marker stays, and only
    // the total is recalculated to 2.500,00.
    void clickingTheEditedCellAgainOnlyRecalculates()
    {
        Fixture f;
        f.editing.setEditText(Column2020, TaxedIncomeRow, QStringLiteral("2500"));
        f.editing.selectionClicked(Column2020, TaxedIncomeRow);
        QCOMPARE(f.grid.cell(Column2020, TaxedIncomeRow), QStringLiteral("2500"));
        QCOMPARE(f.sheet.lastEditedCell(), QPoint(Column2020, TaxedIncomeRow));
        QCOMPARE(f.grid.cell(Column2020, TotalIncomeRow), QStringLiteral("2.500,00"));
    }

    // Before any setEditText the marker is (-1, -1). Clicks then neither normalise nor
    // recalculate, so the total stays 0,00 despite the 100 in the grid.
    void nothingHappensBeforeTheFirstEdit()
    {
        Fixture f;
        // Put there by a file, not typed: left as it is, no recalculation.
        f.grid.setCell(Column2020, TaxedIncomeRow, QStringLiteral("100"));
        f.editing.selectionClicked(Column2020, TaxedIncomeRow);
        f.editing.selectionClicked(Column2020, TaxFreeIncomeRow);
        QCOMPARE(f.grid.cell(Column2020, TaxedIncomeRow), QStringLiteral("100"));
        QCOMPARE(f.grid.cell(Column2020, TotalIncomeRow), QStringLiteral("0,00"));
        QCOMPARE(f.sheet.lastEditedCell(), QPoint(-1, -1));
    }

    // Trace: "1" typed in the taxed row becomes 1,00 on leaving. The 7 set directly is normalised
    // to 7,00 when the selection passes on. The empty row stays empty, and the total is 1 + 7 =
    // 8,00.
    void afterTheFirstEditEveryCellLeftIsNormalised()
    {
        Fixture f;
        f.editing.setEditText(1, TaxedIncomeRow, QStringLiteral("1"));
        f.editing.selectionClicked(1, TaxFreeIncomeRow);
        // The marker now follows the selection: a cell merely passed through is
        // normalised when it is left, an amount stays as it is.
        f.grid.setCell(1, TaxFreeIncomeRow, QStringLiteral("7"));
        f.editing.selectionClicked(1, RepatriatedCapitalRow);
        QCOMPARE(f.grid.cell(1, TaxFreeIncomeRow), QStringLiteral("7,00"));
        f.editing.selectionClicked(1, SalesLoansGiftsRow);
        QCOMPARE(f.grid.cell(1, RepatriatedCapitalRow), QString());
        QCOMPARE(f.grid.cell(1, TotalIncomeRow), QStringLiteral("8,00"));
    }

    // buildYearColumns resets the marker even while unnormalised text is pending.
    void aRebuildForgetsTheLastEditedCell()
    {
        Fixture f;
        f.editing.setEditText(1, TaxedIncomeRow, QStringLiteral("abc"));
        f.sheet.buildYearColumns();
        QCOMPARE(f.sheet.lastEditedCell(), QPoint(-1, -1));
    }

    // The rows cover the caption column, the two heading rows, and column 99, which lies past the
    // grid's columns.
    void headingCellsCannotBeEdited_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("caption") << 0 << int(TaxedIncomeRow);
        QTest::newRow("year heading") << 1 << int(YearHeadingRow);
        QTest::newRow("spouse heading") << 2 << int(PersonHeadingRow);
        QTest::newRow("outside") << 99 << int(TaxedIncomeRow);
    }

    void headingCellsCannotBeEdited()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        Fixture f;
        // The test records what the cell held before, so it works whatever a heading or
        // out-of-range cell returns. It then expects no change and no marker.
        const QString before = f.grid.cell(column, row);
        f.editing.setEditText(column, row, QStringLiteral("1"));
        QCOMPARE(f.grid.cell(column, row), before);
        QCOMPARE(f.sheet.lastEditedCell(), QPoint(-1, -1));
    }

    // For 2018, the first press marks the spouse as married, and both columns then show 2.500,00
    // in MinimumLivingRow. The second press restores SpouseHeading: the taxpayer gets 3.000,00 and
    // the spouse cell is emptied.
    void pressingTheSpouseHeadingTogglesTheMarriedMarker()
    {
        Fixture f;
        const int taxpayer = taxpayerColumn(2018);
        const int spouse = spouseColumn(2018);
        f.editing.mousePressed(spouse, PersonHeadingRow);
        QCOMPARE(f.grid.cell(spouse, PersonHeadingRow), MarriedSpouseHeading);
        QCOMPARE(f.grid.cell(taxpayer, MinimumLivingRow), QStringLiteral("2.500,00"));
        QCOMPARE(f.grid.cell(spouse, MinimumLivingRow), QStringLiteral("2.500,00"));

        f.editing.mousePressed(spouse, PersonHeadingRow);
        QCOMPARE(f.grid.cell(spouse, PersonHeadingRow), SpouseHeading);
        QCOMPARE(f.grid.cell(taxpayer, MinimumLivingRow), QStringLiteral("3.000,00"));
        QCOMPARE(f.grid.cell(spouse, MinimumLivingRow), QString());
        // Only that year changed.
        QCOMPARE(f.grid.cell(spouseColumn(2017), PersonHeadingRow), SpouseHeading);
    }

    void pressingOtherRow1CellsRecalculatesOnly_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("taxpayer heading") << taxpayerColumn(2018);
        QTest::newRow("caption column") << 0;
    }

    // A press elsewhere in the person heading row leaves every heading text as it was, but still
    // recalculates, so the 100,00 set without editing reaches the total.
    void pressingOtherRow1CellsRecalculatesOnly()
    {
        QFETCH(int, column);
        Fixture f;
        const QStringList headings = f.grid.rowTexts(PersonHeadingRow);
        f.grid.setCell(1, TaxedIncomeRow, QStringLiteral("100,00"));
        f.editing.mousePressed(column, PersonHeadingRow);
        QCOMPARE(f.grid.rowTexts(PersonHeadingRow), headings);
        QCOMPARE(f.grid.cell(1, TotalIncomeRow), QStringLiteral("100,00"));
    }

    void pressingElsewhereDoesNothing_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("year heading") << int(YearHeadingRow);
        QTest::newRow("amount row") << int(TaxFreeIncomeRow);
    }

    // Column 2 pressed outside the person heading row neither toggles the heading nor
    // recalculates, so the total stays 0,00.
    void pressingElsewhereDoesNothing()
    {
        QFETCH(int, row);
        Fixture f;
        f.grid.setCell(1, TaxedIncomeRow, QStringLiteral("100,00"));
        f.editing.mousePressed(2, row);
        QCOMPARE(f.grid.cell(2, PersonHeadingRow), SpouseHeading);
        QCOMPARE(f.grid.cell(1, TotalIncomeRow), QStringLiteral("0,00"));
    }

    // Unlike leaving a cell, which empties bad text silently, the recalculation started by a
    // heading press reports the unreadable "abc" through exactly one dialog message.
    void aHeadingPressMeetsTextStillBeingTyped()
    {
        Fixture f;
        f.editing.setEditText(1, TaxedIncomeRow, QStringLiteral("abc"));
        f.editing.mousePressed(2, PersonHeadingRow);
        // The recalculation reads the cell as it stands and says what it could not read.
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY(f.dialogs.messages.first().contains(QStringLiteral("abc")));
    }

    // The cleared set mixes amounts with a caption and a heading. Only the amounts are emptied.
    // The second argument becomes the marker, and the total is what remains: 1,00 from
    // OtherIncomeRow.
    void clearCellsEmptiesAmountsAndRecalculates()
    {
        Fixture f;
        f.grid.setCell(1, TaxedIncomeRow, QStringLiteral("100,00"));
        f.grid.setCell(1, TaxFreeIncomeRow, QStringLiteral("50,00"));
        f.grid.setCell(1, OtherIncomeRow, QStringLiteral("1,00"));
        f.editing.clearCells({ QPoint(1, TaxedIncomeRow), QPoint(1, TaxFreeIncomeRow), QPoint(0, TaxedIncomeRow),
                                 QPoint(1, PersonHeadingRow) },
            QPoint(1, TaxedIncomeRow));
        QCOMPARE(f.grid.cell(1, TaxedIncomeRow), QString());
        QCOMPARE(f.grid.cell(1, TaxFreeIncomeRow), QString());
        // Captions and headings stay.
        QCOMPARE(f.grid.cell(0, TaxedIncomeRow), rowCaptions().at(TaxedIncomeRow));
        QCOMPARE(f.grid.cell(1, PersonHeadingRow), TaxpayerHeading);
        QCOMPARE(f.grid.cell(1, TotalIncomeRow), QStringLiteral("1,00"));
        QCOMPARE(f.sheet.lastEditedCell(), QPoint(1, TaxedIncomeRow));
    }

    // The row moves down by one but stops at the last row, rowCount − 1. With 40 rows, row 39
    // stays 39.
    void rowAfterEnter()
    {
        QCOMPARE(WorksheetEditing::rowAfterEnter(2, 40), 3);
        QCOMPARE(WorksheetEditing::rowAfterEnter(38, 40), 39);
        QCOMPARE(WorksheetEditing::rowAfterEnter(39, 40), 39);
    }

    // grey is the background grey level, 0 to 255. Rows 0, 9, 27, 31 and 33 are bold on 200, while
    // row 30 is plain on white. The "_2025_" heading yields "2025" on both columns of its pair.
    // The spouse heading gets an empty box and the married heading a ticked one, and both show
    // SpouseHeading as text.
    void cellLook_data()
    {
        using Placement = WorksheetCellLook::Placement;
        using TickBox = WorksheetCellLook::TickBox;
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("grey");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<Placement>("placement");
        QTest::addColumn<TickBox>("tickBox");
        const QString spouse = SpouseHeading;
        QTest::newRow("caption") << 0 << 3 << rowCaptions().at(3) << 230 << false << Placement::Left << TickBox::None;
        QTest::newRow("caption of row 0")
            << 0 << 0 << rowCaptions().at(0) << 200 << true << Placement::Left << TickBox::None;
        QTest::newRow("caption of total income")
            << 0 << 9 << rowCaptions().at(9) << 200 << true << Placement::Left << TickBox::None;
        QTest::newRow("caption of row 1")
            << 0 << 1 << QStringLiteral(" ") << 230 << false << Placement::Left << TickBox::None;
        QTest::newRow("year over taxpayer")
            << 1 << 0 << QStringLiteral("2025") << 200 << true << Placement::OverYearPair << TickBox::None;
        QTest::newRow("year over spouse")
            << 2 << 0 << QStringLiteral("2025") << 200 << true << Placement::OverYearPair << TickBox::None;
        QTest::newRow("taxpayer heading")
            << 1 << 1 << TaxpayerHeading << 255 << false << Placement::Centre << TickBox::None;
        QTest::newRow("spouse heading") << 2 << 1 << spouse << 255 << false << Placement::Centre << TickBox::Empty;
        QTest::newRow("married spouse") << 4 << 1 << spouse << 255 << false << Placement::Centre << TickBox::Ticked;
        QTest::newRow("amount") << 1 << 3 << QStringLiteral("1.000,00") << 255 << false << Placement::Right
                                << TickBox::None;
        QTest::newRow("total presumptions") << 3 << 27 << QString() << 200 << true << Placement::Right << TickBox::None;
        QTest::newRow("capital consumption used")
            << 3 << 31 << QString() << 200 << true << Placement::Right << TickBox::None;
        QTest::newRow("final balance") << 3 << 33 << QString() << 200 << true << Placement::Right << TickBox::None;
        QTest::newRow("declared consumption")
            << 3 << 30 << QString() << 255 << false << Placement::Right << TickBox::None;
        QTest::newRow("row 2") << 3 << 2 << QString() << 255 << false << Placement::Right << TickBox::None;
    }

    void cellLook()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, grey);
        QFETCH(bool, bold);
        QFETCH(WorksheetCellLook::Placement, placement);
        QFETCH(WorksheetCellLook::TickBox, tickBox);
        // The grid has 5 columns and 40 rows: captions in column 0, two year pairs (columns 1–2
        // and 3–4), their headings, and one amount at column 1, row 3.
        TextGrid grid(5, 40);
        const QStringList &captions = rowCaptions();
        for (int r = 0; r < captions.size(); ++r)
            grid.setCell(0, r, captions.at(r));
        grid.setCell(1, 0, QStringLiteral("_2025_"));
        grid.setCell(3, 0, QStringLiteral("_2024_"));
        grid.setCell(1, 1, TaxpayerHeading);
        grid.setCell(2, 1, SpouseHeading);
        grid.setCell(3, 1, TaxpayerHeading);
        grid.setCell(4, 1, MarriedSpouseHeading);
        grid.setCell(1, 3, QStringLiteral("1.000,00"));

        const WorksheetCellLook look = worksheetCellLook(grid, column, row);
        QCOMPARE(look.text, text);
        QCOMPARE(look.grey, grey);
        QCOMPARE(look.bold, bold);
        QCOMPARE(look.placement, placement);
        QCOMPARE(look.tickBox, tickBox);
        // Both OverYearPair rows fall in the pair that starts at column 1.
        if (placement == WorksheetCellLook::Placement::OverYearPair)
            QCOMPARE(look.pairFirstColumn, 1);
    }

    // yearHeading(1995) in column 1 labels the spouse column beside it with "1995". In a
    // two-column grid, column 1 has no spouse column, so no label appears.
    void yearLabelsBeforeTwoThousand()
    {
        TextGrid grid(3, 40);
        grid.setCell(1, 0, yearHeading(1995));
        QCOMPARE(worksheetCellLook(grid, 2, 0).text, QStringLiteral("1995"));
        // A taxpayer column with no spouse column beside it shows no label.
        TextGrid lone(2, 40);
        lone.setCell(1, 0, yearHeading(2025));
        QCOMPARE(worksheetCellLook(lone, 1, 0).text, QString());
    }
};

// The editing tests create no widgets, so no QApplication is constructed.
QTEST_APPLESS_MAIN(TestWorksheetEditing)
#include "TestWorksheetEditing.moc"
