#include "update/UpdateSettings.h"

#include "update/InstallerSignature.h"

UpdateSettings UpdateSettings::forProgram(const QString &baseAddress)
{
    UpdateSettings settings;
    settings.baseAddress = baseAddress;
    settings.publicKey = InstallerSignature::builtInPublicKey();
    return settings;
}
