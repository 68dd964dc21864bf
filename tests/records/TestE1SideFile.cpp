/*
 * Tests the E1 values kept for each year beside a worksheet grid file. KeptE1Values holds each
 * year's values with their source, read time and a history of the readings they replaced.
 * E1SideFile turns this into JSON and back, saves and loads it, and reports damage as a problem
 * text or per-year notes. WorksheetFiles opens and saves the grid together with its side file.
 * Most tests build values with keep, write them, read them back and compare, all under a
 * ScopedWorkingDirectory with relative paths.
 */
#include "base/Amount.h"
#include "records/E1SideFile.h"
#include "records/GridFile.h"
#include "records/WorksheetFiles.h"
#include "support/QueuedDialogs.h"
#include "support/ScopedWorkingDirectory.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearApply.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimeZone>

#include <limits>

using namespace WorksheetLayout;

namespace {

// The side file's name is the grid file's name with ".grd" replaced by ".e1.json"; sideFileNames
// checks this pair.
const QString Grid = QStringLiteral("Tables/090000045_2026.grd");
const QString Side = QStringLiteral("Tables/090000045_2026.e1.json");

// Year 2016 holds code 1000, the highest code the reader takes (1001 is refused below), along with
// code 0 and a negative value.
KeptE1Values twoYears()
{
    KeptE1Values kept;
    E1Values e1;
    e1.setValue(101, 10000.0);
    e1.setValue(102, 1234.56);
    e1.setValue(0, 1.0);
    e1.setValue(1000, -0.5);
    kept.keep(2016, e1, KeptE1Values::AssessmentReportSource, QDateTime(QDate(2026, 3, 1), QTime(9, 30, 15), Qt::UTC));
    // clear empties e1, so year 2009 keeps only code 851.
    e1.clear();
    // 0.1 + 0.2 is not exactly 0.3 as a double, so the round trip proves the written number reads
    // back bit for bit.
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
        // Years come back in ascending order, and each year keeps only the codes that were set.
        QCOMPARE(kept.years(), (QList<int> { 2009, 2016 }));
        QCOMPARE(kept.year(2016)->values.keys(), (QList<int> { 0, 101, 102, 1000 }));
        QVERIFY(!kept.year(2015));

        E1Values e1;
        e1.setValue(500, 7.0);
        // fill replaces the whole of e1 rather than merging into it: code 500, set before, reads 0
        // afterwards.
        QVERIFY(kept.fill(2016, e1));
        QCOMPARE(e1.value(102), 1234.56);
        QCOMPARE(e1.value(500), 0.0);
        // For a year that is not kept, fill returns false and leaves e1 as it was.
        QVERIFY(!kept.fill(2015, e1));
        QCOMPARE(e1.value(102), 1234.56);
    }

    void roundTrip()
    {
        ScopedWorkingDirectory dir;
        const KeptE1Values kept = twoYears();
        // save reports success through ok(), and load reports damage through problem, which stays
        // empty here.
        QVERIFY(E1SideFile::save(kept, QStringLiteral("x.e1.json")).ok());
        const E1SideFile::Loaded loaded = E1SideFile::load(QStringLiteral("x.e1.json"));
        QCOMPARE(loaded.problem, QString());
        QVERIFY(loaded.kept == kept);
        QCOMPARE(loaded.kept.year(2009)->values.value(851), 0.1 + 0.2);

        // The written layout has format 1 and years as string keys. The source constant is written
        // as "assessment report", the read time in UTC with a trailing Z, and a Greek source as
        // UTF-8.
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
        // A name without ".grd" simply gets ".e1.json" appended.
        QCOMPARE(E1SideFile::fileFor(QStringLiteral("a/b")), QStringLiteral("a/b.e1.json"));
    }

    void damagedSideFileIsReportedAndIgnored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // A cut-off file, an unknown format number, a missing "years" and a "years" that is not an
        // object each drop the whole file. The last two give the same reason.
        QTest::newRow("not JSON") << QByteArray("{\"format\": 1, \"years\": {")
                                  << QStringLiteral("δεν είναι έγκυρο JSON");
        QTest::newRow("other format") << QByteArray(R"({"format": 2, "years": {}})") << QStringLiteral("άγνωστη μορφή");
        QTest::newRow("no years") << QByteArray(R"({"format": 1})") << QStringLiteral("λείπουν τα έτη");
        QTest::newRow("years not an object")
            << QByteArray(R"({"format": 1, "years": [2016]})") << QStringLiteral("λείπουν τα έτη");
    }

    void damagedSideFileIsReportedAndIgnored()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        ScopedWorkingDirectory dir;
        QVERIFY(QDir().mkpath(QStringLiteral("Tables")));
        QueuedDialogs dialogs;
        Worksheet saved(dialogs);
        // The grid gets one income cell and its totals before saving, so reading the total back
        // later shows the grid was loaded.
        saved.grid().setCell(taxpayerColumn(2020), OtherIncomeRow, QStringLiteral("5.000,00"));
        saved.recalculateTotals();
        QVERIFY(GridFile::save(saved.grid(), Grid).ok());
        QVERIFY(ScopedWorkingDirectory::writeFile(Side, bytes));

        // Each problem names its reason and also says the file was ignored («αγνοήθηκε»).
        const E1SideFile::Loaded loaded = E1SideFile::load(Side);
        QVERIFY(loaded.kept.isEmpty());
        QVERIFY2(loaded.problem.contains(reason), qPrintable(loaded.problem));
        QVERIFY(loaded.problem.contains(QStringLiteral("αγνοήθηκε")));

        // The worksheet opens all the same.
        Worksheet opened(dialogs);
        KeptE1Values kept = twoYears();
        // The kept values passed in start full and come back empty, because the damaged side file
        // contributes nothing. Its problem is shown exactly once as a dialog message, and the grid
        // still opens.
        QVERIFY(WorksheetFiles::openWorksheetFile(opened, Grid, &kept));
        QVERIFY(kept.isEmpty());
        QCOMPARE(dialogs.messages, QStringList { loaded.problem });
        QCOMPARE(opened.grid().cell(taxpayerColumn(2020), TotalIncomeRow), QStringLiteral("5.000,00"));
        // Nothing was changed on disk.
        QCOMPARE(ScopedWorkingDirectory::readFile(Side), bytes);
    }

    // A damaged year is left out and reported; the other years are read. A damaged
    // read time costs the year nothing but the time.
    void oneDamagedFieldCostsOnlyItsYear_data()
    {
        QTest::addColumn<QByteArray>("damagedYear");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("yearKept");
        // The -05:00 offset pushes the UTC time past the year 9999, so only the read time is
        // dropped and the year stays.
        QTest::newRow("read time beyond 9999 in UTC") << QByteArray(
            R"("2016": {"source": "print page", "read": "9999-12-31T23:00:00-05:00", "values": {"101": 5}})")
                                                      << QStringLiteral("ώρα ανάγνωσης του έτους 2016") << true;
        // The +05:00 offset puts the UTC time before year 1, which is treated the same as the case
        // above.
        QTest::newRow("read time before year 1 in UTC") << QByteArray(
            R"("2016": {"source": "print page", "read": "0001-01-01T01:00:00+05:00", "values": {"101": 5}})")
                                                        << QStringLiteral("ώρα ανάγνωσης του έτους 2016") << true;
        QTest::newRow("read time not a time")
            << QByteArray(R"("2016": {"source": "print page", "read": "χθες", "values": {"101": 5}})")
            << QStringLiteral("ώρα ανάγνωσης του έτους 2016") << true;
        QTest::newRow("read time a number")
            << QByteArray(R"("2016": {"source": "print page", "read": 5, "values": {"101": 5}})")
            << QStringLiteral("ώρα ανάγνωσης του έτους 2016") << true;
        // A year key that is not a number drops that year, and the note quotes the key in «».
        QTest::newRow("bad year") << QByteArray(R"("20x6": {})") << QStringLiteral("«20x6»") << false;
        QTest::newRow("year not an object") << QByteArray(R"("2016": [1])") << QStringLiteral("έτους 2016") << false;
        QTest::newRow("no values") << QByteArray(R"("2016": {"source": "print page", "read": "2026-01-01T00:00:00Z"})")
                                   << QStringLiteral("έτους 2016") << false;
        // Code 1001 is out of range, so the whole year is dropped, not just that code.
        QTest::newRow("code out of range")
            << QByteArray(R"("2016": {"source": "", "read": "2026-01-01T00:00:00Z", "values": {"1001": 5}})")
            << QStringLiteral("«1001»") << false;
        QTest::newRow("text as value") << QByteArray(
            R"("2016": {"source": "", "read": "2026-01-01T00:00:00Z", "values": {"101": "5"}})")
                                       << QStringLiteral("«101»") << false;
        // A history that is not a list costs only the history; the year and its values stay.
        QTest::newRow("history not a list") << QByteArray(
            R"("2016": {"source": "", "read": "2026-01-01T00:00:00Z", "values": {"101": 5}, "history": {}})")
                                            << QStringLiteral("ιστορικό του έτους 2016") << true;
        // 1e13 lies beyond the amount range, so the year is dropped.
        QTest::newRow("amount beyond the range")
            << QByteArray(R"("2016": {"source": "", "read": "2026-01-01T00:00:00Z", "values": {"101": 1e13}})")
            << QStringLiteral("«101»") << false;
    }

    void oneDamagedFieldCostsOnlyItsYear()
    {
        QFETCH(QByteArray, damagedYear);
        QFETCH(QString, note);
        QFETCH(bool, yearKept);
        ScopedWorkingDirectory dir;
        // Year 2009 is always readable, and the damaged year follows it inside the same "years"
        // object.
        const QByteArray good(
            R"("2009": {"source": "δήλωση.json", "read": "2026-03-02T10:00:00Z", "values": {"851": 0.5}})");
        QVERIFY(
            ScopedWorkingDirectory::writeFile(Side, R"({"format": 1, "years": {)" + good + ", " + damagedYear + "}}"));

        const E1SideFile::Loaded loaded = E1SideFile::load(Side);
        // Every damaged case adds a note that the other years were read («τα υπόλοιπα
        // διαβάστηκαν»).
        QVERIFY2(loaded.problem.contains(note), qPrintable(loaded.problem));
        QVERIFY2(loaded.problem.contains(QStringLiteral("τα υπόλοιπα διαβάστηκαν")), qPrintable(loaded.problem));
        // yearKept decides whether 2016 is among the years read; 2009 is read in every row.
        QCOMPARE(loaded.kept.years(), yearKept ? (QList<int> { 2009, 2016 }) : QList<int> { 2009 });
        QCOMPARE(loaded.kept.year(2009)->values.value(851), 0.5);
        QCOMPARE(loaded.kept.year(2009)->read, QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC));
        if (yearKept) {
            // A damaged time is kept as unknown.
            QCOMPARE(loaded.kept.year(2016)->read.isValid(), !note.contains(QStringLiteral("ώρα ανάγνωσης")));
            // A kept year whose time was damaged still has its values.
            QCOMPARE(loaded.kept.year(2016)->values.value(101), 5.0);
        }

        // What is saved reads back whole, and the same.
        QVERIFY(E1SideFile::save(loaded.kept, Side).ok());
        // Reading the saved file back gives no problem, so save writes nothing the reader would
        // refuse.
        const E1SideFile::Loaded again = E1SideFile::load(Side);
        QCOMPARE(again.problem, QString());
        QVERIFY(again.kept == loaded.kept);
    }

    // The reader keeps what a save wrote: whatever the values, the file reads back
    // without a note, and holds every year the reader can take.
    void everythingWrittenReadsBack()
    {
        // Starts from the two good years and adds years meant to stress what toJson must write or
        // leave out.
        KeptE1Values kept = twoYears();
        E1Values e1;
        e1.setValue(101, 5.0);
        // A valid time whose UTC lies beyond the year 9999, and an unknown one.
        kept.keep(
            2017, e1, QStringLiteral("print page"), QDateTime(QDate(9999, 12, 31), QTime(23, 0), QTimeZone(-5 * 3600)));
        // An invalid QDateTime stands for an unknown read time.
        kept.keep(2018, e1, QStringLiteral("print page"), QDateTime());
        // Years and values the reader refuses are left out.
        kept.keep(2200, e1, QStringLiteral("print page"));
        // e1 still holds 101 = 5, so each of years 2019 and 2020 differs from 2017 only by its
        // value for code 102.
        e1.setValue(102, std::numeric_limits<double>::quiet_NaN());
        kept.keep(2019, e1, QStringLiteral("print page"));
        e1.setValue(102, 2 * MaxAmount);
        kept.keep(2020, e1, QStringLiteral("print page"));
        // Code 1001 is out of range, so year 2021 is expected to disappear.
        kept.keep(2021, KeptE1Year { QStringLiteral("x"), QDateTime(), { { 1001, 1.0 } }, {} });
        // Year 2022 has zero values, a negative zero, and two earlier readings. One reading holds
        // an infinite value, and the other holds a zero.
        kept.keep(2022,
            KeptE1Year { QStringLiteral("x"), QDateTime(), { { 101, 0.0 }, { 102, -0.0 }, { 103, 1.0 } },
                { E1Reading { QStringLiteral("y"), QDateTime(), { { 101, 2.0 }, { 104, 0.0 } } },
                    E1Reading { QStringLiteral("z"), QDateTime(), { { 101, qInf() } } } } });

        QString reason;
        QStringList notes;
        // The JSON round trip should produce no notes, since the writer has already left out what
        // the reader would note.
        const std::optional<KeptE1Values> read = E1SideFile::fromJson(E1SideFile::toJson(kept), &reason, &notes);
        QVERIFY2(read, qPrintable(reason));
        QCOMPARE(notes, QStringList());
        // Years 2019, 2020, 2021 and 2200 are gone. 2017 and 2018 stay despite their times.
        QCOMPARE(read->years(), (QList<int> { 2009, 2016, 2017, 2018, 2022 }));
        QVERIFY(*read->year(2009) == *kept.year(2009));
        // The 2017 time is valid in its own zone but beyond 9999 in UTC, so it reads back as
        // unknown without a note.
        QVERIFY(!read->year(2017)->read.isValid());
        QVERIFY(!read->year(2018)->read.isValid());
        // Both 0.0 and -0.0 are dropped, leaving only code 103.
        QCOMPARE(read->year(2022)->values, (QMap<int, double> { { 103, 1.0 } }));
        // An earlier reading the reader would refuse is left out, the others kept.
        QCOMPARE(read->year(2022)->history.size(), 1);
        // The surviving reading loses its code 104, whose value is zero. The reading with the
        // infinite value is gone entirely.
        QCOMPARE(read->year(2022)->history.at(0).values, (QMap<int, double> { { 101, 2.0 } }));
        // And once more: read, write, read is the same.
        const std::optional<KeptE1Values> again = E1SideFile::fromJson(E1SideFile::toJson(*read), &reason, &notes);
        QVERIFY(again && *again == *read && notes.isEmpty());
    }

    // Kept values are the codes with a value: a 0 in the file is dropped on reading.
    void codeOfValueZeroIsDropped()
    {
        QString reason;
        const std::optional<KeptE1Values> read = E1SideFile::fromJson(
            R"({"format": 1, "years": {"2016": {"source": "", "read": "2026-01-01T00:00:00Z", "values": {"101": 0, "102": -0.0, "103": 7}}}})",
            &reason);
        QVERIFY2(read, qPrintable(reason));
        // Both 0 and -0.0 in the file count as no value, so only code 103 remains.
        QCOMPARE(read->year(2016)->values, (QMap<int, double> { { 103, 7.0 } }));
        const std::optional<KeptE1Values> again = E1SideFile::fromJson(E1SideFile::toJson(*read), &reason);
        QVERIFY(again && *again == *read);
    }

    // A year read again with other values keeps the reading it replaces as its history,
    // oldest first; the same values read again add nothing to it.
    void readingsThatReplaceOthersKeepThemAsHistory()
    {
        // Read times on successive days in March, all at 09:00 UTC.
        const auto at = [](int day) { return QDateTime(QDate(2026, 3, day), QTime(9, 0), Qt::UTC); };
        KeptE1Values kept;
        E1Values e1;
        e1.setValue(101, 10000.0);
        // The first reading of a year starts with an empty history.
        kept.keep(2016, e1, KeptE1Values::AssessmentReportSource, at(1));
        QVERIFY(kept.year(2016)->history.isEmpty());
        e1.setValue(101, 12000.0);
        e1.setValue(102, 500.0);
        // Different values move the earlier reading into history.
        kept.keep(2016, e1, QStringLiteral("τροποποιητική.pdf"), at(2));
        // The same values read again with a new source and time replace the current reading's time
        // but add nothing to history.
        kept.keep(2016, e1, KeptE1Values::AssessmentReportSource, at(3));
        const KeptE1Year *year = kept.year(2016);
        QCOMPARE(year->values, (QMap<int, double> { { 101, 12000.0 }, { 102, 500.0 } }));
        QCOMPARE(year->read, at(3));
        QCOMPARE(year->history.size(), 1);
        // The history entry keeps the first reading's source, time and values unchanged.
        QCOMPARE(
            year->history.at(0), (E1Reading { KeptE1Values::AssessmentReportSource, at(1), { { 101, 10000.0 } } }));
        e1.clear();
        e1.setValue(101, 9000.0);
        // The values differ again, so the reading stamped with day 3 joins the end of history. The
        // history stays oldest first, and the entry carries the latest time at which the replaced
        // values were read.
        kept.keep(2016, e1, KeptE1Values::AssessmentReportSource, at(4));
        QCOMPARE(kept.year(2016)->history.size(), 2);
        QCOMPARE(kept.year(2016)->history.at(1).read, at(3));

        // The history is written beside the year and reads back the same.
        const QByteArray bytes = E1SideFile::toJson(kept);
        QVERIFY(bytes.contains("\"history\""));
        QString reason;
        QStringList notes;
        const std::optional<KeptE1Values> read = E1SideFile::fromJson(bytes, &reason, &notes);
        QVERIFY2(read, qPrintable(reason));
        QCOMPARE(notes, QStringList());
        QVERIFY(*read == kept);
    }

    // A damaged earlier reading is left out; the year and its other readings are read.
    void damagedEarlierReadingCostsOnlyItself()
    {
        QString reason;
        QStringList notes;
        // History holds three entries: a good one with a zero value, one with a text value, and a
        // bare number. The two bad entries give the two notes.
        const std::optional<KeptE1Values> read = E1SideFile::fromJson(
            R"({"format": 1, "years": {"2016": {"source": "assessment report", "read": "2026-03-02T09:00:00Z", "values": {"101": 7},
                "history": [{"source": "print page", "read": "2026-03-01T09:00:00Z", "values": {"101": 5, "102": 0}},
                            {"source": "x", "values": {"101": "πέντε"}}, 3]}}})",
            &reason, &notes);
        QVERIFY2(read, qPrintable(reason));
        QCOMPARE(notes.size(), 2);
        QVERIFY2(notes.at(0).contains(QStringLiteral("παλαιότερης ανάγνωσης του έτους 2016")), qPrintable(notes.at(0)));
        const KeptE1Year *year = read->year(2016);
        QCOMPARE(year->values.value(101), 7.0);
        QCOMPARE(year->history.size(), 1);
        // The good earlier reading keeps code 101 but loses code 102, whose value was 0.
        QCOMPARE(year->history.at(0).values, (QMap<int, double> { { 101, 5.0 } }));
        QCOMPARE(year->history.at(0).source, QStringLiteral("print page"));
    }

    void worksheetWithoutSideFileOpensAsBefore()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(QDir().mkpath(QStringLiteral("Tables")));
        QueuedDialogs dialogs;
        Worksheet saved(dialogs);
        QVERIFY(GridFile::save(saved.grid(), Grid).ok());
        Worksheet opened(dialogs);
        // A grid with no side file also empties the kept values passed in, and no message is
        // shown.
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
        // The cells are set by hand as the earlier law would have left them, then totals are
        // recalculated and the grid saved.
        saved.grid().setCell(taxpayerColumn(2025), ResidenceRow, QStringLiteral("8.120,00"));
        saved.grid().setCell(taxpayerColumn(2009), PresumptionIncreaseRow, QStringLiteral("8.800,00"));
        saved.recalculateTotals();
        QVERIFY(GridFile::save(saved.grid(), Grid).ok());
        KeptE1Values kept;
        E1Values e1;
        const QList<QPair<int, double>> residence = { { 211, 120.0 }, { 213, 100.0 }, { 215, 12.0 }, { 216, 3000.0 } };
        for (const auto &[code, value] : residence)
            e1.setValue(code, value);
        // keep is called without a read time, and the side file is written beside the grid.
        kept.keep(2025, e1, KeptE1Values::AssessmentReportSource);
        QVERIFY(E1SideFile::save(kept, Side).ok());

        Worksheet opened(dialogs);
        KeptE1Values reopened;
        QVERIFY(WorksheetFiles::openWorksheetFile(opened, Grid, &reopened));
        // Every cell matches after opening, so opening applies none of the kept values to the
        // grid.
        for (int column = 0; column < saved.grid().colCount(); ++column)
            for (int row = 0; row < saved.grid().rowCount(); ++row)
                QCOMPARE(opened.grid().cell(column, row), saved.grid().cell(column, row));

        E1Values values;
        QVERIFY(reopened.fill(2025, values));
        // Only applying year 2025 recomputes its residence row from the kept values, replacing
        // 8.120,00 with 5.252,00. The 2009 row is not touched.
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
        // The AFM and year become the file names Tables/090000045_2026.grd and its side file.
        QVERIFY(WorksheetFiles::saveWorksheet(worksheet.grid(), QStringLiteral("090000045"), QStringLiteral("2026"),
            dialogs, QStringLiteral("Tables"), &kept));
        // A successful save shows exactly one message, the saved message.
        QCOMPARE(dialogs.messages, QStringList { WorksheetFiles::SavedMessage });
        // The grid file is the same as without kept values.
        QCOMPARE(ScopedWorkingDirectory::readFile(Grid), GridFile::serialize(worksheet.grid()));
        // The side file's bytes are exactly what toJson gives for the kept values.
        QCOMPARE(ScopedWorkingDirectory::readFile(Side), E1SideFile::toJson(kept));

        Worksheet opened(dialogs);
        KeptE1Values reopened;
        QVERIFY(WorksheetFiles::openWorksheetFile(opened, Grid, &reopened));
        // Opening the saved grid fills in kept values equal to those saved.
        QVERIFY(reopened == kept);
    }

    void savingWithNothingKeptLeavesTheSideFile()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        QVERIFY(ScopedWorkingDirectory::writeFile(Side, "kept from before"));
        const KeptE1Values none;
        // A yes is queued for any question the save asks.
        dialogs.queueAnswer(true);
        QVERIFY(WorksheetFiles::saveWorksheet(worksheet.grid(), QStringLiteral("090000045"), QStringLiteral("2026"),
            dialogs, QStringLiteral("Tables"), &none));
        // With nothing kept, an existing side file is not rewritten or removed.
        QCOMPARE(ScopedWorkingDirectory::readFile(Side), QByteArray("kept from before"));
    }

    // The worksheet and its side file are written together or not at all.
    void unwritableSideFileIsReportedAndNothingIsReplaced()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        // A folder stands where the side file would go.
        QVERIFY(QDir().mkpath(Side));
        const KeptE1Values kept = twoYears();
        // The save fails with a message, and no grid file is left behind either.
        QVERIFY(!WorksheetFiles::saveWorksheet(worksheet.grid(), QStringLiteral("090000045"), QStringLiteral("2026"),
            dialogs, QStringLiteral("Tables"), &kept));
        QVERIFY(!dialogs.messages.isEmpty());
        QVERIFY(!QFile::exists(Grid));
    }
};

QTEST_GUILESS_MAIN(TestE1SideFile)
#include "TestE1SideFile.moc"
