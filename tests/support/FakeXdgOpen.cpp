/*
 * Writes a shell script named xdg-open into a temporary folder and puts that folder first on PATH;
 * opened() reads back the file the script leaves, and the destructor restores PATH.
 */
#include "support/FakeXdgOpen.h"

#include <QFile>

FakeXdgOpen::FakeXdgOpen(int exitCode)
    : m_previousPath(qgetenv("PATH"))
{
    QFile script(m_bin.filePath(QStringLiteral("xdg-open")));
    if (!script.open(QIODevice::WriteOnly))
        qFatal("cannot write the fake xdg-open");
    // printf '%s' writes the argument with no trailing newline, so opened() returns it exactly as
    // given.
    script.write(
        "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\nexit " + QByteArray::number(exitCode) + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_previousPath);
}

FakeXdgOpen::~FakeXdgOpen()
{
    qputenv("PATH", m_previousPath);
}

QString FakeXdgOpen::opened() const
{
    QFile file(m_bin.filePath(QStringLiteral("opened")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
