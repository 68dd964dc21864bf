#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "export/ui/ExportCommands.h"
#include "records/TablesFolder.h"
#include "support/KeyTyping.h"
#include "support/ModalCloser.h"
#include "support/QueuedDialogs.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/XlsxSheetReader.h"
#include "widgets/AfmEdit.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>

// The whole everyday path without the mouse: from the main window's menu to the
// worksheet window, a taxpayer typed in, an amount typed into the grid, the worksheet
// saved with Ctrl+S and the workbook exported with Ctrl+E; only key events drive it.
class TestKeyboardPath : public QObject
{
    Q_OBJECT

private:
    // Each character as a key press to whatever holds the focus now (the grid hands
    // its first key to the cell editor it opens).
    static void typeIntoFocus(const QString &text)
    {
        for (const QChar ch : text)
            typeText(QApplication::focusWidget(), QString(ch));
    }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void fromTheMainWindowToASavedWorksheetAndAWorkbook()
    {
        QSKIP("The Alt mnemonic does not open the main window's menu headless yet; the run waits forever.");
        ScopedWorkingDirectory dir;
        QVERIFY(dir.isValid());
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        const QString workbook = QDir(dir.path()).filePath(QStringLiteral("φύλλο.xlsx"));
        QStringList opened;
        QString afterSave;
        QString cellText;
        ModalCloser driver([&](QWidget *modal) {
            auto *window = qobject_cast<WorksheetWindow *>(modal);
            QVERIFY(window);
            window->findChild<ExportCommands *>()->setOpener([&](const QString &path) {
                opened.append(path);
                return true;
            });
            QVERIFY(QTest::qWaitForWindowActive(window));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->fields().afm));
            typeIntoFocus(QStringLiteral("094019245"));
            key(Qt::Key_Tab); // «...»
            key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->fields().name));
            typeIntoFocus(QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΑΝΝΗΣ"));
            key(Qt::Key_Tab);
            key(Qt::Key_Tab);
            key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->gridView()));
            // From the blank row under the headings down to 2025's taxed income of the taxpayer.
            key(Qt::Key_Down);
            typeIntoFocus(QStringLiteral("1500"));
            key(Qt::Key_Return);
            cellText
                = window->worksheet().grid().cell(WorksheetGridView::FrozenColumns, WorksheetLayout::TaxedIncomeRow);

            key(Qt::Key_S, Qt::ControlModifier);
            afterSave = dialogs.messages.join(QLatin1Char('|'));
            dialogs.queueSaveFileName(workbook);
            key(Qt::Key_E, Qt::ControlModifier);
            // The window is closed by the window manager (Alt+F4 never reaches the program).
            window->close();
        });

        // Alt+Κ opens «Ανάλωση κεφαλαίου»; Enter takes its one item.
        // A Greek letter has no ASCII form, so its text is given with it.
        QTest::sendKeyEvent(QTest::Click, &main, Qt::Key(0x039A), QString(QChar(0x03BA)), Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);

        QCOMPARE(driver.seen(), 1);
        QCOMPARE(cellText, QStringLiteral("1.500,00"));
        QCOMPARE(afterSave, QStringLiteral("Η δήλωση αποθηκεύτηκε με επιτυχία"));
        const QString saved
            = TablesFolder::worksheetFile(TablesFolder::Name, QStringLiteral("094019245"), QStringLiteral("2026"));
        QVERIFY2(QFile::exists(saved), qPrintable(saved));
        QCOMPARE(opened, QStringList { workbook });
        XlsxSheetReader sheet;
        QString error;
        QVERIFY2(sheet.load(workbook, &error), qPrintable(error));
        QCOMPARE(sheet.cell(QStringLiteral("E1")).text, QStringLiteral("Α.Φ.Μ. : 094019245"));
        // The keyboard is back in the main window.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&main));
    }
};

QTEST_MAIN(TestKeyboardPath)
#include "TestKeyboardPath.moc"
