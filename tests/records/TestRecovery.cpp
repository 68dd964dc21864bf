// Unsaved edits written aside and brought back after a crash. The crash is real: the
// test runs itself a second time as a program with a worksheet window, lets it write
// its recovery file, and kills it.
#include "app/ui/WorksheetWindowCommands.h"
#include "base/AppContext.h"
#include "records/E1SideFile.h"
#include "records/FileLock.h"
#include "records/GridFile.h"
#include "records/RecoveryFile.h"
#include "records/RecoveryWriter.h"
#include "records/TablesFolder.h"
#include "records/WorksheetFiles.h"
#include "records/ui/WorksheetFileCommands.h"
#include "support/QueuedDialogs.h"
#include "support/ScopedWorkingDirectory.h"
#include "widgets/AfmEdit.h"
#include "worksheet/CellText.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>

using namespace WorksheetLayout;

namespace {

// Afm and File agree: the worksheet name is the AFM, an underscore and the year tag that both
// windows set, under Tables. The recovery offer quotes that bare name.
const QString Afm = QStringLiteral("090000045");
const QString File = QStringLiteral("Tables/090000045_2026.grd");
const QString Typed = QStringLiteral("4.321,00");
// Only the presence of this variable is tested. The parent sets it in the child's environment
// alone, and main then runs the crashing program instead of the tests.
const char *ChildVariable = "KEROVAN_TEST_RECOVERY_CHILD";

// The fixed pid and saved time let a serialize/parse round trip compare exact values.
// RecoveryWriter stamps its own process id instead of 4242, which
// writerKeepsEditsAsideWhileThereAreAny checks.
RecoverySnapshot smallSnapshot()
{
    RecoverySnapshot snapshot;
    snapshot.user = QStringLiteral("maria");
    snapshot.host = QStringLiteral("γραφείο");
    snapshot.pid = 4242;
    snapshot.saved = QDateTime::fromString(QStringLiteral("2026-12-13T09:15:00Z"), Qt::ISODate);
    snapshot.worksheetFile = File;
    snapshot.afm = Afm;
    snapshot.name = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΑΝΝΗΣ");
    // columns × rows must equal the number of cells, here 2 × 2 = 4. The "cells missing" row
    // raises columns to 3, so 3 × 2 = 6 texts are expected against the 4 given, and parsing
    // refuses.
    snapshot.columns = 2;
    snapshot.rows = 2;
    // One empty text and Greek letters are included so that both survive the round trip.
    snapshot.cells = { QStringLiteral("a"), QString(), QStringLiteral("1.234,56"), QStringLiteral("Συζύγου") };
    E1Values values;
    values.setValue(101, 12000.5);
    snapshot.kept.keep(2025, values, KeptE1Values::CommandLineSource,
        QDateTime::fromString(QStringLiteral("2026-12-13T09:00:00Z"), Qt::ISODate));
    return snapshot;
}

// The second run: a worksheet window with an edit, its recovery file written, then
// waiting to be killed.
int runAsCrashingProgram(int argc, char **argv)
{
    QApplication app(argc, argv);
    QueuedDialogs dialogs;
    AppContext context(dialogs);
    WorksheetWindow window(context);
    attachWorksheetCommands(window);
    window.setYearTag(QStringLiteral("2026"));
    // The AFM is set before the file opens, so the snapshot carries it and the recovering window
    // can show it again.
    window.fields().afm->setText(Afm);
    auto *files = window.findChild<WorksheetFileCommands *>();
    // Opening claims the worksheet's lock for this process. After the kill, the parent finds the
    // lock still naming this process id.
    files->openWorksheetFile(File);
    // This single edit makes the worksheet unsaved, so the writer has a snapshot to write rather
    // than a file to remove.
    window.worksheet().grid().setCell(taxpayerColumn(2025), TaxedIncomeRow, Typed);
    files->recovery().writeNow();
    // writeNow may finish later. Waiting here makes the recovery file exist on disk before "ready"
    // tells the parent to look for it and kill.
    files->recovery().waitForWrites();
    std::printf("ready\n");
    // stdout is a pipe to the parent and so is buffered. Without the flush, "ready" could stay in
    // the buffer until the timeout.
    std::fflush(stdout);
    // The event loop keeps the process alive, holding its lock and recovery file, until SIGKILL
    // ends it. In this test it never returns normally.
    return app.exec();
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void snapshotReadsBack()
    {
        const RecoverySnapshot snapshot = smallSnapshot();
        QString reason;
        // reason is filled only when parse fails, and QVERIFY2 prints it.
        const std::optional<RecoverySnapshot> read = RecoveryFile::parse(RecoveryFile::serialize(snapshot), &reason);
        QVERIFY2(read.has_value(), qPrintable(reason));
        QCOMPARE(read->cells, snapshot.cells);
        QCOMPARE(read->worksheetFile, File);
        QCOMPARE(read->pid, 4242);
        QCOMPARE(read->saved, snapshot.saved);
        QCOMPARE(read->kept.year(2025)->values.value(101), 12000.5);
        // No portal password is part of it.
        QVERIFY(!RecoveryFile::serialize(snapshot).contains("password"));
    }

    void damagedRecoveryFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Every row starts from a valid compact serialization and breaks one thing by text
        // replacement. The patterns rely on that compact form, with "format":2 first and no spaces
        // after colons.
        const QByteArray good = RecoveryFile::serialize(smallSnapshot());
        QTest::newRow("not json") << QByteArray("{\"format\": 2,");
        // A format number above the one this reader knows is refused rather than read by
        // guesswork.
        QTest::newRow("later format") << QByteArray(good).replace("{\"format\":2", "{\"format\":3");
        QTest::newRow("no format") << QByteArray(good).replace("{\"format\":2", "{\"formar\":2");
        // Kept values as a JSON string are accepted only under format 1, as formatOneFileReads
        // shows. Under format 2 the same string must be refused.
        QJsonObject keptAsText = QJsonDocument::fromJson(good).object();
        keptAsText.insert(QStringLiteral("kept"), QString::fromUtf8(E1SideFile::toJson(smallSnapshot().kept)));
        QTest::newRow("kept values as text") << QJsonDocument(keptAsText).toJson(QJsonDocument::Compact);
        QTest::newRow("cells missing") << QByteArray(good).replace("\"columns\":2", "\"columns\":3");
        // The column count is far beyond the four cells present, and the file must be refused like
        // the "cells missing" row.
        QTest::newRow("too many columns") << QByteArray(good).replace("\"columns\":2", "\"columns\":9999");
        // The pid given as a JSON string instead of a number is refused: the type is checked, not
        // converted.
        QTest::newRow("pid text") << QByteArray(good).replace("\"pid\":4242", "\"pid\":\"4242\"");
        // Damage inside the nested kept object alone is enough to refuse the whole file.
        QTest::newRow("kept values damaged")
            << QByteArray(good).replace("\"kept\":{\"format\"", "\"kept\":{\"formar\"");
    }
    void damagedRecoveryFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QString reason;
        QVERIFY(!RecoveryFile::parse(bytes, &reason).has_value());
        // Each refusal must carry a reason the caller can show.
        QVERIFY(!reason.isEmpty());
    }

    // A file left behind by the version before, which held the kept values as a
    // string, is recovered all the same.
    void formatOneFileReads()
    {
        const RecoverySnapshot snapshot = smallSnapshot();
        // The isObject check confirms that format 2 writes kept values nested. Replacing them with
        // a string therefore really changes their type before format is set to 1.
        QJsonObject root = QJsonDocument::fromJson(RecoveryFile::serialize(snapshot)).object();
        QVERIFY(root.value(QStringLiteral("kept")).isObject());
        root.insert(QStringLiteral("format"), 1);
        root.insert(QStringLiteral("kept"), QString::fromUtf8(E1SideFile::toJson(snapshot.kept)));
        QString reason;
        const std::optional<RecoverySnapshot> read
            = RecoveryFile::parse(QJsonDocument(root).toJson(QJsonDocument::Compact), &reason);
        QVERIFY2(read.has_value(), qPrintable(reason));
        QCOMPARE(read->cells, snapshot.cells);
        QCOMPARE(read->kept, snapshot.kept);
    }

    // The file is written without a JSON document: every text reads back as it was.
    void awkwardTextsReadBack_data()
    {
        QTest::addColumn<QString>("text");
        // Quotes and backslashes are the characters a JSON string must escape.
        QTest::newRow("quotes and backslashes") << QStringLiteral("\"Α\\Β\"\\");
        QTest::newRow("greek and euro") << QStringLiteral("Αγορά Ακινήτων 5.000€");
        // The emoji lies outside the basic plane and is held in QString as a surrogate pair.
        QTest::newRow("outside the basic plane") << QString::fromUcs4(U"καφές \U0001F600");
        // A lone surrogate has no UTF-8 form. Reading it back unchanged needs the writer to write
        // it as an escape.
        QTest::newRow("lone surrogate") << (QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b"));
        QTest::newRow("slash and braces") << QStringLiteral("</script>{[\"]}");
        // QString compares null and empty as equal, so the parser may return either for this row.
        QTest::newRow("empty") << QString();
    }
    void awkwardTextsReadBack()
    {
        QFETCH(QString, text);
        RecoverySnapshot snapshot = smallSnapshot();
        // The same text goes into a cell, the name and the file path, checking three separately
        // written fields.
        snapshot.cells[1] = text;
        snapshot.name = text;
        snapshot.worksheetFile = text;
        QString reason;
        const std::optional<RecoverySnapshot> read = RecoveryFile::parse(RecoveryFile::serialize(snapshot), &reason);
        QVERIFY2(read.has_value(), qPrintable(reason));
        QCOMPARE(read->cells, snapshot.cells);
        QCOMPARE(read->name, text);
        QCOMPARE(read->worksheetFile, text);
    }

    // Control characters never reach a cell: they are written escaped and read back
    // as the cell's cleaning leaves them.
    void controlCharactersAreCleaned()
    {
        RecoverySnapshot snapshot = smallSnapshot();
        // The cell holds a newline, a tab and U+0001.
        snapshot.cells[0] = QStringLiteral("α\nβ\tγ") + QChar(0x01);
        const QByteArray bytes = RecoveryFile::serialize(snapshot);
        // None of the three raw characters may appear in the bytes, so a record stays on one line.
        QVERIFY(!bytes.contains('\n') && !bytes.contains('\t') && !bytes.contains('\x01'));
        QString reason;
        const std::optional<RecoverySnapshot> read = RecoveryFile::parse(bytes, &reason);
        QVERIFY2(read.has_value(), qPrintable(reason));
        // The expected value comes from CellText::cleaned itself, so parse must apply the same
        // cleaning a cell gets. The test does not fix what that cleaning produces.
        QCOMPARE(read->cells.at(0), CellText::cleaned(snapshot.cells.at(0)));
    }

    // The writer keeps the edits beside, never over the worksheet, and removes them
    // once nothing is unsaved.
    void writerKeepsEditsAsideWhileThereAreAny()
    {
        // Relative paths such as Tables/... resolve inside this temporary directory while the
        // guard lives.
        ScopedWorkingDirectory dir;
        QDir().mkpath(QStringLiteral("Tables"));
        // "saved" marks the worksheet's own content, which must survive both writes untouched.
        QVERIFY(ScopedWorkingDirectory::writeFile(File, "saved"));
        std::optional<RecoverySnapshot> unsaved = smallSnapshot();
        // The writer calls this supplier on each write. It captures unsaved by reference, so the
        // reset further on is seen, and nullopt means nothing is unsaved.
        RecoveryWriter writer(RecoveryFile::folderIn(TablesFolder::Name), [&] { return unsaved; });
        writer.writeNow();
        writer.waitForWrites();
        QVERIFY(QFileInfo::exists(writer.fileName()));
        QVERIFY(writer.fileName().startsWith(QStringLiteral("Tables/Recovery/")));
        QString reason;
        const std::optional<RecoverySnapshot> written
            = RecoveryFile::parse(ScopedWorkingDirectory::readFile(writer.fileName()), &reason);
        QVERIFY2(written.has_value(), qPrintable(reason));
        QCOMPARE(written->cells, smallSnapshot().cells);
        QCOMPARE(written->pid, QCoreApplication::applicationPid());
        QCOMPARE(ScopedWorkingDirectory::readFile(File), QByteArray("saved"));
        // A file of this running program is nobody's left-behind edits.
        QVERIFY(RecoveryFile::leftBehind(RecoveryFile::folderIn(TablesFolder::Name)).isEmpty());

        // With nothing unsaved, the next write removes the recovery file instead of writing one.
        unsaved.reset();
        writer.writeNow();
        writer.waitForWrites();
        QVERIFY(!QFileInfo::exists(writer.fileName()));
        QCOMPARE(ScopedWorkingDirectory::readFile(File), QByteArray("saved"));
    }

    // A tick without new edits leaves the file as it is; new edits and new kept
    // values are written.
    void writerWritesOnlyWhatChanged()
    {
        ScopedWorkingDirectory dir;
        QDir().mkpath(QStringLiteral("Tables"));
        std::optional<RecoverySnapshot> unsaved = smallSnapshot();
        RecoveryWriter writer(RecoveryFile::folderIn(TablesFolder::Name), [&] { return unsaved; });
        // Each tick forces one write, waits for it, and returns the file's bytes.
        const auto tick = [&writer] {
            writer.writeNow();
            writer.waitForWrites();
            return ScopedWorkingDirectory::readFile(writer.fileName());
        };
        const QByteArray first = tick();
        QVERIFY(!first.isEmpty());
        // Waiting over a second makes any time the writer stamps differ. Equal bytes then show the
        // tick did not rewrite the file.
        QTest::qWait(1100); // a later time, which alone is no change
        QCOMPARE(tick(), first);

        // The edit goes through the optional that the supplier captured by reference, so the next
        // tick sees it.
        unsaved->cells[1] = QStringLiteral("9,99");
        const QByteArray edited = tick();
        QVERIFY(edited != first);
        QString reason;
        QCOMPARE(RecoveryFile::parse(edited, &reason)->cells.at(1), QStringLiteral("9,99"));

        E1Values values;
        values.setValue(909, 5000);
        // Keeping a second year must not drop the first: both 2024 and 2025 are read back.
        unsaved->kept.keep(2024, values, KeptE1Values::CommandLineSource);
        const std::optional<RecoverySnapshot> withKept = RecoveryFile::parse(tick(), &reason);
        QVERIFY2(withKept.has_value(), qPrintable(reason));
        QCOMPARE(withKept->kept.year(2024)->values.value(909), 5000.0);
        QCOMPARE(withKept->kept.year(2025)->values.value(101), 12000.5);
    }

    void killedProgramLeavesEditsTheNextStartRecovers()
    {
        ScopedWorkingDirectory dir;
        QDir().mkpath(QStringLiteral("Tables"));
        {
            QueuedDialogs dialogs;
            Worksheet worksheet(dialogs);
            // An empty worksheet is saved first, so the child has a file to open and the parent
            // has bytes to compare after the kill.
            QVERIFY(GridFile::save(worksheet.grid(), File).ok());
        }
        const QByteArray saved = ScopedWorkingDirectory::readFile(File);

        QProcess program;
        // The child runs in the same temporary directory, so its relative Tables paths, lock and
        // recovery folder are the ones the parent inspects.
        program.setWorkingDirectory(dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
        // The offscreen platform lets the child's window start without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        // This relaunches the test binary itself. ChildVariable sends it to runAsCrashingProgram.
        program.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(program.waitForStarted());
        QByteArray output;
        // A window with its embedded browser starts slowly on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT((output += program.readAllStandardOutput()).contains("ready"), 240000);
        // QProcess reports process id 0 once the process is not running, so the id is taken before
        // the kill.
        const qint64 pid = program.processId();
        // While the program runs its edits are its own.
        QVERIFY(RecoveryFile::leftBehind(RecoveryFile::folderIn(TablesFolder::Name)).isEmpty());
        ::kill(pid_t(pid), SIGKILL);
        QVERIFY(program.waitForFinished());

        // The same file that counted as the running program's own now counts as left behind.
        // Between the two calls, only that process has died.
        const QList<RecoveryFile::Found> found = RecoveryFile::leftBehind(RecoveryFile::folderIn(TablesFolder::Name));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().snapshot.pid, pid);
        QCOMPARE(found.first().snapshot.worksheetFile, File);
        const QString offer = RecoveryFile::offerText(found.first().snapshot);
        // The offer quotes the bare file name in «» and the save time in local dd/MM/yyyy HH:mm.
        QVERIFY2(offer.contains(QStringLiteral("«090000045_2026.grd»")), qPrintable(offer));
        QVERIFY(
            offer.contains(found.first().snapshot.saved.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
        // The crashed program's edit lived only in the recovery file; the worksheet on disk is
        // unchanged.
        QCOMPARE(ScopedWorkingDirectory::readFile(File), saved);
        // The dead program's lock is still in place and still names its process id.
        QCOMPARE(FileLock::inspect(File).owner.pid, pid);

        // The next start: the edits come back unsaved, the crashed program's lock and
        // recovery file become this window's.
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        WorksheetWindow window(context);
        attachWorksheetCommands(window);
        window.setYearTag(QStringLiteral("2026"));
        auto *files = window.findChild<WorksheetFileCommands *>();
        files->recover(found.first());
        QCOMPARE(window.worksheet().grid().cell(taxpayerColumn(2025), TaxedIncomeRow), Typed);
        QVERIFY(window.worksheet().hasUnsavedChanges());
        QCOMPARE(window.fields().afm->text(), Afm);
        QVERIFY(!files->session().readOnly());
        QCOMPARE(FileLock::inspect(File).kind, FileLock::State::Ours);
        // The old recovery file is gone, and this window's writer now has a file of its own.
        QVERIFY(!QFileInfo::exists(found.first().fileName));
        QVERIFY(QFileInfo::exists(files->recovery().fileName()));

        // The queued yes answers the overwrite question. Only that one question may be asked.
        dialogs.queueAnswer(true);
        emit window.saveRequested();
        QCOMPARE(dialogs.questions, QStringList { WorksheetFiles::OverwriteQuestion });
        // The recovery file is removed through the writer after the save, so the test waits for it
        // before checking.
        files->recovery().waitForWrites();
        QVERIFY(!QFileInfo::exists(files->recovery().fileName()));
        QVERIFY(ScopedWorkingDirectory::readFile(File) != saved);
        // Closing the window releases the lock taken over from the crashed program.
        window.reject();
        QVERIFY(!QFileInfo::exists(FileLock::lockFileFor(File)));
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(ChildVariable))
        return runAsCrashingProgram(argc, argv);
    QApplication app(argc, argv);
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}
#include "TestRecovery.moc"
