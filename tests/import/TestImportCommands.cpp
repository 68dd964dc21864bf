// «Εισαγωγή από αρχείο...» in the worksheet window (the year's context menu, a file
// dropped on a year's columns) and `kerovan26-cli import`: the file reaches the same
// reading as the fetch, a refusal is shown and changes nothing.
#include "ImportFixture.h"

#include "app/ui/WorksheetWindowCommands.h"
#include "base/AppContext.h"
#include "portal/browser/YearFileImport.h"
#include "portal/ui/ImportCommands.h"
#include "records/E1SideFile.h"
#include "records/GridFile.h"
#include "support/BrowserTestMain.h"
#include "support/WorkingFolder.h"
#include "widgets/AfmEdit.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/WorksheetWindow.h"
#include "worksheet/ui/YearPanel.h"

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

using namespace FetchFixture;
using namespace ImportFixture;

namespace {

// Outcome of one run of the command-line program. exitCode stays -1 when the program did not
// start, crashed or was killed, and err is then empty or partial.
struct Run
{
    int exitCode = -1;
    QString err;
};

// Runs the program at KEROVAN_CLI_PATH and waits for it to end. Any abnormal end yields -1, so a
// test expecting 0, 1 or 2 fails instead of matching by chance.
Run cli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KEROVAN_CLI_PATH), arguments);
    if (!process.waitForStarted())
        return {};
    // With its input closed at once, the program meets end of input instead of waiting on a
    // console that nobody feeds.
    process.closeWriteChannel();
    // Gives the program at most 240000 ms (four minutes). On timeout it is killed and waited for,
    // so the exit status read below reports a crash and the result becomes -1.
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
    }
    // Standard error is read only after the program has ended, so it holds everything the program
    // wrote there.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardError()) };
}

// What the window's import handed on.
struct Imported
{
    // Filled from one yearImported signal: the year, the amount under code 101 alone (enough to
    // tell one taxpayer's year from another's) and the source text handed on with it.
    int year = 0;
    double code101 = 0;
    QString source;
};

} // namespace

class TestImportCommands : public QObject
{
    Q_OBJECT

private:
    // Holds every file a test writes; the folder and its contents go away when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<WorkingFolder> m_folder;
    // The queued answers and recorded messages are shared with m_context. A file name queued here
    // is what the window's file dialog returns, and every message the window shows lands in
    // m_dialogs.messages.
    QueuedDialogs m_dialogs;
    // Declared after m_dialogs, so it is destroyed before the dialogs it was built with.
    std::unique_ptr<AppContext> m_context;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Builds a window on the shared context with the worksheet commands attached and the
    // taxpayer's tax number typed in. Each yearImported signal is appended to *imported. The list
    // must outlive the window, and the tests keep that by declaring it first. If no ImportCommands
    // child exists, nothing is connected and the list stays empty.
    std::unique_ptr<WorksheetWindow> openWindow(const SampleTaxpayer &taxpayer, QList<Imported> *imported)
    {
        auto window = std::make_unique<WorksheetWindow>(*m_context);
        attachWorksheetCommands(*window);
        window->fields().afm->setText(taxpayer.afm);
        auto *commands = window->findChild<ImportCommands *>();
        if (commands) {
            connect(commands, &ImportCommands::yearImported, this,
                [imported](int year, const E1Values &values, const QString &source) {
                    imported->append({ year, values.value(101), source });
                });
        }
        return window;
    }

    // Imitates a user dragging a file onto the taxed-income cell of the year's taxpayer column.
    // The cell is scrolled into view, then enter, move and drop are sent to the viewport at the
    // cell's centre, in that order, as a real drag delivers them.
    void dropOnYear(WorksheetWindow &window, int year, const QUrl &url)
    {
        WorksheetGridView *grid = window.gridView();
        const int column = taxpayerColumn(year);
        const int row = WorksheetLayout::TaxedIncomeRow;
        grid->showCell(column, row);
        // Lets the scroll take effect first, so cellRect reports where the cell now is and not
        // where it was before showCell.
        QCoreApplication::processEvents();
        const QPoint at = grid->cellRect(column, row).center();
        QMimeData data;
        data.setUrls({ url });
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &drop);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = std::make_unique<WorkingFolder>();
        QVERIFY(m_folder->isValid());
        m_context = std::make_unique<AppContext>(m_dialogs);
    }

    // Each test counts only its own messages and file questions. Without this, the size checks
    // such as openFileQuestions.size() == 1 would include earlier tests.
    void init()
    {
        m_dialogs.messages.clear();
        m_dialogs.openFileQuestions.clear();
    }

    // Every queued file name must have been asked for. A test that queued an answer no dialog took
    // fails here.
    void cleanup() { QCOMPARE(m_dialogs.pendingFileNames(), 0); }

    // The year's context menu asks for the file and reads it into that year.
    void menuImportsTheChosenFile()
    {
        const SampleTaxpayer person = sample(0);
        const QString file = path(QStringLiteral("ekkatharistiko_2016.pdf"));
        QVERIFY(writeFile(file, reportPdf(person, 2016)));
        QList<Imported> imported;
        const auto window = openWindow(person, &imported);

        // The caller owns the menu, so the unique_ptr deletes it when the test ends.
        std::unique_ptr<QMenu> menu(window->yearPanel()->yearMenu(2016, nullptr));
        // A year's menu holds exactly one action, the import, so triggering first() below is the
        // import.
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), YearPanel::ImportActionText);
        // Queued before the trigger, because the dialog is asked while trigger() runs.
        m_dialogs.queueFileName(file);
        menu->actions().first()->trigger();

        QCOMPARE(m_dialogs.openFileQuestions.size(), 1);
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
        // The reference is what reading 2016 into a fresh worksheet yields. firstDifference gives
        // an empty string when every cell matches.
        const auto expected = expectedWorksheet(m_dialogs, person.returns.value(2016), 2016);
        QCOMPARE(firstDifference(window->worksheet().grid(), expected->grid()), QString());
        QCOMPARE(imported.size(), 1);
        QCOMPARE(imported.first().year, 2016);
        // The source is the bare file name, without the temporary folder's path.
        QCOMPARE(imported.first().source, QStringLiteral("ekkatharistiko_2016.pdf"));
        // Code 101 alone ties the signal's values to this taxpayer's 2016 return.
        QCOMPARE(imported.first().code101, person.returns.value(2016).amounts.value(101));
    }

    void cancelledChoiceChangesNothing()
    {
        const SampleTaxpayer person = sample(0);
        QList<Imported> imported;
        const auto window = openWindow(person, &imported);
        // A worksheet never touched, to show that the window's grid was left unchanged.
        Worksheet fresh(m_dialogs);
        std::unique_ptr<QMenu> menu(window->yearPanel()->yearMenu(2010, nullptr));
        m_dialogs.queueFileName(QString());
        menu->actions().first()->trigger();
        // The dialog was asked once, yet no message, signal or cell change followed.
        QCOMPARE(m_dialogs.openFileQuestions.size(), 1);
        QVERIFY(m_dialogs.messages.isEmpty());
        QVERIFY(imported.isEmpty());
        QCOMPARE(firstDifference(window->worksheet().grid(), fresh.grid()), QString());
    }

    // A print page dropped on a year's columns goes into that year.
    void droppedPageGoesIntoItsYear()
    {
        const SampleTaxpayer person = sample(2);
        const QString file = path(QStringLiteral("e1-2008.html"));
        QVERIFY(writeFile(file, printPageHtml(person, 2008)));
        QList<Imported> imported;
        const auto window = openWindow(person, &imported);
        // The window must be shown and exposed so the grid has real geometry; otherwise cellRect
        // and the drop position would be meaningless.
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        dropOnYear(*window, 2008, QUrl::fromLocalFile(file));
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
        QCOMPARE(imported.size(), 1);
        QCOMPARE(imported.first().year, 2008);
        const auto expected = expectedWorksheet(m_dialogs, person.returns.value(2008), 2008);
        QCOMPARE(firstDifference(window->worksheet().grid(), expected->grid()), QString());

        // An address that is no local file is not taken.
        dropOnYear(*window, 2009, QUrl(QStringLiteral("http://127.0.0.1:1/e1.html")));
        // Still one entry: the second drop, at 2009, added nothing and raised no message either.
        QCOMPARE(imported.size(), 1);
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    // A refused file is explained and the worksheet stays as it was.
    void refusedDropIsShown()
    {
        const SampleTaxpayer person = sample(0);
        const QString file = path(QStringLiteral("other.pdf"));
        // The report belongs to sample(3), while the window holds sample(0)'s tax number, so the
        // taxpayer check must refuse it.
        QVERIFY(writeFile(file, reportPdf(sample(3), 2016)));
        QList<Imported> imported;
        const auto window = openWindow(person, &imported);
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Worksheet fresh(m_dialogs);

        dropOnYear(*window, 2016, QUrl::fromLocalFile(file));
        // Exactly one message, the other-taxpayer one, with nothing else shown.
        QCOMPARE(m_dialogs.messages, QStringList { YearFetch::OtherTaxpayerMessage });
        QVERIFY(imported.isEmpty());
        QCOMPARE(firstDifference(window->worksheet().grid(), fresh.grid()), QString());
    }

    void cliReadsTheYear()
    {
        const SampleTaxpayer person = sample(1);
        const QString report = path(QStringLiteral("cli-2019.pdf"));
        QVERIFY(writeFile(report, reportPdf(person, 2019)));
        const QString in = path(QStringLiteral("cli-in.grd"));
        // Makes the input grid with the program's own `new` command, starting at 2003. Status 0 is
        // required before the import is tried.
        QCOMPARE(cli({ QStringLiteral("new"), QStringLiteral("--first-year"), QStringLiteral("2003"),
                         QStringLiteral("--out"), in })
                     .exitCode,
            0);
        const QString out = path(QStringLiteral("cli-out.grd"));
        const Run run = cli({ QStringLiteral("import"), QStringLiteral("--year"), QStringLiteral("2019"),
            QStringLiteral("--file"), report, QStringLiteral("--afm"), person.afm, QStringLiteral("--in"), in,
            QStringLiteral("--out"), out });
        // On failure the program's standard error is printed as the reason.
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Standard error carries only the program's own messages: none on success, not
        // even the embedded browser's start-up notices.
        QCOMPARE(run.err, QString());
        Worksheet saved(m_dialogs);
        // The output file is loaded into a fresh worksheet and compared with the worksheet a 2019
        // reading yields.
        QVERIFY(GridFile::load(out, saved.grid()));
        const auto expected = expectedWorksheet(m_dialogs, person.returns.value(2019), 2019);
        QCOMPARE(firstDifference(saved.grid(), expected->grid()), QString());
        // The values read are kept beside the output, the report's file name as their source.
        const E1SideFile::Loaded side = E1SideFile::load(E1SideFile::fileFor(out));
        QCOMPARE(side.problem, QString());
        // Only the imported year is kept in the side file.
        QCOMPARE(side.kept.years(), QList<int> { 2019 });
        QCOMPARE(side.kept.year(2019)->source, QStringLiteral("cli-2019.pdf"));

        // Nothing read: status 1, the reason, no output file.
        const QString refusedOut = path(QStringLiteral("cli-refused.grd"));
        // Same report and input, but sample(2)'s tax number, so the report's taxpayer does not
        // match.
        const Run refused = cli({ QStringLiteral("import"), QStringLiteral("--year"), QStringLiteral("2019"),
            QStringLiteral("--file"), report, QStringLiteral("--afm"), sample(2).afm, QStringLiteral("--in"), in,
            QStringLiteral("--out"), refusedOut });
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(YearFetch::OtherTaxpayerMessage), qPrintable(refused.err));
        // A refused import writes neither the grid nor its side file.
        QVERIFY(!QFile::exists(refusedOut));
        QVERIFY(!QFile::exists(E1SideFile::fileFor(refusedOut)));
    }

    // A number that fails the check digit is refused before the file is read.
    void cliRefusesAnAfmThatFailsTheCheck()
    {
        const QString report = path(QStringLiteral("cli-check-2019.pdf"));
        QVERIFY(writeFile(report, reportPdf(sample(1), 2019)));
        const QString in = path(QStringLiteral("cli-check-in.grd"));
        QCOMPARE(cli({ QStringLiteral("new"), QStringLiteral("--first-year"), QStringLiteral("2003"),
                         QStringLiteral("--out"), in })
                     .exitCode,
            0);
        const QString out = path(QStringLiteral("cli-check-out.grd"));
        // The test expects this number to fail the check, so the program stops with status 1
        // before the report is opened.
        const Run run = cli({ QStringLiteral("import"), QStringLiteral("--year"), QStringLiteral("2019"),
            QStringLiteral("--file"), report, QStringLiteral("--afm"), QStringLiteral("123456789"),
            QStringLiteral("--in"), in, QStringLiteral("--out"), out });
        QCOMPARE(run.exitCode, 1);
        // The message names the number that was given.
        QVERIFY2(run.err.contains(QStringLiteral("Ο ΑΦΜ 123456789 δεν είναι έγκυρος")), qPrintable(run.err));
        QVERIFY(!QFile::exists(out));
    }

    // Each row is missing something the import needs or adds something it does not know. The
    // subcommand itself is prepended in cliWrongCommandLine.
    void cliWrongCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no file") << QStringList { "--year", "2019", "--afm", "045812347", "--in", "a.grd", "--out",
            "b.grd" };
        QTest::newRow("year before the fetch years") << QStringList { "--year", "2002", "--file", "f.pdf", "--afm",
            "045812347", "--in", "a.grd", "--out", "b.grd" };
        QTest::newRow("unknown option") << QStringList { "--year", "2019", "--file", "f.pdf", "--afm", "045812347",
            "--in", "a.grd", "--out", "b.grd", "--force" };
    }

    // A wrong command line ends with status 2. That keeps it apart from status 1, a file that was
    // read and refused, as in cliReadsTheYear.
    void cliWrongCommandLine()
    {
        QFETCH(QStringList, arguments);
        arguments.prepend(QStringLiteral("import"));
        const Run run = cli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty());
        // The path is relative, so it is checked in the working directory that the program
        // inherited from the test.
        QVERIFY(!QFile::exists(QStringLiteral("b.grd")));
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestImportCommands)
#include "TestImportCommands.moc"
