#include "records/RecoveryWriter.h"

#include "records/FileLock.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Everything but the time of the snapshot.
bool sameEdits(const RecoverySnapshot &a, const RecoverySnapshot &b)
{
    return a.columns == b.columns && a.rows == b.rows && a.cells == b.cells && a.kept == b.kept
        && a.worksheetFile == b.worksheetFile && a.afm == b.afm && a.name == b.name && a.user == b.user
        && a.host == b.host && a.pid == b.pid;
}

} // namespace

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
        if (m_lastWritten && sameEdits(*m_lastWritten, snapshot) && QFileInfo::exists(fileName))
            return;
        if (m_lastKeptJson.isEmpty() || !(snapshot.kept == m_lastKept)) {
            m_lastKeptJson = RecoveryFile::keptJson(snapshot.kept);
            m_lastKept = snapshot.kept;
        }
        // A write that fails (a full disk) is tried again at the next tick.
        if (RecoveryFile::writeBytes(fileName, RecoveryFile::serialize(snapshot, m_lastKeptJson)))
            m_lastWritten = snapshot;
    });
}

void RecoveryWriter::discard()
{
    const QString fileName = m_fileName;
    m_pool.start([this, fileName] {
        m_lastWritten.reset();
        QFile::remove(fileName);
    });
}

void RecoveryWriter::adopt(const QString &leftBehind)
{
    m_pool.waitForDone();
    QFile::remove(m_fileName);
    if (QFile::rename(leftBehind, m_fileName))
        m_lastWritten.reset();
}

void RecoveryWriter::waitForWrites()
{
    m_pool.waitForDone();
}
