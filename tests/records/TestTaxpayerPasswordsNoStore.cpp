/*
 * Tests TaxpayerStore when no credential store can be reached, since initTestCase points the
 * Secret Service client at no bus. Save still succeeds but reports PasswordNotKeptMessage through
 * its warning. A new record's sixth line then holds the marker alone, so the password is empty
 * when loaded. A file whose sixth line already holds the scrambled password keeps that line byte
 * for byte through later saves, so the password still loads.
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

// With no credential store at all: the record is saved without its password, the
// user is told once, and a password already in an old file is kept as it was.
class TestTaxpayerPasswordsNoStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    TaxpayerStore store() const
    {
        // Each call builds a fresh store over Tables inside the temporary folder, so every load
        // rereads the file.
        return TaxpayerStore(
            m_dir.filePath(QStringLiteral("Tables")), PasswordStore(QStringLiteral("Kerovan26 record test"), 3000));
    }

    QByteArray fileBytes(const QString &afm) const
    {
        QFile file(store().fileName(afm));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static TaxpayerRecord sample(const QString &afm)
    {
        TaxpayerRecord record;
        record.afm = afm;
        record.surname = QStringLiteral("ΚΩΣΤΑΣ");
        record.userName = QStringLiteral("kostas");
        record.password = QStringLiteral("pa55-Κ");
        return record;
    }

private slots:
    void initTestCase() { SecretServiceSession::pointAtNoBus(); }

    void newRecordIsSavedWithoutItsPassword()
    {
        const TaxpayerRecord record = sample(QStringLiteral("094014201"));
        QString warning;
        QVERIFY(store().save(record, &warning).ok());
        QCOMPARE(warning, TaxpayerStore::PasswordNotKeptMessage);

        const QByteArray bytes = fileBytes(record.afm);
        const QList<QByteArray> lines = bytes.split('\n');
        // Six lines ending in CR LF, split on LF, give seven parts, the last one empty after the
        // final LF.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(5), QByteArray("#@1\r"));
        // The other fields are still written scrambled in code page 1253, as in the other tests.
        QCOMPARE(lines.at(1), Codepage1253::encode(scrambleText(record.surname)) + '\r');
        QVERIFY(!bytes.contains(Codepage1253::encode(scrambleText(record.password)).mid(3)));

        TaxpayerRecord loaded;
        bool found = false;
        QVERIFY(store().load(record.afm, &loaded, &found).ok());
        QVERIFY(found);
        QCOMPARE(loaded.userName, record.userName);
        // The file has no password and there is no store, so the loaded password is empty while
        // the user name comes back.
        QCOMPARE(loaded.password, QString());
    }

    void passwordOfAnOldFileIsKept()
    {
        TaxpayerRecord record = sample(QStringLiteral("123456783"));
        QDir().mkpath(m_dir.filePath(QStringLiteral("Tables")));
        QByteArray legacy;
        // The sixth line holds the scrambled password, as a file written without any store would.
        for (const QString &field :
            { record.afm, record.surname, record.firstName, record.fatherName, record.userName, record.password })
            legacy += Codepage1253::encode(scrambleText(field)) + "\r\n";
        {
            QFile file(store().fileName(record.afm));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(legacy);
        }

        TaxpayerRecord loaded;
        bool found = false;
        QVERIFY(store().load(record.afm, &loaded, &found).ok());
        QCOMPARE(loaded.password, record.password);

        // Only the user name changes, so the check below can tell a rewritten fifth line from a
        // sixth line copied unchanged.
        loaded.userName = QStringLiteral("new-user");
        QString warning;
        QVERIFY(store().save(loaded, &warning).ok());
        QCOMPARE(warning, TaxpayerStore::PasswordNotKeptMessage);
        const QList<QByteArray> lines = fileBytes(record.afm).split('\n');
        QCOMPARE(lines.at(4), Codepage1253::encode(scrambleText(QStringLiteral("new-user"))) + '\r');
        // The sixth line stays byte for byte as it was in the file, so the next load still returns
        // the password.
        QCOMPARE(lines.at(5), legacy.split('\n').at(5));
        QVERIFY(store().load(record.afm, &loaded, &found).ok());
        QCOMPARE(loaded.password, record.password);
    }
};

QTEST_GUILESS_MAIN(TestTaxpayerPasswordsNoStore)
#include "TestTaxpayerPasswordsNoStore.moc"
