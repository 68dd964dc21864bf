/*
 * Tests how TaxpayerStore splits a record between its file and a PasswordStore, using a real
 * Secret Service that initTestCase starts on a private bus. When a record is saved, its sixth line
 * holds only the marker and the password goes to PasswordStore under the record's afm; a load
 * joins the two again. A file whose sixth line holds the scrambled password loads with that
 * password, and saving the record moves the password into the store. Saving an empty password, or
 * removing the record, clears the stored one.
 */
#include "records/Codepage1253.h"
#include "records/PasswordStore.h"
#include "records/Scrambler.h"
#include "records/TaxpayerStore.h"
#include "support/SecretServiceSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Portal passwords of taxpayer records, against a real Secret Service on a private
// session bus.
class TestTaxpayerPasswords : public QObject
{
    Q_OBJECT

private:
    // Members are built in order, so the session exists before m_passwords; all tests share the
    // session, the folder and the store, so each test uses its own afm.
    SecretServiceSession m_session;
    QTemporaryDir m_dir;
    const PasswordStore m_passwords { QStringLiteral("Kerovan26 record test") };

    // Each call builds a fresh store over Tables inside the temporary folder, so every load goes
    // back to the file and the password store.
    TaxpayerStore store() const { return TaxpayerStore(m_dir.filePath(QStringLiteral("Tables")), m_passwords); }

    static TaxpayerRecord sample(const QString &afm)
    {
        TaxpayerRecord record;
        record.afm = afm;
        record.surname = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ");
        record.firstName = QStringLiteral("ΓΙΩΡΓΟΣ");
        record.fatherName = QStringLiteral("ΝΙΚΟΣ");
        record.userName = QStringLiteral("gpap");
        record.password = QStringLiteral("Μυστικό-42");
        return record;
    }

    // Gives empty bytes when the file can't be opened.
    QByteArray fileBytes(const QString &afm) const
    {
        QFile file(store().fileName(afm));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A record as the previous version wrote it: six scrambled lines, password included.
    void writeLegacyRecord(const TaxpayerRecord &record) const
    {
        // store() points at Tables, which may not exist yet, so the folder is made before writing.
        QDir().mkpath(m_dir.filePath(QStringLiteral("Tables")));
        QByteArray bytes;
        for (const QString &field :
            { record.afm, record.surname, record.firstName, record.fatherName, record.userName, record.password })
            bytes += Codepage1253::encode(scrambleText(field)) + "\r\n";
        QFile file(store().fileName(record.afm));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Splits on LF only, so each line keeps its CR; this is why the comparisons expect "#@1\r".
    static QList<QByteArray> lines(const QByteArray &bytes) { return bytes.split('\n'); }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_session.start(&error), qPrintable(error));
    }

    void savedPasswordGoesToTheStoreNotTheFile()
    {
        const TaxpayerRecord record = sample(QStringLiteral("094014201"));
        QString warning;
        QVERIFY(store().save(record, &warning).ok());
        QVERIFY(warning.isEmpty());

        const QByteArray bytes = fileBytes(record.afm);
        // The sixth line holds the marker alone; the two contains() checks look for the password
        // both scrambled, without its first three bytes, and encoded as plain text.
        QCOMPARE(lines(bytes).at(5), QByteArray("#@1\r"));
        QVERIFY(!bytes.contains(Codepage1253::encode(scrambleText(record.password)).mid(3)));
        QVERIFY(!bytes.contains(Codepage1253::encode(record.password)));
        // Dereferencing the optional assumes that the store holds a password for this afm.
        QCOMPARE(*m_passwords.read(record.afm).password, record.password);

        TaxpayerRecord loaded;
        bool found = false;
        QVERIFY(store().load(record.afm, &loaded, &found).ok());
        QVERIFY(found);
        QCOMPARE(loaded, record);
    }

    void previousVersionRecordLoadsAndMovesOnSave()
    {
        const TaxpayerRecord record = sample(QStringLiteral("123456783"));
        writeLegacyRecord(record);
        // The store has nothing for this afm yet, so the password that is loaded can only come
        // from the file.
        QVERIFY(!m_passwords.read(record.afm).password.has_value());

        TaxpayerRecord loaded;
        bool found = false;
        QVERIFY(store().load(record.afm, &loaded, &found).ok());
        QCOMPARE(loaded, record);

        // Saving what was loaded moves the password: the sixth line becomes the bare marker, the
        // store gets the password, and the next load brings it back.
        QVERIFY(store().save(loaded).ok());
        QCOMPARE(lines(fileBytes(record.afm)).at(5), QByteArray("#@1\r"));
        QCOMPARE(*m_passwords.read(record.afm).password, record.password);
        QVERIFY(store().load(record.afm, &loaded, &found).ok());
        QCOMPARE(loaded.password, record.password);
    }

    void emptyPasswordRemovesTheStoredOne()
    {
        TaxpayerRecord record = sample(QStringLiteral("111111111"));
        QVERIFY(store().save(record).ok());
        // Saving an empty password removes the stored one, so read() then has no value.
        record.password.clear();
        QVERIFY(store().save(record).ok());
        QVERIFY(!m_passwords.read(record.afm).password.has_value());
    }

    void deletingTheRecordDeletesThePassword()
    {
        const TaxpayerRecord record = sample(QStringLiteral("222222222"));
        QVERIFY(store().save(record).ok());
        bool removed = false;
        // removed reports that a file was deleted; the password goes with it.
        QVERIFY(store().remove(record.afm, &removed).ok());
        QVERIFY(removed);
        QVERIFY(!QFile::exists(store().fileName(record.afm)));
        QVERIFY(!m_passwords.read(record.afm).password.has_value());
    }
};

QTEST_GUILESS_MAIN(TestTaxpayerPasswords)
#include "TestTaxpayerPasswords.moc"
