#include "base/E1Values.h"
#include "support/QueuedDialogs.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearApply.h"
#include "worksheet/ui/CellExplanationTips.h"

#include <QFontMetrics>
#include <QTest>
#include <QToolTip>

using namespace WorksheetLayout;

// A cell's tooltip stays within a third of the screen; the rest of a long
// explanation is in the origin panel.
class TestCellTipSize : public QObject
{
    Q_OBJECT

private slots:
    void tipsStayWithinAThirdOfTheScreen_data()
    {
        QTest::addColumn<int>("screenHeight");
        QTest::newRow("1366 x 768") << 768;
        QTest::newRow("1920 x 1080") << 1080;
        QTest::newRow("a very small screen") << 200;
    }

    void tipsStayWithinAThirdOfTheScreen()
    {
        QFETCH(int, screenHeight);
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        // A year with many codes: the taxed income sums a long list of terms.
        E1Values e1;
        for (int code = 301; code <= 399; code += 2)
            e1.setValue(code, 100.0 + code);
        for (int code = 101; code <= 199; code += 2)
            e1.setValue(code, 50.0 + code);
        applyYear(sheet, 2016, e1);
        KeptE1Values kept;
        kept.keep(2016, e1, KeptE1Values::AssessmentReportSource);
        const int spacing = QFontMetrics(QToolTip::font()).lineSpacing();
        const int maxLines = CellExplanationTips::termLinesWithinAThird(screenHeight, spacing);
        const QString tip
            = CellExplanationTips::tipFor(sheet.grid(), kept, taxpayerColumn(2016), TaxedIncomeRow, maxLines);
        QVERIFY(!tip.isEmpty());
        // Untrimmed, the explanation would run past a third of a 768-pixel screen.
        const QString whole
            = CellExplanationTips::tipFor(sheet.grid(), kept, taxpayerColumn(2016), TaxedIncomeRow, 1000);
        QVERIFY((whole.count(QLatin1Char('\n')) + 1) * spacing > 768 / 3);
        QVERIFY(tip.contains(QStringLiteral("ακολουθούν")));
        const int lines = int(tip.count(QLatin1Char('\n'))) + 1;
        if (screenHeight >= 768)
            QVERIFY2(lines * spacing <= screenHeight / 3, qPrintable(QStringLiteral("%1 lines").arg(lines)));
        else
            QVERIFY(lines <= 3 + 5);
    }
};

QTEST_MAIN(TestCellTipSize)
#include "TestCellTipSize.moc"
