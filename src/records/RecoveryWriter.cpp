#include "records/RecoveryWriter.h"

#include "records/FileLock.h"
#include "records/TablesFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

RecoveryWriter::RecoveryWriter(
    QString folder, std::function<std::optional<RecoverySnapshot>()> snapshot, QObject *parent)
    : QObject(parent)
    , m_fileName(RecoveryFile::newFileName(folder))
    , m_snapshot(std::move(snapshot))
{
    m_pool.setMaxThreadCount(1);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryWriter::writeNow);
}

RecoveryWriter::~RecoveryWriter()
{
    m_pool.waitForDone();
}

void RecoveryWriter::start(int intervalMs)
{
    m_timer.start(intervalMs);
}

void RecoveryWriter::writeNow()
{
    std::optional<RecoverySnapshot> snapshot = m_snapshot();
    if (!snapshot) {
        discard();
        return;
    }
    const LockOwner me = LockOwner::current();
    snapshot->user = me.user;
    snapshot->host = me.host;
    snapshot->pid = me.pid;
    snapshot->saved = QDateTime::currentDateTimeUtc();
    const QString fileName = m_fileName;
    m_pool.start([this, fileName, snapshot = std::move(*snapshot)] {
        const QByteArray bytes = RecoveryFile::serialize(snapshot);
        if (bytes == m_lastWritten && QFileInfo::exists(fileName))
            return;
        if (!TablesFolder::ensureExists(QFileInfo(fileName).path()))
            return;
        QSaveFile file(fileName);
        // A write that fails (a full disk) is tried again at the next tick.
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
            m_lastWritten = bytes;
    });
}

void RecoveryWriter::discard()
{
    const QString fileName = m_fileName;
    m_pool.start([this, fileName] {
        m_lastWritten.clear();
        QFile::remove(fileName);
    });
}

void RecoveryWriter::adopt(const QString &leftBehind)
{
    m_pool.waitForDone();
    QFile::remove(m_fileName);
    if (QFile::rename(leftBehind, m_fileName))
        m_lastWritten.clear();
}

void RecoveryWriter::waitForWrites()
{
    m_pool.waitForDone();
}
