#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh temporary folder made the working directory for the lifetime of the object,
// so that the program's relative "Tables" lands in it. The previous working directory
// comes back on destruction.
class ScopedWorkingDirectory
{
public:
    ScopedWorkingDirectory();
    ~ScopedWorkingDirectory();

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }

    // Files relative to the working directory, written and read byte by byte.
    static bool writeFile(const QString &relativePath, const QByteArray &bytes);
    static QByteArray readFile(const QString &relativePath);

private:
    QTemporaryDir m_dir;
    QString m_previous;
    bool m_valid = false;
};
