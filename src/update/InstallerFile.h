#pragma once

#include "base/Status.h"

#include <QByteArray>
#include <QString>

// The downloaded installer "Upgrade/Setup.exe" under the working directory.
namespace InstallerFile {

QString folder(); // "Upgrade"
QString path(); // "Upgrade/Setup.exe"

// Writes the bytes unchanged, replacing any file of that name; on systems with an
// executable bit the file is made executable.
Status write(const QByteArray &bytes);

// Starts the written installer as a program of its own, in the working directory.
Status start();

} // namespace InstallerFile
