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
    // The answer of the next text question; nothing cancels it. Without one queued the
    // offered text stands.
    void queueText(const std::optional<QString> &text) { m_texts.enqueue(text); }
    // The caption of the button to press at the next askChoice.
    void queueChoice(const QString &button) { m_choices.enqueue(button); }

    void showMessage(const QString &text) override { messages.append(text); }
    bool confirm(const QString &text) override;
    QString askSaveFileName(const QString &title, const QString &defaultPath, const QString &filter) override;
    QString askOpenFileName(const QString &title, const QString &folder, const QString &filter) override;
    std::optional<QString> askText(const QString &title, const QString &label, const QString &text) override
    {
        textQuestions.append(title + QStringLiteral(" | ") + label + QStringLiteral(" | ") + text);
        return m_texts.isEmpty() ? std::optional<QString>(text) : m_texts.dequeue();
    }
    QString askFolder(const QString &question, const QString &proposed) override;
    SaveChoice askSaveChanges(const QString &question) override;
    int askChoice(const QString &text, const QStringList &buttons) override;

    int pendingAnswers() const
    {
        return int(m_answers.size() + m_fileNames.size() + m_saveChoices.size() + m_choices.size());
    }
    int pendingFileNames() const { return int(m_fileNames.size()); }

    QStringList messages;
    // The buttons offered by every askChoice, in order.
    QList<QStringList> choiceButtons;
    QStringList questions;
    // Every file question as title, default path and filter, and as "title | default path".
    QList<QStringList> fileQuestions;
    QStringList saveFileQuestions;
    // The titles of the files asked for opening.
    QStringList openFileQuestions;
    // Every text question as "title | label | offered text".
    QStringList textQuestions;
    // Every folder question as question and proposed folder; answered from the file names.
    QList<QStringList> folderQuestions;

private:
    QQueue<bool> m_answers;
    QQueue<QString> m_fileNames;
    QQueue<SaveChoice> m_saveChoices;
    QQueue<std::optional<QString>> m_texts;
    QQueue<QString> m_choices;
};
