/*
 * Drives a full WorksheetWindow with its records commands attached. It checks how the AFM field,
 * the taxpayer and worksheet lists, saving and the year controls work with the Tables folder. Test
 * data is written straight to disk: taxpayer records as scrambled code page 1253 lines in
 * Tables/<AFM>.cst, and worksheets as serialized grids named after the window's 2026 year tag.
 * Modal lists are answered by ModalCloser callbacks and message boxes by QueuedDialogs, so each
 * test can check what was shown and asked. Tests that rely on focus leaving the AFM field show and
 * activate the window first.
 */
#include "app/ui/WorksheetWindowCommands.h"
#include "base/AppContext.h"
#include "records/Codepage1253.h"
#include "records/GridFile.h"
#include "records/Scrambler.h"
#include "records/TaxpayerStore.h"
#include "records/ui/RecordsCommands.h"
#include "records/ui/TaxpayerListDialog.h"
#include "records/ui/WorksheetFileCommands.h"
#include "records/ui/WorksheetListDialog.h"
#include "support/KeyTyping.h"
#include "support/ModalCloser.h"
#include "support/QueuedDialogs.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/SecretServiceSession.h"
#include "widgets/AfmEdit.h"
#include "widgets/IntUpDown.h"
#include "widgets/IntegerEdit.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/WorksheetWindow.h"
#include "worksheet/ui/YearPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace WorksheetLayout;

namespace {

// Closes the taxpayer list by choosing the row of that AFM.
std::function<void(QWidget *)> chooseAfm(const char *afm)
{
    // The lambda captures only the pointer, so afm must outlive the dialog; every caller passes a
    // string literal. Any modal that is not a TaxpayerListDialog is passed over.
    return [afm](QWidget *modal) {
        auto *list = qobject_cast<TaxpayerListDialog *>(modal);
        if (!list)
            return;
        // Starts at row 1 and compares column 3 with the AFM. If no row matches, the selection
        // stays as it was and the open button is still clicked.
        for (int row = 1; row < list->grid().rowCount(); ++row) {
            if (list->grid().cell(3, row) == QLatin1String(afm))
                list->grid().setSelectedRow(row);
        }
        QTest::mouseClick(list->openButton(), Qt::LeftButton);
    };
}

// Writes one taxpayer record: each line is scrambled, encoded to code page 1253 and ended with CR
// LF, and the file is named after the first line, the AFM. A failing QVERIFY here returns only
// from this helper, though it still marks the test as failed.
void writeRecord(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Codepage1253::encode(scrambleText(line)) + "\r\n";
    QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/") + lines.at(0) + QStringLiteral(".cst"), bytes));
}

// A saved worksheet of years firstYear..2025 with one amount in the newest year.
QByteArray worksheetFile(int firstYear, const QString &amount)
{
    // Builds the worksheet in memory with its own QueuedDialogs and returns the bytes a save would
    // write, so tests can place a .grd file without going through the window.
    QueuedDialogs dialogs;
    Worksheet worksheet(dialogs);
    worksheet.selectYearsFrom(firstYear);
    worksheet.grid().setCell(taxpayerColumn(2025), OtherIncomeRow, amount);
    worksheet.recalculateTotals();
    return GridFile::serialize(worksheet.grid());
}

// Members are built in declaration order, and this order is relied on: the context takes the
// dialogs, and the window takes the context.
struct Window
{
    QueuedDialogs dialogs;
    AppContext context { dialogs };
    WorksheetWindow window { context };

    Window()
    {
        attachWorksheetCommands(window);
        // With tag 2026 the window works on Tables/<AFM>_2026.grd, the names the tests write their
        // worksheets under.
        window.setYearTag(QStringLiteral("2026"));
    }

    // Controls are looked up by object name and type; each accessor returns null when no such
    // child exists.
    QLineEdit *edit(const char *name) { return window.findChild<QLineEdit *>(QLatin1String(name)); }
    AfmEdit *afmEdit() { return window.findChild<AfmEdit *>(QStringLiteral("afmEdit")); }
    QToolButton *button(const char *name) { return window.findChild<QToolButton *>(QLatin1String(name)); }
    WorksheetFileCommands *commands() { return window.findChild<WorksheetFileCommands *>(); }
    TextGrid &grid() { return window.worksheet().grid(); }
    // Reads the year panel's checkbox for that year, not the worksheet's own year selection.
    bool boxChecked(int year) { return window.yearPanel()->yearBox(year)->isChecked(); }
};

} // namespace

class TestWorksheetWindowRecords : public QObject
{
    Q_OBJECT

private slots:
    // No credential store: nothing of these tests reaches the user's own.
    void initTestCase() { SecretServiceSession::pointAtNoBus(); }

    void windowUsesTheRecordsControls()
    {
        Window w;
        QVERIFY(w.afmEdit());
        QVERIFY(w.commands());
        auto *firstYear = w.window.findChild<IntegerEdit *>(QStringLiteral("firstYearEdit"));
        auto *extraTime = w.window.findChild<IntegerEdit *>(QStringLiteral("extraWaitEdit"));
        QVERIFY(firstYear && extraTime);
        QCOMPARE(firstYear->text(), QStringLiteral("2000"));
        QCOMPARE(extraTime->text(), QStringLiteral("10"));
        QCOMPARE(extraTime->value(), 10);
        auto *arrows = w.window.findChild<IntUpDown *>();
        QVERIFY(arrows);
        // The up arrow of the IntUpDown raises the extra wait by 1, from 10 to 11.
        QTest::mouseClick(arrows->upButton(), Qt::LeftButton);
        QCOMPARE(extraTime->value(), 11);
    }

    void firstYearStillDrivesTheYears()
    {
        Window w;
        auto *firstYear = w.window.findChild<IntegerEdit *>(QStringLiteral("firstYearEdit"));
        firstYear->clear();
        // Typing 1995 relabels the box keyed 2000, so that box stands for whatever first year is
        // typed. Selecting from 2000 then gives the column count for 1995.
        typeText(firstYear, QStringLiteral("1995"));
        QCOMPARE(w.window.yearPanel()->yearBox(2000)->text(), QStringLiteral("1995"));
        w.window.worksheet().selectYearsFrom(2000);
        QCOMPARE(w.grid().colCount(), columnCountFor(1995));
        // "2-5" is no integer: said once, and the value stays.
        firstYear->clear();
        // The text is typed one key at a time. 2 is accepted, then 2- and 2-5 are each refused
        // with their own message, giving two messages while the value stays 2.
        typeText(firstYear, QStringLiteral("2-5"));
        const QStringList refused = { QStringLiteral("Το «2-» δεν είναι έγκυρος ακέραιος αριθμός."),
            QStringLiteral("Το «2-5» δεν είναι έγκυρος ακέραιος αριθμός.") };
        QCOMPARE(w.dialogs.messages, refused);
        QCOMPARE(firstYear->value(), 2);
    }

    void saving()
    {
        ScopedWorkingDirectory dir;
        Window w;
        // Without an AFM, the save only says that the AFM is required, and no folder is written.
        QTest::mouseClick(w.button("saveButton"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages,
            QStringList { QStringLiteral(
                "Δεν έχετε δηλώσει τον ΑΦΜ του υπόχρεου. Για την αποθήκευση της δήλωσης είναι υποχρεωτικό.") });
        QVERIFY(!QDir(QStringLiteral("Tables")).exists());

        w.dialogs.messages.clear();
        w.afmEdit()->setText(QStringLiteral("090000045"));
        w.grid().setCell(taxpayerColumn(2025), OtherIncomeRow, QStringLiteral("1.000,00"));
        QTest::mouseClick(w.button("saveButton"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages, QStringList { QStringLiteral("Η δήλωση αποθηκεύτηκε με επιτυχία") });
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("Tables/090000045_2026.grd")),
            GridFile::serialize(w.grid()));
        // The status line gives the saved file's absolute path with the platform's separators.
        QCOMPARE(w.window.statusLine()->text(),
            QStringLiteral("Η δήλωση αποθηκεύτηκε στο «%1».")
                .arg(QDir::toNativeSeparators(
                    QFileInfo(QStringLiteral("Tables/090000045_2026.grd")).absoluteFilePath())));
        // No taxpayer record is written by a worksheet save.
        QVERIFY(!QFile::exists(QStringLiteral("Tables/090000045.cst")));
    }

    void leavingTheAfmLoadsTheTaxpayer()
    {
        ScopedWorkingDirectory dir;
        writeRecord({ "090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "gpapa", "Pass-123!" });
        Window w;
        // The window is shown and made active so that focus changes on it deliver the focus-out on
        // which the AFM is handled.
        w.window.show();
        QApplication::setActiveWindow(&w.window);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.edit("portalUserEdit")->setText(QStringLiteral("kept"));

        w.afmEdit()->setFocus(Qt::TabFocusReason);
        // An AFM with no record leaves the other fields, here the portal user, as they were.
        typeText(w.afmEdit(), QStringLiteral("094019245"));
        w.edit("surnameEdit")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(w.edit("portalUserEdit")->text(), QStringLiteral("kept"));

        w.afmEdit()->setFocus(Qt::TabFocusReason);
        // The AFM is set with setText rather than typed, and the record still loads on leaving.
        // Surname and first name share one field, followed by the user and the password.
        w.afmEdit()->setText(QStringLiteral("090000045"));
        w.edit("surnameEdit")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(w.edit("surnameEdit")->text(), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ Γιώργος"));
        QCOMPARE(w.edit("portalUserEdit")->text(), QStringLiteral("gpapa"));
        QCOMPARE(w.edit("portalPasswordEdit")->text(), QStringLiteral("Pass-123!"));
        QVERIFY(w.dialogs.messages.isEmpty());
    }

    // A typed AFM whose taxpayer has a saved worksheet opens it as picking does: at
    // once without unsaved changes, after a question with them.
    void typingTheAfmOfASavedWorksheetOpensIt()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(
            QStringLiteral("Tables/090000045_2026.grd"), worksheetFile(2020, "3,00")));
        Window w;
        w.window.show();
        QApplication::setActiveWindow(&w.window);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // Clears and types the AFM, moves focus away, then processes events so that the handling
        // of leaving the field has run before the checks.
        const auto typeAfmAndLeave = [&w] {
            w.afmEdit()->setFocus(Qt::TabFocusReason);
            w.afmEdit()->clear();
            typeText(w.afmEdit(), QStringLiteral("090000045"));
            w.edit("surnameEdit")->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        };
        typeAfmAndLeave();
        // With no unsaved changes yet, the worksheet opens without a question and ticks the boxes
        // from 2020.
        QVERIFY(w.dialogs.questions.isEmpty());
        QCOMPARE(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow), QStringLiteral("3,00"));
        QVERIFY(w.boxChecked(2020));
        QVERIFY(!w.boxChecked(2019));

        w.grid().setCell(taxpayerColumn(2025), OtherIncomeRow, QStringLiteral("8,00"));
        // After a cell is changed, the open asks first. No keeps the edited 8,00, and yes loads
        // the saved 3,00.
        w.dialogs.queueAnswer(false);
        typeAfmAndLeave();
        QCOMPARE(w.dialogs.questions.size(), 1);
        QVERIFY(w.dialogs.questions.first().startsWith(
            QStringLiteral("Για τον ΑΦΜ 090000045 υπάρχει αποθηκευμένη δήλωση.")));
        QCOMPARE(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow), QStringLiteral("8,00"));
        w.dialogs.queueAnswer(true);
        typeAfmAndLeave();
        QCOMPARE(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow), QStringLiteral("3,00"));

        // Leaving the field without typing in it opens nothing.
        w.grid().setCell(taxpayerColumn(2025), OtherIncomeRow, QStringLiteral("9,00"));
        // Focus moves in and out with no typing, so the question count stays at 2 and the edit
        // stays.
        w.afmEdit()->setFocus(Qt::TabFocusReason);
        w.edit("surnameEdit")->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.dialogs.questions.size(), 2);
        QCOMPARE(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow), QStringLiteral("9,00"));
    }

    void openingWithNoWorksheetSaysSo()
    {
        ScopedWorkingDirectory dir;
        // Only a 2025 file exists while the window's tag is 2026, so nothing is listed. The result
        // is one message and no modal at all, as closer.seen() of 0 shows.
        QVERIFY(ScopedWorkingDirectory::writeFile(
            QStringLiteral("Tables/090000045_2025.grd"), worksheetFile(2010, "1,00")));
        Window w;
        ModalCloser closer;
        QTest::mouseClick(w.button("openButton"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages, QStringList { QStringLiteral("Δεν υπάρχει καταχωρημένη καμία δήλωση.") });
        QCOMPARE(closer.seen(), 0);
    }

    void openingAWorksheetFromTheList()
    {
        ScopedWorkingDirectory dir;
        writeRecord({ "090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "gpapa", "Pass-123!" });
        QVERIFY(ScopedWorkingDirectory::writeFile(
            QStringLiteral("Tables/090000045_2026.grd"), worksheetFile(2000, "2.500,00")));
        QVERIFY(ScopedWorkingDirectory::writeFile(
            QStringLiteral("Tables/100000003_2026.grd"), worksheetFile(2025, "7,00")));
        Window w;
        w.edit("portalUserEdit")->setText(QStringLiteral("kept"));

        // Selects row 2 of the worksheet list and confirms with Return; the assertions below show
        // that this leads to 100000003.
        ModalCloser pick([](QWidget *modal) {
            if (auto *list = qobject_cast<WorksheetListDialog *>(modal)) {
                list->grid().setSelectedRow(2);
                QTest::keyClick(list->view(), Qt::Key_Return);
            }
        });
        QTest::mouseClick(w.button("openButton"), Qt::LeftButton);
        // No record for that AFM: only the AFM changes.
        QCOMPARE(w.afmEdit()->text(), QStringLiteral("100000003"));
        QCOMPARE(w.edit("portalUserEdit")->text(), QStringLiteral("kept"));
        // That worksheet covers 2025 alone: 3 columns, with only the 2025 box ticked.
        QCOMPARE(w.grid().colCount(), 3);
        QCOMPARE(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow), QStringLiteral("7,00"));
        QVERIFY(w.boxChecked(2025));
        QVERIFY(!w.boxChecked(2024));
        QVERIFY(!w.boxChecked(2003));
    }

    void openingTheFirstWorksheetTicksEveryYear()
    {
        ScopedWorkingDirectory dir;
        writeRecord({ "090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "gpapa", "Pass-123!" });
        QVERIFY(ScopedWorkingDirectory::writeFile(
            QStringLiteral("Tables/090000045_2026.grd"), worksheetFile(2000, "2.500,00")));
        Window w;
        // Clicking open without changing the selection opens the first listed worksheet.
        ModalCloser pick([](QWidget *modal) {
            if (auto *list = qobject_cast<WorksheetListDialog *>(modal))
                QTest::mouseClick(list->openButton(), Qt::LeftButton);
        });
        QTest::mouseClick(w.button("openButton"), Qt::LeftButton);
        QCOMPARE(w.edit("surnameEdit")->text(), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ Γιώργος"));
        QCOMPARE(w.edit("portalPasswordEdit")->text(), QStringLiteral("Pass-123!"));
        // 53 columns is 1 caption column plus 2 for each of the years 2000..2025, and every box in
        // that range is ticked.
        QCOMPARE(w.grid().colCount(), 53);
        QCOMPARE(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow), QStringLiteral("2.500,00"));
        for (int year = 2000; year <= 2025; ++year)
            QVERIFY(w.boxChecked(year));
    }

    void pickingATaxpayer()
    {
        ScopedWorkingDirectory dir;
        writeRecord({ "090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "gpapa", "Pass-123!" });
        writeRecord({ "100000003", "ΑΛΕΞΙΟΥ", "Νίκος", "Πέτρος", "na", "pw2" });
        QVERIFY(ScopedWorkingDirectory::writeFile(
            QStringLiteral("Tables/090000045_2026.grd"), worksheetFile(2020, "3,00")));
        Window w;
        {
            // Each ModalCloser lives in its own block, so it is gone before the assertions and the
            // next pick.
            ModalCloser pick(chooseAfm("090000045"));
            QTest::mouseClick(w.button("pickTaxpayerButton"), Qt::LeftButton);
        }
        QCOMPARE(w.afmEdit()->text(), QStringLiteral("090000045"));
        QCOMPARE(w.edit("surnameEdit")->text(), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ Γιώργος"));
        QCOMPARE(w.edit("portalUserEdit")->text(), QStringLiteral("gpapa"));
        // The picked taxpayer's worksheet loads together with the record, with boxes ticked from
        // 2020.
        QCOMPARE(w.grid().colCount(), columnCountFor(2020));
        QCOMPARE(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow), QStringLiteral("3,00"));
        QVERIFY(w.boxChecked(2020));
        QVERIFY(!w.boxChecked(2019));

        // A taxpayer without a worksheet: the worksheet is emptied.
        {
            ModalCloser pick(chooseAfm("100000003"));
            QTest::mouseClick(w.button("pickTaxpayerButton"), Qt::LeftButton);
        }
        QCOMPARE(w.afmEdit()->text(), QStringLiteral("100000003"));
        QCOMPARE(w.edit("surnameEdit")->text(), QStringLiteral("ΑΛΕΞΙΟΥ Νίκος"));
        // Picking a taxpayer who has no worksheet empties the amount and asks no question.
        QVERIFY(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow).isEmpty());
        QVERIFY(w.dialogs.questions.isEmpty());
    }

    // A wrong AFM typed and left turns the field red; a taxpayer picked from the list
    // gives it back its normal look.
    void pickingAfterAWrongAfmRestoresTheLook()
    {
        ScopedWorkingDirectory dir;
        writeRecord({ "090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "gpapa", "Pass-123!" });
        Window w;
        w.window.show();
        QApplication::setActiveWindow(&w.window);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // The field's look before any error is kept, to compare against after the pick.
        const QPalette normal = w.afmEdit()->palette();
        const QFont normalFont = w.afmEdit()->font();

        w.afmEdit()->setFocus(Qt::TabFocusReason);
        // 123, typed and then left, marks the field invalid.
        typeText(w.afmEdit(), QStringLiteral("123"));
        w.edit("surnameEdit")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(w.afmEdit()->showsInvalid());

        {
            ModalCloser pick(chooseAfm("090000045"));
            QTest::mouseClick(w.button("pickTaxpayerButton"), Qt::LeftButton);
            // Checked inside the block, while the closer still exists: exactly one modal was
            // handled.
            QCOMPARE(pick.seen(), 1);
        }
        QCOMPARE(w.afmEdit()->text(), QStringLiteral("090000045"));
        QVERIFY(!w.afmEdit()->showsInvalid());
        // The base and text colours and the bold weight must all be back to the values taken
        // before.
        QCOMPARE(w.afmEdit()->palette().color(QPalette::Base), normal.color(QPalette::Base));
        QCOMPARE(w.afmEdit()->palette().color(QPalette::Text), normal.color(QPalette::Text));
        QCOMPARE(w.afmEdit()->font().bold(), normalFont.bold());
        QVERIFY(!w.afmEdit()->hintShown());
        QVERIFY(w.afmEdit()->toolTip().isEmpty());
    }

    // A prefixed AFM, as the record window keeps it, is whole in the worksheet window:
    // its record and worksheet load, and a save keeps the name.
    void prefixedAfmIsKeptWhole()
    {
        ScopedWorkingDirectory dir;
        writeRecord({ "EL094019245", "ΒΑΣΙΛΕΙΟΥ", "Μαρία", "Ιωάννης", "mv", "pw1" });
        QVERIFY(ScopedWorkingDirectory::writeFile(
            QStringLiteral("Tables/EL094019245_2026.grd"), worksheetFile(2015, "4,00")));
        Window w;
        // The field's length limit is AfmEdit::MaxLength, which the 11 characters of EL094019245
        // must fit.
        QCOMPARE(w.afmEdit()->maxLength(), AfmEdit::MaxLength);
        {
            ModalCloser pick(chooseAfm("EL094019245"));
            QTest::mouseClick(w.button("pickTaxpayerButton"), Qt::LeftButton);
        }
        QCOMPARE(w.afmEdit()->text(), QStringLiteral("EL094019245"));
        QCOMPARE(w.edit("surnameEdit")->text(), QStringLiteral("ΒΑΣΙΛΕΙΟΥ Μαρία"));
        QCOMPARE(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow), QStringLiteral("4,00"));
        QVERIFY(w.boxChecked(2015));

        w.grid().setCell(taxpayerColumn(2025), OtherIncomeRow, QStringLiteral("5,00"));
        w.dialogs.queueAnswer(true); // replace the worksheet of that name
        QTest::mouseClick(w.button("saveButton"), Qt::LeftButton);
        QCOMPARE(w.dialogs.questions.size(), 1);
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("Tables/EL094019245_2026.grd")),
            GridFile::serialize(w.grid()));
        // Only the one .grd file exists, so the save wrote no second file under a shortened AFM.
        QCOMPARE(QDir(QStringLiteral("Tables")).entryList({ QStringLiteral("*.grd") }),
            QStringList { QStringLiteral("EL094019245_2026.grd") });

        // Typed by hand too, up to the record window's length.
        w.afmEdit()->clear();
        // typeText sends the keys one by one, so the prefix letters must pass the field's input
        // rules.
        typeText(w.afmEdit(), QStringLiteral("EL094019245"));
        QCOMPARE(w.afmEdit()->text(), QStringLiteral("EL094019245"));
    }

    // A record without its password because no credential store can give it: the
    // password field says why at pick time; a record with its password shows no hint.
    void passwordFieldSaysWhenNoStoreHoldsThePassword()
    {
        ScopedWorkingDirectory dir;
        // The empty last line gives a record with no password.
        writeRecord({ "090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "gpapa", "" });
        writeRecord({ "100000003", "ΑΛΕΞΙΟΥ", "Νίκος", "Πέτρος", "na", "pw2" });
        Window w;
        QLineEdit *password = w.edit("portalPasswordEdit");
        {
            ModalCloser pick(chooseAfm("090000045"));
            QTest::mouseClick(w.button("pickTaxpayerButton"), Qt::LeftButton);
        }
        QCOMPARE(w.edit("portalUserEdit")->text(), QStringLiteral("gpapa"));
        QVERIFY(password->text().isEmpty());
        // The tooltip shows TaxpayerStore::PasswordNotStoredHint and a placeholder appears, with
        // no message box.
        QCOMPARE(password->toolTip(), TaxpayerStore::PasswordNotStoredHint);
        QVERIFY(!password->placeholderText().isEmpty());
        QVERIFY(w.dialogs.messages.isEmpty());

        {
            ModalCloser pick(chooseAfm("100000003"));
            QTest::mouseClick(w.button("pickTaxpayerButton"), Qt::LeftButton);
        }
        // A record that has its password clears both the tooltip and the placeholder.
        QCOMPARE(password->text(), QStringLiteral("pw2"));
        QVERIFY(password->toolTip().isEmpty());
        QVERIFY(password->placeholderText().isEmpty());

        // The demo's run, which uses no store at all, says the same.
        PasswordStore::setSystemStoreUsed(false);
        {
            ModalCloser pick(chooseAfm("090000045"));
            QTest::mouseClick(w.button("pickTaxpayerButton"), Qt::LeftButton);
        }
        // Restored before the comparison, so that a failing check does not leave the system store
        // switched off for later tests.
        PasswordStore::setSystemStoreUsed(true);
        QCOMPARE(password->toolTip(), TaxpayerStore::PasswordNotStoredHint);
    }

    void startUpConversionReportsWhatItCouldNotConvert()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045_2025.grd"), "damaged\r\n"));
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        // The start-up call shows its failures as one message naming the file, and it still writes
        // the marker.
        MainCommands::convertPreviousYearWorksheets(context);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).contains(QStringLiteral("090000045_2025.grd")));
        QVERIFY(QFile::exists(QStringLiteral("Tables/Conver2026Done.txt")));

        // Without a Tables folder the start-up goes on silently.
        ScopedWorkingDirectory empty;
        dialogs.messages.clear();
        MainCommands::convertPreviousYearWorksheets(context);
        // With no Tables folder there are no failures, so no message is shown.
        QVERIFY(dialogs.messages.isEmpty());
    }
};

// QTEST_MAIN builds a full QApplication, which the widgets need.
QTEST_MAIN(TestWorksheetWindowRecords)
#include "TestWorksheetWindowRecords.moc"
