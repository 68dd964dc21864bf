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

QString QueuedDialogs::askOpenFileName(const QString &title, const QString &, const QString &)
{
    fileQuestions.append(title);
    if (m_fileNames.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected file choice: ") + title), __FILE__, __LINE__);
        return QString();
    }
    return m_fileNames.dequeue();
}
