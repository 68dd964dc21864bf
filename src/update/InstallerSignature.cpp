#include "update/InstallerSignature.h"

#include "BuildConfig.h"

#include <sodium.h>

#include <cctype>

QByteArray InstallerSignature::publicKeyFromHex(const QByteArray &hex)
{
    const QByteArray trimmed = hex.trimmed();
    if (trimmed.size() != PublicKeyBytes * 2)
        return {};
    for (char c : trimmed) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    }
    return QByteArray::fromHex(trimmed);
}

QByteArray InstallerSignature::builtInPublicKey()
{
    return publicKeyFromHex(QByteArrayLiteral(KEROVAN_UPDATE_PUBLIC_KEY_HEX));
}

bool InstallerSignature::verify(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey)
{
    static_assert(PublicKeyBytes == crypto_sign_PUBLICKEYBYTES && SignatureBytes == crypto_sign_BYTES);
    if (publicKey.size() != PublicKeyBytes || signature.size() != SignatureBytes)
        return false;
    if (sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
               reinterpret_cast<const unsigned char *>(data.constData()), static_cast<unsigned long long>(data.size()),
               reinterpret_cast<const unsigned char *>(publicKey.constData()))
        == 0;
}
