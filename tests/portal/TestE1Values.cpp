/*
 * Checks E1Values as a table of doubles indexed by codes 0 through MaxCode. Every slot starts at
 * zero, a later setValue overwrites an earlier one, and clear sets all slots back to zero. For
 * codes outside the range, isValidCode returns false and both value and setValue throw
 * std::out_of_range.
 */
#include "base/E1Values.h"

#include <QTest>

#include <stdexcept>

class TestE1Values : public QObject
{
    Q_OBJECT

private slots:
    void zeroAtStart()
    {
        E1Values values;
        for (int code = 0; code <= E1Values::MaxCode; ++code)
            QCOMPARE(values.value(code), 0.0);
    }

    void setAndClearEverySlot()
    {
        E1Values values;
        for (int code = 0; code <= E1Values::MaxCode; ++code)
            values.setValue(code, code + 0.5);
        QCOMPARE(values.value(0), 0.5);
        // Slot 1000 holds 1000.5, so MaxCode is at least 1000; the "1001" row below shows it is no
        // higher.
        QCOMPARE(values.value(1000), 1000.5);
        values.clear();
        for (int code = 0; code <= E1Values::MaxCode; ++code)
            QCOMPARE(values.value(code), 0.0);
    }

    void laterWriteWins()
    {
        E1Values values;
        values.setValue(301, 10);
        values.setValue(301, 20);
        QCOMPARE(values.value(301), 20.0);
    }

    void otherCodesRejected_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("minus one") << -1;
        QTest::newRow("1001") << 1001;
        QTest::newRow("large") << 100000;
    }

    void otherCodesRejected()
    {
        QFETCH(int, code);
        E1Values values;
        QVERIFY(!E1Values::isValidCode(code));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, values.value(code));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, values.setValue(code, 1.0));
    }
};

QTEST_GUILESS_MAIN(TestE1Values)
#include "TestE1Values.moc"
