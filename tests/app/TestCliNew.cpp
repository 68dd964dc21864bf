/*
 * Runs the command line's "new" command through runCli and checks what it does. For each first
 * year the written file must use CRLF line endings and start with a header of column count and the
 * row count 40. One line per cell follows, column by column, with Greek text in code page 1253.
 * Other cases check refusals: bad arguments, an unwritable path, an unknown command and an ftp
 * portal base. Each must exit non-zero, name the problem on stderr and, where a path was given,
 * leave no file behind.
 */
#include "records/Codepage1253.h"
#include "support/CliRunner.h"
#include "worksheet/WorksheetLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCliNew : public QObject
{
    Q_OBJECT

private:
    // One temporary folder shared by all the test functions, removed with the test object.
    QTemporaryDir m_dir;

private slots:
    void writesTheWorksheet_data()
    {
        QTest::addColumn<int>("firstYear");
        // 2000 and 2025 are the ends accepted; 1999 and 2026 are refused below.
        QTest::newRow("2000") << 2000;
        QTest::newRow("2003") << 2003;
        QTest::newRow("2014") << 2014;
        QTest::newRow("2025") << 2025;
    }

    void writesTheWorksheet()
    {
        QFETCH(int, firstYear);
        const QString out = m_dir.filePath(QStringLiteral("new%1.grd").arg(firstYear));
        const CliRun run = runCli({ QStringLiteral("new"), QStringLiteral("--first-year"), QString::number(firstYear),
            QStringLiteral("--out"), out });
        QCOMPARE(run.exitCode, 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        // Splitting on '\n' leaves an empty piece after the final "\r\n", which is dropped; every
        // other line must keep its '\r'.
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast();
        for (const QByteArray &line : lines)
            QVERIFY(line.endsWith('\r'));
        const int columns = WorksheetLayout::columnCountFor(firstYear);
        // Two header lines, then 40 lines per column: a 10-column layout would give 402 lines.
        QCOMPARE(lines.size(), 2 + columns * 40);
        QCOMPARE(lines.at(0), QByteArray::number(columns) + '\r');
        QCOMPARE(lines.at(1), QByteArray("40\r"));
        // Column 0 row 0, in code page 1253.
        QCOMPARE(lines.at(2), Codepage1253::encode(QStringLiteral("Έτος υποβολής δήλωσης")) + '\r');
        // Row 0 of the oldest year's taxpayer column.
        const int oldest = WorksheetLayout::taxpayerColumn(firstYear);
        QCOMPARE(lines.at(2 + oldest * 40), QStringLiteral("_%1_").arg(firstYear).toLatin1() + '\r');
        QCOMPARE(lines.at(2 + oldest * 40 + 1), Codepage1253::encode(QStringLiteral("Υπόχρεου")) + '\r');
        QCOMPARE(lines.at(2 + (oldest + 1) * 40 + 1), Codepage1253::encode(QStringLiteral("Συζύγου")) + '\r');
    }

    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("year too early") << QStringList { "--first-year", "1999" } << "--first-year";
        QTest::newRow("year too late") << QStringList { "--first-year", "2026" } << "--first-year";
        QTest::newRow("year not a number") << QStringList { "--first-year", "abc" } << "«abc»";
        QTest::newRow("year missing") << QStringList {} << "--first-year";
        QTest::newRow("value missing") << QStringList { "--first-year" } << "--first-year";
        QTest::newRow("out missing") << QStringList { "--first-year", "2003", "--no-out" } << "--no-out";
        QTest::newRow("unknown option") << QStringList { "--first-year", "2003", "--colour", "red" } << "--colour";
    }

    void refusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString out = m_dir.filePath(QStringLiteral("bad.grd"));
        // Appends --out unless the row carries the --no-out marker. The marker is removed, so the
        // program never sees it.
        QStringList all { QStringLiteral("new") };
        all << arguments;
        if (!arguments.contains(QStringLiteral("--no-out")))
            all << QStringLiteral("--out") << out;
        else
            all.removeAll(QStringLiteral("--no-out"));
        const CliRun run = runCli(all);
        QVERIFY(run.exitCode != 0);
        // For the --no-out row the message must name the missing --out.
        if (message != QLatin1String("--no-out"))
            QVERIFY2(run.err.contains(message), qPrintable(run.err));
        else
            QVERIFY2(run.err.contains(QStringLiteral("--out")), qPrintable(run.err));
        // Every row shares bad.grd, so this also shows that no earlier row left it behind.
        QVERIFY(!QFile::exists(out));
    }

    void unwritableFolderFailsWithoutLeavingAFile()
    {
        // The parent folders don't exist in the temporary folder.
        const QString out = m_dir.filePath(QStringLiteral("missing/folder/new.grd"));
        const CliRun run = runCli({ QStringLiteral("new"), QStringLiteral("--first-year"), QStringLiteral("2003"),
            QStringLiteral("--out"), out });
        QVERIFY(run.exitCode != 0);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(!QFile::exists(out));
    }

    void unknownCommandAndBadHost()
    {
        CliRun run = runCli({ QStringLiteral("frobnicate") });
        QVERIFY(run.exitCode != 0);
        QVERIFY(run.err.contains(QStringLiteral("frobnicate")));
        // --portal-base is given before the command.
        run = runCli({ QStringLiteral("--portal-base"), QStringLiteral("ftp://x"), QStringLiteral("new") });
        QVERIFY(run.exitCode != 0);
        QVERIFY(run.err.contains(QStringLiteral("--portal-base")));
    }
};

// Runs under QCoreApplication, as no widgets are made.
QTEST_GUILESS_MAIN(TestCliNew)
#include "TestCliNew.moc"
