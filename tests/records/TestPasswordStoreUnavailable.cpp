#include "records/PasswordStore.h"
#include "support/SecretServiceSession.h"

#include <QTest>

// With no session bus, and so no credential store, nothing is stored anywhere and
// every call says so clearly instead of hanging or pretending.
class TestPasswordStoreUnavailable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SecretServiceSession::pointAtNoBus(); }

    void everyCallReportsTheStoreMissing()
    {
        const PasswordStore store(QStringLiteral("Kerovan26 test"), 3000);
        const Status stored = store.store(QStringLiteral("094014201"), QStringLiteral("s3cret"));
        QVERIFY(!stored.ok());
        QVERIFY(stored.message().contains(QStringLiteral("αποθήκη κωδικών")));
        QVERIFY(!stored.message().contains(QStringLiteral("s3cret")));

        const PasswordStore::Lookup lookup = store.read(QStringLiteral("094014201"));
        QVERIFY(!lookup.available);
        QVERIFY(!lookup.password.has_value());
        QVERIFY(!lookup.error.isEmpty());

        QVERIFY(!store.remove(QStringLiteral("094014201")).ok());
    }
};

QTEST_GUILESS_MAIN(TestPasswordStoreUnavailable)
#include "TestPasswordStoreUnavailable.moc"
