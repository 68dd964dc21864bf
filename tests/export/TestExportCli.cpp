/*
 * Runs the command-line program's export subcommand as a separate process over a grid file saved
 * in a temporary folder, then reads back what it wrote. The CSV must equal CsvExporter::serialize
 * of the same grid, and the XLSX and PDF are checked through reader helpers. Bad arguments must
 * fail with a set exit code and a message on standard error, leaving no file but the input. Each
 * test starts from init, which builds a new folder, fills the grid and saves in.grd there.
 */
#include "export/CsvExporter.h"
#include "records/E1SideFile.h"
#include "records/GridFile.h"
#include "support/CliRunner.h"
#include "support/PdfPages.h"
#include "support/WorksheetGridFixture.h"
#include "support/XlsxSheetReader.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/TextGrid.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// kerovan26-cli export, run as the real program.
class TestExportCli : public QObject
{
    Q_OBJECT

private slots:
    // The grid holds a number in Greek format and a text with a semicolon, so each output shows
    // how both come through. It stays in m_grid so the expected CSV can be made from it
    // in-process.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        fillEmptyWorksheet(m_grid, 2003);
        m_grid.setCell(1, 3, QStringLiteral("1.234,56"));
        m_grid.setCell(2, 3, QStringLiteral("x;y"));
        QVERIFY(GridFile::save(m_grid, path(QStringLiteral("in.grd"))));
    }

    // The program's output must be byte-equal to what CsvExporter::serialize gives for the same
    // grid, name and AFM.
    void csvMatchesTheWindowsExport()
    {
        // Relative names work because run starts the program in the temporary folder.
        QCOMPARE(run({ QStringLiteral("--in"), QStringLiteral("in.grd"), QStringLiteral("--afm"), QStringLiteral("123"),
                     QStringLiteral("--name"), QStringLiteral("ΝΙΚΟΥ"), QStringLiteral("--csv"),
                     QStringLiteral("out.csv") }),
            0);
        QFile file(path(QStringLiteral("out.csv")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
            CsvExporter::serialize(m_grid, ExportHeader { QStringLiteral("ΝΙΚΟΥ"), QStringLiteral("123") }));
    }

    // A1 and E1 hold the same name and AFM labels as the CSV's header fields. B7 reads back as the
    // number 1234.56 from the text "1.234,56", while "x;y" stays text.
    void xlsxHoldsTheWorksheet()
    {
        QCOMPARE(run({ QStringLiteral("--in"), QStringLiteral("in.grd"), QStringLiteral("--afm"), QStringLiteral("123"),
                     QStringLiteral("--name"), QStringLiteral("ΝΙΚΟΥ"), QStringLiteral("--xlsx"),
                     QStringLiteral("out.xlsx") }),
            0);
        XlsxSheetReader sheet;
        QString error;
        QVERIFY2(sheet.load(path(QStringLiteral("out.xlsx")), &error), qPrintable(error));
        QCOMPARE(sheet.cell(QStringLiteral("A1")).text, QStringLiteral("Υποχρεος : ΝΙΚΟΥ"));
        QCOMPARE(sheet.cell(QStringLiteral("E1")).text, QStringLiteral("Α.Φ.Μ. : 123"));
        QCOMPARE(sheet.cell(QStringLiteral("B7")).number, 1234.56);
        QCOMPARE(sheet.cell(QStringLiteral("C7")).text, QStringLiteral("x;y"));
        // The name label appears again at A153, and nothing is written at A191.
        QCOMPARE(sheet.cell(QStringLiteral("A153")).text, QStringLiteral("Υποχρεος : ΝΙΚΟΥ"));
        QVERIFY(!sheet.has(QStringLiteral("A191")));
    }

    void pdfIsTheReport_data()
    {
        QTest::addColumn<bool>("appendix");
        QTest::newRow("with the appendix") << true;
        QTest::newRow("--no-appendix") << false;
    }

    // A kept E1 value for 2016 is saved in the side file that belongs to in.grd. It shows in the
    // PDF only through the appendix, as 18.250,40 for 18250.40.
    void pdfIsTheReport()
    {
        QFETCH(bool, appendix);
        KeptE1Values kept;
        kept.keep(2016,
            KeptE1Year { KeptE1Values::AssessmentReportSource, QDateTime(QDate(2024, 3, 12), QTime(10, 22), Qt::UTC),
                { { 3, 18250.40 }, { 4, 6100.0 } }, {} });
        QVERIFY(E1SideFile::save(kept, E1SideFile::fileFor(path(QStringLiteral("in.grd")))));
        QStringList arguments { QStringLiteral("--in"), QStringLiteral("in.grd"), QStringLiteral("--afm"),
            QStringLiteral("123"), QStringLiteral("--name"), QStringLiteral("ΝΙΚΟΥ"), QStringLiteral("--pdf"),
            QStringLiteral("out.pdf"), QStringLiteral("--preparer"), QStringLiteral("Μαρία Λογίστρια") };
        if (!appendix)
            arguments << QStringLiteral("--no-appendix");
        QCOMPARE(run(arguments), 0);
        PdfPages pdf;
        QString error;
        QVERIFY2(pdf.load(path(QStringLiteral("out.pdf")), &error), qPrintable(error));
        // The first page is landscape: wider than high.
        QVERIFY(pdf.sizes.first().width() > pdf.sizes.first().height());
        const QString all = pdf.texts.join(QLatin1Char('\n'));
        // The title, the taxpayer's name, the preparer label and name, and "Σελίδα 1 από N", with
        // N the page count, must all be on the first page.
        for (const QString &expected : { QStringLiteral("Ανάλυση κάλυψης δαπανών (ανάλωση κεφαλαίου)"),
                 QStringLiteral("ΝΙΚΟΥ"), QStringLiteral("Συντάχθηκε από"), QStringLiteral("Μαρία Λογίστρια"),
                 QStringLiteral("Σελίδα 1 από %1").arg(pdf.count()) })
            QVERIFY2(pdf.texts.first().contains(expected), qPrintable(expected));
        for (const QString &expected :
            { QStringLiteral("1.234,56"), QStringLiteral("x;y"), QStringLiteral("2003"), QStringLiteral("Υπόχρεος") })
            QVERIFY2(all.contains(expected), qPrintable(expected));
        // The grid's year markers such as _2025_ must not show in the text, though the year 2003
        // itself does.
        QVERIFY(!all.contains(QStringLiteral("_2025_")));
        // With --no-appendix the appendix title and the kept value are both absent.
        QCOMPARE(all.contains(QStringLiteral("Προέλευση ποσών")), appendix);
        QCOMPARE(all.contains(QStringLiteral("18.250,40")), appendix);
    }

    // Exit code 2 marks a usage error and 1 a failure while running. The message column is the
    // option or file name that standard error must contain.
    void badArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QStringList base { QStringLiteral("--in"), QStringLiteral("in.grd"), QStringLiteral("--afm"),
            QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("N") };
        // The rows show that exactly one of --csv, --xlsx and --pdf is wanted; none or two are
        // refused.
        QTest::newRow("neither output") << base << 2 << "--csv";
        QTest::newRow("both outputs") << (base
            + QStringList { QStringLiteral("--csv"), QStringLiteral("a.csv"), QStringLiteral("--xlsx"),
                QStringLiteral("a.xlsx") })
                                      << 2 << "--xlsx";
        QTest::newRow("no name") << QStringList { QStringLiteral("--in"), QStringLiteral("in.grd"),
            QStringLiteral("--afm"), QStringLiteral("1"), QStringLiteral("--csv"), QStringLiteral("a.csv") }
                                 << 2 << "--name";
        QTest::newRow("missing input") << QStringList { QStringLiteral("--in"), QStringLiteral("none.grd"),
            QStringLiteral("--afm"), QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("N"),
            QStringLiteral("--csv"), QStringLiteral("a.csv") }
                                       << 1 << "none.grd";
        // A missing output folder is a run failure, exit 1, and the message names the output file.
        QTest::newRow("output folder missing")
            << (base + QStringList { QStringLiteral("--xlsx"), QStringLiteral("no/a.xlsx") }) << 1 << "a.xlsx";
        QTest::newRow("csv folder missing")
            << (base + QStringList { QStringLiteral("--csv"), QStringLiteral("no/a.csv") }) << 1 << "a.csv";
        QTest::newRow("pdf folder missing")
            << (base + QStringList { QStringLiteral("--pdf"), QStringLiteral("no/a.pdf") }) << 1 << "a.pdf";
        QTest::newRow("pdf and xlsx") << (base
            + QStringList { QStringLiteral("--pdf"), QStringLiteral("a.pdf"), QStringLiteral("--xlsx"),
                QStringLiteral("a.xlsx") })
                                      << 2 << "--pdf";
    }

    void badArgumentsAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QCOMPARE(run(arguments), exitCode);
        QVERIFY2(m_error.contains(message), qPrintable(m_error));
        // Each refusal leaves the folder holding only in.grd.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { QStringLiteral("in.grd") });
    }

    // A file that is not a grid fails with exit 1, names the file and produces no CSV.
    void unreadableGridIsReported()
    {
        QFile bad(path(QStringLiteral("bad.grd")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a grid\r\n");
        bad.close();
        QCOMPARE(run({ QStringLiteral("--in"), QStringLiteral("bad.grd"), QStringLiteral("--afm"), QStringLiteral("1"),
                     QStringLiteral("--name"), QStringLiteral("N"), QStringLiteral("--csv"), QStringLiteral("a.csv") }),
            1);
        QVERIFY2(m_error.contains(QStringLiteral("bad.grd")), qPrintable(m_error));
        QVERIFY(!QFile::exists(path(QStringLiteral("a.csv"))));
    }

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // The export subcommand is put first, the temporary folder is the working directory, and
    // standard error is kept in m_error for the message checks.
    int run(const QStringList &arguments)
    {
        const CliRun cli = runCli(QStringList { QStringLiteral("export") } + arguments, {}, m_dir->path());
        m_error = cli.err;
        return cli.exitCode;
    }

    // Rebuilt in init, so each test starts with a folder holding only in.grd.
    std::unique_ptr<QTemporaryDir> m_dir;
    TextGrid m_grid;
    QString m_error;
};

QTEST_GUILESS_MAIN(TestExportCli)
#include "TestExportCli.moc"
