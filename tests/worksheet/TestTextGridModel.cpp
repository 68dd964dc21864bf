#include "support/QueuedDialogs.h"
#include "worksheet/TextGrid.h"
#include "worksheet/TextGridModel.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace WorksheetLayout;

// The model that shows a text grid to the views: the shape follows the grid by
// insertions and removals at the end, never by a reset, so a view keeps its current
// cell and scroll position when the years change.
class TestTextGridModel : public QObject
{
    Q_OBJECT

private slots:
    void followsTheGridsShape()
    {
        TextGrid grid(3, 4);
        TextGridModel model(&grid);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::columnsRemoved);

        grid.setColCount(7);
        QCOMPARE(model.columnCount(), 7);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 3);
        QCOMPARE(inserted.first().at(2).toInt(), 6);

        grid.setCell(6, 2, QStringLiteral("x"));
        QCOMPARE(model.index(2, 6).data().toString(), QStringLiteral("x"));

        grid.setColCount(2);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(removed.size(), 1);
        grid.setRowCount(10);
        QCOMPARE(model.rowCount(), 10);
        grid.setRowCount(1);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(resets.size(), 0);
    }

    void aBatchReportsTheShapeOnce()
    {
        TextGrid grid(5, 2);
        TextGridModel model(&grid);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.setCell(4, 1, QStringLiteral("old"));
        QSignalSpy shape(&grid, &TextGrid::shapeChanged);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        {
            const TextGrid::ShapeBatch batch(grid);
            grid.setColCount(2);
            grid.setColCount(5);
            grid.setColCount(9);
            QCOMPARE(shape.size(), 0);
        }
        QCOMPARE(shape.size(), 1);
        QCOMPARE(model.columnCount(), 9);
        // The cell cut and added again within the batch is empty, and the views
        // were told.
        QCOMPARE(model.index(1, 4).data().toString(), QString());
        QVERIFY(!changed.isEmpty());
        const QModelIndex topLeft = changed.last().at(0).value<QModelIndex>();
        const QModelIndex bottomRight = changed.last().at(1).value<QModelIndex>();
        QVERIFY(topLeft.row() <= 1 && topLeft.column() <= 4 && bottomRight.row() >= 1 && bottomRight.column() >= 4);
    }

    void yearChangesReachTheModelAsInsertionsAndRemovals()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        TextGridModel model(&sheet.grid());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::columnsRemoved);

        sheet.yearBoxClicked(2001, true);
        QCOMPARE(model.columnCount(), columnCountFor(2001));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(model.index(YearHeadingRow, taxpayerColumn(2001)).data().toString(), QStringLiteral("_2001_"));

        dialogs.queueAnswer(true);
        sheet.yearBoxClicked(2010, false);
        QCOMPARE(model.columnCount(), columnCountFor(2011));
        QCOMPARE(removed.size(), 1);

        // The same years again: the shape does not change at all.
        sheet.buildYearColumns();
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(resets.size(), 0);
    }

    void headingsAreNotEditable()
    {
        TextGrid grid(3, 4);
        grid.setFixedColumns(1);
        grid.setFixedRows(2);
        TextGridModel model(&grid);
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(!(model.flags(model.index(3, 0)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(2, 1)) & Qt::ItemIsEditable);
        QVERIFY(!model.setData(model.index(1, 2), QStringLiteral("x")));
        QCOMPARE(grid.cell(2, 1), QString());
        QVERIFY(model.setData(model.index(2, 2), QStringLiteral("x")));
        QCOMPARE(grid.cell(2, 2), QStringLiteral("x"));
    }

    void aTextSetThroughTheModelHoldsNoLineBreak()
    {
        TextGrid grid(3, 4);
        TextGridModel model(&grid);
        QVERIFY(model.setData(model.index(2, 2), QStringLiteral("2500\r\n")));
        QCOMPARE(grid.cell(2, 2), QStringLiteral("2500"));
        QVERIFY(model.setData(model.index(3, 2), QStringLiteral("1\t2")));
        QCOMPARE(grid.cell(2, 3), QStringLiteral("1 2"));
    }

    void rewritingTheSameTextIsNoChange()
    {
        TextGrid grid(2, 2);
        grid.setCell(1, 1, QStringLiteral(""));
        QSignalSpy changes(&grid, &TextGrid::cellChanged);
        // An empty text written as null (as the recalculation writes it) is the same text.
        grid.setCell(1, 1, QString());
        grid.setCell(0, 0, QString());
        QCOMPARE(changes.count(), 0);
        grid.setCell(1, 1, QStringLiteral("a"));
        QCOMPARE(changes.count(), 1);
    }
};

QTEST_APPLESS_MAIN(TestTextGridModel)
#include "TestTextGridModel.moc"
