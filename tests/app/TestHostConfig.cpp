/*
 * Tests HostConfig::takeFromArguments, which takes the four base-address options out of an
 * argument list and leaves every other argument in its order. Each test starts from
 * HostConfig::defaults(); a bad value makes the call return false with an error that names an
 * option.
 */
#include "base/HostConfig.h"

#include <QTest>

class TestHostConfig : public QObject
{
    Q_OBJECT

private slots:
    void takesTheHostOptions()
    {
        HostConfig config = HostConfig::defaults();
        QStringList arguments { QStringLiteral("fetch"), QStringLiteral("--portal-base"),
            QStringLiteral("http://127.0.0.1:8080/"), QStringLiteral("--login-base=http://127.0.0.1:8081"),
            QStringLiteral("--year"), QStringLiteral("2010"), QStringLiteral("--newlogin-base"),
            QStringLiteral("https://localhost:9"), QStringLiteral("--update-base"),
            QStringLiteral("http://127.0.0.1:1") };
        QString error;
        QVERIFY2(config.takeFromArguments(arguments, &error), qPrintable(error));
        QCOMPARE(
            arguments, (QStringList { QStringLiteral("fetch"), QStringLiteral("--year"), QStringLiteral("2010") }));
        QCOMPARE(config.portalBase, QStringLiteral("http://127.0.0.1:8080"));
        QCOMPARE(config.loginBase, QStringLiteral("http://127.0.0.1:8081"));
        QCOMPARE(config.newLoginBase, QStringLiteral("https://localhost:9"));
        QCOMPARE(config.updateBase, QStringLiteral("http://127.0.0.1:1"));
    }

    void defaultsStayWithoutOptions()
    {
        HostConfig config = HostConfig::defaults();
        QStringList arguments { QStringLiteral("recalc") };
        QString error;
        // With no host option in the list the call still succeeds, and every base keeps its
        // default.
        QVERIFY(config.takeFromArguments(arguments, &error));
        QCOMPARE(config.portalBase, HostConfig::defaults().portalBase);
        // The default portal address is expected to use https.
        QVERIFY(config.portalBase.startsWith(QStringLiteral("https://")));
    }

    void refusesBadAddresses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The option is the last argument, so there is no value to take.
        QTest::newRow("missing value") << QStringList { "--portal-base" };
        QTest::newRow("not http") << QStringList { "--login-base", "ftp://127.0.0.1" };
        QTest::newRow("no scheme") << QStringList { "--update-base", "127.0.0.1:80" };
        QTest::newRow("with a path") << QStringList { "--portal-base", "http://127.0.0.1/taxisnet" };
        QTest::newRow("with a query") << QStringList { "--portal-base", "http://127.0.0.1/?a=b" };
        // The "=" form with nothing after it gives an empty address, which is refused like a
        // missing one.
        QTest::newRow("empty") << QStringList { "--newlogin-base=" };
    }

    void refusesBadAddresses()
    {
        QFETCH(QStringList, arguments);
        HostConfig config = HostConfig::defaults();
        QString error;
        QVERIFY(!config.takeFromArguments(arguments, &error));
        // Every refusal tested here needs an error that contains "--", so it quotes an option.
        QVERIFY(error.contains(QStringLiteral("--")));
    }
};

QTEST_GUILESS_MAIN(TestHostConfig)
#include "TestHostConfig.moc"
