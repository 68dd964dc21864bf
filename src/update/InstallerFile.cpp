#include "update/InstallerFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

QString InstallerFile::folder()
{
    return QStringLiteral("Upgrade");
}

QString InstallerFile::path()
{
    return folder() + QStringLiteral("/Setup.exe");
}

Status InstallerFile::write(const QByteArray &bytes)
{
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return Status::failure(
            QStringLiteral("Δεν ήταν δυνατή η εγγραφή του «%1»: %2").arg(path(), file.errorString()));
    }
#ifndef Q_OS_WIN
    const QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!QFile::setPermissions(path(), executable))
        return Status::failure(QStringLiteral("Το «%1» δεν έγινε εκτελέσιμο.").arg(path()));
#endif
    return Status::success();
}

Status InstallerFile::start()
{
    const QString program = QDir::current().absoluteFilePath(path());
    if (!QProcess::startDetached(program, {}, QDir::currentPath()))
        return Status::failure(QStringLiteral("Το «%1» δεν ξεκίνησε.").arg(path()));
    return Status::success();
}
