#pragma once

#include "base/Dialogs.h"

#include <QQueue>
#include <QStringList>

// Dialogs for tests: questions take the queued answers in order, every text shown is
// recorded. A question with no answer queued fails the test.
class QueuedDialogs : public Dialogs
{
public:
    void queueAnswer(bool yes) { m_answers.enqueue(yes); }
    // The next file choice: a path, or an empty text for a cancel.
    void queueFileName(const QString &path) { m_fileNames.enqueue(path); }

    void showMessage(const QString &text) override { messages.append(text); }
    bool confirm(const QString &text) override;
    QString askOpenFileName(const QString &title, const QString &folder, const QString &filter) override;

    int pendingAnswers() const { return int(m_answers.size()); }
    int pendingFileNames() const { return int(m_fileNames.size()); }

    QStringList messages;
    QStringList questions;
    // The titles of the file choices asked.
    QStringList fileQuestions;

private:
    QQueue<bool> m_answers;
    QQueue<QString> m_fileNames;
};
