#pragma once

#include "base/Status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Where one client of a many-clients run stands.
enum class ClientRunStatus { Waiting, Done, Failed };

struct ClientRunClient
{
    QString afm;
    ClientRunStatus status = ClientRunStatus::Waiting;
    // Why the client failed, in the user's words.
    QString reason;
    QList<int> yearsRead;
    // "2014: <reason>" for each year that was not read.
    QStringList yearFailures;
    // Row 33 of the client's most recent year, as the worksheet shows it.
    QString finalBalance;
    qint64 elapsedMs = 0;

    bool isFinished() const { return status != ClientRunStatus::Waiting; }
    bool operator==(const ClientRunClient &) const = default;
};

// The state of a many-clients run, written after every client so that a run that was
// stopped, crashed or lost power goes on where it stopped when it is started again
// with the same choice of clients and years. UTF-8 JSON with a format number.
struct ClientRunState
{
    static constexpr int Format = 1;
    static const QString FileName;

    // What the run was asked for (the clients in order and the years); a saved state
    // is continued only by a run of the same choice.
    QString choice;
    QList<ClientRunClient> clients;
    // Every client was tried: starting the same choice again begins a new run.
    bool finished = false;
    // Time spent in earlier sittings of the run.
    qint64 elapsedMs = 0;

    // Tables/ClientRun.json for the folder of the worksheets.
    static QString fileIn(const QString &tablesFolder);
    // The choice's key: the AFMs in order and the years as the user gave them.
    static QString choiceKey(const QStringList &afms, const QString &years);

    static ClientRunState start(const QString &choice, const QStringList &afms);
    // The saved state when it holds the same choice and is not finished, otherwise a
    // new run. A damaged file starts a new run and *problem says so (Greek).
    static ClientRunState resumeOrStart(
        const QString &fileName, const QString &choice, const QStringList &afms, QString *problem);

    // The index of the first client still waiting, or clients.size().
    int nextIndex() const;
    int count(ClientRunStatus status) const;

    QByteArray toJson() const;
    // The state, or the reason (Greek) the bytes are not one.
    static std::optional<ClientRunState> fromJson(const QByteArray &bytes, QString *reason);
    // Replaces the file in one step (QSaveFile): a crash leaves the old state or the new.
    Status save(const QString &fileName) const;

    bool operator==(const ClientRunState &) const = default;
};
