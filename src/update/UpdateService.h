#pragma once

#include <QString>
#include <QUrl>

// The addresses of the maker's update service, under "/versions/KEROVAN" + file year.
namespace UpdateService {

QString folder(); // "/versions/KEROVAN2026/"

QUrl enabledCheck(const QString &base); // answers exactly "OK" when enabled
QUrl latestVersion(const QString &base); // the latest version text
QUrl fileList(const QString &base); // the installer's files and sizes
QUrl installer(const QString &base); // the installer's bytes
QUrl installerSignature(const QString &base); // its detached Ed25519 signature

} // namespace UpdateService
