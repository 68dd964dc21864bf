#pragma once

#include "records/ClientRunState.h"

#include <QString>

// What the run's window shows while a many-clients run goes on: each client's line
// (waiting, running with its year and step, done, failed with the reason), «πελάτης k
// από n», and the time left, estimated from the clients finished in this sitting.
class ClientRunProgress
{
public:
    void reset(const ClientRunState &state);
    void clientStarted(int index);
    void stepChanged(int index, int year, const QString &text);
    void clientFinished(int index, const ClientRunClient &client);

    int count() const { return int(m_state.clients.size()); }
    const ClientRunState &state() const { return m_state; }
    QString statusText(int index) const;
    // «πελάτης k από n», k the client under way (or the last one when none runs).
    QString counterText() const;
    // The time left, or -1 while no client has finished in this sitting.
    qint64 remainingMs(qint64 elapsedMs) const;

private:
    ClientRunState m_state;
    int m_current = -1;
    int m_currentYear = 0;
    QString m_currentStep;
    int m_finishedNow = 0;
};
