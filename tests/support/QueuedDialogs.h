#pragma once

#include "base/Dialogs.h"

#include <QQueue>
#include <QStringList>

// Dialogs for tests: questions take the queued answers in order, every text shown is
// recorded. A question with no answer queued fails the test. File choices take the
// queued file names in order (an empty name is a cancel) and are recorded as
// "title | default path". Save-changes questions have a queue of their own.
class QueuedDialogs : public Dialogs
{
public:
    void queueAnswer(bool yes) { m_answers.enqueue(yes); }
    // The answer of the next file question; the empty text cancels it.
    void queueFileName(const QString &path) { m_fileNames.enqueue(path); }
    void queueSaveFileName(const QString &path) { queueFileName(path); }
    void queueSaveChoice(SaveChoice choice) { m_saveChoices.enqueue(choice); }

    void showMessage(const QString &text) override { messages.append(text); }
    bool confirm(const QString &text) override;
    QString askSaveFileName(const QString &title, const QString &defaultPath, const QString &filter) override;
    QString askOpenFileName(const QString &title, const QString &folder, const QString &filter) override;
    QString askFolder(const QString &question, const QString &proposed) override;
    SaveChoice askSaveChanges(const QString &question) override;

    int pendingAnswers() const { return int(m_answers.size() + m_fileNames.size() + m_saveChoices.size()); }
    int pendingFileNames() const { return int(m_fileNames.size()); }

    QStringList messages;
    QStringList questions;
    // Every file question as title, default path and filter, and as "title | default path".
    QList<QStringList> fileQuestions;
    QStringList saveFileQuestions;
    // The titles of the files asked for opening.
    QStringList openFileQuestions;
    // Every folder question as question and proposed folder; answered from the file names.
    QList<QStringList> folderQuestions;

private:
    QQueue<bool> m_answers;
    QQueue<QString> m_fileNames;
    QQueue<SaveChoice> m_saveChoices;
};
