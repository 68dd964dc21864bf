#include "support/QueuedDialogs.h"

#include <QTest>

bool QueuedDialogs::confirm(const QString &text)
{
    questions.append(text);
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
        return false;
    }
    return m_answers.dequeue();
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
