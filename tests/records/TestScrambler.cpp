/*
 * These tests check a reversible character substitution for text stored in record files.
 * scrambleText prefixes "#@1" and replaces each character found in scrambleAlphabet with the
 * character at the same position in substituteAlphabet, leaving every other character as it is.
 * unscrambleText reverses this only when the text begins with the marker. Fixed expected bytes,
 * produced through Codepage1253, pin the stored form.
 */
#include "records/Codepage1253.h"
#include "records/Scrambler.h"

#include <QSet>
#include <QTest>

class TestScrambler : public QObject
{
    Q_OBJECT

private slots:
    void alphabetsHoldTheSameCharactersInTwoOrders()
    {
        const QString &a = Scrambler::scrambleAlphabet();
        const QString &b = Scrambler::substituteAlphabet();
        QCOMPARE(a.size(), 110);
        QCOMPARE(b.size(), 110);
        QSet<QChar> first(a.begin(), a.end());
        QSet<QChar> second(b.begin(), b.end());
        // 110 distinct characters in 110 positions means no duplicates. The position mapping is
        // therefore one-to-one and can be reversed.
        QCOMPARE(first.size(), 110);
        QCOMPARE(first, second);
        QVERIFY(a != b);
        // Every character has a byte of its own in the record files.
        QVERIFY(Codepage1253::canEncode(a));
        // No character is mapped to itself.
        for (qsizetype p = 0; p < a.size(); ++p)
            QVERIFY2(a.at(p) != b.at(p), qPrintable(QString(a.at(p))));
    }

    void alphabetCoversGreekDigitsLatinAndSigns()
    {
        const QString &a = Scrambler::scrambleAlphabet();
        // Latin capitals are not in the list. charactersOutsideThePassUnchanged checks that they
        // pass through unchanged.
        for (const QString &group : { QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"), QStringLiteral("ΆΈΉΊΌΎΏ"),
                 QStringLiteral("αβγδεζηθικλμνξοπρσςτυφχψω"), QStringLiteral("άέήίόύώ"), QStringLiteral("0123456789"),
                 QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QStringLiteral(" .,-_@!#$&*") })
            for (const QChar ch : group)
                QVERIFY2(a.contains(ch), qPrintable(QString(ch)));
    }

    // Records already on disk depend on these exact forms: they must never change.
    void storedFormsNeverChange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        // Each stored form is the three marker bytes followed by one byte per character, e.g. the
        // 9-digit AFM gives 12 bytes.
        QTest::newRow("afm") << "090000045" << QByteArray("#@1\xC9\x6A\xC9\xC9\xC9\xC9\xC9\xE4\x6E");
        QTest::newRow("surname") << "ΠΑΠΑΔΟΠΟΥΛΟΣ" << QByteArray("#@1\x38\x21\x38\x21\x30\x33\x38\x33\xD6\x68\x33\x20");
        QTest::newRow("first name") << "Γιώργος" << QByteArray("#@1\x7A\x2D\xD0\x66\xD4\x31\xF5");
        QTest::newRow("father's name") << "Νικόλαος" << QByteArray("#@1\xE2\x2D\xA2\xD3\x6F\x62\x31\xF5");
        QTest::newRow("user name") << "gpapa" << QByteArray("#@1\xE7\xF4\x69\xF4\x69");
        // The capital P is outside the alphabet, so it is stored as typed while the rest is
        // substituted.
        QTest::newRow("password, capital P outside")
            << "Pass-123!" << QByteArray("#@1\x50\x69\xED\xED\x73\xF9\x64\x76\xCB");
        // Even empty text gets the marker.
        QTest::newRow("empty field") << "" << QByteArray("#@1");
    }

    void storedFormsNeverChange()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        // Both directions are checked: encoding the scrambled text gives the stored bytes, and
        // decoding them gives the text back.
        QCOMPARE(Codepage1253::encode(scrambleText(text)), stored);
        QCOMPARE(unscrambleText(Codepage1253::decode(stored)), text);
    }

    void everyAlphabetCharacterRoundTrips()
    {
        const QString &a = Scrambler::scrambleAlphabet();
        for (const QChar ch : a) {
            const QString scrambled = scrambleText(QString(ch));
            // One character becomes 4: three marker characters and its substitute.
            QCOMPARE(scrambled.size(), 4);
            QVERIFY(scrambled.at(3) != ch);
            QCOMPARE(unscrambleText(scrambled), QString(ch));
        }
        const QString scrambled = scrambleText(a);
        QVERIFY(scrambled.startsWith(QStringLiteral("#@1")));
        QCOMPARE(scrambled.mid(3), Scrambler::substituteAlphabet());
        QCOMPARE(unscrambleText(scrambled), a);
    }

    void charactersOutsideThePassUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("latin capitals") << "ABCXYZ";
        QTest::newRow("other signs") << "%/()+=?\"'<>[]{}~^`|\\:;";
        // Letters with dialytika are not in the alphabet, so they stay as they are.
        QTest::newRow("dialytika") << "ϊϋΐΰΪΫ";
        QTest::newRow("other scripts") << "ЖЖ€ü";
        QTest::newRow("control characters") << QStringLiteral("\t\x01");
    }

    void charactersOutsideThePassUnchanged()
    {
        QFETCH(QString, text);
        QCOMPARE(scrambleText(text), QStringLiteral("#@1") + text);
        QCOMPARE(unscrambleText(QStringLiteral("#@1") + text), text);
    }

    void mixedTextRoundTripsWithLengthPlusThree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("name with signs") << "ΠΑΠΑΔΟΠΟΥΛΟΣ & ΣΙΑ Ο.Ε.";
        QTest::newRow("password") << "Ab#9_ώΏz%Q";
        // Only the leading marker is stripped, and only once. A marker inside the text, or text
        // that is the marker, is scrambled like any other characters, so the length is always text
        // length + 3.
        QTest::newRow("marker inside") << "x#@1y";
        QTest::newRow("marker itself") << "#@1";
    }

    void mixedTextRoundTripsWithLengthPlusThree()
    {
        QFETCH(QString, text);
        const QString scrambled = scrambleText(text);
        QVERIFY(scrambled.startsWith(QStringLiteral("#@1")));
        QCOMPARE(scrambled.size(), text.size() + 3);
        QCOMPARE(unscrambleText(scrambled), text);
    }

    void textWithoutTheMarkerReadsAsItStands()
    {
        QCOMPARE(unscrambleText(QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ")), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
        // A marker that is not at the very start does not count, and the text is read unchanged.
        QCOMPARE(unscrambleText(QStringLiteral(" #@1x")), QStringLiteral(" #@1x"));
        QCOMPARE(unscrambleText(QString()), QString());
        // A bare marker is the stored form of empty text.
        QCOMPARE(unscrambleText(QStringLiteral("#@1")), QString());
    }
};

QTEST_GUILESS_MAIN(TestScrambler)
#include "TestScrambler.moc"
