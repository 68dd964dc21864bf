#pragma once

#include "base/Dialogs.h"

#include <QQueue>
#include <QStringList>

// Dialogs for tests: questions take the queued answers in order, every text shown is
// recorded. A question with no answer queued fails the test. Yes/No questions and
// save-changes questions have queues of their own.
class QueuedDialogs : public Dialogs
{
public:
    void queueAnswer(bool yes) { m_answers.enqueue(yes); }
    void queueSaveChoice(SaveChoice choice) { m_saveChoices.enqueue(choice); }

    void showMessage(const QString &text) override { messages.append(text); }
    bool confirm(const QString &text) override;
    SaveChoice askSaveChanges(const QString &question) override;

    int pendingAnswers() const { return int(m_answers.size() + m_saveChoices.size()); }

    QStringList messages;
    QStringList questions;

private:
    QQueue<bool> m_answers;
    QQueue<SaveChoice> m_saveChoices;
};
