// Several people on one shared Tables folder: locks between two programs, saves over a
// file that changed meanwhile, kept versions, and writes that fail half way.
#include "records/E1SideFile.h"
#include "records/FileLock.h"
#include "records/GridFile.h"
#include "records/WorksheetBackups.h"
#include "records/WorksheetFiles.h"
#include "records/WorksheetSession.h"
#include "records/WorksheetWrite.h"
#include "support/QueuedDialogs.h"
#include "support/ScopedWorkingDirectory.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace WorksheetLayout;

namespace {

const QString Afm = QStringLiteral("090000045");
const QString Year = QStringLiteral("2026");
const QString File = QStringLiteral("Tables/090000045_2026.grd");

// Another program of this machine: a process that runs until killed.
class OtherProcess
{
public:
    OtherProcess()
    {
        m_process.start(QStringLiteral("sleep"), { QStringLiteral("600") });
        m_process.waitForStarted();
        m_pid = m_process.processId();
    }
    // The destructor stops the process, so no sleep outlives a test.
    ~OtherProcess() { stop(); }
    qint64 pid() const { return m_pid; }
    void stop()
    {
        // Returning early when nothing runs makes a second stop, here from the destructor,
        // harmless.
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    qint64 m_pid = 0;
};

// The lock file names this machine's host and the given pid, so inspection can check whether that
// process is alive.
void lockAs(const QString &file, qint64 pid)
{
    LockOwner owner;
    owner.user = QStringLiteral("maria");
    owner.host = QSysInfo::machineHostName();
    owner.pid = pid;
    const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    // This drops the milliseconds, e.g. …:12.345 becomes …:12.000, leaving a whole-second opening
    // time an hour back.
    owner.opened = anHourAgo.addMSecs(-anHourAgo.time().msec());
    QVERIFY(ScopedWorkingDirectory::writeFile(FileLock::lockFileFor(file), FileLock::serialize(owner)));
}

// This only types the amount into the taxpayer's 2025 taxed-income cell. Each caller writes the
// file itself.
void saveTyped(Worksheet &worksheet, const QString &amount)
{
    worksheet.grid().setCell(taxpayerColumn(2025), TaxedIncomeRow, amount);
}

QByteArray bytesOf(const QString &file)
{
    return ScopedWorkingDirectory::readFile(file);
}

QString gridCell(const QString &file, int column, int row)
{
    TextGrid grid;
    // An unreadable file yields a visible marker text, so the comparison fails with a readable
    // value.
    if (!GridFile::load(file, grid, GridFile::worksheetLimits()))
        return QStringLiteral("<unreadable>");
    return grid.cell(column, row);
}

struct CliRun
{
    // exitCode stays -1 when the program did not exit normally.
    int exitCode = -1;
    QString standardError;
};

CliRun runCli(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(KEROVAN_CLI_PATH), arguments);
    // qFatal ends the whole test run if the command line hangs past 120 s.
    if (!process.waitForFinished(120000))
        qFatal("kerovan26-cli did not finish");
    // After a crash the exit code carries no meaning, so -1 is reported instead.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardError()) };
}

// `fetch` reads the portal password from standard input after it has read its
// worksheet and claimed its output: until a line comes, it holds the output's lock.
void startHoldingFetch(QProcess &fetch, const QString &folder, const QString &worksheet)
{
    // Every portal address points at port 9 on the local machine, so no real portal is contacted.
    const QString nowhere = QStringLiteral("http://127.0.0.1:9");
    fetch.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    fetch.setProcessEnvironment(environment);
    fetch.start(QStringLiteral(KEROVAN_CLI_PATH),
        { QStringLiteral("fetch"), QStringLiteral("--year"), QStringLiteral("2016"), QStringLiteral("--afm"), Afm,
            QStringLiteral("--user"), QStringLiteral("user"), QStringLiteral("--password-stdin"),
            QStringLiteral("--extra-time"), QStringLiteral("0"), QStringLiteral("--pace"), QStringLiteral("fast"),
            QStringLiteral("--in"), worksheet, QStringLiteral("--out"), worksheet, QStringLiteral("--portal-base"),
            nowhere, QStringLiteral("--login-base"), nowhere, QStringLiteral("--newlogin-base"), nowhere });
    QVERIFY(fetch.waitForStarted());
    const QString lock = FileLock::lockFileFor(QDir(folder).filePath(worksheet));
    // The lock file is first waited for to exist, then for its contents to parse, since it may be
    // seen before it is fully written.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(FileLock::parse(ScopedWorkingDirectory::readFile(lock)).has_value(), 10000);
}

} // namespace

class TestSharedFolder : public QObject
{
    Q_OBJECT

private slots:
    // The second window on a worksheet another program holds: told who, offered
    // read-only; its save goes only to a copy.
    void secondOpenIsOfferedReadOnly()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        // Saving creates the worksheet file under Tables before any lock exists.
        QVERIFY(WorksheetFiles::saveWorksheet(worksheet.grid(), Afm, Year, dialogs));
        const QByteArray before = bytesOf(File);
        OtherProcess other;
        // The lock names a live process, so it is not stale.
        lockAs(File, other.pid());

        WorksheetSession session;
        // The queued choice answers the dialog that claim shows.
        dialogs.queueChoice(WorksheetSession::ReadOnlyButton);
        QCOMPARE(session.claim(File, dialogs), WorksheetSession::OpenMode::ReadOnly);
        QVERIFY(session.readOnly());
        // The question names the holder's user in «» and the opening time in local dd/MM/yyyy
        // HH:mm.
        QVERIFY(dialogs.questions.last().contains(QStringLiteral("«maria»")));
        const QDateTime since = FileLock::inspect(File).owner.opened.toLocalTime();
        QVERIFY(dialogs.questions.last().contains(since.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
        // A live holder's lock is not offered for overriding.
        QCOMPARE(dialogs.choiceButtons.last(),
            (QStringList { WorksheetSession::ReadOnlyButton, WorksheetSession::CancelButton }));

        saveTyped(worksheet, QStringLiteral("1.000,00"));
        dialogs.queueChoice(WorksheetSession::CancelButton);
        // Cancelling the read-only save writes nothing.
        QVERIFY(!WorksheetFiles::saveWorksheet(
            worksheet.grid(), Afm, Year, dialogs, TablesFolder::Name, nullptr, &session));
        // A read-only session's save offers only Save As or Cancel.
        QCOMPARE(dialogs.choiceButtons.last(),
            (QStringList { WorksheetSession::SaveAsButton, WorksheetSession::CancelButton }));
        QCOMPARE(bytesOf(File), before);

        const QString copy = dir.path() + QStringLiteral("/copy.grd");
        dialogs.queueChoice(WorksheetSession::SaveAsButton);
        // The queued file name answers the Save As file dialog.
        dialogs.queueFileName(copy);
        QVERIFY(
            WorksheetFiles::saveWorksheet(worksheet.grid(), Afm, Year, dialogs, TablesFolder::Name, nullptr, &session));
        QCOMPARE(bytesOf(File), before);
        QCOMPARE(gridCell(copy, taxpayerColumn(2025), TaxedIncomeRow), QStringLiteral("1.000,00"));
        // The other program's lock stays its own.
        QCOMPARE(FileLock::parse(bytesOf(FileLock::lockFileFor(File)))->pid, other.pid());
        // Closing a read-only session leaves the other program's lock in place.
        session.close();
        QVERIFY(QFileInfo::exists(FileLock::lockFileFor(File)));

        dialogs.queueChoice(WorksheetSession::CancelButton);
        // After a cancelled claim the session holds no file.
        QCOMPARE(session.claim(File, dialogs), WorksheetSession::OpenMode::Cancelled);
        QVERIFY(session.fileName().isEmpty());
        // No queued answer is left over, so every expected dialog was really shown.
        QCOMPARE(dialogs.pendingAnswers(), 0);
    }

    void staleLockOfADeadProgramCanBeOverridden()
    {
        ScopedWorkingDirectory dir;
        QDir().mkpath(QStringLiteral("Tables"));
        OtherProcess other;
        // Stopping kills sleep, so the pid in the lock is dead and the lock is stale.
        other.stop();
        lockAs(File, other.pid());
        QueuedDialogs dialogs;
        WorksheetSession session;
        dialogs.queueChoice(WorksheetSession::OverrideButton);
        QCOMPARE(session.claim(File, dialogs), WorksheetSession::OpenMode::Editable);
        // Unlike the live holder's case, a stale lock adds Override among the choices.
        QCOMPARE(dialogs.choiceButtons.last(),
            (QStringList {
                WorksheetSession::ReadOnlyButton, WorksheetSession::OverrideButton, WorksheetSession::CancelButton }));
        QCOMPARE(FileLock::inspect(File).kind, FileLock::State::Ours);
        session.close();
        // Closing an editable session removes its lock file.
        QVERIFY(!QFileInfo::exists(FileLock::lockFileFor(File)));
    }

    // What someone else saved after this window read the file is not written over
    // unseen: the save asks, and nothing is written until the answer.
    void saveAfterTheFileChangedAsks_data()
    {
        QTest::addColumn<bool>("sideFileOnly");
        QTest::newRow("worksheet file") << false;
        QTest::newRow("side file of E1 values") << true;
    }
    void saveAfterTheFileChangedAsks()
    {
        QFETCH(bool, sideFileOnly);
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet mine(dialogs);
        // theirs stands for another user's window on the same file.
        Worksheet theirs(dialogs);
        QVERIFY(WorksheetFiles::saveWorksheet(mine.grid(), Afm, Year, dialogs));
        WorksheetSession session;
        // The claim records the file as it was read; changedOnDisk compares with that.
        QCOMPARE(session.claim(File, dialogs), WorksheetSession::OpenMode::Editable);

        // The other user's save, past the lock (an older program, a copy by hand).
        if (sideFileOnly) {
            KeptE1Values kept;
            E1Values values;
            values.setValue(101, 500.0);
            kept.keep(2024, values, KeptE1Values::CommandLineSource);
            QVERIFY(E1SideFile::save(kept, E1SideFile::fileFor(File)).ok());
        } else {
            saveTyped(theirs, QStringLiteral("2.222,00"));
            QVERIFY(GridFile::save(theirs.grid(), File).ok());
        }
        const QByteArray theirsBytes = bytesOf(File);
        QVERIFY(session.changedOnDisk());

        saveTyped(mine, QStringLiteral("1.111,00"));
        dialogs.queueChoice(WorksheetSession::CancelButton);
        // Cancelling at the changed-file question leaves their bytes in place.
        QVERIFY(!WorksheetFiles::saveWorksheet(mine.grid(), Afm, Year, dialogs, TablesFolder::Name, nullptr, &session));
        QCOMPARE(dialogs.questions.last(), WorksheetSession::ChangedQuestion);
        QCOMPARE(dialogs.choiceButtons.last(),
            (QStringList {
                WorksheetSession::ReplaceButton, WorksheetSession::SaveAsButton, WorksheetSession::CancelButton }));
        QCOMPARE(bytesOf(File), theirsBytes);
        const int versionsBefore = int(WorksheetBackups::list(File).size());

        // Αντικατάσταση writes (no second question) and keeps theirs as a version.
        dialogs.queueChoice(WorksheetSession::ReplaceButton);
        // Replace writes without the overwrite question: only one choice is queued.
        QVERIFY(WorksheetFiles::saveWorksheet(mine.grid(), Afm, Year, dialogs, TablesFolder::Name, nullptr, &session));
        QCOMPARE(gridCell(File, taxpayerColumn(2025), TaxedIncomeRow), QStringLiteral("1.111,00"));
        const QList<WorksheetBackups::Version> versions = WorksheetBackups::list(File);
        QCOMPARE(versions.size(), versionsBefore + 1);
        // The newest version, first in the list, holds what the other user saved.
        QCOMPARE(bytesOf(versions.first().path), theirsBytes);
        // Saved: the next save compares with what this window wrote.
        QVERIFY(!session.changedOnDisk());
        // The following save gets only the ordinary overwrite question, answered yes. No answer
        // may be left unused.
        dialogs.queueAnswer(true);
        QVERIFY(WorksheetFiles::saveWorksheet(mine.grid(), Afm, Year, dialogs, TablesFolder::Name, nullptr, &session));
        QCOMPARE(dialogs.questions.last(), WorksheetFiles::OverwriteQuestion);
        QCOMPARE(dialogs.pendingAnswers(), 0);
    }

    void backupsRotateAtTenAndRestore()
    {
        ScopedWorkingDirectory dir;
        QDir().mkpath(QStringLiteral("Tables"));
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        KeptE1Values kept;
        E1Values values;
        // The first write has nothing to replace, so writes 2 to 13 make 12 versions. Rotation
        // keeps Kept of them: 12 down to 3, which is 10.
        for (int save = 1; save <= 13; ++save) {
            saveTyped(worksheet, QStringLiteral("%1,00").arg(save));
            values.setValue(101, save);
            kept.keep(2025, values, KeptE1Values::CommandLineSource);
            QVERIFY(WorksheetWrite::write(worksheet.grid(), &kept, File).ok());
        }
        QList<WorksheetBackups::Version> versions = WorksheetBackups::list(File);
        QCOMPARE(versions.size(), WorksheetBackups::Kept);
        // Newest first: the save before the last one, down to the third.
        QCOMPARE(gridCell(versions.first().path, taxpayerColumn(2025), TaxedIncomeRow), QStringLiteral("12,00"));
        QCOMPARE(gridCell(versions.last().path, taxpayerColumn(2025), TaxedIncomeRow), QStringLiteral("3,00"));
        for (const WorksheetBackups::Version &version : versions) {
            QVERIFY(version.time.isValid());
            QVERIFY(QFileInfo::exists(E1SideFile::fileFor(version.path)));
        }
        // Each version is a worksheet plus its side file, so the folder holds 2 × Kept files.
        QCOMPARE(QDir(WorksheetBackups::folderFor(File)).entryList(QDir::Files).size(), 2 * WorksheetBackups::Kept);

        // Restoring the oldest is a save: the file before it becomes the newest version.
        QVERIFY(WorksheetBackups::restore(versions.last(), File).ok());
        QCOMPARE(gridCell(File, taxpayerColumn(2025), TaxedIncomeRow), QStringLiteral("3,00"));
        // The side file of the restored version comes back too.
        QCOMPARE(E1SideFile::load(E1SideFile::fileFor(File)).kept.year(2025)->values.value(101), 3.0);
        versions = WorksheetBackups::list(File);
        QCOMPARE(versions.size(), WorksheetBackups::Kept);
        QCOMPARE(gridCell(versions.first().path, taxpayerColumn(2025), TaxedIncomeRow), QStringLiteral("13,00"));
    }

    // A full disk during a save: the old worksheet and side file stay, the reason is in
    // Greek, and no half-written file is left.
    void fullDiskLosesNothing()
    {
        QTemporaryDir mountPoint;
        QProcess mount;
        // A 256 KiB tmpfs lets the disk be filled quickly. Mounting needs root, and the test is
        // skipped without it.
        mount.start(QStringLiteral("mount"),
            { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=256k"),
                QStringLiteral("tmpfs"), mountPoint.path() });
        if (!mount.waitForFinished() || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            QSKIP("no small file system can be mounted here (needs root)");
        // The guard unmounts on every exit, including a failed check.
        auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), { mountPoint.path() }); });

        const QString file = mountPoint.filePath(QStringLiteral("090000045_2026.grd"));
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        saveTyped(worksheet, QStringLiteral("1,00"));
        KeptE1Values kept;
        E1Values values;
        values.setValue(101, 1.0);
        kept.keep(2025, values, KeptE1Values::CommandLineSource);
        QVERIFY(WorksheetWrite::write(worksheet.grid(), &kept, file, 0).ok());
        const QByteArray grid = bytesOf(file);
        const QByteArray side = bytesOf(E1SideFile::fileFor(file));

        // Fill the disk, leaving less than the worksheet needs.
        {
            QFile filler(mountPoint.filePath(QStringLiteral("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            // Blocks are written until a write or flush fails, using up the remaining space.
            while (filler.write(block) == block.size() && filler.flush()) { }
        }
        saveTyped(worksheet, QStringLiteral("2,00"));
        const Status status = WorksheetWrite::write(worksheet.grid(), &kept, file);
        QVERIFY(!status);
        // The message must contain a Greek word, showing it is the application's own text.
        QVERIFY2(status.message().contains(QStringLiteral("έμεινε")), qPrintable(status.message()));
        QCOMPARE(bytesOf(file), grid);
        QCOMPARE(bytesOf(E1SideFile::fileFor(file)), side);
        const QStringList left = QDir(mountPoint.path()).entryList(QDir::Files);
        // Only the two original files and the filler are listed: no partly written file is left
        // beside them.
        QCOMPARE(left,
            (QStringList { QStringLiteral("090000045_2026.e1.json"), QStringLiteral("090000045_2026.grd"),
                QStringLiteral("filler") }));
    }

    // Two runs of the command line on one folder.
    void commandLineRefusesAWorksheetALiveProgramHolds()
    {
        ScopedWorkingDirectory dir;
        QDir().mkpath(QStringLiteral("Tables"));
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        QVERIFY(GridFile::save(worksheet.grid(), File).ok());
        const QByteArray before = bytesOf(File);

        QProcess holder;
        startHoldingFetch(holder, dir.path(), File);
        // While fetch waits for its password, it still holds the worksheet's lock.
        const CliRun refused = runCli(
            dir.path(), { QStringLiteral("recalc"), QStringLiteral("--in"), File, QStringLiteral("--out"), File });
        // The refusal exits with 1 and explains, in Greek, who holds the file and that nothing was
        // written.
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.standardError.contains(QStringLiteral("είναι ανοιχτό από τον χρήστη")),
            qPrintable(refused.standardError));
        QVERIFY(refused.standardError.contains(QStringLiteral("δεν γράφτηκε")));
        QCOMPARE(bytesOf(File), before);
        // No Backup folder means the refusal came before any version was kept.
        QVERIFY(!QDir(QStringLiteral("Tables/Backup")).exists());

        // Killed, the holder leaves its lock behind: the next run sees it is gone.
        const qint64 pid = holder.processId();
        ::kill(pid_t(pid), SIGKILL);
        QVERIFY(holder.waitForFinished());
        QCOMPARE(FileLock::parse(bytesOf(FileLock::lockFileFor(File)))->pid, pid);
        QVERIFY(FileLock::inspect(File).stale);
        const CliRun taken = runCli(
            dir.path(), { QStringLiteral("recalc"), QStringLiteral("--in"), File, QStringLiteral("--out"), File });
        // The second run takes over the stale lock, succeeds with no error output, and removes the
        // lock when done.
        QCOMPARE(taken.exitCode, 0);
        QVERIFY2(taken.standardError.isEmpty(), qPrintable(taken.standardError));
        QVERIFY(!QFileInfo::exists(FileLock::lockFileFor(File)));
    }

    void commandLineRefusesAnOutputChangedDuringTheRun()
    {
        ScopedWorkingDirectory dir;
        QDir().mkpath(QStringLiteral("Tables"));
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        QVERIFY(GridFile::save(worksheet.grid(), File).ok());

        QProcess fetch;
        startHoldingFetch(fetch, dir.path(), File);
        // Someone else's save, past the lock.
        saveTyped(worksheet, QStringLiteral("7.777,00"));
        // This save bypasses the lock that fetch holds, changing the file after fetch read it.
        QVERIFY(GridFile::save(worksheet.grid(), File).ok());
        const QByteArray theirs = bytesOf(File);
        // The password line lets fetch continue to its write, where it finds the output changed
        // and refuses with exit code 1.
        fetch.write("password\n");
        fetch.closeWriteChannel();
        QVERIFY(fetch.waitForFinished(180000));
        const QString standardError = QString::fromUtf8(fetch.readAllStandardError());
        QCOMPARE(fetch.exitCode(), 1);
        QVERIFY2(standardError.contains(QStringLiteral("άλλαξε από άλλον χρήστη")), qPrintable(standardError));
        QCOMPARE(bytesOf(File), theirs);
        // The lock is removed even though the run failed.
        QVERIFY(!QFileInfo::exists(FileLock::lockFileFor(File)));
    }

    void commandLineKeepsTheReplacedOutput()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        // The output is outside Tables, so its versions go into a Backup folder beside it.
        QDir().mkpath(QStringLiteral("out"));
        const QString out = QStringLiteral("out/result.grd");
        QVERIFY(GridFile::save(worksheet.grid(), QStringLiteral("in.grd")).ok());
        saveTyped(worksheet, QStringLiteral("5,00"));
        QVERIFY(GridFile::save(worksheet.grid(), out).ok());
        // The output gets a side file of its own, so its version's side file can be compared.
        QVERIFY(ScopedWorkingDirectory::writeFile(E1SideFile::fileFor(out), E1SideFile::toJson(KeptE1Values())));
        const QByteArray before = bytesOf(out);
        const QByteArray sideBefore = bytesOf(E1SideFile::fileFor(out));

        auto recalc = [&] {
            const CliRun result = runCli(dir.path(),
                { QStringLiteral("recalc"), QStringLiteral("--in"), QStringLiteral("in.grd"), QStringLiteral("--out"),
                    out });
            QCOMPARE(result.exitCode, 0);
        };
        // The first recalc replaces the output once, which gives exactly one version holding the
        // earlier bytes.
        recalc();
        QList<WorksheetBackups::Version> versions = WorksheetBackups::list(out);
        QCOMPARE(versions.size(), 1);
        QVERIFY(QFileInfo(versions.first().path).path().endsWith(QStringLiteral("/out/Backup")));
        QCOMPARE(bytesOf(versions.first().path), before);
        QCOMPARE(bytesOf(E1SideFile::fileFor(versions.first().path)), sideBefore);

        // Eleven more runs make 12 replaced outputs in all, and rotation keeps only Kept of them.
        for (int run = 0; run < 11; ++run)
            recalc();
        versions = WorksheetBackups::list(out);
        QCOMPARE(versions.size(), WorksheetBackups::Kept);
        // The first replaced file has rotated out, its side file with it; recalc leaves
        // the side file beside the output, so every version keeps one.
        QCOMPARE(QDir(QStringLiteral("out/Backup")).entryList(QDir::Files).size(), 2 * WorksheetBackups::Kept);
        QVERIFY(bytesOf(versions.last().path) != before);
    }
};

QTEST_MAIN(TestSharedFolder)
#include "TestSharedFolder.moc"
