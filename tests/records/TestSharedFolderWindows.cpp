// The windows over the shared-folder rules: a worksheet or a taxpayer record another
// program holds opens only for reading and says so in the title; the worksheet
// window lists its kept versions and puts one back.
#include "app/ui/WorksheetWindowCommands.h"
#include "base/AppContext.h"
#include "records/Codepage1253.h"
#include "records/FileLock.h"
#include "records/GridFile.h"
#include "records/Scrambler.h"
#include "records/WorksheetBackups.h"
#include "records/WorksheetFiles.h"
#include "records/WorksheetSession.h"
#include "records/ui/TaxpayerRecordDialog.h"
#include "records/ui/WorksheetFileCommands.h"
#include "records/ui/WorksheetVersionsDialog.h"
#include "support/ModalCloser.h"
#include "support/QueuedDialogs.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/SecretServiceSession.h"
#include "widgets/AfmEdit.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>

using namespace WorksheetLayout;

namespace {

// Paths are relative, so they resolve inside the folder that each test's ScopedWorkingDirectory
// sets up; File is the worksheet of Afm with the _2026 suffix that matches the year tag Window
// sets.
const QString Afm = QStringLiteral("090000045");
const QString File = QStringLiteral("Tables/090000045_2026.grd");
const QString Record = QStringLiteral("Tables/090000045.cst");

// Runs a real sleeping process so that the lock written by hold() names a process of this host
// that is still running; the process is killed in the destructor, so the lock's holder is alive
// only while the object lives.
class OtherProgram
{
public:
    OtherProgram()
    {
        // sleep 600 outlasts any test; processId() is only set once the process has started, hence
        // the wait before hold() can use it.
        m_process.start(QStringLiteral("sleep"), { QStringLiteral("600") });
        m_process.waitForStarted();
    }
    ~OtherProgram()
    {
        // Waiting after kill() makes sure the process is gone before the next test begins.
        m_process.kill();
        m_process.waitForFinished();
    }
    // Holds the file as another program of this machine would.
    void hold(const QString &file)
    {
        // The owner has the same host as this machine and the pid of the sleeping process; its
        // opening time is set one minute in the past.
        LockOwner owner;
        owner.user = QStringLiteral("maria");
        owner.host = QSysInfo::machineHostName();
        owner.pid = m_process.processId();
        owner.opened = QDateTime::currentDateTimeUtc().addSecs(-60);
        // The lock file is written directly instead of being taken through FileLock, so the test
        // process is not its owner; a failed write makes QVERIFY return from hold() only, and the
        // test is recorded as failed.
        QVERIFY(ScopedWorkingDirectory::writeFile(FileLock::lockFileFor(file), FileLock::serialize(owner)));
    }

private:
    QProcess m_process;
};

// Members are built in declaration order, so dialogs exists before context and window, which both
// take it.
struct Window
{
    QueuedDialogs dialogs;
    AppContext context { dialogs };
    WorksheetWindow window { context };

    Window()
    {
        // commands() finds the WorksheetFileCommands child, so this attachment has to happen
        // before any test calls it.
        attachWorksheetCommands(window);
        window.setYearTag(QStringLiteral("2026"));
    }
    WorksheetFileCommands *commands() { return window.findChild<WorksheetFileCommands *>(); }
    TextGrid &grid() { return window.worksheet().grid(); }
    // Writes the cell that savedAmount() reads back from the file: the taxed-income row of the
    // 2025 taxpayer column.
    void type(const QString &amount) { grid().setCell(taxpayerColumn(2025), TaxedIncomeRow, amount); }
};

// Loads File afresh from disk instead of reading the window, so a result shows what was actually
// saved; it gives an empty string when the file can't be loaded.
QString savedAmount()
{
    TextGrid grid;
    if (!GridFile::load(File, grid, GridFile::worksheetLimits()))
        return QString();
    return grid.cell(taxpayerColumn(2025), TaxedIncomeRow);
}

} // namespace

class TestSharedFolderWindows : public QObject
{
    Q_OBJECT

private slots:
    // With the Secret Service client pointed at no bus, no credential store can be reached while
    // these windows run.
    void initTestCase() { SecretServiceSession::pointAtNoBus(); }

    void worksheetHeldElsewhereOpensReadOnly()
    {
        ScopedWorkingDirectory dir;
        QDir().mkpath(QStringLiteral("Tables"));
        {
            QueuedDialogs dialogs;
            Worksheet worksheet(dialogs);
            // Saves an empty worksheet so the file exists; the worksheet is destroyed at the end
            // of the block, before the other program takes the lock.
            QVERIFY(GridFile::save(worksheet.grid(), File).ok());
        }
        // These bytes are kept so that the refused save below can be shown to leave the file as it
        // was.
        const QByteArray before = ScopedWorkingDirectory::readFile(File);
        OtherProgram other;
        other.hold(File);

        Window w;
        const QString title = w.window.windowTitle();
        w.window.fields().afm->setText(Afm);
        // This answer is used by the question asked on finding the file held; choosing read-only
        // still opens it, and the title gains the read-only note.
        w.dialogs.queueChoice(WorksheetSession::ReadOnlyButton);
        w.commands()->openWorksheetFile(File);
        QCOMPARE(w.window.windowTitle(), title + WorksheetSession::ReadOnlyNote);
        QVERIFY(w.commands()->session().readOnly());

        w.type(QStringLiteral("9,00"));
        // Saving a read-only worksheet asks again; Cancel refuses the write, so the bytes stay the
        // same and the typed change stays unsaved; zero pending answers shows that each queued
        // answer was used.
        w.dialogs.queueChoice(WorksheetSession::CancelButton);
        emit w.window.saveRequested();
        QCOMPARE(ScopedWorkingDirectory::readFile(File), before);
        QVERIFY(w.window.worksheet().hasUnsavedChanges());
        QCOMPARE(w.dialogs.pendingAnswers(), 0);

        // Closing leaves the other program's lock where it is.
        w.dialogs.queueSaveChoice(SaveChoice::Discard);
        // Discard answers the unsaved-changes question on close, after which the title drops the
        // read-only note.
        w.window.reject();
        QVERIFY(QFileInfo::exists(FileLock::lockFileFor(File)));
        QCOMPARE(w.window.windowTitle(), title);
    }

    void worksheetWindowHoldsItsFileUntilClosed()
    {
        ScopedWorkingDirectory dir;
        Window w;
        w.window.fields().afm->setText(Afm);
        w.type(QStringLiteral("1,00"));
        // No file exists yet, so the first save asks nothing; the window then holds its own lock,
        // and reject() removes the lock file.
        emit w.window.saveRequested();
        QCOMPARE(w.dialogs.messages.last(), WorksheetFiles::SavedMessage);
        QCOMPARE(FileLock::inspect(File).kind, FileLock::State::Ours);
        w.window.reject();
        QVERIFY(!QFileInfo::exists(FileLock::lockFileFor(File)));
    }

    void versionsAreListedAndOneIsPutBack()
    {
        ScopedWorkingDirectory dir;
        Window w;
        w.window.fields().afm->setText(Afm);
        for (const char *amount : { "1,00", "2,00", "3,00" }) {
            w.type(QString::fromLatin1(amount));
            // From the second save on, the file exists and a question comes before it is replaced,
            // so a yes is queued; three saves leave two kept versions.
            if (QFileInfo::exists(File))
                w.dialogs.queueAnswer(true);
            emit w.window.saveRequested();
        }
        QCOMPARE(savedAmount(), QStringLiteral("3,00"));
        QCOMPARE(WorksheetBackups::list(File).size(), 2);

        QStringList listed;
        // ModalCloser runs this callback on each modal that opens and skips those that are not the
        // versions dialog; the list is read and the restore clicked from inside the modal.
        ModalCloser closer([&listed](QWidget *modal) {
            auto *versions = qobject_cast<WorksheetVersionsDialog *>(modal);
            if (!versions)
                return;
            for (int row = 0; row < versions->versionList()->count(); ++row)
                listed.append(versions->versionList()->item(row)->text());
            // The last row is the oldest version, the one holding 1,00, as the checks below
            // confirm.
            versions->versionList()->setCurrentRow(versions->versionList()->count() - 1);
            versions->restoreButton()->click();
        });
        emit w.window.versionsRequested();
        QCOMPARE(closer.seen(), 1);
        QCOMPARE(listed.size(), 2);
        // list(File) is read after the restore, which put the replaced file in front, so at(1) is
        // the version the dialog showed first; both lists run newest first.
        QCOMPARE(
            listed.first(), WorksheetBackups::list(File).at(1).time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        // The oldest version is back, in the file and in the window; what it replaced is a version now.
        QCOMPARE(savedAmount(), QStringLiteral("1,00"));
        QCOMPARE(w.grid().cell(taxpayerColumn(2025), TaxedIncomeRow), QStringLiteral("1,00"));
        // The restore writes the file and loads it into the window, so nothing is left unsaved.
        QVERIFY(!w.window.worksheet().hasUnsavedChanges());
        const QList<WorksheetBackups::Version> versions = WorksheetBackups::list(File);
        QCOMPARE(versions.size(), 3);
        TextGrid newest;
        // versions.first() is the newest version: the 3,00 file that the restore replaced.
        QVERIFY(GridFile::load(versions.first().path, newest).ok());
        QCOMPARE(newest.cell(taxpayerColumn(2025), TaxedIncomeRow), QStringLiteral("3,00"));
        QCOMPARE(w.dialogs.pendingAnswers(), 0);
    }

    void noVersionsSaysSo()
    {
        ScopedWorkingDirectory dir;
        Window w;
        // There is no saved file and so nothing to list, and only the message is shown.
        emit w.window.versionsRequested();
        QCOMPARE(w.dialogs.messages, QStringList { WorksheetVersionsDialog::NoVersionsMessage });
    }

    void taxpayerRecordHeldElsewhereIsReadOnly()
    {
        ScopedWorkingDirectory dir;
        QDir().mkpath(QStringLiteral("Tables"));
        QByteArray bytes;
        for (const QString &line :
            { Afm, QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), QStringLiteral("ΓΙΑΝΝΗΣ"), QString(), QString(), QString() })
            bytes += Codepage1253::encode(scrambleText(line)) + "\r\n";
        QVERIFY(ScopedWorkingDirectory::writeFile(Record, bytes));
        OtherProgram other;
        other.hold(Record);

        QueuedDialogs dialogs;
        TaxpayerRecordDialog window(dialogs);
        const QString title = window.windowTitle();
        window.afmEdit()->setText(Afm);
        // The fields still load after the read-only choice, and the question that was asked names
        // the holder's user name set in hold().
        dialogs.queueChoice(WorksheetSession::ReadOnlyButton);
        window.loadRecord();
        QCOMPARE(window.surnameEdit()->text(), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
        QCOMPARE(window.windowTitle(), title + WorksheetSession::ReadOnlyNote);
        QVERIFY(dialogs.questions.last().contains(QStringLiteral("«maria»")));

        window.surnameEdit()->setText(QStringLiteral("ΑΛΛΟ"));
        // A save in read-only mode is refused with a message, and the record file keeps its bytes.
        window.saveRecord();
        QCOMPARE(dialogs.messages.last(), TaxpayerRecordDialog::ReadOnlyRefusal);
        QCOMPARE(ScopedWorkingDirectory::readFile(Record), bytes);

        // Άκυρο leaves the fields as they were.
        TaxpayerRecordDialog second(dialogs);
        // A second dialog over the same held record: Cancel stops the load, so the surname stays
        // empty, and the shared queue is left with no answers.
        second.afmEdit()->setText(Afm);
        dialogs.queueChoice(WorksheetSession::CancelButton);
        second.loadRecord();
        QVERIFY(second.surnameEdit()->text().isEmpty());
        QCOMPARE(dialogs.pendingAnswers(), 0);
    }

    void taxpayerRecordIsLockedWhileItsWindowIsOpen()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        {
            TaxpayerRecordDialog window(dialogs);
            window.afmEdit()->setText(Afm);
            window.surnameEdit()->setText(QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
            // Saving creates the record and takes this program's lock, and reject() then removes
            // the lock file.
            window.saveRecord();
            QCOMPARE(FileLock::inspect(Record).kind, FileLock::State::Ours);
            window.reject();
            QVERIFY(!QFileInfo::exists(FileLock::lockFileFor(Record)));
        }
    }
};

QTEST_MAIN(TestSharedFolderWindows)
#include "TestSharedFolderWindows.moc"
