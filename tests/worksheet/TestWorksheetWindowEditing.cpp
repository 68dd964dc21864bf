#include "app/ui/WorksheetWindowCommands.h"
#include "base/AppContext.h"
#include "base/E1Values.h"
#include "base/UserSettings.h"
#include "records/ui/TaxpayerListDialog.h"
#include "records/ui/WorksheetListDialog.h"
#include "support/ModalCloser.h"
#include "support/QueuedDialogs.h"
#include "support/ScopedWorkingDirectory.h"
#include "widgets/AfmEdit.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/KeptYear.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetEditing.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/CellOriginPanel.h"
#include "worksheet/ui/KeptValuesDialog.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/WorksheetWindow.h"
#include "worksheet/ui/YearPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <optional>

using namespace WorksheetLayout;

Q_DECLARE_METATYPE(SaveChoice)

// The worksheet window as the user edits in it: the question about unsaved changes,
// typing amounts, undo and redo, whole-grid selections, pasted line breaks.
class TestWorksheetWindowEditing : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        Fixture()
        {
            window.setYearTag(QStringLiteral("2026"));
            window.setWindowState(Qt::WindowNoState);
            window.resize(1366, 700);
            window.show();
            window.activateWindow();
        }
        bool ready() { return QTest::qWaitForWindowActive(&window); }

        void click(int column, int row)
        {
            view->showCell(column, row);
            QTest::mouseClick(view->paneShowing(column, row)->viewport(), Qt::LeftButton, Qt::NoModifier,
                view->cellRect(column, row).center());
        }
        void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
        {
            QWidget *target = QApplication::focusWidget();
            QVERIFY(target);
            QTest::keyClick(target, Qt::Key(key), modifiers);
        }
        void type(const QString &text)
        {
            for (const QChar ch : text)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        }
        // Types into a cell and leaves it with Enter.
        void enter(int column, int row, const QString &text)
        {
            click(column, row);
            type(text);
            key(Qt::Key_Return);
        }
        QString cell(int column, int row) const { return grid.cell(column, row); }
        // The item of the grid's context menu with this text.
        QAction *menuItem(const QString &text) const
        {
            for (QAction *action : view->editMenu()->actions())
                if (action->text() == text)
                    return action;
            return nullptr;
        }
        // Whether the item is enabled in the menu opened on the cell; nothing when the
        // menu did not show.
        std::optional<bool> enabledInMenuAt(QAction *item, int column, int row)
        {
            QMenu *menu = view->editMenu();
            view->showCell(column, row);
            const QPoint at = view->cellRect(column, row).center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
            QApplication::sendEvent(view->viewport(), &event);
            const bool shown = QTest::qWaitFor([menu] { return menu->isVisible(); });
            const bool enabled = item->isEnabled();
            menu->hide();
            return shown ? std::optional<bool>(enabled) : std::nullopt;
        }
        // The visible window of the type that the program opened beside this one.
        template<typename Window> static Window *openWindow()
        {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *found = qobject_cast<Window *>(widget); found && found->isVisible())
                    return found;
            return nullptr;
        }
        QToolButton *button(const char *name) const { return window.findChild<QToolButton *>(QLatin1String(name)); }

        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        AppContext context { dialogs };
        WorksheetWindow window { context };
        // The commands are attached as the window is made, before any test touches it.
        const bool commandsAttached = (attachWorksheetCommands(window), true);
        WorksheetGridView *view = window.gridView();
        TextGrid &grid = window.worksheet().grid();
    };

    static const int C = 11; // taxpayerColumn(2020)

private slots:
    // The remembered panel goes to the test settings, never the user's; each test
    // starts with it hidden.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { UserSettings::open()->remove(WorksheetWindow::OriginPanelShownKey); }

    void closingAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<bool>("withAfm");
        QTest::addColumn<SaveChoice>("choice");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Ναι") << true << SaveChoice::Save << true << true;
        QTest::newRow("Ναι, but the save fails") << false << SaveChoice::Save << false << false;
        QTest::newRow("Όχι") << true << SaveChoice::Discard << true << false;
        QTest::newRow("Άκυρο") << true << SaveChoice::Cancel << false << false;
    }

    void closingAsksAboutUnsavedChanges()
    {
        QFETCH(bool, withAfm);
        QFETCH(SaveChoice, choice);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        Fixture f;
        QVERIFY(f.ready());
        if (withAfm)
            f.window.fields().afm->setText(QStringLiteral("090000045"));
        // Nothing typed yet: the window closes without a question.
        QVERIFY(f.window.close());
        QVERIFY(f.dialogs.questions.isEmpty());
        f.window.show();
        QVERIFY(f.ready());

        f.enter(C, TaxedIncomeRow, QStringLiteral("2500"));
        f.dialogs.queueSaveChoice(choice);
        QCOMPARE(f.window.close(), closed);
        QCOMPARE(f.dialogs.questions, QStringList { QStringLiteral("Να αποθηκευτούν οι αλλαγές;") });
        QCOMPARE(f.window.isVisible(), !closed);
        QCOMPARE(QFile::exists(QStringLiteral("Tables/090000045_2026.grd")), saved);
        QCOMPARE(f.window.worksheet().hasUnsavedChanges(), !saved);
        // The typed amount is still there unless the window went.
        QCOMPARE(f.cell(C, TaxedIncomeRow), QStringLiteral("2.500,00"));
        if (!withAfm)
            QCOMPARE(f.dialogs.messages.size(), 1);
        // Escape never closes the window, so never asks.
        if (!closed) {
            f.key(Qt::Key_Escape);
            QCOMPARE(f.dialogs.questions.size(), 1);
            QVERIFY(f.window.isVisible());
        }
    }

    void openingOrPickingAsksFirst_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<SaveChoice>("choice");
        QTest::addColumn<bool>("goesOn");
        for (const char *command : { "openButton", "pickTaxpayerButton" }) {
            QTest::addRow("%s, Ναι", command) << command << SaveChoice::Save << true;
            QTest::addRow("%s, Όχι", command) << command << SaveChoice::Discard << true;
            QTest::addRow("%s, Άκυρο", command) << command << SaveChoice::Cancel << false;
        }
    }

    void openingOrPickingAsksFirst()
    {
        QFETCH(QString, command);
        QFETCH(SaveChoice, choice);
        QFETCH(bool, goesOn);
        Fixture f;
        QVERIFY(f.ready());
        f.window.fields().afm->setText(QStringLiteral("090000045"));
        f.enter(C, TaxedIncomeRow, QStringLiteral("7"));
        f.dialogs.queueSaveChoice(choice);
        // The lists close themselves untouched; the worksheet list is empty before a save.
        ModalCloser closer([](QWidget *modal) { modal->close(); });
        QTest::mouseClick(f.button(command.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(f.dialogs.questions, QStringList { WorksheetWindow::SaveChangesQuestion });
        const bool listShown = closer.seen() > 0
            || f.dialogs.messages.contains(WorksheetListDialog::NoWorksheetsMessage)
            || f.dialogs.messages.contains(TaxpayerListDialog::NoTaxpayersMessage);
        QCOMPARE(listShown, goesOn);
        QCOMPARE(QFile::exists(QStringLiteral("Tables/090000045_2026.grd")), choice == SaveChoice::Save);
        QCOMPARE(f.cell(C, TaxedIncomeRow), QStringLiteral("7,00"));
    }

    void typedDecimalPointsAndTheKeypad_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("keypadPointLast");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1500.75") << QStringLiteral("1500.75") << false << QStringLiteral("1.500,75");
        QTest::newRow("1.500") << QStringLiteral("1.500") << false << QStringLiteral("1.500,00");
        QTest::newRow("keypad point then 75") << QStringLiteral("1500") << true << QStringLiteral("1.500,75");
    }

    void typedDecimalPointsAndTheKeypad()
    {
        QFETCH(QString, typed);
        QFETCH(bool, keypadPointLast);
        QFETCH(QString, shown);
        Fixture f;
        QVERIFY(f.ready());
        f.click(C, TaxedIncomeRow);
        f.type(typed);
        if (keypadPointLast) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Period, Qt::KeypadModifier);
            QCOMPARE(f.cell(C, TaxedIncomeRow), typed + QLatin1Char(','));
            f.type(QStringLiteral("75"));
        }
        f.key(Qt::Key_Return);
        QCOMPARE(f.cell(C, TaxedIncomeRow), shown);
        QCOMPARE(f.cell(C, TotalIncomeRow), shown);
        QVERIFY(f.window.statusLine()->text().isEmpty());
    }

    void whatIsNoAmountIsRemovedAndSaid()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.enter(C, TaxedIncomeRow, QStringLiteral("12a"));
        QCOMPARE(f.cell(C, TaxedIncomeRow), QString());
        QCOMPARE(f.window.statusLine()->text(), WorksheetEditing::removedTextNote(QStringLiteral("12a")));
        QVERIFY(f.window.statusLine()->isVisible());
        QVERIFY(f.dialogs.messages.isEmpty());
        f.window.showStatus(QStringLiteral("άλλο"));
        QCOMPARE(f.window.statusLine()->text(), QStringLiteral("άλλο"));
    }

    void undoAndRedoByKeysAndMenu()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.enter(C, TaxedIncomeRow, QStringLiteral("100"));
        f.enter(C, OtherIncomeRow, QStringLiteral("20"));
        QCOMPARE(f.cell(C, TotalIncomeRow), QStringLiteral("120,00"));

        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.cell(C, OtherIncomeRow), QString());
        QCOMPARE(f.cell(C, TotalIncomeRow), QStringLiteral("100,00"));
        f.key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.cell(C, OtherIncomeRow), QStringLiteral("20,00"));
        QCOMPARE(f.cell(C, TotalIncomeRow), QStringLiteral("120,00"));

        // The context menu holds both, enabled as far as there is something to do.
        QMenu *menu = f.view->editMenu();
        QVERIFY(menu->actions().size() >= 2);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Αναίρεση"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Επανάληψη"));
        const QPoint at = f.view->cellRect(C, OtherIncomeRow).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(f.view->viewport(), &event);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(f.view->undoAction()->isEnabled());
        QVERIFY(!f.view->redoAction()->isEnabled());
        menu->hide();
        f.view->undoAction()->trigger();
        f.view->undoAction()->trigger();
        QCOMPARE(f.cell(C, TaxedIncomeRow), QString());
        QCOMPARE(f.cell(C, TotalIncomeRow), QStringLiteral("0,00"));
        f.view->redoAction()->trigger();
        QCOMPARE(f.cell(C, TaxedIncomeRow), QStringLiteral("100,00"));

        // Ctrl+Z in an open editor belongs to the editor, not to the grid's history.
        f.click(C, RepatriatedCapitalRow);
        f.type(QStringLiteral("5"));
        QVERIFY(f.view->isEditing());
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.cell(C, TaxedIncomeRow), QStringLiteral("100,00"));
    }

    // «Επανυπολογισμός έτους» says in the status line what it did and which typed-over
    // cell it replaced; the recomputation undoes like an edit.
    void recomputingAYearSaysWhatItReplaced()
    {
        Fixture f;
        QVERIFY(f.ready());
        E1Values e1;
        e1.setValue(101, 18000.0);
        QVERIFY(applyYear(f.grid, e1, 2016).ok());
        f.window.keptValues().keep(2016, e1, KeptE1Values::AssessmentReportSource);
        const int column = taxpayerColumn(2016);
        const QString computed = f.cell(column, TaxedIncomeRow);
        f.enter(column, TaxedIncomeRow, QStringLiteral("5"));
        QCOMPARE(f.cell(column, TaxedIncomeRow), QStringLiteral("5,00"));

        QAction *recompute = f.menuItem(QStringLiteral("Επανυπολογισμός έτους"));
        QVERIFY(recompute);
        QCOMPARE(f.enabledInMenuAt(recompute, column, TaxedIncomeRow), std::optional<bool>(true));
        recompute->trigger();
        QCOMPARE(f.cell(column, TaxedIncomeRow), computed);
        const QString note = f.window.statusLine()->text();
        QVERIFY2(note.startsWith(QStringLiteral("Το έτος 2016 υπολογίστηκε ξανά από τις τιμές Ε1 που κρατήθηκαν.")),
            qPrintable(note));
        QVERIFY2(note.contains(QStringLiteral("Εισοδήματα που φορολογήθηκαν")), qPrintable(note));
        QVERIFY(f.dialogs.messages.isEmpty());

        f.view->setFocus();
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.cell(column, TaxedIncomeRow), QStringLiteral("5,00"));
    }

    // «Τιμές Ε1 του έτους»: a read-only table beside the window (which stays usable),
    // each code with its amount and the cells it goes into; «Αντιγραφή» gives the
    // table as tab-separated text for a spreadsheet.
    void keptValuesTableOfAYear()
    {
        Fixture f;
        QVERIFY(f.ready());
        E1Values e1;
        e1.setValue(101, 18000.5);
        e1.setValue(999, 5.0);
        QVERIFY(applyYear(f.grid, e1, 2016).ok());
        f.window.keptValues().keep(2016, e1, KeptE1Values::AssessmentReportSource);

        QAction *values = f.menuItem(QStringLiteral("Τιμές Ε1 του έτους"));
        QVERIFY(values);
        QCOMPARE(f.enabledInMenuAt(values, taxpayerColumn(2015), TaxedIncomeRow),
            std::optional<bool>(false)); // nothing kept
        QCOMPARE(f.enabledInMenuAt(values, spouseColumn(2016), TaxedIncomeRow), std::optional<bool>(true));
        values->trigger();

        KeptValuesDialog *dialog = Fixture::openWindow<KeptValuesDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Τιμές Ε1 του έτους 2016"));
        QVERIFY(!dialog->isModal());
        QTableWidget *table = dialog->table();
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("101"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("18.000,50"));
        QVERIFY(table->item(0, 2)->text().contains(QStringLiteral("Εισοδήματα που φορολογήθηκαν (Υπόχρεου)")));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("999"));
        QVERIFY(table->item(1, 2)->text().startsWith(QStringLiteral("—")));
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!(table->item(0, 1)->flags() & Qt::ItemIsEditable));

        const QStringList lines = dialog->tableText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("Κωδικός\tΠοσό\tΧρήση στο φύλλο"));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("101\t18.000,50\t")));
        QPushButton *copy = nullptr;
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Αντιγραφή"))
                copy = button;
        QVERIFY(copy);
        copy->click();
        QCOMPARE(QApplication::clipboard()->text(), dialog->tableText());

        // The window goes on while the table is open.
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.enter(C, OtherIncomeRow, QStringLiteral("20"));
        QCOMPARE(f.cell(C, OtherIncomeRow), QStringLiteral("20,00"));
        dialog->close();
    }

    // «Προέλευση ποσού»: a panel docked beside the grid that follows the current cell
    // and the cells as they change, with the whole tree of terms.
    void originPanelFollowsTheCurrentCell()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.window.originPanelAction()->setChecked(false);
        f.enter(C, TaxedIncomeRow, QStringLiteral("100"));
        f.enter(C, OtherIncomeRow, QStringLiteral("20"));

        QAction *origin = f.menuItem(QStringLiteral("Προέλευση ποσού"));
        QVERIFY(origin);
        QCOMPARE(f.enabledInMenuAt(origin, C, TotalIncomeRow), std::optional<bool>(true));
        origin->trigger();

        CellOriginPanel *panel = f.window.originPanel();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->window(), static_cast<QWidget *>(&f.window));
        QVERIFY(f.window.originPanelAction()->isChecked());
        QCOMPARE(panel->shownCell(), QPoint(C, TotalIncomeRow));
        QVERIFY2(panel->text().contains(QStringLiteral("\n= 120,00")), qPrintable(panel->text()));

        // A cell the total reads changes: the panel says the new amount.
        f.grid.setCell(C, AuditIncomeRow, QStringLiteral("5,00"));
        f.window.worksheet().recalculateTotals();
        QTRY_VERIFY2(panel->text().contains(QStringLiteral("\n= 125,00")), qPrintable(panel->text()));

        // It follows the current cell: a year row without kept values, then a caption.
        f.view->setCurrentCell(C, TaxedIncomeRow);
        QTRY_VERIFY2(panel->text().contains(QStringLiteral("δεν είναι γνωστές")), qPrintable(panel->text()));
        f.view->setCurrentCell(0, TaxedIncomeRow);
        QTRY_COMPARE(panel->text(), CellOriginPanel::NothingToExplain);

        // Asked again, the panel shows the cell asked for.
        origin->trigger();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->shownCell(), QPoint(C, TotalIncomeRow));
        f.window.originPanelAction()->setChecked(false);
    }

    // The user hides the panel with its «×» or Ctrl+I and shows it with Ctrl+I again; a
    // new window opens it as the user left it; at 1366 x 768 the grid keeps two years
    // of both persons in sight beside it.
    void originPanelIsHiddenShownAndRemembered()
    {
        {
            Fixture f;
            QVERIFY(f.ready());
            QAction *toggle = f.window.originPanelAction();
            CellOriginPanel *panel = f.window.originPanel();
            toggle->setChecked(false);
            QVERIFY(!panel->isVisible());
            f.view->setFocus();
            f.key(Qt::Key_I, Qt::ControlModifier);
            QVERIFY(panel->isVisible());
            QVERIFY(toggle->isChecked());
            // Shown, it explains the cell the user is on.
            f.view->setCurrentCell(C, TotalIncomeRow);
            QTRY_VERIFY2(panel->text().contains(QStringLiteral("\n= ")), qPrintable(panel->text()));
            // The grid's menu holds the same item.
            QVERIFY(f.view->editMenu()->actions().contains(toggle));

            QTest::mouseClick(panel->hideButton(), Qt::LeftButton);
            QVERIFY(!panel->isVisible());
            QVERIFY(!toggle->isChecked());
            f.view->setFocus();
            f.key(Qt::Key_I, Qt::ControlModifier);
            QVERIFY(panel->isVisible());

            f.window.setWindowState(Qt::WindowNoState);
            f.window.resize(1366, 768 - 60);
            QTRY_COMPARE(f.window.width(), 1366);
            QVERIFY(f.window.minimumSizeHint().width() <= 1366);
            // Both persons of the two newest years whole beside the panel.
            f.view->setCurrentCell(taxpayerColumn(2025), TaxedIncomeRow);
            QTRY_VERIFY2(f.view->rect().contains(f.view->cellRectInView(spouseColumn(2024), FinalBalanceRow)),
                qPrintable(QStringLiteral("grid %1 wide, panel %2").arg(f.view->width()).arg(panel->width())));
            QVERIFY(panel->width() >= panel->minimumWidth());
        }
        {
            Fixture f;
            QVERIFY(f.ready());
            QVERIFY(f.window.originPanelAction()->isChecked());
            QVERIFY(f.window.originPanel()->isVisible());
            f.window.originPanelAction()->setChecked(false);
        }
        Fixture f;
        QVERIFY(f.ready());
        QVERIFY(!f.window.originPanelAction()->isChecked());
        QVERIFY(!f.window.originPanel()->isVisible());
    }

    void selectAllDeleteAndUndo()
    {
        Fixture f;
        QVERIFY(f.ready());
        for (int c = 1; c <= 6; ++c)
            f.grid.setCell(c, OtherIncomeRow, QStringLiteral("3,00"));
        f.window.worksheet().recalculateTotals();
        f.click(C, TaxedIncomeRow);
        f.key(Qt::Key_A, Qt::ControlModifier);
        f.key(Qt::Key_Delete);
        for (int c = 1; c <= 6; ++c)
            QCOMPARE(f.cell(c, OtherIncomeRow), QString());
        // Headings stay; the whole clearing is one step.
        QCOMPARE(f.cell(1, PersonHeadingRow), TaxpayerHeading);
        QCOMPARE(f.cell(0, OtherIncomeRow), rowCaptions().at(OtherIncomeRow));
        f.key(Qt::Key_Z, Qt::ControlModifier);
        for (int c = 1; c <= 6; ++c)
            QCOMPARE(f.cell(c, OtherIncomeRow), QStringLiteral("3,00"));
        QCOMPARE(f.cell(1, TotalIncomeRow), QStringLiteral("3,00"));
    }

    // After Ctrl+A every amount cell is drawn selected and the frozen captions are
    // not; after Escape in an editor the cell is drawn again with its current frame.
    void selectAllAndEscapeLeaveTheGridPainted()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.click(C, TaxedIncomeRow);
        f.key(Qt::Key_A, Qt::ControlModifier);
        QApplication::processEvents();
        QImage image = f.view->grab().toImage();
        const auto inside = [&](int column, int row) {
            const QRect cell = f.view->cellRectInView(column, row);
            return image.pixelColor(cell.left() + 4, cell.bottom() - 2);
        };
        const QColor white = inside(C, OtherIncomeRow);
        QVERIFY2(white != QColor(Qt::white), qPrintable(white.name()));
        QCOMPARE(inside(C - 1, SalesLoansGiftsRow), white);
        const QRect caption = f.view->cellRectInView(0, OtherIncomeRow);
        QCOMPARE(image.pixelColor(caption.right() - 2, caption.bottom() - 1), QColor(230, 230, 230));

        f.click(C, RepatriatedCapitalRow);
        f.type(QStringLiteral("7"));
        f.key(Qt::Key_Escape);
        QVERIFY(!f.view->isEditing());
        QApplication::processEvents();
        image = f.view->grab().toImage();
        const QRect cell = f.view->cellRectInView(C, RepatriatedCapitalRow);
        const QColor frame = image.pixelColor(cell.left() + 1, cell.center().y());
        QVERIFY2(qGray(frame.rgb()) < 160, qPrintable(frame.name()));
        QCOMPARE(f.cell(C, RepatriatedCapitalRow), QStringLiteral("7"));
    }

    // At the desktop's font size, small or large (150 %), no caption, amount or
    // fetch-button caption is cut.
    void textsFitAtAnyFontSize_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("9 pt") << 9;
        QTest::newRow("15 pt") << 15;
    }

    void textsFitAtAnyFontSize()
    {
        QFETCH(int, pointSize);
        const QFont previous = QApplication::font();
        QFont font = previous;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
        {
            Fixture f;
            QVERIFY(f.ready());
            QCOMPARE(f.view->font().pointSize(), pointSize);
            QFont bold = f.view->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            QVERIFY(f.view->rowHeightInPixels() >= metrics.height());
            const int captionWidth = f.view->cellRect(0, TaxedIncomeRow).width();
            const QFontMetrics regular(f.view->font());
            for (int row = 0; row < rowCaptions().size(); ++row) {
                const QString &caption = rowCaptions().at(row);
                const int width = (isEmphasisedRow(row) ? metrics : regular).horizontalAdvance(caption);
                QVERIFY2(width + 2 <= captionWidth, qPrintable(caption));
            }
            f.grid.setCell(C, TaxedIncomeRow, QStringLiteral("-9.999.999,99"));
            const int amountWidth = f.view->cellRect(C, TaxedIncomeRow).width();
            QVERIFY(metrics.horizontalAdvance(f.cell(C, TaxedIncomeRow)) + 2 <= amountWidth);
            QVERIFY(metrics.horizontalAdvance(SpouseHeading) + 2 * 14 <= amountWidth);
            QPushButton *fetch = f.window.yearPanel()->fetchButton(2025);
            const QFontMetrics buttonMetrics = fetch->fontMetrics();
            QVERIFY2(
                buttonMetrics.horizontalAdvance(fetch->text()) + 2 * buttonMetrics.averageCharWidth() <= fetch->width(),
                qPrintable(QStringLiteral("%1 in %2")
                               .arg(buttonMetrics.horizontalAdvance(fetch->text()))
                               .arg(fetch->width())));
        }
        QApplication::setFont(previous);
    }

    void aPastedLineBreakNeverReachesTheCell()
    {
        Fixture f;
        QVERIFY(f.ready());
        QApplication::clipboard()->setText(QStringLiteral("2500\r\n"));
        f.click(C, TaxedIncomeRow);
        f.key(Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        f.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->text(), QStringLiteral("2500"));
        QCOMPARE(f.cell(C, TaxedIncomeRow), QStringLiteral("2500"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.cell(C, TaxedIncomeRow), QStringLiteral("2.500,00"));
    }
};

QTEST_MAIN(TestWorksheetWindowEditing)
#include "TestWorksheetWindowEditing.moc"
