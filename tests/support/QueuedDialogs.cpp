/*
 * Answers each dialog from a queue of test answers, recording every question first so a test can
 * check it afterwards; an empty queue fails the test through QTest::qFail and returns a
 * cancel-like value. File, open-file and folder questions all draw on the single queue of file
 * names, so their answers must be queued in the order the code asks them.
 */
#include "support/QueuedDialogs.h"

#include <QTest>

bool QueuedDialogs::confirm(const QString &text)
{
    questions.append(text);
    if (m_answers.isEmpty()) {
        // qFail records the failure but does not stop the code under test, so a neutral answer is
        // still returned.
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
        return false;
    }
    return m_answers.dequeue();
}

QString QueuedDialogs::askSaveFileName(const QString &title, const QString &defaultPath, const QString &filter)
{
    fileQuestions.append({ title, defaultPath, filter });
    saveFileQuestions.append(title + QStringLiteral(" | ") + defaultPath);
    if (m_fileNames.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected file question: ") + title), __FILE__, __LINE__);
        return QString();
    }
    return m_fileNames.dequeue();
}

QString QueuedDialogs::askOpenFileName(const QString &title, const QString &, const QString &)
{
    openFileQuestions.append(title);
    if (m_fileNames.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected file choice: ") + title), __FILE__, __LINE__);
        return QString();
    }
    return m_fileNames.dequeue();
}

QString QueuedDialogs::askFolder(const QString &question, const QString &proposed)
{
    folderQuestions.append({ question, proposed });
    if (m_fileNames.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected folder question: ") + question), __FILE__, __LINE__);
        return QString();
    }
    return m_fileNames.dequeue();
}

SaveChoice QueuedDialogs::askSaveChanges(const QString &question)
{
    questions.append(question);
    if (m_saveChoices.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected save question: ") + question), __FILE__, __LINE__);
        return SaveChoice::Cancel;
    }
    return m_saveChoices.dequeue();
}

int QueuedDialogs::askChoice(const QString &text, const QStringList &buttons)
{
    questions.append(text);
    choiceButtons.append(buttons);
    if (m_choices.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected choice: ") + text), __FILE__, __LINE__);
        // Without a queued choice the last button is taken, e.g. index 2 of three buttons.
        return int(buttons.size()) - 1;
    }
    const QString button = m_choices.dequeue();
    // Buttons are matched by their exact caption.
    const qsizetype index = buttons.indexOf(button);
    if (index < 0) {
        QTest::qFail(qPrintable(QStringLiteral("no button «%1» in: %2").arg(button, text)), __FILE__, __LINE__);
        return int(buttons.size()) - 1;
    }
    return int(index);
}
