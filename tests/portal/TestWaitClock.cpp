#include "portal/WaitClock.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

// Pauses and the polling timing rule, on a clock whose second lasts 50 ms.
class TestWaitClock : public QObject
{
    Q_OBJECT

private slots:
    void pauseLastsAtLeastItsScaledLength()
    {
        const WaitClock clock(0.05, 1.0);
        QElapsedTimer timer;
        timer.start();
        clock.waitMs(2000);
        QVERIFY(timer.elapsed() >= 100);
    }

    void pausePumpsEvents()
    {
        const WaitClock clock(0.05, 1.0);
        bool fired = false;
        QTimer::singleShot(10, [&] { fired = true; });
        clock.waitMs(1000);
        QVERIFY(fired);
    }

    void pollStopsAtTheFirstSuccess()
    {
        const WaitClock clock(1.0, 0.05);
        int passes = 0;
        QVERIFY(clock.poll(10, [&] { return ++passes == 3; }));
        QCOMPARE(passes, 3);
    }

    void pollPumpsBeforeEachPass()
    {
        const WaitClock clock(1.0, 0.05);
        bool fired = false;
        QTimer::singleShot(0, [&] { fired = true; });
        bool seenInFirstPass = false;
        clock.poll(0, [&] {
            seenInFirstPass = fired;
            return true;
        });
        QVERIFY(seenInFirstPass);
    }

    void pollLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("limit 0") << 0;
        QTest::newRow("limit 1") << 1;
        QTest::newRow("limit 2") << 2;
    }

    // Passes start while the whole seconds elapsed are at most the limit, so the
    // last failed pass ends at limit + 1 seconds or later.
    void pollLimit()
    {
        QFETCH(int, limit);
        const WaitClock clock(1.0, 0.05);
        QCOMPARE(clock.secondMs(), qint64(50));
        QElapsedTimer timer;
        timer.start();
        qint64 lastStart = -1;
        QVERIFY(!clock.poll(limit, [&] {
            lastStart = timer.elapsed();
            return false;
        }));
        QVERIFY(timer.elapsed() >= (limit + 1) * 50);
        // Not long after, either (a loose bound: the machine may be busy).
        QVERIFY(lastStart < (limit + 1) * 50 + 1000);
    }

    void fullScaleSecondIsOneThousandMs()
    {
        QCOMPARE(WaitClock().secondMs(), qint64(1000));
        QCOMPARE(WaitClock(0.0, -3.0).secondMs(), qint64(1000));
    }
};

QTEST_GUILESS_MAIN(TestWaitClock)
#include "TestWaitClock.moc"
