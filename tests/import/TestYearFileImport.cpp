// A year read from a saved assessment report or E1 print page, without the portal:
// files made with the local test portal's own code, read with the real readers (the
// PDF through poppler, the page in the real embedded browser, offline), and the
// worksheet compared cell by cell with the one a fetch of the same year leaves.
#include "ImportFixture.h"

#include "portal/browser/YearFileImport.h"
#include "support/BrowserTestMain.h"
#include "support/PageServer.h"
#include "worksheet/YearApply.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace FetchFixture;
using namespace ImportFixture;

class TestYearFileImport : public QObject
{
    Q_OBJECT

private:
    // Holds every file written by these tests.
    QTemporaryDir m_dir;
    QueuedDialogs m_dialogs;
    // Serves the fetch in matchesTheFetch; it must have started in initTestCase before any Rig
    // uses it.
    LocalPortal m_portal;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A worksheet whose 2016 was already read (a later failed import must keep it).
    std::unique_ptr<Worksheet> filledWorksheet()
    {
        const SampleTaxpayer taxpayer = sample(0);
        // Two calls give two equal worksheets: refused imports into one and compares it with the
        // other.
        return expectedWorksheet(m_dialogs, taxpayer.returns.value(2016), 2016);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_portal.start());
    }

    // The same year fetched from the local portal and imported from the file it
    // serves leaves the same worksheet.
    void matchesTheFetch_data()
    {
        QTest::addColumn<int>("year");
        QTest::newRow("print page of 2005, frames saved") << 2005;
        QTest::newRow("report of 2016") << 2016;
    }

    void matchesTheFetch()
    {
        QFETCH(int, year);
        const SampleTaxpayer person = sample(1);
        // The fetch reads through the local portal into rig.worksheet, which becomes the reference
        // for the imported file.
        Rig rig(m_portal, 0.05, 1.0);
        // The fetch must succeed, or the comparison would be against an unread worksheet.
        const FetchResult fetched = rig.fetch.run(requestFor(person, year));
        QCOMPARE(int(fetched.outcome), int(FetchOutcome::Read));

        // For 2005 the portal serves a print page, for the later years a report, so the suffix
        // follows. Year 2016, for example, gives "fetched-2016.pdf".
        const QString file = path(QStringLiteral("fetched-%1.%2").arg(year).arg(year == 2005 ? "html" : "pdf"));
        if (year == 2005)
            QVERIFY(saveFramedPrintPage(file, person));
        else
            QVERIFY(writeFile(file, reportPdf(person, year)));
        Worksheet imported(m_dialogs);
        // Reads the file into `imported`. If read is false, reason explains why, and it is
        // printed.
        const YearFileReading reading = YearFileImport::importYearFile(imported, file, year, person.afm);
        QVERIFY2(reading.read, qPrintable(reading.reason));
        QCOMPARE(firstDifference(imported.grid(), rig.worksheet.grid()), QString());
    }

    void reportOfAYear_data()
    {
        QTest::addColumn<int>("taxpayer");
        QTest::addColumn<int>("year");
        // 2014 keeps codes 115 and 117; later years store them as 515 and 517.
        QTest::newRow("2014") << 0 << 2014;
        QTest::newRow("2015") << 1 << 2015;
        QTest::newRow("2016") << 0 << 2016;
        QTest::newRow("2020") << 2 << 2020;
        QTest::newRow("2025") << 3 << 2025;
    }

    void reportOfAYear()
    {
        QFETCH(int, taxpayer);
        QFETCH(int, year);
        const SampleTaxpayer person = sample(taxpayer);
        // A year's report is named after the tax number and the year, for example
        // ekkatharistiko_<afm>_2016.pdf.
        const QString file = path(QStringLiteral("ekkatharistiko_%1_%2.pdf").arg(person.afm).arg(year));
        QVERIFY(writeFile(file, reportPdf(person, year)));

        Worksheet worksheet(m_dialogs);
        const YearFileReading reading = YearFileImport::importYearFile(worksheet, file, year, person.afm);
        QVERIFY2(reading.read, qPrintable(reading.reason));
        QCOMPARE(reading.kind, YearFileReading::Kind::AssessmentReport);
        // The source is the file's name alone, as the window later shows it.
        QCOMPARE(reading.source, QFileInfo(file).fileName());
        const auto expected = expectedWorksheet(m_dialogs, person.returns.value(year), year);
        QCOMPARE(firstDifference(worksheet.grid(), expected->grid()), QString());
        // The values handed back are the report's, as the fetch reads them.
        E1Values e1;
        // The values a fetch of the same return would produce, used as the expected ones.
        fillE1(e1, person.returns.value(year), true, year);
        // Every code from 0 to MaxCode is compared, so both missing and extra values fail.
        for (int code = 0; code <= E1Values::MaxCode; ++code)
            QCOMPARE(reading.values.value(code), e1.value(code));
    }

    void printPageOfAYear_data()
    {
        QTest::addColumn<int>("taxpayer");
        QTest::addColumn<int>("year");
        QTest::newRow("2003") << 0 << 2003;
        QTest::newRow("2004") << 0 << 2004;
        QTest::newRow("2005 frames saved beside it") << 2 << 2005;
        QTest::newRow("2010") << 2 << 2010;
        QTest::newRow("2013") << 0 << 2013;
    }

    void printPageOfAYear()
    {
        QFETCH(int, taxpayer);
        QFETCH(int, year);
        const SampleTaxpayer person = sample(taxpayer);
        const QString file = path(QStringLiteral("e1_%1_%2.html").arg(person.afm).arg(year));
        // The 2005 page is saved as a frameset with its parts beside it. Other years are a single
        // page.
        if (year == 2005)
            QVERIFY(saveFramedPrintPage(file, person));
        else
            QVERIFY(writeFile(file, printPageHtml(person, year)));

        Worksheet worksheet(m_dialogs);
        const YearFileReading reading = YearFileImport::importYearFile(worksheet, file, year, person.afm);
        QVERIFY2(reading.read, qPrintable(reading.reason));
        // The source is not checked here; reportOfAYear covers it.
        QCOMPARE(reading.kind, YearFileReading::Kind::PrintPage);
        const auto expected = expectedWorksheet(m_dialogs, person.returns.value(year), year);
        QCOMPARE(firstDifference(worksheet.grid(), expected->grid()), QString());
    }

    // The kind comes from the content, not from the name.
    void kindFromContent()
    {
        const SampleTaxpayer person = sample(0);
        // A PDF under an .html name, and a page with no suffix at all. Both must be recognised by
        // their bytes alone.
        const QString report = path(QStringLiteral("report-named-as-page.html"));
        const QString page = path(QStringLiteral("page-without-suffix"));
        QVERIFY(writeFile(report, reportPdf(person, 2018)));
        // A UTF-8 byte order mark, a newline and spaces come before the page, so recognition must
        // look past leading bytes like these.
        QVERIFY(writeFile(page, QByteArray("\xEF\xBB\xBF\n  ") + printPageHtml(person, 2008)));
        // readYearFile only reads and hands back the reading, with no worksheet involved. The
        // years differ because each file holds its own year.
        const YearFileReading fromReport = YearFileImport::readYearFile(report, 2018, person.afm);
        QVERIFY2(fromReport.read, qPrintable(fromReport.reason));
        QCOMPARE(fromReport.kind, YearFileReading::Kind::AssessmentReport);
        const YearFileReading fromPage = YearFileImport::readYearFile(page, 2008, person.afm);
        QVERIFY2(fromPage.read, qPrintable(fromPage.reason));
        QCOMPARE(fromPage.kind, YearFileReading::Kind::PrintPage);
    }

    // A page too large to be handed over from memory is opened from its file.
    void largePageOpensFromItsFile()
    {
        const SampleTaxpayer person = sample(2);
        QByteArray html = printPageHtml(person, 2011);
        // The padding is a 2 * 1024 * 1024 = 2097152-byte comment put in front of </body>. The
        // page stays valid and must read exactly as the unpadded one.
        const QByteArray padding = "<!-- " + QByteArray(2 * 1024 * 1024, 'x') + " --></body>";
        html.replace(QByteArrayLiteral("</body>"), padding);
        const QString file = path(QStringLiteral("large-page.html"));
        QVERIFY(writeFile(file, html));
        Worksheet worksheet(m_dialogs);
        const YearFileReading reading = YearFileImport::importYearFile(worksheet, file, 2011, person.afm);
        QVERIFY2(reading.read, qPrintable(reading.reason));
        const auto expected = expectedWorksheet(m_dialogs, person.returns.value(2011), 2011);
        QCOMPARE(firstDifference(worksheet.grid(), expected->grid()), QString());
    }

    // The saved page reaches nothing on the network: its pictures, style sheets,
    // scripts and frames of other sites are never asked for, and it is read anyway.
    void pageStaysOffline()
    {
        // Records every request it receives, so any attempt by the page to load something would
        // show in requests().
        PageServer server;
        const SampleTaxpayer person = sample(1);
        QString html = QString::fromUtf8(printPageHtml(person, 2009));
        // Adds an image, a style sheet, an external script, a frame, and an inline script that
        // builds an image. All of them point at the server.
        html.replace(QStringLiteral("</body>"),
            QStringLiteral("<img src=\"%1/pixel.png\"><link rel=\"stylesheet\" href=\"%1/style.css\">"
                           "<script src=\"%1/script.js\"></script><iframe src=\"%1/frame.html\"></iframe>"
                           "<script>new Image().src = '%1/inline.png';</script></body>")
                .arg(server.base()));
        const QString file = path(QStringLiteral("with-links.html"));
        QVERIFY(writeFile(file, html.toUtf8()));
        const YearFileReading reading = YearFileImport::readYearFile(file, 2009, person.afm);
        QVERIFY2(reading.read, qPrintable(reading.reason));
        // Leaves 200 ms for any late request to reach the server before the list is checked.
        QTest::qWait(200);
        QCOMPARE(server.requests(), QStringList());
    }

    void refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // Each row gives the file name and the exact reason expected. The messages name the file
        // by its bare name even though the full path is read.
        QTest::newRow("damaged PDF") << "damaged.pdf"
                                     << YearFileImport::damagedPdfMessage(QStringLiteral("damaged.pdf"));
        QTest::newRow("PDF locked with a password")
            << "locked.pdf" << YearFileImport::lockedPdfMessage(QStringLiteral("locked.pdf"));
        QTest::newRow("report of another taxpayer") << "stranger.pdf" << YearFetch::OtherTaxpayerMessage;
        QTest::newRow("print page of another taxpayer") << "stranger.html" << YearFetch::OtherTaxpayerMessage;
        QTest::newRow("report without a figure")
            << "empty-report.pdf" << YearFileImport::noValuesMessage(QStringLiteral("empty-report.pdf"), 2016);
        QTest::newRow("HTML page that is no print page")
            << "home.html" << YearFileImport::notPrintPageMessage(QStringLiteral("home.html"));
        QTest::newRow("2005 page saved without its frames")
            << "frameset.html" << YearFileImport::framesNotKeptMessage(QStringLiteral("frameset.html"));
        QTest::newRow("zero-byte file") << "zero.pdf" << YearFileImport::emptyFileMessage(QStringLiteral("zero.pdf"));
        QTest::newRow("file above the size limit")
            << "huge.pdf" << YearFileImport::tooLargeMessage(QStringLiteral("huge.pdf"));
        QTest::newRow("neither PDF nor HTML")
            << "notes.txt" << YearFileImport::unknownKindMessage(QStringLiteral("notes.txt"));
        QTest::newRow("missing file") << "missing.pdf"
                                      << YearFileImport::unreadableMessage(QStringLiteral("missing.pdf"));
    }

    void refused()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const SampleTaxpayer person = sample(0);
        const QString file = path(name);
        // Starts each row without the file, so nothing from an earlier row or run is read. For
        // missing.pdf no branch writes, so the file stays absent.
        QFile::remove(file);
        if (name == QLatin1String("damaged.pdf")) {
            QByteArray bytes = reportPdf(person, 2016);
            // Keeps the first third of a real report and breaks every "obj" marker in what
            // remains. A 30000-byte report, for example, becomes 10000 damaged bytes.
            bytes.truncate(bytes.size() / 3);
            bytes.replace("obj", "xyz");
            QVERIFY(writeFile(file, bytes));
        } else if (name == QLatin1String("locked.pdf")) {
            const QString plain = path(QStringLiteral("plain.pdf"));
            QVERIFY(writeFile(plain, reportPdf(person, 2016)));
            QProcess qpdf;
            // Encrypts the plain report with qpdf: user and owner passwords, a 256-bit key, the
            // result written to the test file. The row fails if qpdf is not installed, exits with
            // an error or runs longer than 60 s.
            qpdf.start(QStringLiteral("qpdf"),
                { QStringLiteral("--encrypt"), QStringLiteral("user-secret"), QStringLiteral("owner-secret"),
                    QStringLiteral("256"), QStringLiteral("--"), plain, file });
            QVERIFY2(qpdf.waitForFinished(60000) && qpdf.exitCode() == 0, qpdf.readAllStandardError().constData());
        } else if (name == QLatin1String("stranger.pdf")) {
            // A report with this person's 2016 figures under another tax number and name, so only
            // the taxpayer differs.
            QVERIFY(writeFile(file,
                AssessmentReport(
                    SampleTaxpayers::strangerAfm(), SampleTaxpayers::strangerName(), 2016, person.returns.value(2016))
                    .pdf()));
        } else if (name == QLatin1String("stranger.html")) {
            // sample(1)'s page, read below with sample(0)'s tax number.
            QVERIFY(writeFile(file, printPageHtml(sample(1), 2016)));
        } else if (name == QLatin1String("empty-report.pdf")) {
            // A report for the right taxpayer and year whose return has no figures.
            QVERIFY(writeFile(file, AssessmentReport(person.afm, person.fullName(), 2016, YearReturn()).pdf()));
        } else if (name == QLatin1String("home.html")) {
            // A portal page in HTML that is not a print page.
            QVERIFY(writeFile(file, PortalPages::homePage().toUtf8()));
        } else if (name == QLatin1String("frameset.html")) {
            // As saved by a browser that kept the frames' portal addresses only.
            QVERIFY(writeFile(file, PortalPages::printFrameset().toUtf8()));
        } else if (name == QLatin1String("zero.pdf")) {
            QVERIFY(writeFile(file, QByteArray()));
        } else if (name == QLatin1String("huge.pdf")) {
            // A sparse file: large on paper, nothing written.
            QFile huge(file);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // Starts with a PDF header, so the file's size, not its kind, is what refuses it.
            QVERIFY(huge.write("%PDF-1.4\n") > 0);
            // One byte over MaxFileBytes, the smallest size the limit refuses.
            QVERIFY(huge.resize(YearFileImport::MaxFileBytes + 1));
        } else if (name == QLatin1String("notes.txt")) {
            // Plain text that holds a code, an amount and the tax number, but is neither PDF nor
            // HTML.
            QVERIFY(writeFile(file, QByteArray("101: 1000 ") + person.afm.toUtf8()));
        }

        const auto worksheet = filledWorksheet();
        const auto before = filledWorksheet();
        // Every row is imported as 2016 with sample(0)'s tax number, into a worksheet that already
        // holds 2016.
        const YearFileReading reading = YearFileImport::importYearFile(*worksheet, file, 2016, person.afm);
        QVERIFY(!reading.read);
        QCOMPARE(reading.reason, reason);
        QCOMPARE(firstDifference(worksheet->grid(), before->grid()), QString());
        // A refused reading hands back zero for every code.
        for (int code = 0; code <= E1Values::MaxCode; ++code)
            QCOMPARE(reading.values.value(code), 0.0);
    }

    // A year the worksheet has no columns for, and a worksheet without a tax number,
    // are refused before the file is read.
    void refusedBeforeReading()
    {
        const SampleTaxpayer person = sample(0);
        const QString file = path(QStringLiteral("refused-2004.html"));
        QVERIFY(writeFile(file, printPageHtml(person, 2004)));
        Worksheet worksheet(m_dialogs);
        // The worksheet starts at 2010, so 2004 has no columns, and the same holds for the
        // baseline below.
        worksheet.selectYearsFrom(2010);
        Worksheet before(m_dialogs);
        before.selectYearsFrom(2010);
        // Refused with the year message, and the worksheet stays as it was.
        YearFileReading reading = YearFileImport::importYearFile(worksheet, file, 2004, person.afm);
        QCOMPARE(reading.reason, YearFileImport::yearNotInWorksheetMessage(2004));
        QCOMPARE(firstDifference(worksheet.grid(), before.grid()), QString());
        // readYearFile takes the tax number directly, so an empty one is refused with the
        // missing-number message before the file is read.
        reading = YearFileImport::readYearFile(file, 2004, QString());
        QVERIFY(!reading.read);
        QCOMPARE(reading.reason, YearFetch::AfmMissingMessage);
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestYearFileImport)
#include "TestYearFileImport.moc"
