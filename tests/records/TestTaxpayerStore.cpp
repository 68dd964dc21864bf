/*
 * Tests TaxpayerStore's file format on its own, with no credential store reachable and a scratch
 * working directory for each test. A record lives in Tables/<afm>.cst as six CR LF lines; save
 * writes the password line as the bare marker, and load accepts short, unmarked, long, LF-only or
 * empty files. An afm that can't be a plain file name makes save, load and remove fail without
 * creating or deleting any file or folder. remove deletes only the .cst file, and readListFields
 * fills a record without user name or password.
 */
#include "records/TaxpayerStore.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/SecretServiceSession.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

namespace {

// A record as the program has always written it: six scrambled lines, code page 1253, CR LF.
const QByteArray StoredRecord = QByteArray("#@1\xC9\x6A\xC9\xC9\xC9\xC9\xC9\xE4\x6E\r\n" // 090000045
                                           "#@1\x38\x21\x38\x21\x30\x33\x38\x33\xD6\x68\x33\x20\r\n" // ΠΑΠΑΔΟΠΟΥΛΟΣ
                                           "#@1\x7A\x2D\xD0\x66\xD4\x31\xF5\r\n" // Γιώργος
                                           "#@1\xE2\x2D\xA2\xD3\x6F\x62\x31\xF5\r\n" // Νικόλαος
                                           "#@1\xE7\xF4\x69\xF4\x69\r\n" // gpapa
                                           "#@1\x50\x69\xED\xED\x73\xF9\x64\x76\xCB\r\n"); // Pass-123!

TaxpayerRecord storedRecord()
{
    // The values are in file line order, which is also TaxpayerRecord's member order, the same
    // order that oddRecordsRead compares.
    return { QStringLiteral("090000045"), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), QStringLiteral("Γιώργος"),
        QStringLiteral("Νικόλαος"), QStringLiteral("gpapa"), QStringLiteral("Pass-123!") };
}

// The same record as this version writes it: the password is kept in the system's
// credential store (none here), so line 6 holds the marker alone.
QByteArray withoutPassword(const QByteArray &record)
{
    // Splitting on LF leaves each CR on its line, so the new sixth line carries its own \r; the
    // empty last part keeps the trailing CR LF when the parts are joined.
    QList<QByteArray> lines = record.split('\n');
    lines[5] = "#@1\r";
    return lines.join('\n');
}

// Hidden files are included and the paths are sorted, so any leftover file shows up in a
// comparison whatever order the directory iterator yields.
QStringList everyFile(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

class TestTaxpayerStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SecretServiceSession::pointAtNoBus(); }

    void savesSixScrambledLinesAndCreatesTheFolder()
    {
        ScopedWorkingDirectory dir;
        // With no folder given, the store works under the current directory and creates Tables
        // itself; with no credential store, the password line is the bare marker.
        const Status status = TaxpayerStore().save(storedRecord());
        QVERIFY2(status.ok(), qPrintable(status.message()));
        QCOMPARE(
            ScopedWorkingDirectory::readFile(QStringLiteral("Tables/090000045.cst")), withoutPassword(StoredRecord));
    }

    void readsARecordOfThePreviousVersion()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045.cst"), StoredRecord));
        TaxpayerRecord record;
        bool found = false;
        // A sixth line holding the scrambled password still loads as the password.
        QVERIFY(TaxpayerStore().load(QStringLiteral("090000045"), &record, &found).ok());
        QVERIFY(found);
        QCOMPARE(record, storedRecord());
        QVERIFY(TaxpayerStore().exists(QStringLiteral("090000045")));
    }

    void oddRecordsRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("fields");
        // Missing lines load as empty fields; a line without the marker is read as it stands, only
        // decoded from code page 1253, and the marker alone gives an empty field.
        QTest::newRow("fewer lines: the rest empty")
            << QByteArray("#@1\xC9\x6A\xC9\xC9\xC9\xC9\xC9\xE4\x6E\r\n#@1\x38\x21\r\n")
            << QStringList { "090000045", "ΠΑ", "", "", "", "" };
        QTest::newRow("plain lines read as they stand")
            << QByteArray("123\r\n\xD0\xC1\xD0\xC1\r\n#@1\r\n\r\nuser\r\npw\r\n")
            << QStringList { "123", "ΠΑΠΑ", "", "", "user", "pw" };
        // Only the first six lines count, and the seventh and eighth are dropped.
        QTest::newRow("extra lines ignored")
            << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n") << QStringList { "1", "2", "3", "4", "5", "6" };
        QTest::newRow("LF alone, no last line end")
            << QByteArray("1\n2\n3") << QStringList { "1", "2", "3", "", "", "" };
        // An empty file still counts as found, with all six fields empty.
        QTest::newRow("empty file") << QByteArray() << QStringList { "", "", "", "", "", "" };
    }

    void oddRecordsRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, fields);
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/123.cst"), bytes));
        TaxpayerRecord record;
        bool found = false;
        QVERIFY(TaxpayerStore().load(QStringLiteral("123"), &record, &found).ok());
        QVERIFY(found);
        QCOMPARE((QStringList { record.afm, record.surname, record.firstName, record.fatherName, record.userName,
                     record.password }),
            fields);
    }

    void noRecordIsNoError()
    {
        ScopedWorkingDirectory dir;
        TaxpayerRecord record = storedRecord();
        bool found = true;
        // A missing file is not an error: found is cleared and the record passed in keeps its
        // values.
        QVERIFY(TaxpayerStore().load(QStringLiteral("111111111"), &record, &found).ok());
        QVERIFY(!found);
        QCOMPARE(record, storedRecord());
        QVERIFY(!TaxpayerStore().exists(QStringLiteral("111111111")));
        // exists() is false both for an afm with no file and for an empty afm.
        QVERIFY(!TaxpayerStore().exists(QString()));
    }

    void savingReplacesTheWholeRecord()
    {
        ScopedWorkingDirectory dir;
        // The existing file has a stale seventh line; the save rewrites the whole file as six CR
        // LF lines ending in the bare marker, and leaves no other file behind.
        QVERIFY(ScopedWorkingDirectory::writeFile(
            QStringLiteral("Tables/090000045.cst"), StoredRecord + "#@1stale extra line\r\n"));
        TaxpayerRecord changed = storedRecord();
        changed.surname = QStringLiteral("Π");
        changed.password.clear();
        QVERIFY(TaxpayerStore().save(changed).ok());
        const QByteArray bytes = ScopedWorkingDirectory::readFile(QStringLiteral("Tables/090000045.cst"));
        QCOMPARE(bytes.count("\r\n"), 6);
        QVERIFY(bytes.endsWith("\r\n#@1\r\n"));
        TaxpayerRecord back;
        bool found = false;
        QVERIFY(TaxpayerStore().load(QStringLiteral("090000045"), &back, &found).ok());
        QCOMPARE(back, changed);
        QCOMPARE(everyFile(dir.path()), QStringList { QStringLiteral("Tables/090000045.cst") });
    }

    void unusableAfmTouchesNoFile_data()
    {
        QTest::addColumn<QString>("afm");
        // Each afm here is refused as a file name: a parent path, an absolute path, a drive
        // prefix, a trailing blank or a control character.
        QTest::newRow("parent folder") << "../outside";
        QTest::newRow("absolute path") << "/tmp/outside";
        QTest::newRow("drive") << "C:outside";
        QTest::newRow("blank at the end") << "090000045 ";
        QTest::newRow("control character") << QStringLiteral("09\x01");
    }

    void unusableAfmTouchesNoFile()
    {
        QFETCH(QString, afm);
        ScopedWorkingDirectory dir;
        // Running from a subfolder means that a path escaping upward would land inside dir, where
        // everyFile would catch it.
        QVERIFY(QDir().mkpath(QStringLiteral("work")));
        QVERIFY(QDir::setCurrent(QStringLiteral("work")));
        TaxpayerRecord record = storedRecord();
        record.afm = afm;
        const Status saved = TaxpayerStore().save(record);
        QVERIFY(!saved.ok());
        // The message has to carry the store's wording for an afm that can't become a file name.
        QVERIFY(saved.message().contains(QStringLiteral("δεν μπορεί να γίνει όνομα αρχείου")));
        bool found = true;
        // load and remove fail too, and both clear their out flags, which start true.
        QVERIFY(!TaxpayerStore().load(afm, &record, &found).ok());
        QVERIFY(!found);
        bool removed = true;
        QVERIFY(!TaxpayerStore().remove(afm, &removed).ok());
        QVERIFY(!removed);
        // Nothing was created, not even the Tables folder under work.
        QVERIFY(everyFile(dir.path()).isEmpty());
        QVERIFY(!QDir(dir.path()).exists(QStringLiteral("work/Tables")));
    }

    void removesOnlyTheRecord()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045.cst"), StoredRecord));
        // A worksheet file of the same afm sits beside the record, and remove must leave it alone.
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045_2026.grd"), "1\r\n1\r\nx\r\n"));
        bool removed = false;
        QVERIFY(TaxpayerStore().remove(QStringLiteral("090000045"), &removed).ok());
        QVERIFY(removed);
        // Removing again still succeeds, with removed false, so a missing record is not an error.
        QVERIFY(TaxpayerStore().remove(QStringLiteral("090000045"), &removed).ok());
        QVERIFY(!removed);
        QCOMPARE(everyFile(dir.path()), QStringList { QStringLiteral("Tables/090000045_2026.grd") });
    }

    void listFieldsLeaveTheCredentials()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045.cst"), StoredRecord));
        TaxpayerRecord record;
        // readListFields takes a file path instead of an afm and fills everything except the user
        // name and the password.
        QVERIFY(TaxpayerStore::readListFields(QStringLiteral("Tables/090000045.cst"), &record).ok());
        QCOMPARE(record.fatherName, QStringLiteral("Νικόλαος"));
        QVERIFY(record.userName.isEmpty());
        QVERIFY(record.password.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTaxpayerStore)
#include "TestTaxpayerStore.moc"
