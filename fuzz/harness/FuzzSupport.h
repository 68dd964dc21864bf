#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Shared by the harnesses: the input as bytes, a property check that counts as a
// crash, and a scratch folder for readers that take a file name.
namespace FuzzSupport {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A broken property is reported like a crash, so libFuzzer keeps the input.
inline void require(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// One folder for the whole run, removed at exit.
inline const QString &scratchFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kerovan-fuzz-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

inline QString writeScratchFile(const QString &name, const QByteArray &content)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the scratch file can be written");
    require(file.write(content) == content.size(), "the scratch file takes the input");
    return path;
}

} // namespace FuzzSupport
