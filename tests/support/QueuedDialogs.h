#pragma once

#include "base/Dialogs.h"

#include <QQueue>
#include <QStringList>

// Dialogs for tests: questions take the queued answers in order, every text shown is
// recorded. A question with no answer queued fails the test. File choices take the
// queued file names in order (an empty name is a cancel) and are recorded as
// "title | default path".
class QueuedDialogs : public Dialogs
{
public:
    void queueAnswer(bool yes) { m_answers.enqueue(yes); }
    void queueSaveFileName(const QString &path) { m_saveFileNames.enqueue(path); }

    void showMessage(const QString &text) override { messages.append(text); }
    bool confirm(const QString &text) override;
    QString askSaveFileName(const QString &title, const QString &defaultPath, const QString &filter) override;

    int pendingAnswers() const { return int(m_answers.size() + m_saveFileNames.size()); }

    QStringList messages;
    QStringList questions;
    QStringList saveFileQuestions;

private:
    QQueue<bool> m_answers;
    QQueue<QString> m_saveFileNames;
};
