/*
 * Checks the explain command of the command-line tool and the E1 side file that compute-year
 * writes beside its output. prepare() saves a new 2003..2025 worksheet and runs compute-year for
 * 2016, producing computed.grd and computed.e1.json. explain reads a grid, takes E1 values from
 * the side file or from --e1, and prints one cell's explanation as a JSON object on standard
 * output. termsFromJson and holdsCode turn the printed term tree back into ExplanationTerm values
 * and search it for an E1 code. A refused command line must print nothing on standard output and
 * exit with 2 for a bad argument or 1 for a file or year problem.
 */
#include "base/Amount.h"
#include "records/E1SideFile.h"
#include "records/GridFile.h"
#include "support/CliRunner.h"
#include "support/QueuedDialogs.h"
#include "worksheet/ExplanationTerm.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace WorksheetLayout;

namespace {

// Recursive, following the nested "terms" arrays; a missing code becomes -1, a missing amount 0,
// and a missing "terms" an empty array, which ends the recursion.
QList<ExplanationTerm> termsFromJson(const QJsonArray &array)
{
    QList<ExplanationTerm> terms;
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        ExplanationTerm term;
        term.label = object.value(QStringLiteral("label")).toString();
        term.code = object.value(QStringLiteral("code")).toInt(-1);
        term.amount = object.value(QStringLiteral("amount")).toDouble();
        term.op = object.value(QStringLiteral("op")).toString();
        term.terms = termsFromJson(object.value(QStringLiteral("terms")).toArray());
        terms.append(term);
    }
    return terms;
}

// Depth-first search over the whole tree, true at the first term at any depth whose code matches.
bool holdsCode(const QList<ExplanationTerm> &terms, int code)
{
    for (const ExplanationTerm &term : terms)
        if (term.code == code || holdsCode(term.terms, code))
            return true;
    return false;
}

} // namespace

// kerovan26-cli explain, and the E1 values compute-year keeps beside its output.
class TestExplainCli : public QObject
{
    Q_OBJECT

private:
    // Shared by every test; prepare() rewrites new.grd, e1.json and the compute-year output each
    // time.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    CliRun run(const QStringList &arguments) const { return runCli(arguments, {}, m_dir.path()); }

    // QJsonDocument::fromJson gives a null document on bad input, whose object() is empty, so the
    // checks then fail on missing values instead of crashing.
    static QJsonObject jsonOf(const CliRun &run) { return QJsonDocument::fromJson(run.outBytes).object(); }

    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(path(name));
        // A missing or unreadable file reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // new.grd (2003..2025) with 2016 computed into computed.grd and recalculated into
    // final.grd; the side files follow.
    void prepare()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        QVERIFY(GridFile::save(sheet.grid(), path(QStringLiteral("new.grd"))).ok());
        // Five codes, so the side file keeps five values; 851 is the amount behind the 2016 car
        // row, and 102 the amount behind the spouse's taxed income.
        writeFile(QStringLiteral("e1.json"), R"({"101": 20000, "102": 8000, "851": 1200, "13": 1, "787": 500})");
        // Later tests rely on computed.grd and computed.e1.json, so a failing compute-year stops
        // the test here.
        QCOMPARE(run({ QStringLiteral("compute-year"), QStringLiteral("--year"), QStringLiteral("2016"),
                         QStringLiteral("--e1"), QStringLiteral("e1.json"), QStringLiteral("--in"),
                         QStringLiteral("new.grd"), QStringLiteral("--out"), QStringLiteral("computed.grd") })
                     .exitCode,
            0);
    }

    // Optional arguments such as --e1 go after --person.
    CliRun explain(const QString &in, int year, int row, const QString &person, const QStringList &more = {}) const
    {
        return run(QStringList { QStringLiteral("explain"), QStringLiteral("--in"), in, QStringLiteral("--year"),
                       QString::number(year), QStringLiteral("--row"), QString::number(row), QStringLiteral("--person"),
                       person }
            + more);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void computeYearKeepsTheValuesItUsed()
    {
        prepare();
        // The side file takes its name from the output: computed.grd gives computed.e1.json.
        const E1SideFile::Loaded side = E1SideFile::load(path(QStringLiteral("computed.e1.json")));
        QCOMPARE(side.problem, QString());
        QCOMPARE(side.kept.years(), QList<int> { 2016 });
        QCOMPARE(side.kept.year(2016)->source, QStringLiteral("command line"));
        QCOMPARE(side.kept.year(2016)->values.value(851), 1200.0);
        // All five codes of e1.json are kept, including 13 = 1.
        QCOMPARE(side.kept.year(2016)->values.size(), 5);
        // Only the output gets a side file; the input new.grd does not.
        QVERIFY(!QFile::exists(path(QStringLiteral("new.e1.json"))));
    }

    void explainsAYearCellFromTheSideFile()
    {
        prepare();
        const CliRun result = explain(QStringLiteral("computed.grd"), 2016, CarRow, QStringLiteral("taxpayer"));
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        const QJsonObject json = jsonOf(result);
        QCOMPARE(json.value(QStringLiteral("year")).toInt(), 2016);
        QCOMPARE(json.value(QStringLiteral("row")).toInt(), int(CarRow));
        QCOMPARE(json.value(QStringLiteral("person")).toString(), QStringLiteral("taxpayer"));
        QCOMPARE(json.value(QStringLiteral("caption")).toString(), QStringLiteral("Τεκμήρια Αυτοκινήτων"));
        QCOMPARE(json.value(QStringLiteral("text")).toString(), QStringLiteral("840,00"));
        QCOMPARE(json.value(QStringLiteral("value")).toDouble(), 840.0);
        // Each explained cell carries a non-empty rule text.
        QVERIFY(!json.value(QStringLiteral("rule")).toString().isEmpty());
        const QList<ExplanationTerm> terms = termsFromJson(json.value(QStringLiteral("terms")).toArray());
        QVERIFY(holdsCode(terms, 851));
        // The printed terms fold back to the same 840 that "value" shows.
        QCOMPARE(foldTerms(terms), 840.0);
        // With the values known there is no note.
        QVERIFY(!json.contains(QStringLiteral("note")));
    }

    void explainsWithValuesGivenOnTheCommandLine()
    {
        prepare();
        writeFile(QStringLiteral("other.json"), R"({"102": 8000})");
        // other.json holds only code 102, and the values given with --e1 are used here in place of
        // the side file.
        const CliRun result = explain(QStringLiteral("computed.grd"), 2016, TaxedIncomeRow, QStringLiteral("spouse"),
            { QStringLiteral("--e1"), QStringLiteral("other.json") });
        QCOMPARE(result.exitCode, 0);
        const QJsonObject json = jsonOf(result);
        QCOMPARE(json.value(QStringLiteral("text")).toString(), QStringLiteral("8.000,00"));
        QCOMPARE(json.value(QStringLiteral("value")).toDouble(), 8000.0);
        QVERIFY(holdsCode(termsFromJson(json.value(QStringLiteral("terms")).toArray()), 102));
    }

    void typedOverCellAndTotals()
    {
        prepare();
        QVERIFY(run({ QStringLiteral("recalc"), QStringLiteral("--in"), QStringLiteral("computed.grd"),
                        QStringLiteral("--out"), QStringLiteral("final.grd") })
                    .exitCode
            == 0);
        // recalc keeps no values of its own: the side file of final.grd is absent.
        CliRun result = explain(QStringLiteral("final.grd"), 2016, TotalIncomeRow, QStringLiteral("taxpayer"));
        QCOMPARE(result.exitCode, 0);
        QJsonObject json = jsonOf(result);
        // Total income is still explained without E1 values: its terms fold to 20000.
        QCOMPARE(json.value(QStringLiteral("text")).toString(), QStringLiteral("20.000,00"));
        QCOMPARE(foldTerms(termsFromJson(json.value(QStringLiteral("terms")).toArray())), 20000.0);
        QVERIFY(json.value(QStringLiteral("note")).toString().contains(QStringLiteral("δεν είναι γνωστές")));

        result = explain(QStringLiteral("final.grd"), 2016, TaxedIncomeRow, QStringLiteral("taxpayer"));
        json = jsonOf(result);
        QCOMPARE(result.exitCode, 0);
        // Taxed income has no terms without the E1 values, only the note.
        QVERIFY(json.value(QStringLiteral("terms")).toArray().isEmpty());
        QVERIFY(json.value(QStringLiteral("note")).toString().contains(QStringLiteral("δεν είναι γνωστές")));

        // With the values back, a typed-over cell says what the rule gives.
        QFile::copy(path(QStringLiteral("computed.e1.json")), path(QStringLiteral("final.e1.json")));
        // With computed.e1.json copied to final.e1.json, final.grd has its values back; the grid
        // is loaded, its 2016 car cell typed over with 100,00, and saved.
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        QVERIFY(GridFile::load(path(QStringLiteral("final.grd")), sheet.grid()).ok());
        sheet.grid().setCell(taxpayerColumn(2016), CarRow, QStringLiteral("100,00"));
        QVERIFY(GridFile::save(sheet.grid(), path(QStringLiteral("final.grd"))).ok());
        json = jsonOf(explain(QStringLiteral("final.grd"), 2016, CarRow, QStringLiteral("taxpayer")));
        // "text" is the cell as typed, "value" is what the rule gives, and "differs" flags the gap
        // between them.
        QCOMPARE(json.value(QStringLiteral("text")).toString(), QStringLiteral("100,00"));
        QCOMPARE(json.value(QStringLiteral("value")).toDouble(), 840.0);
        QVERIFY(json.value(QStringLiteral("differs")).toBool());
        QVERIFY(json.value(QStringLiteral("note")).toString().contains(QStringLiteral("«840,00»")));
    }

    void damagedSideFileIsReportedAndTheCellStillExplained()
    {
        prepare();
        // A lone brace is not valid JSON.
        writeFile(QStringLiteral("computed.e1.json"), "{");
        const CliRun result = explain(QStringLiteral("computed.grd"), 2016, CarRow, QStringLiteral("taxpayer"));
        QCOMPARE(result.exitCode, 0);
        // The damaged side file is only a warning on standard error; the exit status stays 0.
        QVERIFY2(result.err.contains(QStringLiteral("αγνοήθηκε")), qPrintable(result.err));
        QCOMPARE(jsonOf(result).value(QStringLiteral("text")).toString(), QStringLiteral("840,00"));
        // The cell text still comes from the grid, while valuesKnown reports that no E1 values
        // were used.
        QCOMPARE(jsonOf(result).value(QStringLiteral("valuesKnown")).toBool(), false);
    }

    void refusedCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Index 2 is the grid file, 4 the year, 6 the row and 8 the person, the positions with()
        // replaces.
        const QStringList good = { QStringLiteral("explain"), QStringLiteral("--in"), QStringLiteral("computed.grd"),
            QStringLiteral("--year"), QStringLiteral("2016"), QStringLiteral("--row"), QStringLiteral("11"),
            QStringLiteral("--person"), QStringLiteral("taxpayer") };
        auto with = [&good](int index, const char *value) {
            QStringList arguments = good;
            arguments[index] = QString::fromUtf8(value);
            return arguments;
        };
        // Exit status 2 marks a refused command line, before any file is read.
        QTest::newRow("person") << with(8, "wife") << 2 << QStringLiteral("taxpayer ή spouse");
        QTest::newRow("row 2") << with(6, "2") << 2 << QStringLiteral("--row");
        // Rows 2 and 34 are refused while row 11 of good is accepted.
        QTest::newRow("row 34") << with(6, "34") << 2 << QStringLiteral("--row");
        QTest::newRow("year 2026") << with(4, "2026") << 2 << QStringLiteral("--year");
        QTest::newRow("no person") << good.mid(0, 7) << 2 << QStringLiteral("--person");
        QTest::newRow("stray word") << (good + QStringList { QStringLiteral("x") }) << 2
                                    << QStringLiteral("Περιττό όρισμα");
        // Exit status 1 marks a well-formed command line that fails on its files or years: 2001 is
        // in range but outside the worksheet.
        QTest::newRow("year not in the worksheet") << with(4, "2001") << 1 << QStringLiteral("του έτους 2001");
        QTest::newRow("no worksheet") << with(2, "none.grd") << 1 << QStringLiteral("«none.grd»");
        QTest::newRow("bad e1 file") << (good + QStringList { QStringLiteral("--e1"), QStringLiteral("missing.json") })
                                     << 1 << QStringLiteral("missing.json");
    }

    void refusedCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // prepare() runs for each row, so computed.grd exists and a refusal is never caused by a
        // missing worksheet.
        prepare();
        const CliRun result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // A refused run writes nothing on standard output.
        QVERIFY(result.outBytes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestExplainCli)
#include "TestExplainCli.moc"
