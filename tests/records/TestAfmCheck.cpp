/*
 * Checks AFM validation. isValidAFM tests the check digit; an empty text counts as valid, and a
 * leading "EL" is skipped. afmRefusal and afmProblem give empty text for a valid AFM and a reason
 * otherwise. The ninth digit must equal the weighted sum S of the first eight, taken mod 11 and
 * then mod 10. TablesFolder::checkAfm applies a separate rule, whether the AFM can stand in a file
 * name, and ignores the check digit.
 */
#include "base/AfmCheck.h"
#include "records/TablesFolder.h"

#include <QTest>

class TestAfmCheck : public QObject
{
    Q_OBJECT

private slots:
    void checkDigit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << "" << true;
        // After any prefix, exactly nine digits are needed; eight fail, and so does a letter or
        // blank among the nine.
        QTest::newRow("eight digits") << "09000004" << false;
        QTest::newRow("nine digits, right check digit") << "090000045" << true;
        QTest::newRow("nine digits, wrong check digit") << "090000046" << false;
        QTest::newRow("another valid one") << "094019245" << true;
        QTest::newRow("prefix ignored") << "EL090000045" << true;
        QTest::newRow("prefix ignored, wrong digit") << "EL090000041" << false;
        QTest::newRow("a letter among nine") << "0900A0045" << false;
        QTest::newRow("blank among nine") << "09000 045" << false;
        // The leading 1 alone gives S = 256; 256 mod 11 is 3, so only check digit 3 passes.
        QTest::newRow("1 and seven zeros: S 256, remainder 3") << "100000003" << true;
        QTest::newRow("1 and seven zeros with 4") << "100000004" << false;
        // A 5 in position eight weighs 2, so S = 10; 10 mod 11 is 10 and 10 mod 10 is 0, so only 0
        // passes.
        QTest::newRow("seven zeros and 5: remainder 10 asks 0") << "000000050" << true;
        QTest::newRow("seven zeros and 5 with check 1") << "000000051" << false;
        QTest::newRow("remainder 0 asks 0") << "000000000" << true;
        // A 1 in position five (weight 16) and a 3 in position eight (weight 2) give S = 16 + 6 =
        // 22; 22 mod 11 is 0.
        QTest::newRow("S 22, remainder 0") << "000010030" << true;
        QTest::newRow("S 22 with check 2") << "000010032" << false;
        QTest::newRow("greek digits are no digits") << "٠٩٠٠٠٠٠٤٥" << false;
    }

    void checkDigit()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(isValidAFM(text), valid);
        // What a fetch or an import is refused with, and why the field is red.
        QCOMPARE(afmRefusal(text), valid ? QString() : QStringLiteral("Ο ΑΦΜ %1 δεν είναι έγκυρος").arg(text));
        // afmProblem is empty exactly for the AFMs that isValidAFM accepts.
        QCOMPARE(afmProblem(text).isEmpty(), valid);
    }

    void checkDigitTable()
    {
        // For every weighted sum the one check digit that passes is (S mod 11) mod 10.
        for (int d1 = 0; d1 <= 9; ++d1) {
            for (int d8 = 0; d8 <= 9; ++d8) {
                // Only positions one and eight vary, with weights 256 and 2. For example, d1 = 1
                // and d8 = 5 give 266; 266 mod 11 is 2, so only d9 = 2 passes.
                const int s = 256 * d1 + 2 * d8;
                for (int d9 = 0; d9 <= 9; ++d9) {
                    const QString afm
                        = QString::number(d1) + QStringLiteral("000000") + QString::number(d8) + QString::number(d9);
                    QCOMPARE(isValidAFM(afm), d9 == (s % 11) % 10);
                }
            }
        }
    }

    void fileNameCheck_data()
    {
        QTest::addColumn<QString>("afm");
        QTest::addColumn<QString>("reason");
        // Each row pairs an AFM with a fragment of the expected refusal; an empty fragment means
        // checkAfm accepts it, as it does letters, dots and Greek text.
        QTest::newRow("plain digits") << "090000045"
                                      << "";
        QTest::newRow("letters and dots") << "EL.123"
                                          << "";
        QTest::newRow("greek") << "ΑΦΜ123"
                               << "";
        QTest::newRow("empty") << ""
                               << "κενό";
        QTest::newRow("slash") << "12/34"
                               << "διαχωριστικό φακέλου";
        QTest::newRow("backslash") << "..\\x"
                                   << "διαχωριστικό φακέλου";
        QTest::newRow("parent folder") << ".."
                                       << "«..»";
        // Two dots are refused anywhere in the name, not only when they are the whole name.
        QTest::newRow("two points inside") << "a..b"
                                           << "«..»";
        QTest::newRow("colon") << "C:x"
                               << "«:»";
        QTest::newRow("line feed") << "12\n3"
                                   << "χαρακτήρα ελέγχου";
        QTest::newRow("tab") << "12\t3"
                             << "χαρακτήρα ελέγχου";
        // Blanks at either end are refused, as are control characters such as line feed and tab.
        QTest::newRow("leading blank") << " 123"
                                       << "κενό";
        QTest::newRow("trailing blank") << "123 "
                                        << "κενό";
        QTest::newRow("star") << "12*"
                              << "δεν επιτρέπεται";
        // Device names are refused in lower case too, and also with an extension after them.
        QTest::newRow("device name") << "con"
                                     << "συσκευής";
        QTest::newRow("device name with extension") << "LPT1.x"
                                                    << "συσκευής";
    }

    void fileNameCheck()
    {
        QFETCH(QString, afm);
        QFETCH(QString, reason);
        const Status status = TablesFolder::checkAfm(afm);
        QCOMPARE(status.ok(), reason.isEmpty());
        if (!reason.isEmpty()) {
            // Every refusal starts with the same fixed prefix; the fragment shows which rule
            // refused it.
            QVERIFY2(status.message().contains(reason), qPrintable(status.message()));
            QVERIFY(status.message().startsWith(QStringLiteral("Το Α.Φ.Μ. «")));
        }
    }
};

QTEST_GUILESS_MAIN(TestAfmCheck)
#include "TestAfmCheck.moc"
