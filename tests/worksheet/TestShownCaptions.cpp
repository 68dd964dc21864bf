#include "support/QueuedDialogs.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetCellLook.h"
#include "worksheet/WorksheetLayout.h"

#include <QTest>

using namespace WorksheetLayout;

// The captions are shown spelled right while the cells keep their texts, so that the
// grid, CSV and workbook files stay byte for byte as they were.
class TestShownCaptions : public QObject
{
    Q_OBJECT

private slots:
    void captionsOnScreenAndInTheCells()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        QCOMPARE(worksheetCellLook(sheet.grid(), 0, BusinessPurchaseRow).text,
            QStringLiteral("Αγορά Επιχειρήσεων, Εταιρικών Μεριδίων, κλπ."));
        QCOMPARE(
            sheet.grid().cell(0, BusinessPurchaseRow), QStringLiteral("Αγορα Επιχειρήσεων, Εταιρικών Μεριδίων, κλπ."));
        for (int row = 0; row < RowCount; ++row)
            if (row != BusinessPurchaseRow)
                QCOMPARE(worksheetCellLook(sheet.grid(), 0, row).text, sheet.grid().cell(0, row));
    }
};

QTEST_GUILESS_MAIN(TestShownCaptions)
#include "TestShownCaptions.moc"
