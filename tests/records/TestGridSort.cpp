#include "records/GridSort.h"
#include "worksheet/TextGrid.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A list grid: one heading row, then one row per (key, tag) pair; column 0 the key,
// column 1 a tag that tells the rows apart.
TextGrid *listGrid(const QStringList &keys, QObject *parent)
{
    auto *grid = new TextGrid(2, 1 + int(keys.size()), parent);
    grid->setFixedRows(1);
    grid->setCell(0, 0, QStringLiteral("key"));
    grid->setCell(1, 0, QStringLiteral("tag"));
    for (int i = 0; i < keys.size(); ++i) {
        grid->setCell(0, i + 1, keys.at(i));
        grid->setCell(1, i + 1, QString::number(i));
    }
    return grid;
}

QStringList tags(const TextGrid &grid)
{
    QStringList result;
    for (int r = 1; r < grid.rowCount(); ++r)
        result.append(grid.cell(1, r));
    return result;
}

} // namespace

class TestGridSort : public QObject
{
    Q_OBJECT

private slots:
    void compareCellTexts_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("sign");

        QTest::newRow("text: alpha before beta") << "άλφα"
                                                 << "βήτα" << 0 << -1;
        QTest::newRow("text: capitals equal small letters") << "ΓΆΜΜΑ"
                                                            << "γάμμα" << 0 << 0;
        QTest::newRow("text: capital beta before small gamma") << "ΒΗΤΑ"
                                                               << "γάμμα" << 0 << -1;
        QTest::newRow("text: greek alphabet order, not code order") << "ω"
                                                                    << "Ψ" << 0 << 1;
        QTest::newRow("text: nine-digit AFMs in numeric order") << "094019245"
                                                                << "100000003" << 0 << -1;
        QTest::newRow("integer: 10 after 9") << "10"
                                             << "9" << 1 << 1;
        QTest::newRow("integer: star removed") << "12*"
                                               << "12" << 1 << 0;
        QTest::newRow("integer: not a number counts as 0") << "abc"
                                                           << "0" << 1 << 0;
        QTest::newRow("integer: negative") << "-3"
                                           << "2" << 1 << -1;
        QTest::newRow("amount: 1.234,50 after 999,00") << "1.234,50"
                                                       << "999,00" << 2 << 1;
        QTest::newRow("amount: dash counts as zero") << "-"
                                                     << "0,00" << 2 << 0;
        QTest::newRow("amount: empty counts as zero") << ""
                                                      << "0" << 2 << 0;
        QTest::newRow("amount: trailing star ignored") << "12*"
                                                       << "12" << 2 << 0;
        QTest::newRow("amount: negatives first") << "-2.900,00"
                                                 << "" << 2 << -1;
        QTest::newRow("amount: a lone point is zero") << "."
                                                      << "0" << 2 << 0;
    }

    void compareCellTexts()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, mode);
        QFETCH(int, sign);
        const std::optional<int> result = ::compareCellTexts(a, b, SortMode(mode));
        QVERIFY(result.has_value());
        QCOMPARE((*result > 0) - (*result < 0), sign);
        const std::optional<int> reverse = ::compareCellTexts(b, a, SortMode(mode));
        QCOMPARE((*reverse > 0) - (*reverse < 0), -sign);
    }

    void amountThatIsNoNumberHasNoOrder()
    {
        QVERIFY(!::compareCellTexts(QStringLiteral("abc"), QStringLiteral("1,00"), SortMode::Amount).has_value());
    }

    void stableInEveryModeAndDirection_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("order");

        const QStringList text = { "Γαμμα", "αλφα", "ΒΗΤΑ", "ΑΛΦΑ", "γαμμα", "βητα" };
        QTest::newRow("text ascending") << 0 << true << text << QStringList { "1", "3", "2", "5", "0", "4" };
        QTest::newRow("text descending") << 0 << false << text << QStringList { "0", "4", "2", "5", "1", "3" };

        const QStringList integers = { "5", "x", "3*", "5", "0", "3" };
        QTest::newRow("integer ascending") << 1 << true << integers << QStringList { "1", "4", "2", "5", "0", "3" };
        QTest::newRow("integer descending") << 1 << false << integers << QStringList { "0", "3", "2", "5", "1", "4" };

        const QStringList amounts = { "1.000,00", "-", "999,99", "1000*", "", "-5,00" };
        QTest::newRow("amount ascending") << 2 << true << amounts << QStringList { "5", "1", "4", "2", "0", "3" };
        QTest::newRow("amount descending") << 2 << false << amounts << QStringList { "0", "3", "2", "1", "4", "5" };
    }

    void stableInEveryModeAndDirection()
    {
        QFETCH(int, mode);
        QFETCH(bool, ascending);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, order);
        // Amount rows hold empty keys; count them by the tag column.
        TextGrid *grid = listGrid(keys, this);
        QVERIFY(sortGridByColumn(*grid, 0, SortMode(mode), ascending, 1).ok());
        QCOMPARE(tags(*grid), order);
        QCOMPARE(grid->selectedRow(), 1);
    }

    void onlyTheRowsCountedMove()
    {
        // Five filled key cells, so rows 1..5 are sorted, the empty row 4 with them;
        // row 6 stays below although it is filled.
        TextGrid *grid = listGrid({ "γ", "β", "α", "", "δ", "0" }, this);
        grid->setSelectedRow(6);
        QCOMPARE(countFilledRows(*grid, 0), 5);
        QVERIFY(sortGridByColumn(*grid, 0, SortMode::Text, true, 0).ok());
        QCOMPARE(tags(*grid), (QStringList { "3", "2", "1", "0", "4", "5" }));
        QCOMPARE(grid->selectedRow(), 1);
    }

    void countColumnDecidesHowManyRows()
    {
        TextGrid *grid = listGrid({ "γ", "β", "α", "δ" }, this);
        grid->setColCount(3);
        grid->setCell(2, 1, QStringLiteral("x"));
        grid->setCell(2, 2, QStringLiteral("x"));
        // Only two rows have a count cell: only rows 1 and 2 are sorted.
        QVERIFY(sortGridByColumn(*grid, 0, SortMode::Text, true, 2).ok());
        QCOMPARE(tags(*grid), (QStringList { "1", "0", "2", "3" }));
    }

    void wholeRowsMove()
    {
        TextGrid *grid = listGrid({ "β", "α" }, this);
        grid->setColCount(4);
        grid->setCell(3, 1, QStringLiteral("far cell of β"));
        QVERIFY(sortGridByColumn(*grid, 0, SortMode::Text, true, 0).ok());
        QCOMPARE(grid->rowTexts(1), (QStringList { "α", "1", "", "" }));
        QCOMPARE(grid->rowTexts(2), (QStringList { "β", "0", "", "far cell of β" }));
        QCOMPARE(grid->rowTexts(0), (QStringList { "key", "tag", "", "" }));
    }

    void unreadableAmountKeepsTheOrder()
    {
        TextGrid *grid = listGrid({ "3,00", "abc", "1,00" }, this);
        QSignalSpy changes(grid, &TextGrid::cellChanged);
        const Status status = sortGridByColumn(*grid, 0, SortMode::Amount, true, 0);
        QVERIFY(!status.ok());
        QVERIFY2(status.message().contains(QStringLiteral("«abc»")), qPrintable(status.message()));
        QCOMPARE(tags(*grid), (QStringList { "0", "1", "2" }));
        QCOMPARE(changes.count(), 0);
    }

    void noRowsStillSelectsTheFirstDataRow()
    {
        TextGrid *grid = listGrid({ "", "" }, this);
        grid->setSelectedRow(2);
        QVERIFY(sortGridByColumn(*grid, 0, SortMode::Text, true, 0).ok());
        QCOMPARE(grid->selectedRow(), 1);
    }

    void largeListSortsLikeAStableSort()
    {
        // Many equal keys: the merge must keep the found order within each key.
        QStringList keys;
        for (int i = 0; i < 1000; ++i)
            keys.append(QString::number((i * 7919) % 13));
        TextGrid *grid = listGrid(keys, this);
        QVERIFY(sortGridByColumn(*grid, 0, SortMode::Integer, false, 1).ok());
        int previousKey = 1000;
        int previousTag = -1;
        for (int r = 1; r < grid->rowCount(); ++r) {
            const int key = grid->cell(0, r).toInt();
            const int tag = grid->cell(1, r).toInt();
            QVERIFY(key <= previousKey);
            if (key == previousKey)
                QVERIFY(tag > previousTag);
            previousKey = key;
            previousTag = tag;
        }
    }
};

QTEST_GUILESS_MAIN(TestGridSort)
#include "TestGridSort.moc"
