#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "base/PopupAllowList.h"
#include "export/ui/ExportCommands.h"
#include "portal/WaitClock.h"
#include "portal/ui/YearFetchCommands.h"
#include "records/Codepage1253.h"
#include "records/Scrambler.h"
#include "records/TablesFolder.h"
#include "records/ui/TaxpayerListDialog.h"
#include "support/BrowserTestMain.h"
#include "support/FetchFixture.h"
#include "support/KeyTyping.h"
#include "support/QueuedDialogs.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/XlsxSheetReader.h"
#include "widgets/AfmEdit.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/WorksheetWindow.h"
#include "worksheet/ui/YearPanel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// How long a step may wait for the window it opens; a run never waits longer.
constexpr int ModalLimitMs = 15000;
// The year fetched: one read from the portal's assessment report.
constexpr int FetchYear = 2016;

// Closes a window a step left open, so that the loop it holds ends.
void closeLeftOpen(QWidget *modal)
{
    if (!modal || !modal->isVisible())
        return;
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->done(QDialog::Rejected); // past any question a close would ask
    else
        modal->close();
}

// Makes the window active again when no window is, as a window manager does once the
// windows that took the keyboard are gone (the offscreen platform leaves none active).
void activateAgain(QWidget *window)
{
    if (!window || !window->isVisible() || QApplication::activeWindow())
        return;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("%s did not become active again.", qPrintable(window->windowTitle()));
}

// Runs open(), which shows a modal window of type Window and waits in its loop, and
// drive() inside that loop once the window is active. The window is closed after
// drive() when it is still open, and whatever modal window holds the run after the
// limit is closed too: a failing step ends the test instead of leaving it waiting.
// Once it is gone the window that was active before is active again, as a window
// manager makes it (the offscreen platform leaves no window active). True when the
// window came.
template<typename Window>
bool insideModal(const std::function<void()> &open, const std::function<void(Window *)> &drive)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    QPointer<QWidget> activeBefore = QApplication::activeWindow();
    bool came = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *window = qobject_cast<Window *>(modal);
        if (window && modal != before && QApplication::activeWindow() == window) {
            poll.stop();
            came = true;
            QPointer<QWidget> guard(window);
            drive(window);
            closeLeftOpen(guard);
        } else if (clock.elapsed() > ModalLimitMs) {
            poll.stop();
            if (modal != before)
                closeLeftOpen(modal);
        }
    });
    poll.start();
    open();
    poll.stop();
    activateAgain(activeBefore);
    return came;
}

void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Each character as a key press to whatever holds the focus now (the grid hands its
// first key to the cell editor it opens).
void typeIntoFocus(const QString &text)
{
    for (const QChar ch : text)
        typeText(QApplication::focusWidget(), QString(ch));
}

// A taxpayer record as the record window saves it, login included.
void writeRecord(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Codepage1253::encode(scrambleText(line)) + "\r\n";
    QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/") + lines.at(0) + QStringLiteral(".cst"), bytes));
}

} // namespace

// The whole everyday path without the mouse: from the main window's menu to the
// worksheet window, a taxpayer picked from the list, a year fetched from the local
// portal, an amount typed into the grid, the worksheet saved with Ctrl+S and the
// workbook exported with Ctrl+E; only key events drive it, and every window it waits
// on has a time limit.
class TestKeyboardPath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each menu opens with Alt and a letter of its title that a Greek keyboard types.
    void everyMenuHasAMnemonicAGreekKeyboardTypes()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        QList<QKeySequence> seen;
        for (QAction *menu : main.menuBar()->actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
            QVERIFY2(!mnemonic.isEmpty(), qPrintable(menu->text()));
            const QChar letter(char16_t(mnemonic[0].key()));
            QVERIFY2(letter.script() == QChar::Script_Greek && letter.isUpper(), qPrintable(menu->text()));
            QVERIFY2(!seen.contains(mnemonic), qPrintable(menu->text()));
            seen.append(mnemonic);
        }
        QCOMPARE(seen.size(), 5);
    }

    void fromTheMainWindowToASavedWorksheetAndAWorkbook()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(dir.isValid());
        LocalPortal portal;
        QVERIFY(portal.start());
        FetchFixture::resetPortal(portal);
        const SampleTaxpayer taxpayer = FetchFixture::sample(0);
        writeRecord({ taxpayer.afm, "ΒΑΣΙΛΕΙΟΥ", "Μαρία", "Ιωάννης", taxpayer.username, taxpayer.password });
        writeRecord({ "100000003", "ΑΛΕΞΙΟΥ", "Νίκος", "Πέτρος", "na", "pw2" });
        QueuedDialogs dialogs;
        AppContext context(dialogs, FetchFixture::hostsOf(portal));
        context.popups = PopupAllowList::forPortal(context.hosts);
        MainWindow main(context);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        const QString workbook = QDir(dir.path()).filePath(QStringLiteral("φύλλο.xlsx"));
        QStringList opened;
        QString picked;
        QString afterFetch;
        QString fetchedCell;
        QString cellText;
        QString afterSave;
        QString statusAfterSave;

        const bool worksheetCame = insideModal<WorksheetWindow>(
            [&main] {
                // Alt+Κ opens «Ανάλωση κεφαλαίου»; Enter takes its one item. A Greek
                // letter has no ASCII form, so its text goes with it.
                QTest::sendKeyEvent(QTest::Click, &main, Qt::Key(0x039A), QString(QChar(0x03BA)), Qt::AltModifier);
                QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu *>(QApplication::activePopupWidget()), ModalLimitMs);
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
            },
            [&](WorksheetWindow *window) {
                window->findChild<ExportCommands *>()->setOpener([&opened](const QString &path) {
                    opened.append(path);
                    return true;
                });
                // The portal's fixed pauses, shortened.
                window->findChild<YearFetchCommands *>()->setClock(WaitClock(0.05, 1.0));
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->fields().afm));

                // Tab to «...», Space opens the list; the quick search takes the typed
                // surname and Enter picks it.
                key(Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->pickTaxpayerButton()));
                const bool listCame = insideModal<TaxpayerListDialog>([] { key(Qt::Key_Space); },
                    [](TaxpayerListDialog *list) {
                        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list->fastEdit()));
                        typeIntoFocus(QStringLiteral("ΒΑΣ"));
                        key(Qt::Key_Return);
                    });
                QVERIFY2(listCame, "the taxpayer list did not open");
                picked = window->fields().afm->text() + QLatin1Char('|') + window->fields().name->text();

                // Into the grid within a few keys: the name, the login, the grid.
                // The keyboard is back where the list was opened from.
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->pickTaxpayerButton()));
                for (int i = 0; i < 4; ++i)
                    key(Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->gridView()));
                // From the first amount cell down to 2025's taxed income of the taxpayer.
                key(Qt::Key_Down);
                typeIntoFocus(QStringLiteral("1500"));
                key(Qt::Key_Return);
                cellText = window->worksheet().grid().cell(
                    WorksheetGridView::FrozenColumns, WorksheetLayout::TaxedIncomeRow);

                // On with Ctrl+Tab and Tab to 2016's «Άντληση στοιχείων», Space fetches it.
                key(Qt::Key_Tab, Qt::ControlModifier);
                QPushButton *fetch = window->yearPanel()->fetchButton(FetchYear);
                for (int i = 0; i < 80 && QApplication::focusWidget() != fetch; ++i)
                    key(Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fetch));
                key(Qt::Key_Space);
                QTRY_VERIFY_WITH_TIMEOUT(
                    window->statusLine()->text().startsWith(QStringLiteral("Το έτος %1 αντλήθηκε").arg(FetchYear)),
                    60000);
                // The portal's windows are gone; the keyboard is back in this one.
                QTRY_VERIFY(window->findChild<YearFetchCommands *>()->browser().windows().isEmpty());
                activateAgain(window);
                QTRY_VERIFY(QApplication::focusWidget());
                afterFetch = dialogs.messages.join(QLatin1Char('|'));
                fetchedCell = window->worksheet().grid().cell(
                    WorksheetLayout::taxpayerColumn(FetchYear), WorksheetLayout::TaxedIncomeRow);

                key(Qt::Key_S, Qt::ControlModifier);
                afterSave = dialogs.messages.join(QLatin1Char('|'));
                statusAfterSave = window->statusLine()->text();
                dialogs.queueSaveFileName(workbook);
                key(Qt::Key_E, Qt::ControlModifier);
                // The window manager closes the window (Alt+F4 never reaches the program).
                window->close();
            });

        QVERIFY2(worksheetCame, "the worksheet window did not open from the menu");
        QCOMPARE(picked, taxpayer.afm + QStringLiteral("|ΒΑΣΙΛΕΙΟΥ Μαρία"));
        QCOMPARE(cellText, QStringLiteral("1.500,00"));
        QVERIFY2(afterFetch.isEmpty(), qPrintable(afterFetch));
        const auto expected = FetchFixture::expectedWorksheet(dialogs, taxpayer.returns.value(FetchYear), FetchYear);
        QCOMPARE(fetchedCell,
            expected->grid().cell(WorksheetLayout::taxpayerColumn(FetchYear), WorksheetLayout::TaxedIncomeRow));
        QVERIFY(!fetchedCell.isEmpty());
        QCOMPARE(afterSave, QStringLiteral("Η δήλωση αποθηκεύτηκε με επιτυχία"));
        const QString saved = TablesFolder::worksheetFile(TablesFolder::Name, taxpayer.afm, QStringLiteral("2026"));
        QVERIFY2(QFile::exists(saved), qPrintable(saved));
        QVERIFY2(statusAfterSave.contains(QDir::toNativeSeparators(QFileInfo(saved).absoluteFilePath())),
            qPrintable(statusAfterSave));
        QCOMPARE(opened, QStringList { workbook });
        XlsxSheetReader sheet;
        QString error;
        QVERIFY2(sheet.load(workbook, &error), qPrintable(error));
        QCOMPARE(sheet.cell(QStringLiteral("E1")).text, QStringLiteral("Α.Φ.Μ. : ") + taxpayer.afm);
        QCOMPARE(sheet.cell(QStringLiteral("A1")).text, QStringLiteral("Υποχρεος : ΒΑΣΙΛΕΙΟΥ Μαρία"));
        // The keyboard is back in the main window.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&main));
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestKeyboardPath)
#include "TestKeyboardPath.moc"
