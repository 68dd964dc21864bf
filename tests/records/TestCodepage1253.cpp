/*
 * Checks conversion between text and code page 1253. It covers fixed text-to-byte cases, a round
 * trip of all 256 byte values, and canEncode accepting Greek text while refusing Cyrillic.
 */
#include "records/Codepage1253.h"

#include <QTest>

class TestCodepage1253 : public QObject
{
    Q_OBJECT

private slots:
    void greekTextToBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "AFM 123" << QByteArray("AFM 123");
        QTest::newRow("capital alpha, small omega") << "Αω" << QByteArray("\xC1\xF9");
        QTest::newRow("accented") << "Ύπόχρεου" << QByteArray("\xBE\xF0\xFC\xF7\xF1\xE5\xEF\xF5");
        QTest::newRow("final sigma") << "ς" << QByteArray("\xF2");
        QTest::newRow("euro") << "€" << QByteArray("\x80");
        // A character the code page lacks becomes "?", and the characters after it are still
        // converted.
        QTest::newRow("outside the code page") << "ЖA" << QByteArray("?A");
    }

    void greekTextToBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Codepage1253::encode(text), bytes);
    }

    void everyByteRoundTrips()
    {
        QByteArray all;
        // Decoding all 256 bytes must give exactly 256 characters that encode back to the same
        // bytes. So each byte decodes to one character and no two bytes share one.
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = Codepage1253::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(Codepage1253::encode(text), all);
        QVERIFY(Codepage1253::canEncode(text));
    }

    void canEncodeRefusesOtherScripts()
    {
        QVERIFY(Codepage1253::canEncode(QStringLiteral("Παπαδόπουλος Ι.")));
        QVERIFY(!Codepage1253::canEncode(QStringLiteral("Иванов")));
    }
};

QTEST_GUILESS_MAIN(TestCodepage1253)
#include "TestCodepage1253.moc"
