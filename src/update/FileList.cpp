#include "update/FileList.h"

namespace {

// The items of the list in order: everything up to the next separator, or the whole
// rest when there is none. Reads along the list without copying its rest.
class ItemReader
{
public:
    explicit ItemReader(const QByteArray &list)
        : m_list(list)
    { }

    QByteArray next()
    {
        const QByteArrayView separator(FileList::Separator);
        if (m_position >= m_list.size())
            return QByteArray();
        const qsizetype at = m_list.indexOf(separator, m_position);
        const qsizetype end = at < 0 ? m_list.size() : at;
        const QByteArray item = m_list.mid(m_position, end - m_position);
        m_position = at < 0 ? m_list.size() : at + separator.size();
        return item;
    }

private:
    const QByteArray &m_list;
    qsizetype m_position = 0;
};

// A whole number of 0 or more, blanks around it allowed.
std::optional<qint64> toCount(const QByteArray &item)
{
    bool ok = false;
    const qint64 value = item.trimmed().toLongLong(&ok, 10);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<qint64> FileList::expectedDownloadSize(const QByteArray &list)
{
    ItemReader items(list);
    const std::optional<qint64> count = toCount(items.next());
    if (!count)
        return std::nullopt;
    qint64 sum = 0;
    for (qint64 i = 0; i < *count; ++i) {
        items.next(); // the file name
        const std::optional<qint64> size = toCount(items.next());
        if (!size || *size > MaxDownloadSize - sum)
            return std::nullopt;
        sum += *size;
    }
    return sum;
}
