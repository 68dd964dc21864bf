#include "portal/KeptE1Values.h"
#include "records/E1SideFile.h"
#include "records/GridFile.h"
#include "records/WorksheetFiles.h"
#include "support/QueuedDialogs.h"
#include "support/ScopedWorkingDirectory.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearApply.h"
#include "worksheet/WorksheetLayout.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace WorksheetLayout;

namespace {

const QString Grid = QStringLiteral("Tables/090000045_2026.grd");
const QString Side = QStringLiteral("Tables/090000045_2026.e1.json");

KeptE1Values twoYears()
{
    KeptE1Values kept;
    E1Values e1;
    e1.setValue(101, 10000.0);
    e1.setValue(102, 1234.56);
    e1.setValue(0, 1.0);
    e1.setValue(1000, -0.5);
    kept.keep(2016, e1, KeptE1Values::AssessmentReportSource, QDateTime(QDate(2026, 3, 1), QTime(9, 30, 15), Qt::UTC));
    e1.clear();
    e1.setValue(851, 0.1 + 0.2); // no decimal shortcut may round it
    kept.keep(2009, e1, QStringLiteral("δήλωση 2009.json"), QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC));
    return kept;
}

} // namespace

// The E1 values kept beside a worksheet file.
class TestE1SideFile : public QObject
{
    Q_OBJECT

private slots:
    void keepsOnlyTheCodesWithAValue()
    {
        const KeptE1Values kept = twoYears();
        QCOMPARE(kept.years(), (QList<int>{2009, 2016}));
        QCOMPARE(kept.year(2016)->values.keys(), (QList<int>{0, 101, 102, 1000}));
        QVERIFY(!kept.year(2015));

        E1Values e1;
        e1.setValue(500, 7.0);
        QVERIFY(kept.fill(2016, e1));
        QCOMPARE(e1.value(102), 1234.56);
        QCOMPARE(e1.value(500), 0.0);
        QVERIFY(!kept.fill(2015, e1));
        QCOMPARE(e1.value(102), 1234.56);
    }

    void roundTrip()
    {
        ScopedWorkingDirectory dir;
        const KeptE1Values kept = twoYears();
        QVERIFY(E1SideFile::save(kept, QStringLiteral("x.e1.json")).ok());
        const E1SideFile::Loaded loaded = E1SideFile::load(QStringLiteral("x.e1.json"));
        QCOMPARE(loaded.problem, QString());
        QVERIFY(loaded.kept == kept);
        QCOMPARE(loaded.kept.year(2009)->values.value(851), 0.1 + 0.2);

        const QByteArray bytes = ScopedWorkingDirectory::readFile(QStringLiteral("x.e1.json"));
        QVERIFY(bytes.contains("\"format\": 1"));
        QVERIFY(bytes.contains("\"2016\""));
        QVERIFY(bytes.contains("\"source\": \"assessment report\""));
        QVERIFY(bytes.contains("\"read\": \"2026-03-01T09:30:15Z\""));
        QVERIFY(bytes.contains(QStringLiteral("δήλωση 2009.json").toUtf8()));
    }

    void sideFileNames()
    {
        QCOMPARE(E1SideFile::fileFor(Grid), Side);
        QCOMPARE(E1SideFile::fileFor(QStringLiteral("a/b")), QStringLiteral("a/b.e1.json"));
    }

    void damagedSideFileIsReportedAndIgnored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("{\"format\": 1, \"years\": {") << QStringLiteral("δεν είναι έγκυρο JSON");
        QTest::newRow("other format") << QByteArray(R"({"format": 2, "years": {}})") << QStringLiteral("άγνωστη μορφή");
        QTest::newRow("no years") << QByteArray(R"({"format": 1})") << QStringLiteral("λείπουν τα έτη");
        QTest::newRow("bad year") << QByteArray(R"({"format": 1, "years": {"20x6": {}}})") << QStringLiteral("«20x6»");
        QTest::newRow("no date")
            << QByteArray(R"({"format": 1, "years": {"2016": {"source": "print page", "values": {}}}})")
            << QStringLiteral("έτος 2016");
        QTest::newRow("code out of range")
            << QByteArray(R"({"format": 1, "years": {"2016": {"source": "", "read": "2026-01-01T00:00:00Z", "values": {"1001": 5}}}})")
            << QStringLiteral("«1001»");
        QTest::newRow("text as value")
            << QByteArray(R"({"format": 1, "years": {"2016": {"source": "", "read": "2026-01-01T00:00:00Z", "values": {"101": "5"}}}})")
            << QStringLiteral("«101»");
    }

    void damagedSideFileIsReportedAndIgnored()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        ScopedWorkingDirectory dir;
        QVERIFY(QDir().mkpath(QStringLiteral("Tables")));
        QueuedDialogs dialogs;
        Worksheet saved(dialogs);
        saved.grid().setCell(taxpayerColumn(2020), OtherIncomeRow, QStringLiteral("5.000,00"));
        saved.recalculateTotals();
        QVERIFY(GridFile::save(saved.grid(), Grid).ok());
        QVERIFY(ScopedWorkingDirectory::writeFile(Side, bytes));

        const E1SideFile::Loaded loaded = E1SideFile::load(Side);
        QVERIFY(loaded.kept.isEmpty());
        QVERIFY2(loaded.problem.contains(reason), qPrintable(loaded.problem));
        QVERIFY(loaded.problem.contains(QStringLiteral("αγνοήθηκε")));

        // The worksheet opens all the same.
        Worksheet opened(dialogs);
        KeptE1Values kept = twoYears();
        QVERIFY(WorksheetFiles::openWorksheetFile(opened, Grid, &kept));
        QVERIFY(kept.isEmpty());
        QCOMPARE(dialogs.messages, QStringList{loaded.problem});
        QCOMPARE(opened.grid().cell(taxpayerColumn(2020), TotalIncomeRow), QStringLiteral("5.000,00"));
        // Nothing was changed on disk.
        QCOMPARE(ScopedWorkingDirectory::readFile(Side), bytes);
    }

    void worksheetWithoutSideFileOpensAsBefore()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(QDir().mkpath(QStringLiteral("Tables")));
        QueuedDialogs dialogs;
        Worksheet saved(dialogs);
        QVERIFY(GridFile::save(saved.grid(), Grid).ok());
        Worksheet opened(dialogs);
        KeptE1Values kept = twoYears();
        QVERIFY(WorksheetFiles::openWorksheetFile(opened, Grid, &kept));
        QVERIFY(kept.isEmpty());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A worksheet saved under the earlier law (the 2025 residence by the 2012-2024 scale,
    // row 17 of 2009 holding the presumptions with the increase) opens with its cells as
    // saved; only computing the year again applies the law of the tables.
    void worksheetOfTheEarlierLawOpensUnchanged()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(QDir().mkpath(QStringLiteral("Tables")));
        QueuedDialogs dialogs;
        Worksheet saved(dialogs);
        saved.grid().setCell(taxpayerColumn(2025), ResidenceRow, QStringLiteral("8.120,00"));
        saved.grid().setCell(taxpayerColumn(2009), PresumptionIncreaseRow, QStringLiteral("8.800,00"));
        saved.recalculateTotals();
        QVERIFY(GridFile::save(saved.grid(), Grid).ok());
        KeptE1Values kept;
        E1Values e1;
        const QList<QPair<int, double>> residence = {{211, 120.0}, {213, 100.0}, {215, 12.0}, {216, 3000.0}};
        for (const auto &[code, value] : residence)
            e1.setValue(code, value);
        kept.keep(2025, e1, KeptE1Values::AssessmentReportSource);
        QVERIFY(E1SideFile::save(kept, Side).ok());

        Worksheet opened(dialogs);
        KeptE1Values reopened;
        QVERIFY(WorksheetFiles::openWorksheetFile(opened, Grid, &reopened));
        for (int column = 0; column < saved.grid().colCount(); ++column)
            for (int row = 0; row < saved.grid().rowCount(); ++row)
                QCOMPARE(opened.grid().cell(column, row), saved.grid().cell(column, row));

        E1Values values;
        QVERIFY(reopened.fill(2025, values));
        applyYear(opened, 2025, values);
        QCOMPARE(opened.grid().cell(taxpayerColumn(2025), ResidenceRow), QStringLiteral("5.252,00"));
        QCOMPARE(opened.grid().cell(taxpayerColumn(2009), PresumptionIncreaseRow), QStringLiteral("8.800,00"));
    }

    void savingWritesTheSideFileAfterTheGrid()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        const KeptE1Values kept = twoYears();
        QVERIFY(WorksheetFiles::saveWorksheet(worksheet.grid(), QStringLiteral("090000045"), QStringLiteral("2026"), dialogs,
                                              QStringLiteral("Tables"), &kept));
        QCOMPARE(dialogs.messages, QStringList{WorksheetFiles::SavedMessage});
        // The grid file is the same as without kept values.
        QCOMPARE(ScopedWorkingDirectory::readFile(Grid), GridFile::serialize(worksheet.grid()));
        QCOMPARE(ScopedWorkingDirectory::readFile(Side), E1SideFile::toJson(kept));

        Worksheet opened(dialogs);
        KeptE1Values reopened;
        QVERIFY(WorksheetFiles::openWorksheetFile(opened, Grid, &reopened));
        QVERIFY(reopened == kept);
    }

    void savingWithNothingKeptLeavesTheSideFile()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        QVERIFY(ScopedWorkingDirectory::writeFile(Side, "kept from before"));
        const KeptE1Values none;
        dialogs.queueAnswer(true);
        QVERIFY(WorksheetFiles::saveWorksheet(worksheet.grid(), QStringLiteral("090000045"), QStringLiteral("2026"), dialogs,
                                              QStringLiteral("Tables"), &none));
        QCOMPARE(ScopedWorkingDirectory::readFile(Side), QByteArray("kept from before"));
    }

    void unwritableSideFileIsReportedAndTheGridStays()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        // A folder stands where the side file would go.
        QVERIFY(QDir().mkpath(Side));
        const KeptE1Values kept = twoYears();
        QVERIFY(WorksheetFiles::saveWorksheet(worksheet.grid(), QStringLiteral("090000045"), QStringLiteral("2026"), dialogs,
                                              QStringLiteral("Tables"), &kept));
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY(dialogs.messages.at(0).startsWith(QStringLiteral("Δεν ήταν δυνατή η αποθήκευση των τιμών Ε1")));
        QCOMPARE(ScopedWorkingDirectory::readFile(Grid), GridFile::serialize(worksheet.grid()));
    }
};

QTEST_GUILESS_MAIN(TestE1SideFile)
#include "TestE1SideFile.moc"
