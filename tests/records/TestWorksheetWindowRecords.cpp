#include "app/ui/WorksheetWindowCommands.h"
#include "app/AppContext.h"
#include "widgets/MainCommands.h"
#include "records/Codepage1253.h"
#include "records/GridFile.h"
#include "records/Scrambler.h"
#include "widgets/IntUpDown.h"
#include "widgets/AfmEdit.h"
#include "widgets/IntegerEdit.h"
#include "records/ui/TaxpayerListDialog.h"
#include "records/ui/WorksheetListDialog.h"
#include "records/ui/WorksheetFileCommands.h"
#include "support/KeyTyping.h"
#include "support/ModalCloser.h"
#include "support/QueuedDialogs.h"
#include "support/ScopedWorkingDirectory.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/WorksheetWindow.h"
#include "worksheet/ui/YearPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace WorksheetLayout;

namespace {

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
    QueuedDialogs dialogs;
    Worksheet worksheet(dialogs);
    worksheet.selectYearsFrom(firstYear);
    worksheet.grid().setCell(taxpayerColumn(2025), OtherIncomeRow, amount);
    worksheet.recalculateTotals();
    return GridFile::serialize(worksheet.grid());
}

struct Window
{
    QueuedDialogs dialogs;
    AppContext context{dialogs};
    WorksheetWindow window{context};
    // The commands are attached as the window is made, before any test touches it.
    const bool commandsAttached = (attachWorksheetCommands(window), true);

    Window() { window.setYearTag(QStringLiteral("2026")); }

    QLineEdit *edit(const char *name) { return window.findChild<QLineEdit *>(QLatin1String(name)); }
    AfmEdit *afmEdit() { return window.findChild<AfmEdit *>(QStringLiteral("afmEdit")); }
    QToolButton *button(const char *name) { return window.findChild<QToolButton *>(QLatin1String(name)); }
    WorksheetFileCommands *commands() { return window.findChild<WorksheetFileCommands *>(); }
    TextGrid &grid() { return window.worksheet().grid(); }
    bool boxChecked(int year) { return window.yearPanel()->yearBox(year)->isChecked(); }
};

} // namespace

class TestWorksheetWindowRecords : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::mouseClick(arrows->upButton(), Qt::LeftButton);
        QCOMPARE(extraTime->value(), 11);
    }

    void firstYearStillDrivesTheYears()
    {
        Window w;
        auto *firstYear = w.window.findChild<IntegerEdit *>(QStringLiteral("firstYearEdit"));
        firstYear->clear();
        typeText(firstYear, QStringLiteral("1995"));
        QCOMPARE(w.window.yearPanel()->yearBox(2000)->text(), QStringLiteral("1995"));
        w.window.worksheet().selectYearsFrom(2000);
        QCOMPARE(w.grid().colCount(), columnCountFor(1995));
        // "2-5" is no integer: said once, and the value stays.
        firstYear->clear();
        typeText(firstYear, QStringLiteral("2-5"));
        const QStringList refused = {QStringLiteral("Το «2-» δεν είναι έγκυρος ακέραιος αριθμός."),
                                     QStringLiteral("Το «2-5» δεν είναι έγκυρος ακέραιος αριθμός.")};
        QCOMPARE(w.dialogs.messages, refused);
        QCOMPARE(firstYear->value(), 2);
    }

    void saving()
    {
        ScopedWorkingDirectory dir;
        Window w;
        QTest::mouseClick(w.button("saveButton"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages,
                 QStringList{QStringLiteral("Δεν έχετε δηλώσει τον ΑΦΜ του υπόχρεου. Για την αποθήκευση της δήλωσης είναι υποχρεωτικό.")});
        QVERIFY(!QDir(QStringLiteral("Tables")).exists());

        w.dialogs.messages.clear();
        w.afmEdit()->setText(QStringLiteral("090000045"));
        w.grid().setCell(taxpayerColumn(2025), OtherIncomeRow, QStringLiteral("1.000,00"));
        QTest::mouseClick(w.button("saveButton"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages, QStringList{QStringLiteral("Η δήλωση αποθηκεύτηκε με επιτυχία")});
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("Tables/090000045_2026.grd")), GridFile::serialize(w.grid()));
        // No taxpayer record is written by a worksheet save.
        QVERIFY(!QFile::exists(QStringLiteral("Tables/090000045.cst")));
    }

    void leavingTheAfmLoadsTheTaxpayer()
    {
        ScopedWorkingDirectory dir;
        writeRecord({"090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "gpapa", "Pass-123!"});
        Window w;
        w.window.show();
        QApplication::setActiveWindow(&w.window);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.edit("portalUserEdit")->setText(QStringLiteral("kept"));

        w.afmEdit()->setFocus(Qt::TabFocusReason);
        typeText(w.afmEdit(), QStringLiteral("094019245"));
        w.edit("surnameEdit")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(w.edit("portalUserEdit")->text(), QStringLiteral("kept"));

        w.afmEdit()->setFocus(Qt::TabFocusReason);
        w.afmEdit()->setText(QStringLiteral("090000045"));
        w.edit("surnameEdit")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(w.edit("surnameEdit")->text(), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ Γιώργος"));
        QCOMPARE(w.edit("portalUserEdit")->text(), QStringLiteral("gpapa"));
        QCOMPARE(w.edit("portalPasswordEdit")->text(), QStringLiteral("Pass-123!"));
        QVERIFY(w.dialogs.messages.isEmpty());
    }

    void openingWithNoWorksheetSaysSo()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045_2025.grd"), worksheetFile(2010, "1,00")));
        Window w;
        ModalCloser closer;
        QTest::mouseClick(w.button("openButton"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages, QStringList{QStringLiteral("Δεν υπάρχει καταχωρημένη καμία δήλωση.")});
        QCOMPARE(closer.seen(), 0);
    }

    void openingAWorksheetFromTheList()
    {
        ScopedWorkingDirectory dir;
        writeRecord({"090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "gpapa", "Pass-123!"});
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045_2026.grd"), worksheetFile(2000, "2.500,00")));
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/100000003_2026.grd"), worksheetFile(2025, "7,00")));
        Window w;
        w.edit("portalUserEdit")->setText(QStringLiteral("kept"));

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
        QCOMPARE(w.grid().colCount(), 3);
        QCOMPARE(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow), QStringLiteral("7,00"));
        QVERIFY(w.boxChecked(2025));
        QVERIFY(!w.boxChecked(2024));
        QVERIFY(!w.boxChecked(2003));
    }

    void openingTheFirstWorksheetTicksEveryYear()
    {
        ScopedWorkingDirectory dir;
        writeRecord({"090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "gpapa", "Pass-123!"});
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045_2026.grd"), worksheetFile(2000, "2.500,00")));
        Window w;
        ModalCloser pick([](QWidget *modal) {
            if (auto *list = qobject_cast<WorksheetListDialog *>(modal))
                QTest::mouseClick(list->openButton(), Qt::LeftButton);
        });
        QTest::mouseClick(w.button("openButton"), Qt::LeftButton);
        QCOMPARE(w.edit("surnameEdit")->text(), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ Γιώργος"));
        QCOMPARE(w.edit("portalPasswordEdit")->text(), QStringLiteral("Pass-123!"));
        QCOMPARE(w.grid().colCount(), 53);
        QCOMPARE(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow), QStringLiteral("2.500,00"));
        for (int year = 2000; year <= 2025; ++year)
            QVERIFY(w.boxChecked(year));
    }

    void pickingATaxpayer()
    {
        ScopedWorkingDirectory dir;
        writeRecord({"090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "gpapa", "Pass-123!"});
        writeRecord({"100000003", "ΑΛΕΞΙΟΥ", "Νίκος", "Πέτρος", "na", "pw2"});
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045_2026.grd"), worksheetFile(2020, "3,00")));
        Window w;
        auto chooseRow = [](int row) {
            return [row](QWidget *modal) {
                if (auto *list = qobject_cast<TaxpayerListDialog *>(modal)) {
                    list->grid().setSelectedRow(row);
                    QTest::mouseClick(list->openButton(), Qt::LeftButton);
                }
            };
        };
        {
            ModalCloser pick(chooseRow(1));
            QTest::mouseClick(w.button("pickTaxpayerButton"), Qt::LeftButton);
        }
        QCOMPARE(w.afmEdit()->text(), QStringLiteral("090000045"));
        QCOMPARE(w.edit("surnameEdit")->text(), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ Γιώργος"));
        QCOMPARE(w.edit("portalUserEdit")->text(), QStringLiteral("gpapa"));
        QCOMPARE(w.grid().colCount(), columnCountFor(2020));
        QCOMPARE(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow), QStringLiteral("3,00"));
        QVERIFY(w.boxChecked(2020));
        QVERIFY(!w.boxChecked(2019));

        // A taxpayer without a worksheet: the worksheet is emptied.
        {
            ModalCloser pick(chooseRow(2));
            QTest::mouseClick(w.button("pickTaxpayerButton"), Qt::LeftButton);
        }
        QCOMPARE(w.afmEdit()->text(), QStringLiteral("100000003"));
        QCOMPARE(w.edit("surnameEdit")->text(), QStringLiteral("ΑΛΕΞΙΟΥ Νίκος"));
        QVERIFY(w.grid().cell(taxpayerColumn(2025), OtherIncomeRow).isEmpty());
        QVERIFY(w.dialogs.questions.isEmpty());
    }

    void startUpConversionReportsWhatItCouldNotConvert()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045_2025.grd"), "damaged\r\n"));
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainCommands::convertPreviousYearWorksheets(context);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).contains(QStringLiteral("090000045_2025.grd")));
        QVERIFY(QFile::exists(QStringLiteral("Tables/Conver2026Done.txt")));

        // Without a Tables folder the start-up goes on silently.
        ScopedWorkingDirectory empty;
        dialogs.messages.clear();
        MainCommands::convertPreviousYearWorksheets(context);
        QVERIFY(dialogs.messages.isEmpty());
    }
};

QTEST_MAIN(TestWorksheetWindowRecords)
#include "TestWorksheetWindowRecords.moc"
