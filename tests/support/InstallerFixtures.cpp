/*
 * Makes a libsodium Ed25519 key pair for signing test data, and builds a shell script that leaves
 * a marker file when run, then waits for that marker.
 */
#include "support/InstallerFixtures.h"

#include <QFileInfo>
#include <QTest>

#include <sodium.h>

TestSigningKey::TestSigningKey()
    : m_public(crypto_sign_PUBLICKEYBYTES, '\0')
    , m_secret(crypto_sign_SECRETKEYBYTES, '\0')
{
    // sodium_init must succeed before any other libsodium call; it returns 0 or 1 when ready, so
    // only a negative value means failure.
    if (sodium_init() < 0)
        qFatal("libsodium did not start");
    crypto_sign_keypair(
        reinterpret_cast<unsigned char *>(m_public.data()), reinterpret_cast<unsigned char *>(m_secret.data()));
}

QByteArray TestSigningKey::sign(const QByteArray &data) const
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
        reinterpret_cast<const unsigned char *>(data.constData()), static_cast<unsigned long long>(data.size()),
        reinterpret_cast<const unsigned char *>(m_secret.constData()));
    return signature;
}

QByteArray TestInstaller::recordingScript(const QString &markerPath)
{
    QByteArray script = "#!/bin/sh\n";
    script += "# Test installer: records that it ran.\n";
    script += "echo ran > '" + markerPath.toUtf8() + "'\n";
    // Appends comment lines until the script is more than 1200 bytes long, past the size the
    // header promises.
    while (script.size() <= 1200)
        script += "# padding so that the download counts as a real installer\n";
    return script;
}

bool TestInstaller::waitForMarker(const QString &markerPath)
{
    // Polls for the file while processing events, for up to 10000 ms.
    return QTest::qWaitFor([&] { return QFileInfo::exists(markerPath); }, 10000);
}
