/*
 * Tests the worksheet window used without a mouse: Ctrl shortcuts that emit the save, open and
 * export signals, the grid's context menu opened from the keyboard, the Tab order, readable
 * busy-panel text, accessible names, and removing years through a year box with Ctrl+Z to undo it.
 * Each test makes its own Fixture of queued dialogs, context and window, and waits for the window
 * to become active. Keys are sent to QApplication::focusWidget(), where a user's keys would land.
 * Signals are counted with QSignalSpy, and answers to questions are queued on QueuedDialogs before
 * the click that asks them.
 */
#include "base/AppContext.h"
#include "support/QueuedDialogs.h"
#include "widgets/AfmEdit.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/WorksheetKeyboard.h"
#include "worksheet/ui/WorksheetWindow.h"
#include "worksheet/ui/YearPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cmath>

using namespace WorksheetLayout;

// The worksheet window without the mouse: its command keys, the grid's context menu
// from the keyboard, the order Tab goes in, a name for every control, and the year
// boxes with the keyboard's undo.
class TestWorksheetKeyboard : public QObject
{
    Q_OBJECT

private:
    // Members are initialised in declaration order, so dialogs exists before context and context
    // before window. This fixture attaches no commands.
    struct Fixture
    {
        Fixture()
        {
            window.setWindowState(Qt::WindowNoState);
            window.resize(1366, 700);
            window.show();
            window.activateWindow();
        }
        bool ready() { return QTest::qWaitForWindowActive(&window); }

        QueuedDialogs dialogs;
        AppContext context { dialogs };
        WorksheetWindow window { context };
    };

    static QWidget *focused() { return QApplication::focusWidget(); }

    // WCAG contrast of two colours: (L1 + 0.05) / (L2 + 0.05) of their relative luminances.
    static double contrast(QColor a, QColor b)
    {
        // Each sRGB channel is linearised: at or below 0.03928 it is divided by 12.92, above it is
        // raised to the power 2.4. The channels are then weighted 0.2126, 0.7152 and 0.0722. White
        // gives 1 and black gives 0.
        const auto luminance = [](QColor c) {
            const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        const double la = luminance(a);
        const double lb = luminance(b);
        // Using the larger and the smaller luminance makes the order of the arguments irrelevant.
        // White on black gives 1.05 / 0.05 = 21, the highest possible ratio.
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

private slots:
    // Each shortcut is tried with the focus in a line edit, and save and export are also tried
    // with a grid cell open for editing.
    void commandKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("inCell");
        QTest::newRow("Ctrl+S in a field") << int(Qt::Key_S) << false;
        QTest::newRow("Ctrl+O in a field") << int(Qt::Key_O) << false;
        QTest::newRow("Ctrl+E in a field") << int(Qt::Key_E) << false;
        QTest::newRow("Ctrl+S in an open cell") << int(Qt::Key_S) << true;
        QTest::newRow("Ctrl+E in an open cell") << int(Qt::Key_E) << true;
    }

    void commandKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, inCell);
        Fixture f;
        QVERIFY(f.ready());
        QSignalSpy saves(&f.window, &WorksheetWindow::saveRequested);
        QSignalSpy opens(&f.window, &WorksheetWindow::openRequested);
        QSignalSpy exports(&f.window, &WorksheetWindow::exportRequested);
        // Typing 7 on the focused grid opens an editor, so the shortcut is then pressed while the
        // editor has focus.
        if (inCell) {
            f.window.gridView()->setFocus();
            QTest::keyClick(f.window.gridView(), Qt::Key_7);
            QVERIFY(f.window.gridView()->isEditing());
        } else {
            f.window.fields().name->setFocus();
        }
        QTest::keyClick(focused(), Qt::Key(key), Qt::ControlModifier);
        // Exactly the signal for the pressed key must fire once, and the other two not at all.
        QCOMPARE(saves.size(), key == Qt::Key_S ? 1 : 0);
        QCOMPARE(opens.size(), key == Qt::Key_O ? 1 : 0);
        QCOMPARE(exports.size(), key == Qt::Key_E ? 1 : 0);
        if (key == Qt::Key_E)
            QCOMPARE(exports.first().first().value<ExportFormat>(), ExportFormat::Workbook);
    }

    void theGridsMenuFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    }

    void theGridsMenuFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Fixture f;
        QVERIFY(f.ready());
        WorksheetGridView *grid = f.window.gridView();
        grid->setFocus();
        // The menu is expected to belong to this cell, so it is made current before the key is
        // pressed.
        grid->setCurrentCell(taxpayerColumn(2020), TaxedIncomeRow);
        QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // QTRY_VERIFY polls, because the popup may appear only after the event loop runs.
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        // The menu is the current cell's, and it opens beside it.
        QCOMPARE(grid->menuIndex().column(), taxpayerColumn(2020));
        QCOMPARE(grid->menuIndex().row(), int(TaxedIncomeRow));
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QTest::keyClick(menu, Qt::Key_Escape);
        // Waits for the popup to close, so no open menu is left behind when the test ends.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // From the AFM the grid is a few Tabs away, past «...»; in the grid Tab moves
    // between cells and Ctrl+Tab leaves it for the seven command buttons, then the
    // boxes and the year panel.
    void tabGoesThroughTheWindowInWorkingOrder()
    {
        Fixture f;
        QVERIFY(f.ready());
        const TaxpayerFields fields = f.window.fields();
        fields.afm->setFocus(Qt::TabFocusReason);
        QList<QWidget *> seen { focused() };
        // Sends twelve Tabs, of which the sixth carries Ctrl. The five plain Tabs go from the AFM
        // through «...», name, user and password to the grid. Ctrl+Tab then leaves the grid for
        // the first command button, and the last six Tabs reach the other six buttons, so 13
        // widgets are seen in all.
        for (int n = 0; n < 12; ++n) {
            QTest::keyClick(focused(), Qt::Key_Tab, n == 5 ? Qt::ControlModifier : Qt::NoModifier);
            seen.append(focused());
        }
        QList<QWidget *> expected { fields.afm, f.window.pickTaxpayerButton(), fields.name, fields.portalUser,
            fields.portalPassword, f.window.gridView() };
        for (QToolButton *button : f.window.commandButtons())
            expected.append(button);
        // The expected list assumes exactly seven command buttons.
        QCOMPARE(f.window.commandButtons().size(), 7);
        QCOMPARE(seen, expected);
        // Tab in the grid: the next cell.
        f.window.gridView()->setFocus(Qt::TabFocusReason);
        const QPoint cell = f.window.gridView()->currentCell();
        QTest::keyClick(f.window.gridView(), Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(f.window.gridView()));
        // A plain Tab inside the grid keeps the focus in the grid and moves the current cell one
        // column right.
        QCOMPARE(f.window.gridView()->currentCell(), cell + QPoint(1, 0));
        f.window.commandButtons().last()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focused(), Qt::Key_Tab);
        // After the last command button, Tab goes to the married-in-all-years box.
        QCOMPARE(focused(), static_cast<QWidget *>(f.window.marriedAllYearsBox()));
        // Back again with Shift+Tab.
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), static_cast<QWidget *>(f.window.commandButtons().last()));

        // «...» is pressed with the space bar like any button.
        QSignalSpy picks(&f.window, &WorksheetWindow::pickTaxpayerRequested);
        f.window.pickTaxpayerButton()->setFocus(Qt::TabFocusReason);
        // Space on the focused «...» button emits pickTaxpayerRequested once.
        QTest::keyClick(f.window.pickTaxpayerButton(), Qt::Key_Space);
        QCOMPARE(picks.size(), 1);
    }

    // Every line of the busy panel, also the ones the fetch adds (the step, a batch's
    // progress), is readable: the text's darkest-to-lightest step against the purple
    // is at least 4.5:1.
    void busyPanelLinesAreReadable()
    {
        Fixture f;
        QVERIFY(f.ready());
        QGroupBox *panel = f.window.busyPanel();
        // Adds a label to the panel the way a fetch does, so the test also covers lines added at
        // run time.
        auto *step = new QLabel(QStringLiteral("Σύνδεση στην πύλη της Α.Α.Δ.Ε...."), panel);
        panel->layout()->addWidget(step);
        panel->show();
        // Processes pending events so the layout and styling are applied before the label is
        // grabbed.
        QCoreApplication::processEvents();
        const QImage image = step->grab().toImage();
        // Takes the pixel at (1,1) of the label's image as the background.
        const QColor background = QColor(image.pixel(1, 1));
        // Starts at 1.0, the lowest possible ratio, and keeps the highest contrast found against
        // the background over every pixel, which comes from the text's strongest ink.
        double best = 1.0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                best = std::max(best, contrast(QColor(image.pixel(x, y)), background));
        // On failure the message shows the ratio that was measured.
        QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
        // The label's palette text colour must also reach 4.5:1, not only the pixels that were
        // drawn.
        QVERIFY(contrast(step->palette().color(QPalette::WindowText), background) >= 4.5);
        // Saves a screenshot of the window to the temporary folder for inspection. A failed save
        // fails the test.
        const QString shot = QDir::temp().filePath(QStringLiteral("kerovan-busy-panel.png"));
        QVERIFY(f.window.grab().save(shot));
        qInfo("Screenshot: %s", qPrintable(shot));
    }

    void everyControlHasAName()
    {
        Fixture f;
        QVERIFY(f.ready());
        QStringList nameless;
        // Each control reported by namelessControls is listed by its class and object name, so a
        // failure names every control that lacks a name.
        for (QWidget *widget : namelessControls(&f.window))
            nameless << QStringLiteral("%1 (%2)").arg(
                QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral(", "))));
        // Two sample names are compared exactly, including the one built from the year 2020.
        QCOMPARE(f.window.commandButtons().first()->accessibleName(), QStringLiteral("Αποθήκευση δήλωσης"));
        QCOMPARE(f.window.yearPanel()->fetchButton(2020)->accessibleName(), QStringLiteral("Άντληση στοιχείων 2020"));
    }

    // The boxes of the window: «Όχι» leaves box and amounts, «Ναι» removes the years
    // only, Ctrl+Z in the grid brings them back and ticks the box again; the kept E1
    // values of every year stay.
    void yearBoxesAndTheUndoKey()
    {
        Fixture f;
        QVERIFY(f.ready());
        Worksheet &sheet = f.window.worksheet();
        // Puts 10,00 in every taxpayer column from 2003 to 2025, then recalculates so the final
        // balance reflects them.
        for (int year = 2003; year <= 2025; ++year)
            sheet.grid().setCell(taxpayerColumn(year), OtherIncomeRow, QStringLiteral("10,00"));
        sheet.recalculateTotals();
        E1Values e1;
        // The same E1 values, with 5000.0 at 101, are kept for 2004 and 2020 from different
        // sources, so the test can check they survive the removal.
        e1.setValue(101, 5000.0);
        f.window.keptValues().keep(2004, e1, KeptE1Values::PrintPageSource);
        f.window.keptValues().keep(2020, e1, KeptE1Values::AssessmentReportSource);
        // Records the final balance of column 1, the 2025 taxpayer, to compare after removal and
        // after undo.
        const QString finalBefore = sheet.grid().cell(1, FinalBalanceRow);
        QCheckBox *box2004 = f.window.yearPanel()->yearBox(2004);

        // Declining the question leaves the 2004 box ticked, the 2003 columns in place and their
        // amounts unchanged.
        f.dialogs.queueAnswer(false);
        box2004->click();
        QCOMPARE(f.dialogs.questions.last(),
            QStringLiteral("Θα διαγραφούν τα έτη 2003-2004 με τα ποσά τους. Να γίνει η διαγραφή;"));
        QVERIFY(box2004->isChecked());
        QCOMPARE(sheet.grid().colCount(), columnCountFor(2003));
        QCOMPARE(sheet.grid().cell(taxpayerColumn(2003), OtherIncomeRow), QStringLiteral("10,00"));

        // Confirming unticks both 2004 and 2003 and removes their columns. The 2025 final balance
        // changes, while the kept E1 values of 2004 and 2020 remain.
        f.dialogs.queueAnswer(true);
        box2004->click();
        QVERIFY(!box2004->isChecked());
        QVERIFY(!f.window.yearPanel()->yearBox(2003)->isChecked());
        QCOMPARE(sheet.grid().colCount(), columnCountFor(2005));
        QCOMPARE(sheet.grid().cell(taxpayerColumn(2005), OtherIncomeRow), QStringLiteral("10,00"));
        QVERIFY(sheet.grid().cell(1, FinalBalanceRow) != finalBefore);
        QCOMPARE(f.window.keptValues().years(), (QList<int> { 2004, 2020 }));

        f.window.gridView()->setFocus();
        // Ctrl+Z with the grid focused brings back the removed years, their amounts, their ticked
        // boxes and the earlier final balance.
        QTest::keyClick(f.window.gridView(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(box2004->isChecked());
        QVERIFY(f.window.yearPanel()->yearBox(2003)->isChecked());
        QCOMPARE(sheet.grid().cell(taxpayerColumn(2003), OtherIncomeRow), QStringLiteral("10,00"));
        QCOMPARE(sheet.grid().cell(1, FinalBalanceRow), finalBefore);
        const QString shot = QDir::temp().filePath(QStringLiteral("kerovan-years-undone.png"));
        QVERIFY(f.window.grab().save(shot));
        qInfo("Screenshot: %s", qPrintable(shot));
    }
};

// QTEST_MAIN builds a QApplication, which the widgets and the window need.
QTEST_MAIN(TestWorksheetKeyboard)
#include "TestWorksheetKeyboard.moc"
