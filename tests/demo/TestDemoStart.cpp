#include "records/Codepage1253.h"
#include "records/Scrambler.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

// A Secret Service that takes every call and never answers, as a keyring does while
// it waits for the user to choose a password for a new keyring. It records what it
// was asked.
class SilentSecretService : public QDBusVirtualObject
{
public:
    QStringList calls;

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        calls.append(message.interface() + QLatin1Char('.') + message.member());
        return true; // taken, and no reply ever comes
    }
    QString introspect(const QString &) const override { return QString(); }
};

} // namespace

// `make run` on a desktop whose credential store never answers: the demo still comes
// up, its sample records carry no password, and nothing reaches the store.
class TestDemoStart : public QObject
{
    Q_OBJECT

private:
    QProcess m_bus;
    QByteArray m_busAddress;
    SilentSecretService m_store;

private slots:
    void initTestCase()
    {
        m_bus.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
        QVERIFY2(m_bus.waitForStarted(5000), "dbus-daemon did not start");
        QElapsedTimer clock;
        clock.start();
        while (!m_busAddress.contains('\n') && clock.elapsed() < 10000) {
            m_bus.waitForReadyRead(200);
            m_busAddress += m_bus.readAllStandardOutput();
        }
        m_busAddress = m_busAddress.trimmed();
        QVERIFY(!m_busAddress.isEmpty());
        QDBusConnection bus
            = QDBusConnection::connectToBus(QString::fromLatin1(m_busAddress), QStringLiteral("silent-store"));
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.secrets")));
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/"), &m_store, QDBusConnection::SubPath));
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("silent-store"));
        m_bus.kill();
        m_bus.waitForFinished(3000);
    }

    void demoComesUpWithAStoreThatNeverAnswers()
    {
        // A build folder of its own, so that the demo's folder is a scratch one.
        QTemporaryDir build;
        QVERIFY(QDir(build.path()).mkpath(QStringLiteral("tests")));
        QVERIFY(QDir(build.path()).mkpath(QStringLiteral("src")));
        QVERIFY(QFile::link(
            QStringLiteral(KEROVAN_TESTPORTAL_PATH), build.filePath(QStringLiteral("tests/kerovan26-testportal"))));
        QVERIFY(QFile::link(QStringLiteral(KEROVAN_PROGRAM_PATH), build.filePath(QStringLiteral("src/kerovan26"))));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(m_busAddress));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess demo;
        demo.setProcessEnvironment(environment);
        // Its own process group, so that the script, the portal and the program end together.
        demo.setChildProcessModifier([] { ::setpgid(0, 0); });
        // No update service: the start-up check fails at once.
        demo.start(QStringLiteral("bash"),
            { QStringLiteral(KEROVAN_DEMO_SCRIPT), build.path(), QStringLiteral("--update-base"),
                QStringLiteral("http://127.0.0.1:9") });
        QVERIFY(demo.waitForStarted(5000));
        const auto stopDemo = qScopeGuard([&] {
            if (demo.state() != QProcess::NotRunning) {
                ::kill(-pid_t(demo.processId()), SIGTERM);
                if (!demo.waitForFinished(10000))
                    ::kill(-pid_t(demo.processId()), SIGKILL);
            }
            demo.waitForFinished(5000);
        });

        // The program has prepared its main window once the start-up conversion leaves
        // its marker in the demo's Tables folder. A bounded wait, not a timing: it fails
        // only when the demo never comes up.
        const QString marker = build.filePath(QStringLiteral("demo/Tables/Conver2026Done.txt"));
        QByteArray said;
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(marker) && demo.state() == QProcess::Running && clock.elapsed() < 60000) {
            demo.waitForReadyRead(200);
            said += demo.readAllStandardError();
        }
        said += demo.readAllStandardError();
        const QString text = QString::fromUtf8(said);
        QVERIFY2(QFile::exists(marker), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Η επίδειξη είναι έτοιμη")), qPrintable(text));
        // Said in Greek what to type, where.
        QVERIFY(text.contains(QStringLiteral("«Κωδικός»")));
        QVERIFY(demo.readAllStandardOutput().contains("Demo-2026a"));
        QTest::qWait(500);
        QCOMPARE(demo.state(), QProcess::Running);

        // The sample records hold no password, and the store was never asked.
        const QStringList records
            = QDir(build.filePath(QStringLiteral("demo/Tables"))).entryList({ QStringLiteral("*.cst") });
        QCOMPARE(records.size(), 4);
        for (const QString &name : records) {
            QFile file(build.filePath(QStringLiteral("demo/Tables/") + name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = file.readAll().split('\n');
            QCOMPARE(lines.size(), 7);
            QCOMPARE(lines.at(5), Codepage1253::encode(scrambleText(QString())) + '\r');
        }
        QVERIFY2(m_store.calls.isEmpty(), qPrintable(m_store.calls.join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(TestDemoStart)
#include "TestDemoStart.moc"
