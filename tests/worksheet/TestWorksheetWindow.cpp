#include "app/AppContext.h"
#include "support/QueuedDialogs.h"
#include "worksheet/Amount.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/TfiGetTaxisInfo.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/YearPanel.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace WorksheetLayout;

class TestWorksheetWindow : public QObject
{
    Q_OBJECT

private slots:
    void screenshotOfFilledWorksheet()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        TfiGetTaxisInfo window(context);
        window.setWindowState(Qt::WindowNoState);
        window.resize(1366, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TextGrid &grid = window.worksheet().grid();
        for (int year = 2003; year <= 2025; ++year) {
            const int c = taxpayerColumn(year);
            grid.setCell(c, TaxedIncomeRow, FormatAmount(12000 + 350.5 * (year - 2003)));
            grid.setCell(c + 1, TaxedIncomeRow, FormatAmount(8000 + 120 * (year - 2003)));
            grid.setCell(c, CarRow, FormatAmount(4200));
            grid.setCell(c, ResidenceRow, FormatAmount(3150.75));
            grid.setCell(c + 1, ResidenceRow, FormatAmount(1200));
            if (year % 4 == 0)
                grid.setCell(c, VehiclePurchaseRow, FormatAmount(15000));
        }
        window.worksheet().setMarriedInAllYears(true);
        QTest::qWait(50);
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/worksheet-window.png");
        QVERIFY(window.grab().save(path));
    }
};

QTEST_MAIN(TestWorksheetWindow)
#include "TestWorksheetWindow.moc"
