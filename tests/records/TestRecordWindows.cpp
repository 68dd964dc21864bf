/*
 * Drives the taxpayer record window, the taxpayer list, the worksheet list and the main menu's
 * commands through real key and mouse events, against record files written into a scratch working
 * directory. Each test makes a fresh ScopedWorkingDirectory so the Tables folder starts absent.
 * QueuedDialogs records every message and question and supplies queued Yes/No answers, so the
 * tests can check the wording and pick the branches. ModalCloser acts on each modal window as it
 * opens, so calls that block on a dialog still return.
 */
#include "app/ui/MainWindow.h"
#include "app/ui/PicturePanel.h"
#include "base/AppContext.h"
#include "records/Codepage1253.h"
#include "records/Scrambler.h"
#include "records/TaxpayerStore.h"
#include "records/ui/ListGridModel.h"
#include "records/ui/RecordsCommands.h"
#include "records/ui/TaxpayerListDialog.h"
#include "records/ui/TaxpayerRecordDialog.h"
#include "records/ui/WorksheetListDialog.h"
#include "support/KeyTyping.h"
#include "support/ModalCloser.h"
#include "support/QueuedDialogs.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/SecretServiceSession.h"
#include "widgets/AfmEdit.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Record file bytes as the store keeps them: six lines, each ending in CRLF. Loading this file
// yields StoredFields. Saving StoredFields writes these same bytes, except that the sixth line is
// replaced as withoutPassword shows.
const QByteArray StoredRecord = QByteArray("#@1\xC9\x6A\xC9\xC9\xC9\xC9\xC9\xE4\x6E\r\n" // 090000045
                                           "#@1\x38\x21\x38\x21\x30\x33\x38\x33\xD6\x68\x33\x20\r\n" // ΠΑΠΑΔΟΠΟΥΛΟΣ
                                           "#@1\x7A\x2D\xD0\x66\xD4\x31\xF5\r\n" // Γιώργος
                                           "#@1\xE2\x2D\xA2\xD3\x6F\x62\x31\xF5\r\n" // Νικόλαος
                                           "#@1\xE7\xF4\x69\xF4\x69\r\n" // gpapa
                                           "#@1\x50\x69\xED\xED\x73\xF9\x64\x76\xCB\r\n"); // Pass-123!

// Builds a record file the way the store writes one. Each line is scrambled, then encoded, then
// given CRLF. The file is named after the first line, so the list must be non-empty.
void writeRecord(const QStringList &lines)
{
    // Lines are joined in order, so a one-line list gives a record with an AFM only and no
    // surname.
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Codepage1253::encode(scrambleText(line)) + "\r\n";
    QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/") + lines.at(0) + QStringLiteral(".cst"), bytes));
}

// Three taxpayers, written in an order unlike both sort orders.
void writeThreeRecords()
{
    writeRecord({ "094019245", "ΒΑΣΙΛΕΙΟΥ", "Μαρία", "Ιωάννης", "mv", "pw1" });
    writeRecord({ "100000003", "ΑΛΕΞΙΟΥ", "Νίκος", "Πέτρος", "na", "pw2" });
    QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045.cst"), StoredRecord));
}

// Reads the six fields in record order (AFM, surname, first name, father's name, portal user,
// password), the same order as StoredFields, so the results can be compared whole.
QStringList fieldTexts(const TaxpayerRecordDialog &window)
{
    return { window.afmEdit()->text(), window.surnameEdit()->text(), window.firstNameEdit()->text(),
        window.fatherNameEdit()->text(), window.portalUserEdit()->text(), window.portalPasswordEdit()->text() };
}

const QStringList StoredFields = { "090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "gpapa", "Pass-123!" };

// Row 0 of the grid is the header, so data starts at row 1. A grid's selectedRow is therefore one
// more than the view's current row; for example, grid row 2 is view row 1.
QStringList column(const TextGrid &grid, int c)
{
    QStringList texts;
    for (int r = 1; r < grid.rowCount(); ++r)
        texts.append(grid.cell(c, r));
    return texts;
}

// Activation is needed before focus checks, because key clicks and focusWidget act on the active
// window only.
void showAndFocus(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Focus is moved with a Tab reason, and pending events are then processed. This lets the AFM
// field's focus-out handling run before the caller checks the fields.
void leaveTo(QWidget *next)
{
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

} // namespace

// The same record as this version writes it: the password is kept in the system's
// credential store (none here), so line 6 holds the marker alone.
QByteArray withoutPassword(const QByteArray &record)
{
    // The record ends in CRLF, so the split gives seven parts, the last one empty. Index 5 is the
    // sixth line, the password. Joining with '\n' restores every line break, and the replacement
    // keeps its own '\r'.
    QList<QByteArray> lines = record.split('\n');
    lines[5] = "#@1\r";
    return lines.join('\n');
}

class TestRecordWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test. Saves then find no credential store, which savingARecord relies
    // on to get PasswordNotKeptMessage and a file without the password.
    void initTestCase() { SecretServiceSession::pointAtNoBus(); }

    // --- the record window ---

    void recordWindowControls()
    {
        QueuedDialogs dialogs;
        TaxpayerRecordDialog window(dialogs);
        // The checks here are all made before the window is shown: title, the length limit of each
        // field, the bold AFM, the hidden password and six empty fields.
        QCOMPARE(window.windowTitle(), QStringLiteral("Διαχείριση πελατών / επαφών"));
        QCOMPARE(window.afmEdit()->maxLength(), 40);
        QCOMPARE(window.surnameEdit()->maxLength(), 40);
        QCOMPARE(window.firstNameEdit()->maxLength(), 20);
        QCOMPARE(window.fatherNameEdit()->maxLength(), 20);
        QCOMPARE(window.portalUserEdit()->maxLength(), 20);
        QCOMPARE(window.portalPasswordEdit()->maxLength(), 40);
        QVERIFY(window.afmEdit()->font().bold());
        QCOMPARE(window.portalPasswordEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(fieldTexts(window), QStringList(6));

        showAndFocus(&window);
        QCOMPARE(QApplication::focusWidget(), window.afmEdit());
        // Tab starts in the AFM field, visits each field and then the three buttons, and wraps
        // from the clear button back to the AFM field.
        const QStringList order = { "surnameEdit", "firstNameEdit", "fatherNameEdit", "portalUserEdit",
            "portalPasswordEdit", "saveButton", "closeButton", "clearButton", "afmEdit" };
        for (const QString &name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
    }

    void keysMoveTheFocus()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        TaxpayerRecordDialog window(dialogs);
        showAndFocus(&window);
        // Return and Down both move to the next field, and Up moves back one. This is done by the
        // window, not by Qt's default for a line edit.
        QTest::keyClick(window.afmEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), window.surnameEdit());
        QTest::keyClick(window.surnameEdit(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), window.firstNameEdit());
        QTest::keyClick(window.firstNameEdit(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), window.surnameEdit());
        // Exactly Ctrl: nothing happens.
        QTest::keyClick(window.surnameEdit(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), window.surnameEdit());
        // Enter on the save button moves on; it does not save.
        auto *saveButton = window.findChild<QPushButton *>(QStringLiteral("saveButton"));
        saveButton->setFocus();
        window.afmEdit()->setText(QStringLiteral("090000045"));
        // The AFM is set so that a save would have something to write. No file and no message show
        // that Enter on the button only moved the focus.
        QTest::keyClick(saveButton, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("closeButton"));
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("Tables/090000045.cst")));
        // Esc closes the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }

    void leavingTheAfmLoadsTheRecord()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045.cst"), StoredRecord));
        QueuedDialogs dialogs;
        TaxpayerRecordDialog window(dialogs);
        showAndFocus(&window);

        // No record of that AFM: the other fields stay.
        window.firstNameEdit()->setText(QStringLiteral("kept"));
        // typeText sends real key presses, so the field is edited as a user would edit it. Leaving
        // the field then looks for Tables/094019245.cst, which does not exist.
        typeText(window.afmEdit(), QStringLiteral("094019245"));
        leaveTo(window.surnameEdit());
        QCOMPARE(fieldTexts(window), (QStringList { "094019245", "", "kept", "", "", "" }));

        window.afmEdit()->setFocus(Qt::TabFocusReason);
        // Here the text is set directly while the field has focus. Leaving it still loads the
        // record, so the lookup is done on focus-out and not on each key.
        window.afmEdit()->setText(QStringLiteral("090000045"));
        leaveTo(window.surnameEdit());
        QCOMPARE(fieldTexts(window), StoredFields);
        QVERIFY(!window.afmEdit()->showsInvalid());
        QVERIFY(dialogs.messages.isEmpty());
    }

    void leavingAnAfmThatCannotBeAFileNameSaysSo()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        TaxpayerRecordDialog window(dialogs);
        showAndFocus(&window);
        // A slash cannot be part of a file name. Leaving the field gives exactly one message, and
        // the field is marked invalid.
        window.afmEdit()->setText(QStringLiteral("12/34"));
        leaveTo(window.surnameEdit());
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).contains(QStringLiteral("δεν μπορεί να γίνει όνομα αρχείου")));
        QVERIFY(window.afmEdit()->showsInvalid());
    }

    void savingARecord()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        TaxpayerRecordDialog window(dialogs);
        auto *saveButton = window.findChild<QPushButton *>(QStringLiteral("saveButton"));

        // With every field empty, the save stops at the AFM check and writes nothing.
        QTest::mouseClick(saveButton, Qt::LeftButton);
        QCOMPARE(dialogs.messages, QStringList { QStringLiteral("Δεν έχετε δώσει τον Α.Φ.Μ. του πελάτη") });

        // The folder is made when missing. With no credential store the save says so,
        // and the password is not written to the file.
        const QList<QLineEdit *> edits = { window.afmEdit(), window.surnameEdit(), window.firstNameEdit(),
            window.fatherNameEdit(), window.portalUserEdit(), window.portalPasswordEdit() };
        for (int i = 0; i < 6; ++i)
            edits.at(i)->setText(StoredFields.at(i));
        // The save creates the missing Tables folder. It adds one message, the password notice,
        // and the file then equals withoutPassword(StoredRecord).
        QTest::mouseClick(saveButton, Qt::LeftButton);
        QCOMPARE(dialogs.messages,
            (QStringList {
                QStringLiteral("Δεν έχετε δώσει τον Α.Φ.Μ. του πελάτη"), TaxpayerStore::PasswordNotKeptMessage }));
        const QByteArray saved = ScopedWorkingDirectory::readFile(QStringLiteral("Tables/090000045.cst"));
        QCOMPARE(saved, withoutPassword(StoredRecord));

        // Over an existing record: asked first; No leaves it.
        window.surnameEdit()->setText(QStringLiteral("ΑΛΛΟ"));
        // A queued No on the overwrite question leaves the file byte for byte as it was.
        dialogs.queueAnswer(false);
        QTest::mouseClick(saveButton, Qt::LeftButton);
        QCOMPARE(dialogs.questions,
            QStringList { QStringLiteral("Ο πελάτης υπάρχει ήδη στο αρχείο να γίνει επικάλυψη των στοιχείων του;") });
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("Tables/090000045.cst")), saved);
        dialogs.queueAnswer(true);
        QTest::mouseClick(saveButton, Qt::LeftButton);
        QVERIFY(ScopedWorkingDirectory::readFile(QStringLiteral("Tables/090000045.cst")) != saved);
        // There are three messages: the empty AFM, the first save and the overwrite that Yes
        // allowed. The refused overwrite added none.
        QCOMPARE(dialogs.messages.size(), 3);

        // A new record with a wrong check digit: asked first; No saves nothing, Yes saves it.
        window.afmEdit()->setText(QStringLiteral("123456789"));
        dialogs.queueAnswer(false);
        QTest::mouseClick(saveButton, Qt::LeftButton);
        QCOMPARE(dialogs.questions.last(),
            QStringLiteral("Ο ΑΦΜ 123456789 δεν είναι έγκυρος. Να αποθηκευτεί ο πελάτης παρ' όλα αυτά;"));
        QVERIFY(!QFile::exists(QStringLiteral("Tables/123456789.cst")));
        dialogs.queueAnswer(true);
        QTest::mouseClick(saveButton, Qt::LeftButton);
        QVERIFY(QFile::exists(QStringLiteral("Tables/123456789.cst")));
    }

    void savingUnderAnAfmThatCannotBeAFileName()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        TaxpayerRecordDialog window(dialogs);
        // The colon is refused before the folder is made. The single message quotes the colon, and
        // Tables stays absent.
        window.afmEdit()->setText(QStringLiteral("12:34"));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).contains(QStringLiteral("«:»")));
        QVERIFY(!QDir(QStringLiteral("Tables")).exists());
    }

    void clearAndEye()
    {
        QueuedDialogs dialogs;
        TaxpayerRecordDialog window(dialogs);
        window.afmEdit()->setText(QStringLiteral("1"));
        window.portalPasswordEdit()->setText(QStringLiteral("secret"));
        window.fatherNameEdit()->setText(QStringLiteral("x"));
        // Clear empties all six fields, the password and the father's name included.
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("clearButton")), Qt::LeftButton);
        QCOMPARE(fieldTexts(window), QStringList(6));

        // The widget named logo toggles the password echo mode from Password to Normal and back on
        // each click.
        auto *eye = window.findChild<QWidget *>(QStringLiteral("logo"));
        QVERIFY(eye);
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(window.portalPasswordEdit()->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(window.portalPasswordEdit()->echoMode(), QLineEdit::Password);
    }

    void pickerFillsTheRecord()
    {
        ScopedWorkingDirectory dir;
        writeThreeRecords();
        QueuedDialogs dialogs;
        TaxpayerRecordDialog window(dialogs);
        showAndFocus(&window);
        window.surnameEdit()->setFocus();
        {
            // Picks the last grid row, rowCount − 1 (row 3 of a header plus three records), and
            // confirms it with the open button. In surname order that row is ΠΑΠΑΔΟΠΟΥΛΟΣ,
            // 090000045.
            ModalCloser closer([](QWidget *modal) {
                if (auto *list = qobject_cast<TaxpayerListDialog *>(modal)) {
                    list->grid().setSelectedRow(list->grid().rowCount() - 1);
                    QTest::mouseClick(list->openButton(), Qt::LeftButton);
                }
            });
            // F3 in a field opens the list as a modal. The closer runs inside it, so keyClick
            // returns only after the choice is made.
            QTest::keyClick(window.surnameEdit(), Qt::Key_F3);
            QCOMPARE(closer.seen(), 1);
            QCOMPARE(closer.lastTitle(), QStringLiteral("Κατάλογος Δηλώσεων"));
        }
        // The list opens by surname: ΑΛΕΞΙΟΥ, ΒΑΣΙΛΕΙΟΥ, ΠΑΠΑΔΟΠΟΥΛΟΣ.
        QCOMPARE(fieldTexts(window), StoredFields);
        QVERIFY(!window.afmEdit()->showsInvalid());

        // The picture opens the same list; closed without a choice, nothing changes.
        ModalCloser dismiss;
        // The second picture opens the same list. This closer has no action and dismisses it, so
        // the AFM loaded above stays.
        QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("Image2")), Qt::LeftButton);
        QCOMPARE(dismiss.seen(), 1);
        QCOMPARE(window.afmEdit()->text(), QStringLiteral("090000045"));
    }

    void pickerWithoutRecordsSaysSo()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        TaxpayerRecordDialog window(dialogs);
        ModalCloser closer;
        // With no Tables folder there is nothing to list. A message is shown and no modal opens.
        window.pickTaxpayer();
        QCOMPARE(dialogs.messages, QStringList { QStringLiteral("Δεν υπάρχει καταχωρημένος κανένας πελάτης.") });
        QCOMPARE(closer.seen(), 0);
    }

    // --- the taxpayer list ---

    void taxpayerListFillsAndShows()
    {
        ScopedWorkingDirectory dir;
        writeThreeRecords();
        QueuedDialogs dialogs;
        TaxpayerListDialog list(dialogs);
        // fill reads the record files. The grid columns are surname (0), first name (1), father's
        // name (2) and AFM (3).
        list.fill();
        QCOMPARE(list.windowTitle(), QStringLiteral("Κατάλογος Δηλώσεων"));
        QCOMPARE(list.entryCount(), 3);
        // Opened in the ticked order, by surname, whatever the order of the files.
        QCOMPARE(column(list.grid(), 3), (QStringList { "100000003", "094019245", "090000045" }));
        QCOMPARE(column(list.grid(), 2), (QStringList { "Πέτρος", "Ιωάννης", "Νικόλαος" }));
        auto *view = list.findChild<QTableView *>(QStringLiteral("taxpayerTable"));
        QCOMPARE(view, list.view());
        QCOMPARE(view->model()->rowCount(), 3);
        QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Επώνυμο/ία"));
        QCOMPARE(view->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Α.Φ.Μ."));
        QCOMPARE(view->columnWidth(0), 203);
        QCOMPARE(view->columnWidth(3), 100);
        QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(list.byNameChoice()->isChecked());
        QCOMPARE(list.openButton()->text(), QStringLiteral("Επιλογή Πελάτη"));
        QCOMPARE(list.deleteButton()->text(), QStringLiteral("Διαγραφή Πελάτη"));
        // The tester checks the model's consistency for the rest of this test and reports any
        // breach as a test failure.
        QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        showAndFocus(&list);
        // On show, focus goes to the quick-search field, and the view starts on its first row.
        QCOMPARE(QApplication::focusWidget(), list.fastEdit());
        QCOMPARE(view->currentIndex().row(), 0);
    }

    void sortOrderChoice()
    {
        ScopedWorkingDirectory dir;
        writeThreeRecords();
        // Adds a record with an AFM only. It shows that a blank surname still takes part in the
        // sort.
        writeRecord({ "111111111" });
        QueuedDialogs dialogs;
        TaxpayerListDialog list(dialogs);
        list.fill();
        list.fastEdit()->setText(QStringLiteral("1"));
        list.grid().setSelectedRow(3);
        // Clicking the already ticked surname choice still re-sorts. It also clears the search
        // text and resets the selection to grid row 1, view row 0.
        QTest::mouseClick(list.byNameChoice(), Qt::LeftButton);
        // Every record is sorted, the one without a surname too.
        QCOMPARE(column(list.grid(), 0), (QStringList { "", "ΑΛΕΞΙΟΥ", "ΒΑΣΙΛΕΙΟΥ", "ΠΑΠΑΔΟΠΟΥΛΟΣ" }));
        QCOMPARE(column(list.grid(), 3), (QStringList { "111111111", "100000003", "094019245", "090000045" }));
        QVERIFY(list.fastEdit()->text().isEmpty());
        QCOMPARE(list.grid().selectedRow(), 1);
        QCOMPARE(list.view()->currentIndex().row(), 0);

        // In AFM order the keys compare as text: 090000045 < 094019245 < 100000003 < 111111111.
        // The search then works on column 3.
        QTest::mouseClick(list.byAfmChoice(), Qt::LeftButton);
        QCOMPARE(column(list.grid(), 3), (QStringList { "090000045", "094019245", "100000003", "111111111" }));
        QCOMPARE(list.keyColumn(), 3);
    }

    void quickSearchFromTheFieldAndTheGrid()
    {
        ScopedWorkingDirectory dir;
        writeThreeRecords();
        QueuedDialogs dialogs;
        TaxpayerListDialog list(dialogs);
        list.fill();
        showAndFocus(&list);

        // By surname, as the list opens: the first key that begins with or sorts after
        // the text, so what is typed is found.
        typeText(list.fastEdit(), QStringLiteral("Β"));
        QCOMPARE(list.grid().selectedRow(), 2);
        QCOMPARE(list.view()->currentIndex().row(), 1);
        list.fastEdit()->setText(QStringLiteral("ΠΑΠ"));
        QCOMPARE(list.grid().selectedRow(), 3);
        list.fastEdit()->setText(QStringLiteral("ΑΛ"));
        QCOMPARE(list.grid().selectedRow(), 1);
        // ΠΑΡ sorts after ΠΑΠΑΔΟΠΟΥΛΟΣ and no key follows it, so the search stops on the last row,
        // 3.
        list.fastEdit()->setText(QStringLiteral("ΠΑΡ"));
        QCOMPARE(list.grid().selectedRow(), 3);
        // By AFM, typed in the grid: 0 then 9.
        QTest::mouseClick(list.byAfmChoice(), Qt::LeftButton);
        list.view()->setFocus();
        // Digits typed in the grid are added to the search text. 09 first matches 090000045 at row
        // 1, and 094 then matches 094019245 at row 2.
        QTest::keyClick(list.view(), Qt::Key_0);
        QTest::keyClick(list.view(), Qt::Key_9);
        QCOMPARE(list.fastEdit()->text(), QStringLiteral("09"));
        QCOMPARE(list.grid().selectedRow(), 1);
        QTest::keyClick(list.view(), Qt::Key_4);
        QCOMPARE(list.grid().selectedRow(), 2);
        // A comma is not a search character; a letter sorts after every AFM: the last row.
        QTest::keyClick(list.view(), Qt::Key_Comma, Qt::NoModifier);
        QCOMPARE(list.fastEdit()->text(), QStringLiteral("094"));
        typeText(list.view(), QStringLiteral("A"));
        QCOMPARE(list.fastEdit()->text(), QStringLiteral("094A"));
        QCOMPARE(list.grid().selectedRow(), 3);
        // Movement keys empty the text and still move.
        QTest::keyClick(list.view(), Qt::Key_Up);
        QVERIFY(list.fastEdit()->text().isEmpty());
        QCOMPARE(list.grid().selectedRow(), 2);
        // Backspace removes the 5 typed just before it, so the text is empty again.
        QTest::keyClick(list.view(), Qt::Key_5);
        QTest::keyClick(list.view(), Qt::Key_Backspace);
        QVERIFY(list.fastEdit()->text().isEmpty());
        // Shift+Insert does nothing.
        QTest::keyClick(list.view(), Qt::Key_Insert, Qt::ShiftModifier);
        QVERIFY(list.fastEdit()->text().isEmpty());
        QVERIFY(list.isVisible());
        // Enter in the field takes the row found.
        list.fastEdit()->setFocus();
        list.fastEdit()->setText(QStringLiteral("ΠΑΡ"));
        // Return in the search field accepts the row found and closes the list.
        QTest::keyClick(list.fastEdit(), Qt::Key_Return);
        QVERIFY(!list.isVisible());
    }

    // Each row names one way to leave the list, together with the dialog result it must give.
    void choosingAndClosing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter in the grid") << "enter" << int(QDialog::Accepted);
        QTest::newRow("double click") << "double" << int(QDialog::Accepted);
        QTest::newRow("toolbar") << "toolbar" << int(QDialog::Accepted);
        QTest::newRow("Esc in the grid") << "esc" << int(QDialog::Rejected);
    }

    void choosingAndClosing()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        ScopedWorkingDirectory dir;
        writeThreeRecords();
        QueuedDialogs dialogs;
        ModalCloser closer([how](QWidget *modal) {
            auto *list = qobject_cast<TaxpayerListDialog *>(modal);
            if (!list)
                return;
            // Grid row 2 in surname order is ΒΑΣΙΛΕΙΟΥ, 094019245. The double-click targets view
            // row 1, which is the same record.
            list->grid().setSelectedRow(2);
            QTableView *view = list->view();
            if (how == QLatin1String("enter")) {
                QTest::keyClick(view, Qt::Key_Return);
            } else if (how == QLatin1String("double")) {
                // The press before the double click selects the row it lies on.
                const QRect cell = view->visualRect(view->model()->index(1, 0));
                QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            } else if (how == QLatin1String("toolbar")) {
                QTest::mouseClick(list->openButton(), Qt::LeftButton);
            } else {
                QTest::keyClick(view, Qt::Key_Escape);
            }
        });
        // openTaxpayerList gives the chosen AFM only when the list is accepted. Esc gives no
        // value.
        const std::optional<QString> chosen = openTaxpayerList(nullptr, dialogs);
        QCOMPARE(closer.seen(), 1);
        QCOMPARE(chosen.has_value(), result == QDialog::Accepted);
        if (chosen)
            QCOMPARE(*chosen, QStringLiteral("094019245"));
    }

    void deletingARecord()
    {
        ScopedWorkingDirectory dir;
        writeThreeRecords();
        // A worksheet of the same taxpayer. It is used to show that deleting the record leaves it
        // in place.
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/094019245_2026.grd"), "1\r\n1\r\nx\r\n"));
        QueuedDialogs dialogs;
        TaxpayerListDialog list(dialogs);
        list.fill();
        list.show();
        list.grid().setSelectedRow(2);

        // No keeps both the file and the list. The question names the surname and the AFM of the
        // selected row.
        dialogs.queueAnswer(false);
        QTest::mouseClick(list.deleteButton(), Qt::LeftButton);
        QCOMPARE(dialogs.questions,
            QStringList {
                QStringLiteral("Προσοχή !!. Να γίνει η διαγραφή της Δήλωσης του ΒΑΣΙΛΕΙΟΥ με ΑΦΜ 094019245") });
        QVERIFY(QFile::exists(QStringLiteral("Tables/094019245.cst")));
        QVERIFY(list.isVisible());

        // The file vanished meanwhile: nothing happens, the list stays.
        QVERIFY(QFile::remove(QStringLiteral("Tables/094019245.cst")));
        dialogs.queueAnswer(true);
        QTest::mouseClick(list.deleteButton(), Qt::LeftButton);
        QVERIFY(list.isVisible());
        QVERIFY(dialogs.messages.isEmpty());

        // Grid row 1 is ΑΛΕΞΙΟΥ, 100000003. A confirmed delete removes only that .cst file and
        // closes the list as Rejected.
        list.grid().setSelectedRow(1);
        dialogs.queueAnswer(true);
        QTest::mouseClick(list.deleteButton(), Qt::LeftButton);
        QVERIFY(!QFile::exists(QStringLiteral("Tables/100000003.cst")));
        QVERIFY(!list.isVisible());
        QCOMPARE(list.result(), int(QDialog::Rejected));
        // Worksheets are not touched.
        QVERIFY(QFile::exists(QStringLiteral("Tables/094019245_2026.grd")));
        QVERIFY(QFile::exists(QStringLiteral("Tables/090000045.cst")));
    }

    // --- the worksheet list ---

    void worksheetListSortsEveryEntry()
    {
        ScopedWorkingDirectory dir;
        writeThreeRecords();
        // 777 has no record, and the 2025 worksheet is outside the year given below. That leaves
        // three entries for 2026.
        for (const char *name : { "094019245_2026.grd", "777_2026.grd", "100000003_2026.grd", "090000045_2025.grd" })
            QVERIFY(
                ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/") + QLatin1String(name), "1\r\n1\r\nx\r\n"));
        QueuedDialogs dialogs;
        WorksheetListDialog list(dialogs, QStringLiteral("2026"));
        list.fill();
        QCOMPARE(list.entryCount(), 3);
        QVERIFY(list.byAfmChoice()->isChecked());
        QCOMPARE(list.view()->objectName(), QStringLiteral("worksheetTable"));
        QCOMPARE(list.view()->columnWidth(0), 252);
        QCOMPARE(list.openButton()->text(), QStringLiteral("Επιλογή Δήλωσης"));
        // The grid has seven data rows. The three entries come first, sorted as text by AFM, and
        // four empty rows follow.
        QCOMPARE(column(list.grid(), 2), (QStringList { "094019245", "100000003", "777", "", "", "", "" }));

        QTest::mouseClick(list.byNameChoice(), Qt::LeftButton);
        // In name order 777, which has no record and so a blank surname, comes first. It is
        // followed by ΑΛΕΞΙΟΥ and ΒΑΣΙΛΕΙΟΥ, and the empty rows stay last.
        QCOMPARE(column(list.grid(), 2), (QStringList { "777", "100000003", "094019245", "", "", "", "" }));
        QCOMPARE(column(list.grid(), 0), (QStringList { "", "ΑΛΕΞΙΟΥ", "ΒΑΣΙΛΕΙΟΥ", "", "", "", "" }));

        // A text after every key ends on the last row, an empty one.
        QTest::mouseClick(list.byAfmChoice(), Qt::LeftButton);
        QCOMPARE(column(list.grid(), 2), (QStringList { "094019245", "100000003", "777", "", "", "", "" }));
        // "9" sorts after 777, so no key matches it and the search lands on grid row 7, the last
        // of the empty rows.
        list.fastEdit()->setText(QStringLiteral("9"));
        QCOMPARE(list.grid().selectedRow(), 7);
    }

    void deletingAWorksheet()
    {
        ScopedWorkingDirectory dir;
        writeThreeRecords();
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/094019245_2026.grd"), "1\r\n1\r\nx\r\n"));
        QueuedDialogs dialogs;
        WorksheetListDialog list(dialogs, QStringLiteral("2026"));
        list.fill();
        list.show();
        // Deleting a worksheet removes only the .grd file of the chosen year. The taxpayer's .cst
        // stays, and the list closes.
        list.grid().setSelectedRow(1);
        dialogs.queueAnswer(true);
        QTest::mouseClick(list.deleteButton(), Qt::LeftButton);
        QCOMPARE(dialogs.questions,
            QStringList {
                QStringLiteral("Προσοχή !!. Να γίνει η διαγραφή της Δήλωσης του ΒΑΣΙΛΕΙΟΥ με ΑΦΜ 094019245") });
        QVERIFY(!QFile::exists(QStringLiteral("Tables/094019245_2026.grd")));
        QVERIFY(QFile::exists(QStringLiteral("Tables/094019245.cst")));
        QVERIFY(!list.isVisible());
    }

    // --- the main menu's commands ---

    void newTaxpayerCommandOpensAnEmptyRecordWindow()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        QStringList seen;
        // Copies the fields while the modal is open, then rejects it so the command returns.
        ModalCloser closer([&](QWidget *modal) {
            if (auto *window = qobject_cast<TaxpayerRecordDialog *>(modal)) {
                seen = fieldTexts(*window);
                window->reject();
            }
        });
        // The new-taxpayer command opens the record window with all six fields empty.
        MainCommands::openNewTaxpayer(nullptr, context);
        QCOMPARE(closer.lastTitle(), QStringLiteral("Διαχείριση πελατών / επαφών"));
        QCOMPARE(seen, QStringList(6));
    }

    void mainWindowOpensTheRecordWindow()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        int opened = 0;
        ModalCloser closer([&](QWidget *modal) {
            if (auto *window = qobject_cast<TaxpayerRecordDialog *>(modal)) {
                ++opened;
                window->reject();
            }
        });
        QLabel *picture = main.picturePanel()->picture(1);
        // The panel's picture 1 is clicked by a separate press and release at its centre, and that
        // opens the record window once.
        QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
        QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
        QCOMPARE(opened, 1);

        QAction *newTaxpayer = nullptr;
        QAction *list = nullptr;
        // The menu actions are found by their visible text, so renaming one would break this
        // lookup.
        for (QAction *action : main.menuBar()->findChildren<QAction *>()) {
            if (action->text() == QStringLiteral("Νέος Φορολογούμενος"))
                newTaxpayer = action;
            if (action->text() == QStringLiteral("Κατάλογος"))
                list = action;
        }
        QVERIFY(newTaxpayer && list);
        newTaxpayer->trigger();
        QCOMPARE(opened, 2);
        // The list command with no records shows the message only. opened stays at 2, so no record
        // window follows.
        list->trigger();
        QCOMPARE(dialogs.messages, QStringList { QStringLiteral("Δεν υπάρχει καταχωρημένος κανένας πελάτης.") });
        QCOMPARE(opened, 2);
    }

    void listCommandOpensTheChosenRecord()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        {
            ModalCloser none;
            // A first run with no records shows one message and opens no modal.
            MainCommands::openTaxpayerList(nullptr, context);
            QCOMPARE(dialogs.messages, QStringList { QStringLiteral("Δεν υπάρχει καταχωρημένος κανένας πελάτης.") });
            QCOMPARE(none.seen(), 0);
        }

        writeThreeRecords();
        QStringList seen;
        ModalCloser closer([&](QWidget *modal) {
            if (auto *list = qobject_cast<TaxpayerListDialog *>(modal)) {
                // The list is accepted on its default selection, the first row in surname order.
                // The command then opens the record window on that AFM, and the closer handles the
                // second modal too.
                QTest::mouseClick(list->openButton(), Qt::LeftButton);
            } else if (auto *window = qobject_cast<TaxpayerRecordDialog *>(modal)) {
                seen = fieldTexts(*window);
                window->reject();
            }
        });
        MainCommands::openTaxpayerList(nullptr, context);
        // The first row of the list by surname.
        QCOMPARE(seen, (QStringList { "100000003", "ΑΛΕΞΙΟΥ", "Νίκος", "Πέτρος", "na", "pw2" }));
        // Two modals were seen: the list, then the record window it led to.
        QCOMPARE(closer.seen(), 2);
    }
};

// QTEST_MAIN builds the QApplication that the widgets and focus checks need.
QTEST_MAIN(TestRecordWindows)
#include "TestRecordWindows.moc"
