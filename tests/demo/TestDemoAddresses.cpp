#include "base/BuildYear.h"
#include "base/HostConfig.h"
#include "update/MakerPages.h"
#include "update/UpdateService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

bool isLocalAddress(const QUrl &url)
{
    if (url.scheme() == QLatin1String("file"))
        return true;
    const QString host = url.host();
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

struct Answer
{
    int status = 0;
    QByteArray body;
};

Answer get(QNetworkAccessManager &network, const QUrl &url)
{
    QNetworkReply *reply = network.get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(10000);
    Answer answer { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll() };
    reply->deleteLater();
    return answer;
}

} // namespace

// The demo contacts no address outside the machine: every address it gives the
// program is the local portal's, and the portal answers the maker's pages as well.
class TestDemoAddresses : public QObject
{
    Q_OBJECT

private slots:
    void scriptNamesOnlyLocalAddresses()
    {
        QFile script(QStringLiteral(KEROVAN_DEMO_SCRIPT));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(script.readAll());
        const QRegularExpression address(QStringLiteral("[a-z]+://[^\\s\"'$]*"));
        for (auto it = address.globalMatch(text); it.hasNext();) {
            const QString found = it.next().captured();
            QVERIFY2(isLocalAddress(QUrl(found)), qPrintable(found));
        }
    }

    void programGetsOnlyTheLocalPortal()
    {
        // A build folder of its own, with the real portal and a stand-in for the
        // program that writes down its arguments and waits.
        QTemporaryDir build;
        QVERIFY(QDir(build.path()).mkpath(QStringLiteral("tests")));
        QVERIFY(QDir(build.path()).mkpath(QStringLiteral("src")));
        QVERIFY(QFile::link(
            QStringLiteral(KEROVAN_TESTPORTAL_PATH), build.filePath(QStringLiteral("tests/kerovan26-testportal"))));
        const QString program = build.filePath(QStringLiteral("src/kerovan26"));
        const QString argumentsFile = build.filePath(QStringLiteral("arguments"));
        const QString doneFile = build.filePath(QStringLiteral("done"));
        {
            QFile stand(program);
            QVERIFY(stand.open(QIODevice::WriteOnly));
            stand.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n"
                                       "while [ ! -e '%2' ]; do sleep 0.1; done\n")
                            .arg(argumentsFile, doneFile)
                            .toUtf8());
            stand.close();
            QVERIFY(stand.setPermissions(stand.permissions() | QFile::ExeOwner));
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess demo;
        demo.setProcessEnvironment(environment);
        demo.setChildProcessModifier([] { ::setpgid(0, 0); });
        demo.start(QStringLiteral("bash"), { QStringLiteral(KEROVAN_DEMO_SCRIPT), build.path() });
        QVERIFY(demo.waitForStarted(5000));
        const auto stopDemo = qScopeGuard([&] {
            QFile(doneFile).open(QIODevice::WriteOnly);
            if (!demo.waitForFinished(10000))
                ::kill(-pid_t(demo.processId()), SIGKILL);
            demo.waitForFinished(5000);
        });

        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(argumentsFile) && demo.state() == QProcess::Running && clock.elapsed() < 60000)
            demo.waitForFinished(100);
        QFile file(argumentsFile);
        QVERIFY2(file.open(QIODevice::ReadOnly), demo.readAllStandardError().constData());
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        // Each of the program's addresses is given, and each is on this machine.
        for (const QString &option : HostConfig::optionNames())
            QVERIFY2(arguments.contains(option), qPrintable(option));
        HostConfig hosts = HostConfig::defaults();
        QString error;
        QVERIFY2(hosts.takeFromArguments(arguments, &error), qPrintable(error));
        for (const QString &base : { hosts.portalBase, hosts.loginBase, hosts.newLoginBase, hosts.updateBase })
            QVERIFY2(isLocalAddress(QUrl(base)), qPrintable(base));
        for (const QString &rest : arguments)
            QVERIFY2(!rest.contains(QLatin1String("://")), qPrintable(rest));

        // The maker's pages come from the portal: the update check finds this
        // version, the promo, help and download pages are there.
        QNetworkAccessManager network;
        const Answer enabled = get(network, UpdateService::enabledCheck(hosts.updateBase));
        QCOMPARE(enabled.status, 200);
        QCOMPARE(enabled.body, QByteArray("OK"));
        const Answer version = get(network, UpdateService::latestVersion(hosts.updateBase));
        QCOMPARE(version.status, 200);
        QCOMPARE(QString::fromUtf8(version.body), BuildYear::VersionText);
        for (const QUrl &page : { MakerPages::promoPage(hosts.updateBase), MakerPages::helpPage(hosts.updateBase),
                 MakerPages::downloadPage(hosts.updateBase) }) {
            const Answer answer = get(network, page);
            QCOMPARE(answer.status, 200);
            QVERIFY2(QString::fromUtf8(answer.body).contains(QStringLiteral("Επίδειξη")), qPrintable(page.toString()));
        }
    }
};

QTEST_GUILESS_MAIN(TestDemoAddresses)
#include "TestDemoAddresses.moc"
