#include "records/PasswordStore.h"
#include "support/SecretServiceSession.h"

#include <QTest>

// Against a real Secret Service on a private session bus.
class TestPasswordStore : public QObject
{
    Q_OBJECT

private:
    SecretServiceSession m_session;
    const PasswordStore m_store { QStringLiteral("Kerovan26 test") };

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_session.start(&error), qPrintable(error));
    }

    void storeReadAndRemove_data()
    {
        QTest::addColumn<QString>("afm");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "094014201"
                               << "s3cret";
        QTest::newRow("greek and symbols") << "123456783"
                                           << "Κωδικός!@#;\"'";
        QTest::newRow("empty password") << "999999999"
                                        << "";
    }

    void storeReadAndRemove()
    {
        QFETCH(QString, afm);
        QFETCH(QString, password);
        QVERIFY(m_store.store(afm, password).ok());
        PasswordStore::Lookup lookup = m_store.read(afm);
        QVERIFY2(lookup.available, qPrintable(lookup.error));
        QVERIFY(lookup.password.has_value());
        QCOMPARE(*lookup.password, password);

        QVERIFY(m_store.remove(afm).ok());
        lookup = m_store.read(afm);
        QVERIFY(lookup.available);
        QVERIFY(!lookup.password.has_value());
    }

    void overwriteKeepsOneEntry()
    {
        QVERIFY(m_store.store(QStringLiteral("111111111"), QStringLiteral("first")).ok());
        QVERIFY(m_store.store(QStringLiteral("111111111"), QStringLiteral("second")).ok());
        QCOMPARE(*m_store.read(QStringLiteral("111111111")).password, QStringLiteral("second"));
        QVERIFY(m_store.remove(QStringLiteral("111111111")).ok());
    }

    void entriesAreKeptApartByAfmAndService()
    {
        const PasswordStore other(QStringLiteral("another program"));
        QVERIFY(m_store.store(QStringLiteral("222222222"), QStringLiteral("mine")).ok());
        QVERIFY(!m_store.read(QStringLiteral("222222223")).password.has_value());
        QVERIFY(!other.read(QStringLiteral("222222222")).password.has_value());
        QVERIFY(m_store.remove(QStringLiteral("222222222")).ok());
    }

    void removingAMissingEntrySucceeds() { QVERIFY(m_store.remove(QStringLiteral("000000000")).ok()); }
};

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "TestPasswordStore.moc"
