/*
 * Makes a temporary directory the current working directory for the object's lifetime and restores
 * the earlier one on destruction; the file helpers take paths relative to it.
 */
#include "support/ScopedWorkingDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ScopedWorkingDirectory::ScopedWorkingDirectory()
    : m_previous(QDir::currentPath())
{
    m_valid = m_dir.isValid() && QDir::setCurrent(m_dir.path());
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    QDir::setCurrent(m_previous);
}

bool ScopedWorkingDirectory::writeFile(const QString &relativePath, const QByteArray &bytes)
{
    // Creates missing parent folders first; a bare file name gives '.', which already exists.
    QDir().mkpath(QFileInfo(relativePath).path());
    QFile file(relativePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

QByteArray ScopedWorkingDirectory::readFile(const QString &relativePath)
{
    QFile file(relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
