/*
 * Drives the worksheet window's export buttons with scripted dialogs. QueuedDialogs returns
 * answers queued before each click and records the questions and messages shown. AppContext
 * carries it into the window, and attachWorksheetCommands adds the ExportCommands child whose
 * opener init replaces with a recording lambda. Each test runs in a fresh working folder, where
 * the CSV's Tables folder is looked for, and a second temporary folder holds the places the user
 * picks. Results are read from the recorded questions, messages, status line, opener log and files
 * on disk.
 */
#include "app/ui/WorksheetWindowCommands.h"
#include "base/AppContext.h"
#include "base/UserSettings.h"
#include "export/ui/ExportCommands.h"
#include "records/Codepage1253.h"
#include "support/FakeXdgOpen.h"
#include "support/QueuedDialogs.h"
#include "support/XlsxSheetReader.h"
#include "worksheet/Worksheet.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The window's export buttons run the exports with the window's fields and show
// every failure; files are handed to a recording opener instead of a program, except
// where the desktop's own opener is what is tried.
class TestExportCommands : public QObject
{
    Q_OBJECT

private slots:
    // The remembered folder goes to the test settings, never the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // The working folder is switched first; the CSV paths the tests expect are built from
        // QDir::current().
        m_previous = QDir::currentPath();
        m_work.reset(new QTemporaryDir);
        m_temp.reset(new QTemporaryDir);
        QVERIFY(QDir::setCurrent(m_work->path()));
        m_dialogs.reset(new QueuedDialogs);
        // The context is built on the dialogs and the window on the context, matching the member
        // order so they are destroyed in reverse.
        m_context.reset(new AppContext(*m_dialogs));
        m_window.reset(new WorksheetWindow(*m_context));
        // ExportCommands is found only after this call, so the findChild check and the opener swap
        // must follow it.
        attachWorksheetCommands(*m_window);
        m_window->setYearTag(QStringLiteral("2026"));
        m_opened.clear();
        auto *commands = m_window->findChild<ExportCommands *>();
        QVERIFY(commands);
        commands->setOpener([this](const QString &path) {
            m_opened.append(path);
            return m_openResult;
        });
        m_openResult = true;
        // Clearing the remembered workbook folder makes the first workbook dialog start from its
        // default folder instead of one left by an earlier test.
        UserSettings::open()->remove(ExportCommands::WorkbookFolderKey);
        field(QStringLiteral("afmEdit"))->setText(QStringLiteral("123456789"));
        field(QStringLiteral("surnameEdit"))->setText(QStringLiteral("ΠΑΠΑΣ ΙΩΑΝΝΗΣ"));
        m_window->worksheet().grid().setCell(1, 3, QStringLiteral("1.000,00"));
    }

    // The window is destroyed before the working directory is restored; the temporary folders
    // remain until the next init or the end.
    void cleanup()
    {
        m_window.reset();
        QDir::setCurrent(m_previous);
    }

    // The CSV is offered as Tables/<AFM>_2026.csv, written where the user accepts,
    // said in the status line and opened.
    void csvButtonOffersTablesFileSaysWhereAndOpensIt()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("Tables/123456789_2026.csv"));
        m_dialogs->queueSaveFileName(path);
        button(QStringLiteral("exportCsvButton"))->click();
        // A file question records the dialog title, the proposed path and the filter.
        const QStringList asked { ExportCommands::CsvDialogTitle, path, QStringLiteral("Αρχείο CSV (*.csv)") };
        QCOMPARE(m_dialogs->fileQuestions, QList<QStringList> { asked });
        QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(QLatin1Char('\n'))));
        QCOMPARE(m_window->statusLine()->text(), ExportCommands::csvWrittenMessage(path));
        // The status line shows the path with native separators.
        QVERIFY(m_window->statusLine()->text().contains(QDir::toNativeSeparators(path)));
        QCOMPARE(m_opened, QStringList { path });
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Both header fields come from the window's edits, not from a fixed header.
        QCOMPARE(lines.at(0), Codepage1253::encode(QStringLiteral("Υποχρεος : ΠΑΠΑΣ ΙΩΑΝΝΗΣ;;;;Α.Φ.Μ. : 123456789\r")));
        QVERIFY(lines.at(8).startsWith(Codepage1253::encode(QStringLiteral("Εισοδήματα που φορολογήθηκαν;1.000,00;"))));
    }

    // Elsewhere when the user says so, ".csv" added to a name typed without it; a
    // cancel writes, opens and says nothing.
    void csvGoesWhereTheUserSaysOrNowhere()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        // The name is given without an ending; the saved file has .csv added.
        m_dialogs->queueSaveFileName(m_temp->filePath(QStringLiteral("πελάτης")));
        button(QStringLiteral("exportCsvButton"))->click();
        const QString chosen = m_temp->filePath(QStringLiteral("πελάτης.csv"));
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(m_opened, QStringList { chosen });
        QCOMPARE(m_window->statusLine()->text(), ExportCommands::csvWrittenMessage(chosen));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(Codepage1253::encode(QStringLiteral("Υποχρεος : ΠΑΠΑΣ ΙΩΑΝΝΗΣ"))));
        // Tables exists but stays empty when the user points elsewhere.
        QVERIFY(QDir(QStringLiteral("Tables")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

        // The same name again: replaced only when the user agrees.
        m_dialogs->queueSaveFileName(m_temp->filePath(QStringLiteral("πελάτης")));
        // Declining the overwrite question stops the export, so the opener log keeps its single
        // entry.
        m_dialogs->queueAnswer(false);
        button(QStringLiteral("exportCsvButton"))->click();
        QCOMPARE(m_opened.size(), 1);

        // The status line is cleared first, so a cancel can be seen to leave it empty.
        m_window->showStatus(QString());
        // Cancelling the dialog gives no message, no opener call, no status text and no new file.
        m_dialogs->queueSaveFileName(QString());
        button(QStringLiteral("exportCsvButton"))->click();
        // Three save dialogs were shown, one per click, the declined overwrite included.
        QCOMPARE(m_dialogs->saveFileQuestions.size(), 3);
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_window->statusLine()->text().isEmpty());
        QVERIFY(QDir(QStringLiteral("Tables")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        QCOMPARE(QDir(m_temp->path()).entryList(QDir::Files), QStringList { QStringLiteral("πελάτης.csv") });
    }

    void csvNotOpenedSaysWhereTheFileIs()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        // The opener fails; the file is still written and the message is the one that says where
        // it is.
        m_openResult = false;
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("Tables/123456789_2026.csv"));
        m_dialogs->queueSaveFileName(path);
        button(QStringLiteral("exportCsvButton"))->click();
        QCOMPARE(m_dialogs->messages, QStringList { WorksheetExport::notOpenedMessage(path) });
        QVERIFY(QFileInfo(path).size() > 0);
    }

    // With the desktop's own opener: xdg-open that finds no program is reported later,
    // with the file's place.
    void desktopOpenerThatFailsIsReported()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        // This window keeps its default opener, so the file goes to the xdg-open that FakeXdgOpen
        // sets up, which records the path it was given.
        FakeXdgOpen xdgOpen(3);
        WorksheetWindow window(*m_context);
        attachWorksheetCommands(window);
        window.setYearTag(QStringLiteral("2026"));
        window.findChild<QLineEdit *>(QStringLiteral("afmEdit"))->setText(QStringLiteral("123456789"));
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("Tables/123456789_2026.csv"));
        m_dialogs->queueSaveFileName(path);
        window.findChild<QToolButton *>(QStringLiteral("exportCsvButton"))->click();
        // The write is reported at once, but the opener's failure arrives later, so the test waits
        // up to ten seconds for the one message.
        QCOMPARE(window.statusLine()->text(), ExportCommands::csvWrittenMessage(path));
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->messages.size(), 1, 10000);
        QCOMPARE(m_dialogs->messages.at(0), WorksheetExport::notOpenedMessage(path));
        QCOMPARE(xdgOpen.opened(), path);
    }

    void buttonsHaveTheirOwnHints()
    {
        // Each export button carries its own tooltip.
        QCOMPARE(button(QStringLiteral("exportWorkbookButton"))->toolTip(), QStringLiteral("Εξαγωγή σε Excel (.xlsx)"));
        QCOMPARE(button(QStringLiteral("exportCsvButton"))->toolTip(), QStringLiteral("Εξαγωγή σε αρχείο CSV"));
    }

    // asked says whether a save dialog is shown before the failure; messageStart is the Greek
    // opening of the expected message.
    void csvFailuresAreShown_data()
    {
        QTest::addColumn<QString>("afm");
        QTest::addColumn<bool>("tablesFolder");
        QTest::addColumn<QString>("messageStart");
        QTest::addColumn<bool>("asked");
        // Without Tables the dialog is still shown, and the write then fails.
        QTest::newRow("no Tables folder") << "123456789" << false << "Δεν ήταν δυνατή η δημιουργία του αρχείου" << true;
        // Refused before anything is asked.
        QTest::newRow("AFM with a path") << "../1" << true << "Ο Α.Φ.Μ. «../1» δεν μπορεί" << false;
    }

    void csvFailuresAreShown()
    {
        QFETCH(QString, afm);
        QFETCH(bool, tablesFolder);
        QFETCH(QString, messageStart);
        QFETCH(bool, asked);
        if (tablesFolder)
            QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        field(QStringLiteral("afmEdit"))->setText(afm);
        if (asked)
            m_dialogs->queueSaveFileName(
                QDir::current().absoluteFilePath(QStringLiteral("Tables/") + afm + QStringLiteral("_2026.csv")));
        button(QStringLiteral("exportCsvButton"))->click();
        QCOMPARE(m_dialogs->saveFileQuestions.size(), asked ? 1 : 0);
        QCOMPARE(m_dialogs->messages.size(), 1);
        // A failure leaves the status line empty and opens nothing.
        QVERIFY(m_window->statusLine()->text().isEmpty());
        QVERIFY2(m_dialogs->messages.first().startsWith(messageStart), qPrintable(m_dialogs->messages.first()));
        QVERIFY(m_opened.isEmpty());
        // The working folder holds Tables only if the test made it, so no file escaped into it.
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            tablesFolder ? QStringList { QStringLiteral("Tables") } : QStringList());
    }

    // The workbook is offered as AFM_2026.xlsx in the documents folder, written where
    // the user says and opened; the next export starts in the folder used.
    void workbookGoesWhereTheUserSays()
    {
        // The first proposal goes to the documents folder when it exists, otherwise to the home
        // folder.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString firstFolder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
        const QString chosen = m_temp->filePath(QStringLiteral("φύλλο.xlsx"));
        m_dialogs->queueSaveFileName(chosen);
        button(QStringLiteral("exportWorkbookButton"))->click();
        QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(QLatin1Char('\n'))));
        // A save question is recorded as the title, " | " and the proposed path.
        QCOMPARE(m_dialogs->saveFileQuestions,
            QStringList { QStringLiteral("Εξαγωγή σε Excel | ")
                + QDir(firstFolder).filePath(QStringLiteral("123456789_2026.xlsx")) });
        QCOMPARE(m_opened, QStringList { chosen });
        QCOMPARE(m_window->statusLine()->text(), ExportCommands::workbookWrittenMessage(chosen));
        XlsxSheetReader sheet;
        QString error;
        QVERIFY2(sheet.load(chosen, &error), qPrintable(error));
        QCOMPARE(sheet.cell(QStringLiteral("A1")).text, QStringLiteral("Υποχρεος : ΠΑΠΑΣ ΙΩΑΝΝΗΣ"));
        QCOMPARE(sheet.cell(QStringLiteral("E1")).text, QStringLiteral("Α.Φ.Μ. : 123456789"));
        QCOMPARE(sheet.cell(QStringLiteral("B7")).number, 1000.0);
        // Nothing in the working folder.
        QVERIFY(QDir::current().isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

        // The folder is remembered, also by a new window; a name without ending gets ".xlsx".
        m_window.reset(new WorksheetWindow(*m_context));
        // The new window has its own ExportCommands, so the recording opener is set again, this
        // time returning true on each call.
        attachWorksheetCommands(*m_window);
        field(QStringLiteral("afmEdit"))->setText(QStringLiteral("EL094019245"));
        m_dialogs->queueSaveFileName(m_temp->filePath(QStringLiteral("second")));
        m_window->findChild<ExportCommands *>()->setOpener([this](const QString &path) {
            m_opened.append(path);
            return true;
        });
        button(QStringLiteral("exportWorkbookButton"))->click();
        // The second dialog starts in the folder of the first save, with the new AFM in the
        // proposed name.
        QCOMPARE(m_dialogs->saveFileQuestions.at(1),
            QStringLiteral("Εξαγωγή σε Excel | ")
                + QDir(m_temp->path()).filePath(QStringLiteral("EL094019245_2026.xlsx")));
        // "second" was typed without an ending and gets .xlsx.
        QCOMPARE(m_opened.at(1), m_temp->filePath(QStringLiteral("second.xlsx")));
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    void cancelledWorkbookWritesNothing()
    {
        // The cancel leaves the chosen folder empty, with nothing opened or said.
        m_dialogs->queueSaveFileName(QString());
        button(QStringLiteral("exportWorkbookButton"))->click();
        QCOMPARE(m_dialogs->saveFileQuestions.size(), 1);
        QVERIFY(m_dialogs->messages.isEmpty());
        QVERIFY(m_opened.isEmpty());
        QVERIFY(QDir(m_temp->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void workbookFailuresAreShown()
    {
        // A folder that is gone: said, nothing opened.
        m_dialogs->queueSaveFileName(m_temp->filePath(QStringLiteral("gone/out.xlsx")));
        button(QStringLiteral("exportWorkbookButton"))->click();
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY2(m_dialogs->messages.first().startsWith(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου")),
            qPrintable(m_dialogs->messages.first()));
        QVERIFY(m_opened.isEmpty());

        // No program opens it: the message names where the workbook is.
        m_dialogs->messages.clear();
        m_openResult = false;
        const QString chosen = m_temp->filePath(QStringLiteral("out.xlsx"));
        m_dialogs->queueSaveFileName(chosen);
        button(QStringLiteral("exportWorkbookButton"))->click();
        QCOMPARE(m_dialogs->messages, QStringList { WorksheetExport::notOpenedMessage(chosen) });
        // The workbook is on disk even though no program opened it.
        QVERIFY(QFileInfo(chosen).size() > 0);

        // An AFM that cannot name a file is refused before anything is asked.
        m_dialogs->messages.clear();
        field(QStringLiteral("afmEdit"))->setText(QStringLiteral("../1"));
        button(QStringLiteral("exportWorkbookButton"))->click();
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY(m_dialogs->messages.first().startsWith(QStringLiteral("Ο Α.Φ.Μ. «../1» δεν μπορεί")));
        // Still two save dialogs: the refused AFM brought up none.
        QCOMPARE(m_dialogs->saveFileQuestions.size(), 2);
    }

private:
    // Both look children up by object name under m_window, so they follow it after it is replaced;
    // findChild gives null when no child has the name.
    QLineEdit *field(const QString &name) const { return m_window->findChild<QLineEdit *>(name); }
    QToolButton *button(const QString &name) const { return m_window->findChild<QToolButton *>(name); }

    QString m_previous;
    std::unique_ptr<QTemporaryDir> m_work;
    // Folder for places picked in dialogs, kept apart from the working folder so tests can check
    // that folder stays empty.
    std::unique_ptr<QTemporaryDir> m_temp;
    // Declared before the context and the window built on it, so it is destroyed after them.
    std::unique_ptr<QueuedDialogs> m_dialogs;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<WorksheetWindow> m_window;
    QStringList m_opened;
    bool m_openResult = true;
};

// Widgets need a QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TestExportCommands)
#include "TestExportCommands.moc"
