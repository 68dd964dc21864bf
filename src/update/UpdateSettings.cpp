/*
 * Fills the settings for the running program: the given address, the built-in key and the
 * platform's action. The timeouts keep their defaults.
 */
#include "update/UpdateSettings.h"

#include "update/InstallerSignature.h"

UpdateSettings UpdateSettings::forProgram(const QString &baseAddress)
{
    UpdateSettings settings;
    settings.baseAddress = baseAddress;
    settings.publicKey = InstallerSignature::builtInPublicKey();
    settings.newVersionAction = platformNewVersionAction();
    return settings;
}

// Decided at compile time: only a Windows build downloads the installer.
NewVersionAction UpdateSettings::platformNewVersionAction()
{
#ifdef Q_OS_WIN
    return NewVersionAction::DownloadInstaller;
#else
    return NewVersionAction::OfferDownloadPage;
#endif
}
