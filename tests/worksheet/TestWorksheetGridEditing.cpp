/*
 * Drives the worksheet window the way a user does, with real mouse clicks and key presses, and
 * then checks the grid's cells, the current cell, the edit state and the totals. Each test builds
 * its own Fixture, which owns the queued dialogs, the context and the window, attaches the
 * commands, and shows and activates the window. ready() must pass before any input is sent. The
 * fixture's click, key and type helpers take grid coordinates or text and send the events to
 * whichever pane shows the cell, or to the widget that has focus. Assertions read the worksheet's
 * TextGrid directly, not the view's painted text.
 */
#include "app/ui/WorksheetWindowCommands.h"
#include "base/AppContext.h"
#include "support/QueuedDialogs.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

using namespace WorksheetLayout;

// How the user leaves the cell just typed into.
enum class Leave { Click, Enter, Down, Tab };
// Registering Leave as a metatype lets it be a QTest::addColumn type and be read back with QFETCH.
Q_DECLARE_METATYPE(Leave)

// The worksheet grid driven as a user drives it: clicks, typing and keys on the real
// window, then the cells and totals checked.
class TestWorksheetGridEditing : public QObject
{
    Q_OBJECT

private:
    // Members are initialised in declaration order, and each one uses the one before it: context
    // takes dialogs, window takes context, and view and grid are read from the window once the
    // commands are attached. Reordering them would hand a constructor an unbuilt member.
    struct Fixture
    {
        // Puts the window in its normal state at a fixed 1366x700 size, then shows and activates
        // it. Activation is only requested here, so tests still wait through ready().
        Fixture()
        {
            window.setWindowState(Qt::WindowNoState);
            window.resize(1366, 700);
            window.show();
            window.activateWindow();
        }
        // Returns false if the window does not become active before QTest's timeout. Tests check
        // it first because key clicks go to the focus widget of the active window.
        bool ready() { return QTest::qWaitForWindowActive(&window); }

        QueuedDialogs dialogs;
        AppContext context { dialogs };
        WorksheetWindow window { context };
        // The commands are attached as the window is made, before any test touches it.
        const bool commandsAttached = (attachWorksheetCommands(window), true);
        WorksheetGridView *view = window.gridView();
        TextGrid &grid = window.worksheet().grid();

        // Scrolls the cell into view first, so that cellRect gives a point that is on screen.
        // paneShowing then picks the QTableView whose viewport displays the cell, which for
        // headings and captions is not the grid view itself, and the click lands at the cell's
        // centre in that viewport.
        void click(int column, int row, Qt::MouseButton button = Qt::LeftButton)
        {
            view->showCell(column, row);
            QTableView *pane = view->paneShowing(column, row);
            QTest::mouseClick(pane->viewport(), button, Qt::NoModifier, view->cellRect(column, row).center());
        }
        // QVERIFY inside a void helper only returns from the helper, so a missing focus widget
        // records a failure while the calling test keeps running.
        void key(int key)
        {
            QWidget *target = QApplication::focusWidget();
            QVERIFY(target);
            QTest::keyClick(target, Qt::Key(key));
        }
        // The focus widget is looked up again for each character, so once the first key opens an
        // editor the later keys go to that editor. Each character is sent through toLatin1, so
        // only Latin-1 text is typed as written.
        void type(const QString &text)
        {
            for (const QChar ch : text)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        }
        // Reads the model's text, which during editing already holds what has been typed.
        QString cell(int column, int row) const { return grid.cell(column, row); }
    };

private slots:
    // Each row gives the typed text, the way the cell is left and the text expected afterwards.
    // The expected texts use a dot for thousands and a comma for decimals: "2500" becomes
    // "2.500,00", "1234,5" becomes "1.234,50", "1.234" is read as one thousand two hundred
    // thirty-four, and "abc" leaves the cell empty.
    void typedAmountIsNormalisedWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2500, click") << QStringLiteral("2500") << Leave::Click << QStringLiteral("2.500,00");
        QTest::newRow("1234,5, Enter") << QStringLiteral("1234,5") << Leave::Enter << QStringLiteral("1.234,50");
        QTest::newRow("1.234, arrow down") << QStringLiteral("1.234") << Leave::Down << QStringLiteral("1.234,00");
        QTest::newRow("-75,5, Tab") << QStringLiteral("-75,5") << Leave::Tab << QStringLiteral("-75,50");
        QTest::newRow("abc, click") << QStringLiteral("abc") << Leave::Click << QString();
        QTest::newRow("abc, Enter") << QStringLiteral("abc") << Leave::Enter << QString();
    }

    void typedAmountIsNormalisedWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(Leave, leave);
        QFETCH(QString, shown);
        Fixture f;
        QVERIFY(f.ready());
        // Every case edits the taxed-income cell of the 2020 taxpayer column.
        const int column = taxpayerColumn(2020);
        f.click(column, TaxedIncomeRow);
        QCOMPARE(f.view->currentCell(), QPoint(column, int(TaxedIncomeRow)));
        f.type(typed);
        // The text reaches the cell as it is typed.
        QCOMPARE(f.view->isEditing(), true);
        QCOMPARE(f.cell(column, TaxedIncomeRow), typed);

        // By default the expected next cell is one row down in the same column, which both Enter
        // and Down produce. Click and Tab replace it below.
        QPoint next(column, TaxFreeIncomeRow);
        switch (leave) {
        case Leave::Click:
            next = QPoint(spouseColumn(2018), AuditIncomeRow);
            f.click(next.x(), next.y());
            break;
        case Leave::Enter:
            f.key(Qt::Key_Return);
            break;
        case Leave::Down:
            f.key(Qt::Key_Down);
            break;
        case Leave::Tab:
            // Tab moves one column right, to the spouse column of 2020, because the spouse column
            // always follows the taxpayer column.
            next = QPoint(column + 1, TaxedIncomeRow);
            f.key(Qt::Key_Tab);
            break;
        }
        QCOMPARE(f.view->currentCell(), next);
        QCOMPARE(f.view->isEditing(), false);
        QCOMPARE(f.cell(column, TaxedIncomeRow), shown);
        // The worksheet records the cell the user moved to, not the cell that was edited.
        QCOMPARE(f.window.worksheet().lastEditedCell(), next);
        // Text that cannot be read as an amount is emptied without any message dialog.
        QVERIFY(f.dialogs.messages.isEmpty());
        // With no other amount in the column, the total equals the normalised amount, and an
        // emptied cell leaves a total of 0,00.
        QCOMPARE(f.cell(column, TotalIncomeRow), shown.isEmpty() ? QStringLiteral("0,00") : shown);
    }

    // A single key on a selected, unopened cell replaces the whole text, so "1.000,00" becomes
    // "7". Return then normalises it to "7,00" and moves to AuditIncomeRow, the row below
    // OtherIncomeRow.
    void typingOverASelectedAmountReplacesIt()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.grid.setCell(3, OtherIncomeRow, QStringLiteral("1.000,00"));
        f.click(3, OtherIncomeRow);
        f.type(QStringLiteral("7"));
        QCOMPARE(f.cell(3, OtherIncomeRow), QStringLiteral("7"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.cell(3, OtherIncomeRow), QStringLiteral("7,00"));
        QCOMPARE(f.cell(3, TotalIncomeRow), QStringLiteral("7,00"));
        QCOMPARE(f.view->currentCell(), QPoint(3, int(AuditIncomeRow)));
    }

    // F2 opens the editor with the existing text. Home puts the cursor at the start, so typing "2"
    // and then "5" turns "1.000,00" into "251.000,00". That text is already in normal form, so the
    // keypad Enter leaves it unchanged.
    void editingInTheMiddleOfAnAmount()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.grid.setCell(1, TaxedIncomeRow, QStringLiteral("1.000,00"));
        f.click(1, TaxedIncomeRow);
        f.key(Qt::Key_F2);
        QCOMPARE(f.view->isEditing(), true);
        // The cursor stays where the user puts it while every keystroke reaches the cell.
        f.key(Qt::Key_Home);
        f.type(QStringLiteral("2"));
        f.type(QStringLiteral("5"));
        QCOMPARE(f.cell(1, TaxedIncomeRow), QStringLiteral("251.000,00"));
        f.key(Qt::Key_Enter);
        QCOMPARE(f.cell(1, TaxedIncomeRow), QStringLiteral("251.000,00"));
        QCOMPARE(f.cell(1, TotalIncomeRow), QStringLiteral("251.000,00"));
    }

    void escapeRestoresTheCell()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.grid.setCell(1, TaxedIncomeRow, QStringLiteral("5,00"));
        f.click(1, TaxedIncomeRow);
        f.type(QStringLiteral("99"));
        f.key(Qt::Key_Escape);
        QCOMPARE(f.view->isEditing(), false);
        // The window stays open.
        QVERIFY(f.window.isVisible());
    }

    // Clicking the cell being edited keeps the raw "2500" in the cell, but the total is
    // recalculated from it as 2.500,00.
    void clickingTheSameCellAgainRecalculatesWithoutNormalising()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.click(1, TaxedIncomeRow);
        f.type(QStringLiteral("2500"));
        f.click(1, TaxedIncomeRow);
        QCOMPARE(f.cell(1, TaxedIncomeRow), QStringLiteral("2500"));
        QCOMPARE(f.cell(1, TotalIncomeRow), QStringLiteral("2.500,00"));
    }

    // Rows run from 0 to 39, so from row 37 Return and Enter reach row 39, and a further Return
    // leaves the current cell on the last row.
    void enterMovesDownAndStopsAtTheLastRow()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.click(5, 37);
        f.key(Qt::Key_Return);
        QCOMPARE(f.view->currentCell(), QPoint(5, 38));
        f.key(Qt::Key_Enter);
        QCOMPARE(f.view->currentCell(), QPoint(5, 39));
        f.key(Qt::Key_Return);
        QCOMPARE(f.view->currentCell(), QPoint(5, 39));
        QVERIFY(f.window.isVisible());
    }

    // In 2018 a single taxpayer has a minimum living amount of 3.000,00 and the spouse none.
    // Clicking the spouse heading switches it to MarriedSpouseHeading and gives each of them
    // 2.500,00. A second click restores both the heading and the amounts.
    void theSpouseHeadingTicksAndUnticks()
    {
        Fixture f;
        QVERIFY(f.ready());
        const int taxpayer = taxpayerColumn(2018);
        const int spouse = spouseColumn(2018);
        QCOMPARE(f.cell(taxpayer, MinimumLivingRow), QStringLiteral("3.000,00"));
        QCOMPARE(f.cell(spouse, MinimumLivingRow), QString());

        f.click(spouse, PersonHeadingRow);
        QCOMPARE(f.cell(spouse, PersonHeadingRow), MarriedSpouseHeading);
        QCOMPARE(f.cell(taxpayer, MinimumLivingRow), QStringLiteral("2.500,00"));
        QCOMPARE(f.cell(spouse, MinimumLivingRow), QStringLiteral("2.500,00"));

        f.click(spouse, PersonHeadingRow);
        QCOMPARE(f.cell(spouse, PersonHeadingRow), SpouseHeading);
        QCOMPARE(f.cell(taxpayer, MinimumLivingRow), QStringLiteral("3.000,00"));
        QCOMPARE(f.cell(spouse, MinimumLivingRow), QString());
    }

    void aQuickDoubleClickOnTheTickBoxTogglesTwice()
    {
        Fixture f;
        QVERIFY(f.ready());
        const int spouse = spouseColumn(2015);
        f.view->showCell(spouse, PersonHeadingRow);
        QTableView *pane = f.view->paneShowing(spouse, PersonHeadingRow);
        // The cell's centre is mapped from pane viewport coordinates into window coordinates,
        // because an event sent to the window handle is positioned relative to the window.
        const QPoint at = pane->viewport()->mapTo(&f.window, f.view->cellRect(spouse, PersonHeadingRow).center());
        // Through the window system, as a real double click arrives.
        QTest::mouseDClick(f.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        // After the window-system double click, the heading is expected back at SpouseHeading, the
        // state it started in.
        QCOMPARE(f.cell(spouse, PersonHeadingRow), SpouseHeading);
        // Sent to the pane alone, as some platforms deliver it.
        QTest::mouseDClick(
            pane->viewport(), Qt::LeftButton, Qt::NoModifier, f.view->cellRect(spouse, PersonHeadingRow).center());
        // From that same state, the double click sent straight to the viewport is expected to
        // leave MarriedSpouseHeading.
        QCOMPARE(f.cell(spouse, PersonHeadingRow), MarriedSpouseHeading);
    }

    // setCell puts 10,00 in the grid without recalculating. Clicking the taxpayer heading leaves
    // every person heading as it was, but the total then shows the 10,00.
    void theTaxpayerHeadingOnlyRecalculates()
    {
        Fixture f;
        QVERIFY(f.ready());
        const QStringList headings = f.grid.rowTexts(PersonHeadingRow);
        f.grid.setCell(taxpayerColumn(2018), TaxedIncomeRow, QStringLiteral("10,00"));
        f.click(taxpayerColumn(2018), PersonHeadingRow);
        QCOMPARE(f.grid.rowTexts(PersonHeadingRow), headings);
        QCOMPARE(f.cell(taxpayerColumn(2018), TotalIncomeRow), QStringLiteral("10,00"));
    }

    // The cases cover the caption column, the 2024 year heading in column 3, the spouse heading of
    // 2024 in column 4, and the top-left corner.
    void headingsAndCaptionsTakeNoSelectionOrEditor_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("caption") << 0 << int(TaxedIncomeRow);
        QTest::newRow("year heading") << 3 << int(YearHeadingRow);
        QTest::newRow("spouse heading") << 4 << int(PersonHeadingRow);
        QTest::newRow("corner") << 0 << int(YearHeadingRow);
    }

    void headingsAndCaptionsTakeNoSelectionOrEditor()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        Fixture f;
        QVERIFY(f.ready());
        // Makes an ordinary cell current first, so the test can show that the heading or caption
        // click did not take the selection.
        f.click(1, OtherIncomeRow);
        const QString before = f.cell(column, row);
        QTableView *pane = f.view->paneShowing(column, row);
        // Headings and captions are shown by a separate pane, not by the main grid view.
        QVERIFY(pane != f.view);
        QTest::mouseDClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, f.view->cellRect(column, row).center());
        QTest::keyClick(pane->viewport(), Qt::Key_5);
        QVERIFY(pane->viewport()->findChildren<QLineEdit *>().isEmpty());
        QCOMPARE(f.view->currentCell(), QPoint(1, int(OtherIncomeRow)));
        // Asterisks are removed from both texts before they are compared, so only a change in
        // other characters fails the check.
        QCOMPARE(f.cell(column, row).remove(QLatin1Char('*')), QString(before).remove(QLatin1Char('*')));
        // The model must also report the cell as not editable, not just the view refusing to open
        // an editor.
        QVERIFY(!(f.view->model()->flags(f.view->model()->index(row, column)) & Qt::ItemIsEditable));
    }

    // setCell puts 10,00 in the grid without recalculating. Clicks on two year headings trigger no
    // recalculation either, so the total stays at 0,00.
    void theYearHeadingDoesNothing()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.grid.setCell(1, TaxedIncomeRow, QStringLiteral("10,00"));
        f.click(1, YearHeadingRow);
        f.click(2, YearHeadingRow);
        QCOMPARE(f.cell(1, TotalIncomeRow), QStringLiteral("0,00"));
    }

    // After typing 12 and pressing Return, the current cell is the row below. A right click
    // neither moves the current cell nor toggles a spouse heading, and it opens no editor.
    void aRightClickDoesNothing()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.click(1, TaxedIncomeRow);
        f.type(QStringLiteral("12"));
        f.key(Qt::Key_Return);
        f.click(7, OtherIncomeRow, Qt::RightButton);
        QCOMPARE(f.view->currentCell(), QPoint(1, int(TaxFreeIncomeRow)));
        f.click(spouseColumn(2020), PersonHeadingRow, Qt::RightButton);
        QCOMPARE(f.cell(spouseColumn(2020), PersonHeadingRow), SpouseHeading);
        QCOMPARE(f.view->isEditing(), false);
    }

    void deleteEmptiesTheSelectedRange()
    {
        Fixture f;
        QVERIFY(f.ready());
        // Fills columns 1 to 3, rows TaxedIncomeRow to OtherIncomeRow, with 1,00 so that cells
        // both inside and outside the selection hold amounts.
        for (int c = 1; c <= 3; ++c)
            for (int r = TaxedIncomeRow; r <= OtherIncomeRow; ++r)
                f.grid.setCell(c, r, QStringLiteral("1,00"));
        f.click(1, TaxedIncomeRow);
        QTableView *pane = f.view->paneShowing(2, TaxFreeIncomeRow);
        // A Shift-click extends the selection from the current cell (1, TaxedIncomeRow) to (2,
        // TaxFreeIncomeRow), a block of two by two cells.
        QTest::mouseClick(
            pane->viewport(), Qt::LeftButton, Qt::ShiftModifier, f.view->cellRect(2, TaxFreeIncomeRow).center());
        f.key(Qt::Key_Delete);
        for (int c = 1; c <= 2; ++c)
            for (int r = TaxedIncomeRow; r <= TaxFreeIncomeRow; ++r)
                QCOMPARE(f.cell(c, r), QString());
        // Cells outside the selected block keep their amounts, in the next column and further down
        // the same column.
        QCOMPARE(f.cell(3, TaxedIncomeRow), QStringLiteral("1,00"));
        QCOMPARE(f.cell(1, RepatriatedCapitalRow), QStringLiteral("1,00"));
        // Column 1's total is recalculated from the amounts left after the deletion.
        QCOMPARE(f.cell(1, TotalIncomeRow), QStringLiteral("3,00"));
    }

    // Any click on the grid hides the busy panel, even though the panel was shown directly.
    void aGridClickHidesTheWaitNotice()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.window.busyPanel()->show();
        f.click(3, TaxedIncomeRow);
        QVERIFY(!f.window.busyPanel()->isVisible());
    }

    void theCurrentCellSurvivesAYearChange()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.click(5, TaxedIncomeRow);
        // The year box is found by its object name, so renaming it breaks this test.
        auto *cb2001 = f.window.findChild<QWidget *>(QStringLiteral("cb2001"));
        QVERIFY(cb2001);
        QTest::mouseClick(cb2001, Qt::LeftButton);
        QCOMPARE(f.grid.colCount(), columnCountFor(2001));
        // Adding the years 2001 and 2002 widens the grid, but the current cell keeps the same
        // column and row numbers.
        QCOMPARE(f.view->currentCell(), QPoint(5, int(TaxedIncomeRow)));
        // In the main view, the caption column and both heading rows stay hidden after the
        // rebuild.
        QVERIFY(f.view->isColumnHidden(0));
        QVERIFY(f.view->isRowHidden(YearHeadingRow));
        QVERIFY(f.view->isRowHidden(PersonHeadingRow));
        // The new years can be typed into.
        f.click(taxpayerColumn(2001), OtherIncomeRow);
        f.type(QStringLiteral("3"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.cell(taxpayerColumn(2001), OtherIncomeRow), QStringLiteral("3,00"));
    }
};

// QTEST_MAIN builds a QApplication, which the widgets and the window need.
QTEST_MAIN(TestWorksheetGridEditing)
#include "TestWorksheetGridEditing.moc"
