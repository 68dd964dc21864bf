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
