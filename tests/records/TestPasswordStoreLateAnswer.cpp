#include "records/PasswordStore.h"
#include "support/LateSecretService.h"

#include <QTest>

// A credential store that answers only after the wait is over, as a keyring does
// when it asks its user to create a default collection and the user answers late.
// The call reports the store as not answering; the late answer must then reach a
// job that still exists and be dropped, not crash the program.
class TestPasswordStoreLateAnswer : public QObject
{
    Q_OBJECT

private:
    static constexpr int AnswerDelayMs = 1200;
    LateSecretService m_service { AnswerDelayMs };

    // Pumps events until every call the store got has been answered and no new
    // call follows (an answer may lead the client to its next call).
    void waitForTheLateAnswers()
    {
        int seen = -1;
        while (seen != m_service.callsReceived()) {
            seen = m_service.callsReceived();
            QTRY_VERIFY_WITH_TIMEOUT(m_service.callsPending() == 0, 20 * AnswerDelayMs);
            QTest::qWait(2 * AnswerDelayMs);
        }
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_service.start(&error), qPrintable(error));
    }

    void lateAnswersAreDroppedSafely()
    {
        const PasswordStore store(QStringLiteral("Kerovan26 test"), AnswerDelayMs / 4);
        const Status stored = store.store(QStringLiteral("094014201"), QStringLiteral("s3cret"));
        QVERIFY(!stored.ok());
        QVERIFY(stored.message().contains(QStringLiteral("δεν απάντησε")));
        QVERIFY(!stored.message().contains(QStringLiteral("s3cret")));

        const PasswordStore::Lookup lookup = store.read(QStringLiteral("094014201"));
        QVERIFY(!lookup.available);
        QVERIFY(!lookup.password.has_value());

        QVERIFY(!store.remove(QStringLiteral("094014201")).ok());
        QVERIFY(m_service.callsReceived() > 0);

        waitForTheLateAnswers();

        // Still working after the late answers: a store that now answers in time
        // is heard, with the prompt's dismissal as the reason.
        const PasswordStore patient(QStringLiteral("Kerovan26 test"), 20 * AnswerDelayMs);
        const Status again = patient.store(QStringLiteral("094014201"), QStringLiteral("s3cret"));
        QVERIFY(!again.ok());
        QVERIFY(!again.message().contains(QStringLiteral("δεν απάντησε")));
        waitForTheLateAnswers();
    }
};

QTEST_GUILESS_MAIN(TestPasswordStoreLateAnswer)
#include "TestPasswordStoreLateAnswer.moc"
