#pragma once

#include "records/RecoveryFile.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <optional>

// Writes a window's unsaved edits to its recovery file on a timer. The snapshot is
// taken on the window's thread (a copy of the cells, no disk); the writing runs on a
// thread of its own, one write at a time, so typing never waits for the disk.
class RecoveryWriter : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultIntervalMs = 30'000;

    // snapshot gives the edits to keep, or nullopt when nothing is unsaved (the file
    // then goes).
    RecoveryWriter(
        QString folder, std::function<std::optional<RecoverySnapshot>()> snapshot, QObject *parent = nullptr);
    ~RecoveryWriter() override;

    void start(int intervalMs = DefaultIntervalMs);
    // Takes a snapshot now and writes it when it differs from the last one written.
    void writeNow();
    // Removes the recovery file (a normal save or close).
    void discard();
    // Continues with a file left behind: it becomes this window's recovery file.
    void adopt(const QString &leftBehind);
    // Waits until every write asked for is done.
    void waitForWrites();

    const QString &fileName() const { return m_fileName; }

private:
    QString m_fileName;
    std::function<std::optional<RecoverySnapshot>()> m_snapshot;
    QTimer m_timer;
    QThreadPool m_pool;
    // Touched only on the writing thread. The snapshot last written (its time aside):
    // a tick without new edits writes nothing.
    std::optional<RecoverySnapshot> m_lastWritten;
    // The kept E1 values last written and their JSON: they change far more rarely
    // than the cells, so they are serialised again only when they do.
    KeptE1Values m_lastKept;
    QByteArray m_lastKeptJson;
};
