// The files of the many-clients run: its state (written at once, read back, resumed
// only by the same choice, any damage refused with a reason and a new run started) and
// a client's worksheet file (a new one from the default years, the backup before an
// overwrite, with its side file).
#include "records/ClientRunState.h"
#include "records/ClientWorksheetFile.h"
#include "records/E1SideFile.h"
#include "support/QueuedDialogs.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Three AFMs used as the clients of a run, in this order; the order is part of the choice a saved
// state must match.
const QStringList Afms { QStringLiteral("045812347"), QStringLiteral("098765430"), QStringLiteral("111222336") };

// A run of three clients saved partway through: client 0 done, client 1 failed, client 2 not
// started. Its next index is therefore 2, and one client counts as failed. The failure reason
// holds a semicolon and quotes, to show that they survive the JSON round trip.
ClientRunState halfDone()
{
    ClientRunState state = ClientRunState::start(ClientRunState::choiceKey(Afms, QStringLiteral("last")), Afms);
    state.clients[0].status = ClientRunStatus::Done;
    state.clients[0].yearsRead = { 2025 };
    state.clients[0].finalBalance = QStringLiteral("1.234,56");
    state.clients[1].status = ClientRunStatus::Failed;
    state.clients[1].reason = QStringLiteral("Η πύλη δεν δέχτηκε τον Α.Φ.Μ.; \"x\"");
    state.clients[1].yearFailures = { QStringLiteral("2025: όχι") };
    state.elapsedMs = 4200;
    return state;
}

void write(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns empty bytes when the file cannot be opened, so a missing file reads like an empty one.
QByteArray read(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestClientRunFiles : public QObject
{
    Q_OBJECT

private slots:
    void stateIsSavedAndReadBack()
    {
        QTemporaryDir dir;
        const QString file = ClientRunState::fileIn(dir.path());
        // The state file is ClientRun.json, placed directly in the given folder.
        QCOMPARE(file, dir.path() + QStringLiteral("/ClientRun.json"));
        const ClientRunState state = halfDone();
        QVERIFY(state.save(file).ok());
        QString reason;
        const auto back = ClientRunState::fromJson(read(file), &reason);
        QVERIFY2(back, qPrintable(reason));
        // Comparing the whole state shows that statuses, years read, balance, reasons and elapsed
        // time all come back unchanged.
        QCOMPARE(*back, state);
        QCOMPARE(back->nextIndex(), 2);
        QCOMPARE(back->count(ClientRunStatus::Failed), 1);
    }

    // Which saved state a start continues.
    void resumeOnlyTheSameUnfinishedChoice_data()
    {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("years");
        QTest::addColumn<QStringList>("afms");
        QTest::addColumn<int>("next");
        QTest::addColumn<bool>("problem");
        // half is the halfDone state as saved; finished is the same run with client 2 done and the
        // finished flag set.
        const QByteArray half = halfDone().toJson();
        ClientRunState finished = halfDone();
        finished.clients[2].status = ClientRunStatus::Done;
        finished.finished = true;
        // next is where the returned state starts; 0 is a fresh run. Only the same AFMs, in the
        // same order, with the same years text and an unfinished state resume at 2.
        QTest::newRow("no saved state") << QByteArray() << QStringLiteral("last") << Afms << 0 << false;
        QTest::newRow("the same choice") << half << QStringLiteral("last") << Afms << 2 << false;
        QTest::newRow("other years") << half << QStringLiteral("2025,2024") << Afms << 0 << false;
        QTest::newRow("other clients") << half << QStringLiteral("last") << Afms.mid(0, 2) << 0 << false;
        QTest::newRow("the clients in another order")
            << half << QStringLiteral("last") << QStringList { Afms.at(1), Afms.at(0), Afms.at(2) } << 0 << false;
        QTest::newRow("a finished run") << finished.toJson() << QStringLiteral("last") << Afms << 0 << false;
        // Cutting the JSON in half makes it unparsable; this is the only row that expects a note.
        QTest::newRow("damaged") << half.left(half.size() / 2) << QStringLiteral("last") << Afms << 0 << true;
    }

    void resumeOnlyTheSameUnfinishedChoice()
    {
        QFETCH(QByteArray, saved);
        QFETCH(QString, years);
        QFETCH(QStringList, afms);
        QFETCH(int, next);
        QFETCH(bool, problem);
        QTemporaryDir dir;
        const QString file = ClientRunState::fileIn(dir.path());
        // With no saved bytes, the row writes no file at all.
        if (!saved.isEmpty())
            write(file, saved);
        QString note;
        const ClientRunState state
            = ClientRunState::resumeOrStart(file, ClientRunState::choiceKey(afms, years), afms, &note);
        QCOMPARE(state.nextIndex(), next);
        QCOMPARE(state.clients.size(), afms.size());
        // A note is written only when the saved file could not be read; a state for another
        // choice, or a finished one, is replaced without a note.
        QCOMPARE(!note.isEmpty(), problem);
        if (problem)
            QVERIFY(note.contains(QStringLiteral("από την αρχή")));
        // The damaged file is not touched by reading it.
        if (!saved.isEmpty())
            QCOMPARE(read(file), saved);
    }

    void damagedStateIsRefusedWithAReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Each row breaks one rule and expects a fragment of the reason; a bad client is named by
        // its position, counted from 1.
        QTest::newRow("not JSON") << QByteArray("{\"format\": 1,") << QStringLiteral("δεν είναι έγκυρο JSON");
        QTest::newRow("another format") << QByteArray("{\"format\": 2, \"choice\": \"\", \"clients\": []}")
                                        << QStringLiteral("άγνωστη μορφή");
        QTest::newRow("no clients") << QByteArray("{\"format\": 1, \"choice\": \"x\"}") << QStringLiteral("λείπουν");
        // An AFM goes into file names (see fileOf below), so a path-like one is refused when the
        // state is read.
        QTest::newRow("an AFM that is a path") << QByteArray(
            "{\"format\": 1, \"choice\": \"x\", \"clients\": [{\"afm\": \"../x\", \"status\": \"done\"}]}")
                                               << QStringLiteral("ο πελάτης 1");
        QTest::newRow("an unknown status") << QByteArray(
            "{\"format\": 1, \"choice\": \"x\", \"clients\": [{\"afm\": \"045812347\", \"status\": \"maybe\"}]}")
                                           << QStringLiteral("ο πελάτης 1");
        // 2016.5 is a valid JSON number but no whole year, so the client is refused.
        QTest::newRow("a year that is no year") << QByteArray(
            "{\"format\": 1, \"choice\": \"x\", \"clients\": [{\"afm\": \"045812347\", \"status\": \"done\", "
            "\"yearsRead\": [2016.5]}]}") << QStringLiteral("ο πελάτης 1");
    }

    void damagedStateIsRefusedWithAReason()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QString why;
        QVERIFY(!ClientRunState::fromJson(bytes, &why));
        QVERIFY2(why.contains(reason), qPrintable(why));
    }

    // A client without a worksheet starts from the default years; an existing one is
    // copied to Backup/ with its side file before it is overwritten.
    void worksheetFileAndBackup()
    {
        QTemporaryDir dir;
        QueuedDialogs dialogs;
        const QString file = ClientWorksheetFile::fileOf(dir.path(), Afms.at(0));
        // The worksheet file is the AFM followed by _2026.grd, in the given folder.
        QCOMPARE(file, dir.path() + QStringLiteral("/045812347_2026.grd"));
        Worksheet worksheet(dialogs);
        KeptE1Values kept;
        bool existed = true;
        QString sideProblem;
        // A missing file is no error: load sets existed to false and fills the worksheet with the
        // default checked years, which include 2003 and 2025.
        QVERIFY(ClientWorksheetFile::load(file, worksheet, kept, &existed, &sideProblem).ok());
        QVERIFY(!existed);
        QVERIFY(worksheet.years().isChecked(2003));
        QVERIFY(worksheet.years().isChecked(2025));
        // keepBackup on a file that does not exist succeeds and does not create the Backup folder.
        QVERIFY(ClientWorksheetFile::keepBackup(file).ok());
        QVERIFY(!QDir(dir.filePath(QStringLiteral("Backup"))).exists());

        worksheet.grid().setCell(
            WorksheetLayout::taxpayerColumn(2020), WorksheetLayout::CarRow, QStringLiteral("12,00"));
        E1Values e1;
        e1.setValue(301, 500.0);
        // A kept value for 2020 with a fixed UTC time, so the side file has content and the
        // reloaded values can be compared exactly.
        kept.keep(2020, e1, KeptE1Values::CommandLineSource, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
        QVERIFY(ClientWorksheetFile::save(worksheet, kept, file).ok());
        const QByteArray before = read(file);
        // save also writes the side file at E1SideFile::fileFor(file), so it must not be empty.
        const QByteArray sideBefore = read(E1SideFile::fileFor(file));
        QVERIFY(!sideBefore.isEmpty());

        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
        // The backup inserts the given time as yyyyMMdd-hhmmss before the extension: 2026-03-04
        // 05:06:07 gives .20260304-050607.grd. The side file gets the same stamp before .e1.json.
        QVERIFY(ClientWorksheetFile::keepBackup(file, when).ok());
        const QString backup = dir.filePath(QStringLiteral("Backup/045812347_2026.20260304-050607.grd"));
        QCOMPARE(read(backup), before);
        QCOMPARE(read(dir.filePath(QStringLiteral("Backup/045812347_2026.20260304-050607.e1.json"))), sideBefore);

        Worksheet again(dialogs);
        KeptE1Values keptAgain;
        // Loading again shows that the backup left the original in place, and that the cell and
        // the kept values both survive the round trip.
        QVERIFY(ClientWorksheetFile::load(file, again, keptAgain, &existed, &sideProblem).ok());
        QVERIFY(existed);
        QCOMPARE(
            again.grid().cell(WorksheetLayout::taxpayerColumn(2020), WorksheetLayout::CarRow), QStringLiteral("12,00"));
        QCOMPARE(keptAgain, kept);
    }

    // A worksheet file that cannot be read is refused and nothing is loaded; a damaged
    // side file is reported and the worksheet opens without kept values.
    void unreadableFiles()
    {
        QTemporaryDir dir;
        QueuedDialogs dialogs;
        const QString file = ClientWorksheetFile::fileOf(dir.path(), Afms.at(0));
        // Bytes that form no grid make load fail with a message.
        write(file, "not a grid");
        Worksheet worksheet(dialogs);
        KeptE1Values kept;
        bool existed = false;
        QString sideProblem;
        const Status status = ClientWorksheetFile::load(file, worksheet, kept, &existed, &sideProblem);
        QVERIFY(!status.ok());
        QVERIFY(!status.message().isEmpty());

        // A valid empty worksheet is saved first, so that only the side file is damaged.
        QVERIFY(ClientWorksheetFile::save(Worksheet(dialogs), KeptE1Values(), file).ok());
        write(E1SideFile::fileFor(file), "{ broken");
        // A broken side file does not fail the load; it fills sideProblem and leaves no kept
        // values.
        QVERIFY(ClientWorksheetFile::load(file, worksheet, kept, &existed, &sideProblem).ok());
        QVERIFY(!sideProblem.isEmpty());
        QVERIFY(kept.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestClientRunFiles)
#include "TestClientRunFiles.moc"
