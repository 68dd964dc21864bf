/*
 * Keeps its own copy of the run state together with the client, year and step under way. reset
 * must come first; the started, step and finished calls keep the copy current, and the text and
 * time methods only read it. A client that is already finished is shown by its saved status even
 * while it is still marked current.
 */
#include "records/ClientRunProgress.h"

#include <algorithm>

void ClientRunProgress::reset(const ClientRunState &state)
{
    m_state = state;
    m_current = -1;
    m_currentYear = 0;
    m_currentStep.clear();
    m_finishedNow = 0;
}

void ClientRunProgress::clientStarted(int index)
{
    m_current = index;
    m_currentYear = 0;
    m_currentStep.clear();
}

void ClientRunProgress::stepChanged(int index, int year, const QString &text)
{
    m_current = index;
    m_currentYear = year;
    m_currentStep = text;
}

void ClientRunProgress::clientFinished(int index, const ClientRunClient &client)
{
    // An index outside the list is ignored, so it neither changes a client nor counts toward the
    // time estimate.
    if (index < 0 || index >= m_state.clients.size())
        return;
    m_state.clients[index] = client;
    ++m_finishedNow;
    // With no client current, counterText falls back to the first client still waiting.
    if (m_current == index)
        m_current = -1;
}

QString ClientRunProgress::statusText(int index) const
{
    const ClientRunClient &client = m_state.clients.at(index);
    // The year stays 0 from clientStarted until the first stepChanged, so a plain «Σε εξέλιξη» is
    // shown until then.
    if (index == m_current && !client.isFinished()) {
        if (m_currentYear == 0)
            return QStringLiteral("Σε εξέλιξη");
        return QStringLiteral("Σε εξέλιξη: έτος %1 - %2").arg(m_currentYear).arg(m_currentStep);
    }
    switch (client.status) {
    case ClientRunStatus::Done:
        return client.yearFailures.isEmpty()
            ? QStringLiteral("Ολοκληρώθηκε")
            : QStringLiteral("Ολοκληρώθηκε με ελλείψεις: %1").arg(client.yearFailures.join(QStringLiteral("; ")));
    case ClientRunStatus::Failed:
        return QStringLiteral("Απέτυχε: %1").arg(client.reason);
    case ClientRunStatus::Waiting:
        break;
    }
    return QStringLiteral("Σε αναμονή");
}

QString ClientRunProgress::counterText() const
{
    // With 5 clients and none running: if all are finished, nextIndex is 5 and k is 5; with no
    // clients k clamps to 1 but 0 is shown.
    int k = m_current >= 0 ? m_current + 1 : m_state.nextIndex();
    k = std::max(1, std::min(k, count()));
    return QStringLiteral("πελάτης %1 από %2").arg(count() == 0 ? 0 : k).arg(count());
}

qint64 ClientRunProgress::remainingMs(qint64 elapsedMs) const
{
    if (m_finishedNow == 0)
        return -1;
    const int left = count() - m_state.nextIndex();
    // Integer division comes first: with 2 finished in 60000 ms and nextIndex 4 of 10, the result
    // is 30000 × 6 = 180000 ms.
    return elapsedMs / m_finishedNow * left;
}
