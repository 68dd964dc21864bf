#include "base/BuildYear.h"
#include "base/E1Values.h"
#include "support/QueuedDialogs.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetEditing.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearApply.h"

#include <QTest>

using namespace WorksheetLayout;

// Undo and redo of the user's edits, and the worksheet's changed state, without a
// window: what the grid's keys and menu and the save question rely on.
class TestWorksheetUndo : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        QueuedDialogs dialogs;
        Worksheet sheet { dialogs };
        WorksheetEditing editing { sheet };
        TextGrid &grid = sheet.grid();

        // Types the text key by key into the cell, as the cell editor reports it,
        // then leaves the cell for the one below.
        void type(int column, int row, const QString &text)
        {
            for (qsizetype n = 1; n <= text.size(); ++n)
                editing.setEditText(column, row, text.left(n), n == 1 ? grid.cell(column, row) : text.left(n - 1));
            editing.selectionClicked(column, row + 1);
        }
        QString cell(int column, int row) const { return grid.cell(column, row); }
    };

    static const int C = 11; // taxpayerColumn(2020)

private slots:
    void typingOneCellIsOneStep()
    {
        Fixture f;
        f.type(C, TaxedIncomeRow, QStringLiteral("2500"));
        f.type(C, TaxFreeIncomeRow, QStringLiteral("100"));
        QCOMPARE(f.cell(C, TotalIncomeRow), QStringLiteral("2.600,00"));

        QVERIFY(f.editing.undo());
        QCOMPARE(f.cell(C, TaxFreeIncomeRow), QString());
        QCOMPARE(f.cell(C, TaxedIncomeRow), QStringLiteral("2.500,00"));
        // Each undo recalculates the totals.
        QCOMPARE(f.cell(C, TotalIncomeRow), QStringLiteral("2.500,00"));
        QVERIFY(f.editing.undo());
        QCOMPARE(f.cell(C, TaxedIncomeRow), QString());
        QCOMPARE(f.cell(C, TotalIncomeRow), QStringLiteral("0,00"));
        QVERIFY(!f.editing.canUndo());
        QVERIFY(!f.editing.undo());

        QVERIFY(f.editing.redo());
        QVERIFY(f.editing.redo());
        QCOMPARE(f.cell(C, TaxedIncomeRow), QStringLiteral("2.500,00"));
        QCOMPARE(f.cell(C, TaxFreeIncomeRow), QStringLiteral("100,00"));
        QCOMPARE(f.cell(C, TotalIncomeRow), QStringLiteral("2.600,00"));
        QVERIFY(!f.editing.canRedo());
        QVERIFY(!f.editing.redo());
    }

    void undoGivesBackTheTextBeforeTheFirstKey()
    {
        Fixture f;
        f.grid.setCell(C, OtherIncomeRow, QStringLiteral("9,00"));
        f.type(C, OtherIncomeRow, QStringLiteral("12"));
        QVERIFY(f.editing.undo());
        QCOMPARE(f.cell(C, OtherIncomeRow), QStringLiteral("9,00"));
    }

    void typingStillOpenIsUndoneFirst()
    {
        Fixture f;
        f.type(C, TaxedIncomeRow, QStringLiteral("5"));
        // The editor was closed without leaving the cell (Escape): the text stands.
        f.editing.setEditText(C, TaxFreeIncomeRow, QStringLiteral("7"), QString());
        QVERIFY(f.editing.canUndo());
        QVERIFY(!f.editing.canRedo());
        QVERIFY(f.editing.undo());
        QCOMPARE(f.cell(C, TaxFreeIncomeRow), QString());
        QCOMPARE(f.cell(C, TaxedIncomeRow), QStringLiteral("5,00"));
        QVERIFY(f.editing.redo());
        QCOMPARE(f.cell(C, TaxFreeIncomeRow), QStringLiteral("7"));
    }

    void aNewEditForgetsWhatWasUndone()
    {
        Fixture f;
        f.type(C, TaxedIncomeRow, QStringLiteral("1"));
        f.type(C, TaxedIncomeRow, QStringLiteral("2"));
        QVERIFY(f.editing.undo());
        f.type(C, TaxFreeIncomeRow, QStringLiteral("3"));
        QVERIFY(!f.editing.canRedo());
        QVERIFY(f.editing.undo());
        QVERIFY(f.editing.undo());
        QCOMPARE(f.cell(C, TaxedIncomeRow), QString());
    }

    void deleteOfARangeIsOneStep()
    {
        Fixture f;
        QList<QPoint> cells;
        for (int row = TaxedIncomeRow; row <= OtherIncomeRow; ++row) {
            f.grid.setCell(C, row, QStringLiteral("10,00"));
            f.grid.setCell(C + 1, row, QStringLiteral("1,00"));
            cells << QPoint(C, row) << QPoint(C + 1, row);
        }
        f.sheet.recalculateTotals();
        // Headings and captions among the cells are left alone.
        cells << QPoint(0, TaxedIncomeRow) << QPoint(C, PersonHeadingRow);
        f.editing.clearCells(cells, QPoint(C, TaxedIncomeRow));
        QCOMPARE(f.cell(C, TotalIncomeRow), QStringLiteral("0,00"));
        QVERIFY(f.editing.undo());
        for (int row = TaxedIncomeRow; row <= OtherIncomeRow; ++row) {
            QCOMPARE(f.cell(C, row), QStringLiteral("10,00"));
            QCOMPARE(f.cell(C + 1, row), QStringLiteral("1,00"));
        }
        QCOMPARE(f.cell(C, TotalIncomeRow), QStringLiteral("50,00"));
        QVERIFY(!f.editing.canUndo());
        QVERIFY(f.editing.redo());
        QCOMPARE(f.cell(C + 1, OtherIncomeRow), QString());
    }

    void theMarriedMarkerIsUndoneToo()
    {
        Fixture f;
        f.editing.mousePressed(C + 1, PersonHeadingRow);
        QCOMPARE(f.cell(C + 1, PersonHeadingRow), MarriedSpouseHeading);
        QVERIFY(f.editing.undo());
        QCOMPARE(f.cell(C + 1, PersonHeadingRow), SpouseHeading);
    }

    void theLastHundredStepsAreKept()
    {
        Fixture f;
        const int steps = CellEditHistory::Depth + 20;
        for (int n = 1; n <= steps; ++n)
            f.type(C, TaxedIncomeRow, QString::number(n));
        int undone = 0;
        while (f.editing.undo())
            ++undone;
        QCOMPARE(undone, CellEditHistory::Depth);
        QVERIFY(undone >= 100);
        // Back to the text before the oldest kept step.
        QCOMPARE(f.cell(C, TaxedIncomeRow), QStringLiteral("20,00"));
    }

    // A fetch (or a year computed again from its kept values) is one step: an undo
    // right after it takes the computed cells back out, and an edit made before it is
    // undone only after it, so its old text never lands on a fetched value.
    void computingAYearIsOneStep()
    {
        Fixture f;
        const int column = taxpayerColumn(2016);
        f.type(column, TaxedIncomeRow, QStringLiteral("100"));
        f.type(C, OtherIncomeRow, QStringLiteral("7"));
        E1Values e1;
        e1.setValue(101, 20000.0);
        applyYear(f.sheet, 2016, e1);
        const QString fetched = f.cell(column, TaxedIncomeRow);
        QVERIFY(!fetched.isEmpty() && fetched != QStringLiteral("100,00"));

        QVERIFY(f.editing.undo());
        QCOMPARE(f.cell(column, TaxedIncomeRow), QStringLiteral("100,00"));
        QCOMPARE(f.cell(C, OtherIncomeRow), QStringLiteral("7,00"));
        QVERIFY(f.editing.redo());
        QCOMPARE(f.cell(column, TaxedIncomeRow), fetched);
        QCOMPARE(f.cell(column, TotalIncomeRow), fetched);

        // Undoing the fetch and then the edit before it leaves the cell as it began.
        QVERIFY(f.editing.undo());
        QVERIFY(f.editing.undo());
        QVERIFY(f.editing.undo());
        QCOMPARE(f.cell(column, TaxedIncomeRow), QString());
        QCOMPARE(f.cell(C, OtherIncomeRow), QString());

        // A year the worksheet does not show adds no step.
        Fixture narrow;
        narrow.type(C, OtherIncomeRow, QStringLiteral("7"));
        applyYear(narrow.sheet, BuildYear::LastTaxYear + 1, e1);
        QVERIFY(narrow.editing.undo());
        QVERIFY(!narrow.editing.canUndo());
    }

    void rebuildingOrOpeningForgetsTheSteps()
    {
        Fixture f;
        f.type(C, TaxedIncomeRow, QStringLiteral("1"));
        f.sheet.buildYearColumns();
        QVERIFY(!f.editing.canUndo());
        f.type(C, TaxedIncomeRow, QStringLiteral("1"));
        f.sheet.markOpened();
        QVERIFY(!f.editing.canUndo());
    }

    void changedState()
    {
        Fixture f;
        QVERIFY(!f.sheet.hasUnsavedChanges());
        // Moving about and recalculating what is already there changes nothing.
        f.editing.selectionClicked(C, TaxedIncomeRow);
        f.editing.mousePressed(C, PersonHeadingRow);
        QVERIFY(!f.sheet.hasUnsavedChanges());

        f.editing.setEditText(C, TaxedIncomeRow, QStringLiteral("1"));
        QVERIFY(f.sheet.hasUnsavedChanges());
        f.sheet.markSaved();
        QVERIFY(!f.sheet.hasUnsavedChanges());
        // Leaving the cell normalises it: a change after the save.
        f.editing.selectionClicked(C, TaxFreeIncomeRow);
        QVERIFY(f.sheet.hasUnsavedChanges());
        f.sheet.markSaved();
        f.sheet.recalculateTotals();
        QVERIFY(!f.sheet.hasUnsavedChanges());

        // A year more is a change; clearing the worksheet starts afresh.
        f.sheet.selectYearsFrom(2002);
        QVERIFY(f.sheet.hasUnsavedChanges());
        f.sheet.clearWorksheet();
        QVERIFY(!f.sheet.hasUnsavedChanges());
        f.editing.mousePressed(C + 1, PersonHeadingRow);
        QVERIFY(f.sheet.hasUnsavedChanges());
        f.sheet.markOpened();
        QVERIFY(!f.sheet.hasUnsavedChanges());
    }
};

QTEST_APPLESS_MAIN(TestWorksheetUndo)
#include "TestWorksheetUndo.moc"
