#include "update/FileList.h"

namespace {

// Takes the next item off the front of the text: everything before the separator,
// or the whole rest when there is none.
QByteArray takeItem(QByteArray &text)
{
    const QByteArray separator(FileList::Separator);
    const qsizetype at = text.indexOf(separator);
    QByteArray item;
    if (at < 0) {
        item = text;
        text.clear();
    } else {
        item = text.left(at);
        text.remove(0, at + separator.size());
    }
    return item;
}

std::optional<qint64> toNumber(const QByteArray &item)
{
    bool ok = false;
    const qint64 value = item.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<qint64> FileList::expectedDownloadSize(const QByteArray &list)
{
    QByteArray rest = list;
    const std::optional<qint64> count = toNumber(takeItem(rest));
    if (!count)
        return std::nullopt;
    qint64 sum = 0;
    for (qint64 i = 0; i < *count; ++i) {
        takeItem(rest); // the file name
        const std::optional<qint64> size = toNumber(takeItem(rest));
        if (!size)
            return std::nullopt;
        sum += *size;
    }
    return sum;
}
