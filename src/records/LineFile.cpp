/*
 * Reads and writes the line files of the Tables folder. A file is read whole, through raw system
 * calls on Unix and through QFile elsewhere. Its bytes are split at LF with a trailing CR dropped,
 * and readLines then decodes them from code page 1253. joinLines encodes each line and ends it
 * with CR LF, and every write goes through QSaveFile, so the old file is replaced only when the
 * commit succeeds.
 */
#include "records/LineFile.h"

#include "records/Codepage1253.h"

#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace LineFile {

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    // Example: "a\r\nb\r\n" splits into "a\r", "b\r" and "". The empty last piece goes, and the
    // CRs are chopped, leaving "a" and "b". Empty bytes give no lines, and "\n" gives one empty
    // line.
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

namespace {

QString readFailure(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του αρχείου «%1»: %2").arg(fileName, reason);
}

#ifdef Q_OS_UNIX
// Open, read, close: a list of thousands of small records spends its time in system
// calls, so no more of them than needed. A read shorter than asked for is the end of a
// regular file.
Status readWhole(const QString &fileName, QByteArray *bytes)
{
    // O_CLOEXEC keeps the descriptor out of any child process started later.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Status::failure(readFailure(fileName, qt_error_string(errno)));
    bytes->clear();
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // errno is saved first because close may change it.
            const int error = errno;
            ::close(fd);
            return Status::failure(readFailure(fileName, qt_error_string(error)));
        }
        bytes->append(buffer, got);
        // A read of 0 bytes at the end of the file also stops the loop here.
        if (size_t(got) < sizeof buffer)
            break;
    }
    ::close(fd);
    return Status::success();
}
#else
Status readWhole(const QString &fileName, QByteArray *bytes)
{
    QFile file(fileName);
    // Unbuffered, because readAll takes the whole file at once anyway.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Status::failure(readFailure(fileName, file.errorString()));
    *bytes = file.readAll();
    // readAll reports a failure only through error().
    if (file.error() != QFileDevice::NoError)
        return Status::failure(readFailure(fileName, file.errorString()));
    return Status::success();
}
#endif

} // namespace

Status readBytes(const QString &fileName, QByteArray *bytes)
{
    return readWhole(fileName, bytes);
}

Status readLines(const QString &fileName, QStringList *lines)
{
    QByteArray bytes;
    if (Status status = readBytes(fileName, &bytes); !status)
        return status;
    // The caller's list is cleared only after the read succeeded; a failure leaves it as it was.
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
        return Status::failure(
            QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου «%1»: %2").arg(fileName, file.errorString()));
    // A short write or a failed commit leaves the old file in place: uncommitted data is discarded
    // by QSaveFile.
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
