#pragma once

#include <QByteArray>

// The maker signs every installer with Ed25519; the service serves the detached
// signature next to it. A downloaded installer is written and started only when its
// signature verifies against the public key built into the program.
namespace InstallerSignature {

inline constexpr int PublicKeyBytes = 32;
inline constexpr int SignatureBytes = 64;

// The public key from its hex text (64 hex digits); empty for anything else.
QByteArray publicKeyFromHex(const QByteArray &hex);

// The key the program was built with; empty when the build has none, and then no
// installer verifies.
QByteArray builtInPublicKey();

// True only for a signature of exactly these bytes by the key's owner. A key or
// signature of the wrong length never verifies.
bool verify(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey);

} // namespace InstallerSignature
