/*
 * Checks readAssessmentText, which scans report text for "code: amount" tokens and writes each
 * amount into an E1Values slot chosen by its code. A code is the last three ASCII digits before a
 * colon. The amount follows after leading blanks or tabs, uses dot thousands and comma decimals,
 * and ends at a space or line end. scan feeds each scan_data row into a fresh E1Values and
 * compares only the listed slots. The other two tests cover the rest: an amount that cannot be
 * read leaves its slot as it was, and text that is not a token writes nothing.
 */
#include "base/E1Values.h"
#include "portal/AssessmentText.h"

#include <QTest>

using Slots = QList<QPair<int, double>>;

// The scan of an assessment report's text for "code: amount" tokens.
class TestAssessmentText : public QObject
{
    Q_OBJECT

private slots:
    void scan_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");
        QTest::addColumn<Slots>("expected");

        // Each row gives the text, the tax year passed to the scan, and the slot values expected
        // afterwards; a listed 0.0 means that slot must stay unwritten.
        QTest::newRow("two tokens on a line")
            << "Κωδικός 301: 1.234,56 302: 10,00" << 2016 << Slots { { 301, 1234.56 }, { 302, 10.0 } };
        QTest::newRow("colon without code, then a token")
            << "ΑΦΜ: 012345678 401: 50,00" << 2016 << Slots { { 401, 50.0 } };
        // A colon with no digits before it, as after a label, does not stop the scan; the token
        // that follows is still read.
        QTest::newRow("token right after a label colon")
            << "ΣΥΝΟΛΟ: 301: 5.000,00" << 2016 << Slots { { 301, 5000.0 } };
        QTest::newRow("no space after the colon") << "301:1.234,56" << 2016 << Slots { { 301, 1234.56 } };
        // For years after 2014, amounts under 115 and 117 land in 515 and 517 and the old slot
        // stays zero; in 2014 nothing moves.
        QTest::newRow("115 after 2014 is 515") << "115: 300,00" << 2015 << Slots { { 515, 300.0 }, { 115, 0.0 } };
        QTest::newRow("117 after 2014 is 517") << "117: 12,00" << 2020 << Slots { { 517, 12.0 }, { 117, 0.0 } };
        QTest::newRow("115 in 2014 stays") << "115: 300,00" << 2014 << Slots { { 115, 300.0 }, { 515, 0.0 } };
        QTest::newRow("116 is never moved") << "116: 1,00" << 2020 << Slots { { 116, 1.0 } };
        // A tab does not end an amount, so "5,00\t302:" fails to parse as a whole, and neither 301
        // nor 302 is written.
        QTest::newRow("tab does not end a value")
            << "301: 5,00\t302: 6,00" << 2016 << Slots { { 301, 0.0 }, { 302, 0.0 } };
        QTest::newRow("tab before a value is trimmed")
            << "301:\t5,00 302: 6,00" << 2016 << Slots { { 301, 5.0 }, { 302, 6.0 } };
        QTest::newRow("later occurrence wins") << "301: 1,00\n301: 2,00" << 2016 << Slots { { 301, 2.0 } };
        QTest::newRow("lines split at CR, LF and CR LF")
            << "301: 1,00\r302: 2,00\r\n303: 3,00\n304: 4,00" << 2016
            << Slots { { 301, 1.0 }, { 302, 2.0 }, { 303, 3.0 }, { 304, 4.0 } };
        // The amount on the next line is not taken, so 301 stays zero.
        QTest::newRow("a token does not run over a line end") << "301:\n5,00" << 2016 << Slots { { 301, 0.0 } };
        QTest::newRow("code 000 is slot 0") << "000: 4,00" << 2016 << Slots { { 0, 4.0 } };
        // Fewer than three digits make no code, so slot 1 stays zero; with more than three, only
        // the last three count, so 12345 gives 345.
        QTest::newRow("two digits are no code") << "Α 01: 4,00" << 2016 << Slots { { 1, 0.0 } };
        QTest::newRow("last three of more digits") << "12345: 6,00" << 2016 << Slots { { 345, 6.0 } };
        QTest::newRow("word instead of amount")
            << "301: ποσό 302: 3,00" << 2016 << Slots { { 301, 0.0 }, { 302, 3.0 } };
        QTest::newRow("empty value at line end") << "301:   " << 2016 << Slots { { 301, 0.0 } };
        QTest::newRow("thousands without decimals") << "301: 12.345" << 2016 << Slots { { 301, 12345.0 } };
        QTest::newRow("negative amount") << "301: -1.000,50" << 2016 << Slots { { 301, -1000.5 } };
        QTest::newRow("zero") << "301: 0,00" << 2016 << Slots { { 301, 0.0 } };
        // These digits are not ASCII, so no code is formed and slot 301 stays zero.
        QTest::newRow("non-ASCII digits are no code") << "٣٠١: 5,00" << 2016 << Slots { { 301, 0.0 } };
        QTest::newRow("time of day is skipped safely") << "Ώρα 12:30 301: 1,00" << 2016 << Slots { { 301, 1.0 } };
        QTest::newRow("value then text then token")
            << "301: 1,00 ευρώ 302: 2,00" << 2016 << Slots { { 301, 1.0 }, { 302, 2.0 } };
        // Twenty thousand colons with no code before them come first; the two tokens after them
        // must still be found.
        QTest::newRow("tokens after a long run of colons")
            << QString(QString(20000, QLatin1Char(':')) + QStringLiteral("301: 1,00 302: 2,00")) << 2016
            << Slots { { 301, 1.0 }, { 302, 2.0 } };
        // The colons split "1" and "23", so they never join into 123; only the three digits right
        // before the last colon form a code.
        QTest::newRow("three digits before a colon start over after it")
            << "1:23:301:7,00" << 2016 << Slots { { 301, 7.0 }, { 123, 0.0 } };
        QTest::newRow("several blanks between tokens")
            << "301: 1,00     302:    2,00" << 2016 << Slots { { 301, 1.0 }, { 302, 2.0 } };
    }

    void scan()
    {
        QFETCH(QString, text);
        QFETCH(int, year);
        QFETCH(Slots, expected);
        E1Values values;
        readAssessmentText(text, year, values);
        // Slots not listed in a row are not compared here; onlyTokensAreWritten checks every slot.
        for (const auto &[code, value] : expected)
            QCOMPARE(values.value(code), value);
    }

    void failureLeavesTheSlotAsItWas()
    {
        E1Values values;
        values.setValue(301, 77);
        values.setValue(302, 88);
        // "x" is no amount and 302 has none at all, so both slots keep their earlier 77 and 88 and
        // are not zeroed.
        readAssessmentText(QStringLiteral("301: x 302:"), 2016, values);
        QCOMPARE(values.value(301), 77.0);
        QCOMPARE(values.value(302), 88.0);
    }

    void onlyTokensAreWritten()
    {
        E1Values values;
        readAssessmentText(QStringLiteral("ΑΦΜ: 012345678\nΌνομα: ΠΑΠΑΔΟΠΟΥΛΟΣ\n301: 5,00"), 2016, values);
        // Every slot from 0 to MaxCode is checked, so the label lines write nothing, not even the
        // nine digits after the first colon.
        for (int code = 0; code <= E1Values::MaxCode; ++code)
            QCOMPARE(values.value(code), code == 301 ? 5.0 : 0.0);
    }
};

QTEST_APPLESS_MAIN(TestAssessmentText)
#include "TestAssessmentText.moc"
