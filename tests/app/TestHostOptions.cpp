/*
 * Checks the host options from the caller's side. takeFromArguments must keep the value it is
 * given, refuse bad input with an error that quotes the offending text, and leave the other
 * arguments for the command. A last test runs the command-line tool itself on a bad address.
 */
#include "base/HostConfig.h"
#include "support/CliRunner.h"

#include <QTest>

// The host options of both executables: --portal-base, --login-base,
// --newlogin-base and --update-base, each a base address with scheme, host and port.
class TestHostOptions : public QObject
{
    Q_OBJECT

private slots:
    void validOptions()
    {
        QStringList arguments = { QStringLiteral("fetch"), QStringLiteral("--portal-base"),
            QStringLiteral("http://127.0.0.1:8001"), QStringLiteral("--login-base=http://127.0.0.1:8002/"),
            QStringLiteral("--year"), QStringLiteral("2015"), QStringLiteral("--newlogin-base"),
            QStringLiteral("https://login.example.gr:4443") };
        HostConfig hosts = HostConfig::defaults();
        // The update base is saved before the call, so the test shows that an option left off
        // keeps its default.
        const QString updateDefault = hosts.updateBase;
        QString error;
        QVERIFY(hosts.takeFromArguments(arguments, &error));
        // The test expects a port other than the scheme's default to be kept, as with https on
        // 4443.
        QCOMPARE(hosts.portalBase, QStringLiteral("http://127.0.0.1:8001"));
        QCOMPARE(hosts.loginBase, QStringLiteral("http://127.0.0.1:8002"));
        QCOMPARE(hosts.newLoginBase, QStringLiteral("https://login.example.gr:4443"));
        QCOMPARE(hosts.updateBase, updateDefault);
        // The rest of the command line is left for the command.
        QCOMPARE(
            arguments, (QStringList { QStringLiteral("fetch"), QStringLiteral("--year"), QStringLiteral("2015") }));
    }

    void invalidOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The text the error must quote. This is the option name when no address can be read, and
        // the bad value when one can.
        QTest::addColumn<QString>("errorPart");

        QTest::newRow("missing value") << QStringList { QStringLiteral("--portal-base") } << "--portal-base";
        QTest::newRow("no scheme") << QStringList { QStringLiteral("--login-base"), QStringLiteral("127.0.0.1:8002") }
                                   << "127.0.0.1:8002";
        QTest::newRow("ftp") << QStringList { QStringLiteral("--portal-base"), QStringLiteral("ftp://127.0.0.1") }
                             << "ftp://127.0.0.1";
        QTest::newRow("with a path") << QStringList { QStringLiteral("--newlogin-base"),
            QStringLiteral("http://127.0.0.1/webtax") }
                                     << "http://127.0.0.1/webtax";
        QTest::newRow("no host") << QStringList { QStringLiteral("--portal-base=http://") } << "--portal-base";
    }

    void invalidOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, errorPart);
        HostConfig hosts = HostConfig::defaults();
        // A copy taken before the call, so the test can show that a refused call leaves the portal
        // and login bases as they were.
        const HostConfig before = hosts;
        QString error;
        QVERIFY(!hosts.takeFromArguments(arguments, &error));
        QVERIFY2(error.contains(errorPart), qPrintable(error));
        QCOMPARE(hosts.portalBase, before.portalBase);
        QCOMPARE(hosts.loginBase, before.loginBase);
    }

    void commandLineToolRefusesABadAddress()
    {
        // runCli starts the real executable with a portal address that has no scheme, ahead of the
        // "new" command.
        const CliRun cli
            = runCli({ QStringLiteral("--portal-base"), QStringLiteral("not-an-address"), QStringLiteral("new") });
        // Exit code 2 marks the refused option, and the bad value must appear on stderr.
        QCOMPARE(cli.exitCode, 2);
        QVERIFY(cli.err.contains(QStringLiteral("not-an-address")));
    }
};

QTEST_GUILESS_MAIN(TestHostOptions)
#include "TestHostOptions.moc"
