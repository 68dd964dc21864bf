#include "base/E1Values.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/ui/KeptValuesDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

// «Τιμές Ε1 του έτους» of a year read more than once: the latest reading first, and
// any earlier one on choice.
class TestKeptReadings : public QObject
{
    Q_OBJECT

private slots:
    void earlierReadingsCanBeShown()
    {
        KeptE1Values kept;
        E1Values e1;
        e1.setValue(101, 10000.0);
        kept.keep(2016, e1, KeptE1Values::AssessmentReportSource, QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC));
        e1.setValue(101, 12000.0);
        e1.setValue(102, 500.0);
        kept.keep(2016, e1, QStringLiteral("τροποποιητική.pdf"), QDateTime(QDate(2026, 4, 1), QTime(9, 30), Qt::UTC));

        KeptValuesDialog dialog(kept, 2016);
        QVERIFY(dialog.readingChoice());
        QCOMPARE(dialog.readingChoice()->count(), 2);
        QVERIFY(dialog.readingChoice()->itemText(1).startsWith(QStringLiteral("Παλαιότερη ανάγνωση: ")));
        QCOMPARE(dialog.table()->rowCount(), 2);
        QCOMPARE(dialog.table()->item(0, 1)->text(), QStringLiteral("12.000,00"));

        dialog.readingChoice()->setCurrentIndex(1);
        QCOMPARE(dialog.table()->rowCount(), 1);
        QCOMPARE(dialog.table()->item(0, 0)->text(), QStringLiteral("101"));
        QCOMPARE(dialog.table()->item(0, 1)->text(), QStringLiteral("10.000,00"));

        // A year read once offers no choice.
        KeptE1Values once;
        once.keep(2015, e1, KeptE1Values::PrintPageSource);
        KeptValuesDialog single(once, 2015);
        QVERIFY(!single.readingChoice());
        QCOMPARE(single.table()->rowCount(), 2);
    }
};

QTEST_MAIN(TestKeptReadings)
#include "TestKeptReadings.moc"
