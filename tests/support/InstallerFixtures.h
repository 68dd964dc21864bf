#pragma once

#include <QByteArray>
#include <QString>

// A key pair of the tests' own for installer signatures, and a small installer
// that records that it ran.
class TestSigningKey
{
public:
    TestSigningKey(); // a fresh key pair

    QByteArray publicKey() const { return m_public; }
    QByteArray sign(const QByteArray &data) const; // 64-byte detached signature

private:
    QByteArray m_public;
    QByteArray m_secret;
};

namespace TestInstaller {

// A shell script, longer than 1000 bytes, that writes "ran" into markerPath.
QByteArray recordingScript(const QString &markerPath);

// Waits up to a few seconds for the marker; true when it appeared.
bool waitForMarker(const QString &markerPath);

} // namespace TestInstaller
