/*
 * Runs the external signing tool as a child process and checks that its key generation, public-key
 * output, signing and verification agree with the program's own InstallerSignature functions.
 * Every test works inside its own QTemporaryDir, and run() gathers the exit code together with
 * both output streams. The tests cover a full round trip, rejection of a changed installer,
 * refusal to overwrite an existing key, and the split between usage errors (exit 2) and failed
 * operations (exit 1).
 */
#include "update/InstallerSignature.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The maker's tool: a key pair, an installer's signature, and the check of it,
// agreeing with the program's own verification.
class TestSigningTool : public QObject
{
    Q_OBJECT

private:
    // exitCode stays -1 when the tool cannot start, does not finish within 30 seconds or crashes,
    // so any comparison with an expected code then fails.
    struct Run
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    static Run run(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(KEROVAN_SIGN_TOOL_PATH), arguments);
        Run result;
        if (!process.waitForFinished(30000))
            return result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // A failed open returns only from this helper, but the calling test is already marked as
        // failed.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void keyPairSignAndVerify()
    {
        QTemporaryDir dir;
        const QString secret = dir.filePath(QStringLiteral("maker.key"));
        const QString installer = dir.filePath(QStringLiteral("Setup.exe"));
        const QString signature = dir.filePath(QStringLiteral("httpdnld.sig"));

        const Run keygen = run({ QStringLiteral("keygen"), secret });
        QCOMPARE(keygen.exitCode, 0);
        // keygen prints the public key in hex on standard output; trimmed drops the line ending so
        // the later comparisons match.
        const QByteArray publicHex = keygen.out.trimmed();
        const QByteArray publicKey = InstallerSignature::publicKeyFromHex(publicHex);
        QCOMPARE(publicKey.size(), 32);
        QCOMPARE(QFileInfo(secret).size(), 64);
#ifndef Q_OS_WIN
        // On non-Windows systems the secret key file must not be readable or writable by group or
        // others.
        QCOMPARE(QFileInfo(secret).permissions()
                & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());
#endif
        const Run publicAgain = run({ QStringLiteral("public-key"), secret });
        QCOMPARE(publicAgain.exitCode, 0);
        QCOMPARE(publicAgain.out.trimmed(), publicHex);

        // A fixed pattern of i*7 truncated to a byte, so byte 37 holds 259 mod 256 = 3; the
        // installer's content is the same on every run.
        QByteArray bytes(4096, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        write(installer, bytes);
        QCOMPARE(run({ QStringLiteral("sign"), secret, installer, signature }).exitCode, 0);
        const QByteArray sig = readAll(signature);
        QCOMPARE(sig.size(), 64);
        QVERIFY(InstallerSignature::verify(bytes, sig, publicKey));
        QCOMPARE(run({ QStringLiteral("verify"), QString::fromLatin1(publicHex), installer, signature }).exitCode, 0);

        // A changed installer no longer verifies, in the tool or the program.
        bytes[2000] = char(bytes[2000] ^ 0x40);
        write(installer, bytes);
        QVERIFY(!InstallerSignature::verify(bytes, sig, publicKey));
        const Run tampered = run({ QStringLiteral("verify"), QString::fromLatin1(publicHex), installer, signature });
        // A failed verification exits with 1 and explains itself on standard error.
        QCOMPARE(tampered.exitCode, 1);
        QVERIFY(!tampered.err.isEmpty());
    }

    void keygenNeverOverwritesAKey()
    {
        QTemporaryDir dir;
        const QString secret = dir.filePath(QStringLiteral("maker.key"));
        QCOMPARE(run({ QStringLiteral("keygen"), secret }).exitCode, 0);
        const QByteArray first = readAll(secret);
        // A second keygen on an existing path must exit with 1, print no public key and leave the
        // key file's bytes unchanged.
        const Run again = run({ QStringLiteral("keygen"), secret });
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.out.isEmpty());
        QCOMPARE(readAll(secret), first);
    }

    // Malformed command lines (no command, an unknown command, too few arguments) expect exit 2;
    // well-formed ones that fail, such as a missing key file or a short hex key, expect exit 1.
    void badInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no command") << QStringList() << 2;
        QTest::newRow("unknown command") << QStringList { QStringLiteral("encrypt"), QStringLiteral("x") } << 2;
        QTest::newRow("sign without signature file")
            << QStringList { QStringLiteral("sign"), QStringLiteral("k"), QStringLiteral("f") } << 2;
        QTest::newRow("sign with a missing key") << QStringList { QStringLiteral("sign"),
            QStringLiteral("/nonexistent/k"), QStringLiteral("f"), QStringLiteral("s") }
                                                 << 1;
        QTest::newRow("verify with a short key") << QStringList { QStringLiteral("verify"), QStringLiteral("abcd"),
            QStringLiteral("f"), QStringLiteral("s") }
                                                 << 1;
    }

    void badInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        // Every error case must write some message to standard error.
        QVERIFY(!result.err.isEmpty());
    }
};

// The tool's checks need no GUI, so a GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestSigningTool)
#include "TestSigningTool.moc"
