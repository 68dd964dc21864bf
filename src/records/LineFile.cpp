#include "records/LineFile.h"

#include "records/Codepage1253.h"

#include <QFile>
#include <QSaveFile>

namespace LineFile {

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

QByteArray joinLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += Codepage1253::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

Status readBytes(const QString &fileName, QByteArray *bytes)
{
    QFile file(fileName);
    // Unbuffered: the files are small and read whole, and a list reads thousands.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του αρχείου «%1»: %2")
                                   .arg(fileName, file.errorString()));
    // One read for the whole file; one byte more tells whether it grew meanwhile.
    const qint64 expected = qMax<qint64>(0, file.size());
    bytes->resize(expected + 1);
    const qint64 got = file.read(bytes->data(), expected + 1);
    if (got >= 0) {
        bytes->resize(got);
        if (got > expected)
            bytes->append(file.readAll());
    }
    if (got < 0 || file.error() != QFileDevice::NoError)
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του αρχείου «%1»: %2")
                                   .arg(fileName, file.errorString()));
    return Status::success();
}

Status readLines(const QString &fileName, QStringList *lines)
{
    QByteArray bytes;
    if (Status status = readBytes(fileName, &bytes); !status)
        return status;
    lines->clear();
    const QList<QByteArray> raw = splitLines(bytes);
    lines->reserve(raw.size());
    for (const QByteArray &line : raw)
        lines->append(Codepage1253::decode(line));
    return Status::success();
}

Status writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου «%1»: %2")
                                   .arg(fileName, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του αρχείου «%1»: %2. "
                                              "Το προηγούμενο περιεχόμενό του, αν υπήρχε, έμεινε ανέπαφο.")
                                   .arg(fileName, file.errorString()));
    return Status::success();
}

Status writeLines(const QString &fileName, const QStringList &lines)
{
    return writeBytes(fileName, joinLines(lines));
}

} // namespace LineFile
