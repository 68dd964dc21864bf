/*
 * Fixes in data tables how amounts are written and read: a comma before two decimals, dots between
 * thousands, half cents rounded away from zero after the value is read at 15 significant digits,
 * and a range bounded by MaxAmount. parseAmount ignores dots, parseTypedAmount treats a dot as a
 * decimal point unless exactly three digits follow, and notAnAmountMessage explains a refusal. The
 * round-trip and parse-then-format tests tie the two directions together, and amountTextFor
 * decides when an amount is written at all.
 */
#include "base/Amount.h"

#include <QLocale>
#include <QTest>

#include <cmath>

class TestAmount : public QObject
{
    Q_OBJECT

private slots:
    // A default locale whose separators differ from the expected ones would make every formatting
    // row fail if formatAmount followed QLocale's default.
    void initTestCase()
    {
        // The amount format must not follow the machine's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));
    }

    void formatAmount_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0,00";
        // Negative zero is written without a sign, as is -0.004, which rounds to zero.
        QTest::newRow("negative zero") << -0.0 << "0,00";
        QTest::newRow("thousand") << 1000.0 << "1.000,00";
        QTest::newRow("millions with rounding") << 1234567.891 << "1.234.567,89";
        QTest::newRow("negative") << -3000.0 << "-3.000,00";
        QTest::newRow("minimum living") << -2900.0 << "-2.900,00";
        QTest::newRow("one decimal") << 1234.5 << "1.234,50";
        QTest::newRow("below one") << 0.5 << "0,50";
        QTest::newRow("cents only") << 0.07 << "0,07";
        QTest::newRow("three digits") << 999.0 << "999,00";
        // Rounding carries into a new thousands group: 999.999 becomes 1.000,00.
        QTest::newRow("rounds up to next thousand") << 999.999 << "1.000,00";
        QTest::newRow("negative rounding to zero") << -0.004 << "0,00";
        // 0.125 is exact in binary; rounding half to even would give 0,12, while away from zero
        // gives 0,13. The next row, 0.375, gives 0,38 either way.
        QTest::newRow("half cent away from zero, even cent below") << 0.125 << "0,13";
        QTest::newRow("half cent away from zero, odd cent below") << 0.375 << "0,38";
        QTest::newRow("negative half cent away from zero") << -0.125 << "-0,13";
        QTest::newRow("half cent of a thousand") << 1000.005 << "1.000,01";
        // The double nearest 1.005 lies just below it, but at 15 significant digits it reads
        // 1.00500000000000 and so rounds up to 1,01.
        QTest::newRow("decimal half cent seen at 15 digits") << 1.005 << "1,01";
        QTest::newRow("decimal half cent odd") << 1.015 << "1,02";
        // 0.1 + 0.2 is 0.30000000000000004 in binary, which 15 digits show as 0.3.
        QTest::newRow("sum error hidden by 15 digits") << 0.1 + 0.2 << "0,30";
        QTest::newRow("large") << 123456789012.34 << "123.456.789.012,34";
        // Above MaxAmount formatting still works digit for digit; only parsing is limited to the
        // range.
        QTest::newRow("1e15 keeps 15 digits") << 1e15 << "1.000.000.000.000.000,00";
        QTest::newRow("tiny") << 1e-9 << "0,00";
        // NaN is written as zero instead of failing.
        QTest::newRow("nan") << std::nan("") << "0,00";
        // Just below a half cent in binary, a half cent at 15 digits: away from zero.
        QTest::newRow("2.675 at 15 digits") << 2.675 << "2,68";
        QTest::newRow("0.285 at 15 digits") << 0.285 << "0,29";
        QTest::newRow("-0.015 at 15 digits") << -0.015 << "-0,02";
        QTest::newRow("half cent of a large amount") << 123456789.125 << "123.456.789,13";
        // At 15 significant digits this is 999999999.995000, a half cent, so it carries up to a
        // whole thousand million.
        QTest::newRow("from 1e9 on") << 999999999.995 << "1.000.000.000,00";
        QTest::newRow("half cent above 1e9") << 1e9 + 0.125 << "1.000.000.000,13";
        QTest::newRow("half cent below 1e12") << 999999999998.125 << "999.999.999.998,13";
        // The largest accepted amount, written in full and with its sign when negative.
        QTest::newRow("largest amount") << MaxAmount << "999.999.999.999,99";
        QTest::newRow("negative largest amount") << -MaxAmount << "-999.999.999.999,99";
    }

    void formatAmount()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(::formatAmount(value), text);
    }

    void parseAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("greek amount") << "1.234,50" << true << 1234.5;
        QTest::newRow("minimum living") << "2.900,00" << true << 2900.0;
        QTest::newRow("cents") << "1.234,56" << true << 1234.56;
        // Without a comma every dot is a thousands separator, so 12.345 is twelve thousand three
        // hundred forty-five here, unlike in parseTypedAmount.
        QTest::newRow("dots only") << "12.345" << true << 12345.0;
        QTest::newRow("zero") << "0,00" << true << 0.0;
        QTest::newRow("negative") << "-1.000,50" << true << -1000.5;
        QTest::newRow("plus sign") << "+5" << true << 5.0;
        QTest::newRow("plain integer") << "2500" << true << 2500.0;
        QTest::newRow("one decimal") << "1234,5" << true << 1234.5;
        QTest::newRow("blanks around") << "  17,25 " << true << 17.25;
        // An exponent may follow a comma decimal, in either letter case.
        QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
        QTest::newRow("small exponent") << "2e-2" << true << 0.02;
        QTest::newRow("leading comma") << ",5" << true << 0.5;
        QTest::newRow("trailing comma") << "12," << true << 12.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("inner blank") << "1 234" << false << 0.0;
        QTest::newRow("lone minus") << "-" << false << 0.0;
        QTest::newRow("lone comma") << "," << false << 0.0;
        QTest::newRow("currency sign") << "12,00€" << false << 0.0;
        QTest::newRow("exponent without digits") << "1E" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("infinity") << "1E999" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        // Dots are dropped wherever they stand, even before a sign or among the decimals, but a
        // blank next to a dot is refused.
        QTest::newRow("dot before the digits") << " .5" << true << 5.0;
        QTest::newRow("dot before the sign") << ".-5" << true << -5.0;
        QTest::newRow("dots anywhere") << "1.2.3" << true << 123.0;
        QTest::newRow("dot among the decimals") << "1,2.5" << true << 1.25;
        QTest::newRow("tab and line end around") << "\t12,5\n" << true << 12.5;
        QTest::newRow("no-break space around") << QStringLiteral("12,\u00a0") << true << 12.0;
        QTest::newRow("blank before a dot") << "1 .5" << false << 0.0;
        QTest::newRow("two signs") << "+-5" << false << 0.0;
        // Leading zeros do not count toward the limit on digits.
        QTest::newRow("many leading zeros") << "000000000000000000001,5" << true << 1.5;
        QTest::newRow("16 digits") << "123456789012,3456" << true << 123456789012.3456;
        QTest::newRow("largest amount") << "999.999.999.999,99" << true << MaxAmount;
        QTest::newRow("negative largest amount") << "-999.999.999.999,99" << true << -MaxAmount;
        // Anything whose size is above MaxAmount is refused, including a half cent beyond it,
        // which would round out of range, and -1E12.
        QTest::newRow("a cent beyond the largest") << "1.000.000.000.000,00" << false << 0.0;
        QTest::newRow("half a cent beyond the largest") << "999.999.999.999,995" << false << 0.0;
        QTest::newRow("16 integer digits") << "1234567890123456" << false << 0.0;
        QTest::newRow("exponent beyond the range") << "-1E12" << false << 0.0;
        QTest::newRow("largest double") << "1,7976931348623157E308" << false << 0.0;
        QTest::newRow("16 decimals") << "0,1234567890123456" << true << 0.1234567890123456;
    }

    void parseAmount()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto parsed = ::parseAmount(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, value);
    }

    // What the user types: a "." is a thousands separator only before a group of
    // exactly three digits, else it is the decimal point.
    void parseTypedAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal point") << "1500.75" << true << 1500.75;
        QTest::newRow("decimal point, one digit") << "1500.5" << true << 1500.5;
        // Four digits follow the dot, not three, so it is a decimal point and the value is 1.5.
        QTest::newRow("decimal point, four digits") << "1.5000" << true << 1.5;
        QTest::newRow("decimal point first") << ".75" << true << 0.75;
        QTest::newRow("decimal point last") << "1500." << true << 1500.0;
        QTest::newRow("negative with decimal point") << "-12.5" << true << -12.5;
        // The first dot has exactly three digits after it and is a separator; the second has two
        // and is the decimal point.
        QTest::newRow("thousands then decimal point") << "1.500.75" << true << 1500.75;
        QTest::newRow("one thousand five hundred") << "1.500" << true << 1500.0;
        QTest::newRow("millions") << "1.234.567" << true << 1234567.0;
        QTest::newRow("thousands and comma") << "1.234,56" << true << 1234.56;
        QTest::newRow("comma") << "1500,75" << true << 1500.75;
        QTest::newRow("plain") << "2500" << true << 2500.0;
        QTest::newRow("blanks around") << " 1500.75 " << true << 1500.75;
        // A trailing blank still ends a group of three, so the dot remains a separator.
        QTest::newRow("thousands before a blank") << "1.500 " << true << 1500.0;
        // Both dots have two digits after them, so both would be decimal points and the text is
        // refused.
        QTest::newRow("two decimal points") << "12.34.56" << false << 0.0;
        // The dot before a single digit is a decimal point, and the comma would be a second one.
        QTest::newRow("decimal point and comma") << "1.5,3" << false << 0.0;
        QTest::newRow("letters") << "1.5a" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("a lone point") << "." << false << 0.0;
    }

    void parseTypedAmount()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto parsed = ::parseTypedAmount(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, value);
    }

    // Formatting a parsed text, exact half cents at every magnitude of the range.
    void formatOfParsedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("0,125") << "0,125"
                               << "0,13";
        QTest::newRow("-0,125") << "-0,125"
                                << "-0,13";
        QTest::newRow("1000,005") << "1000,005"
                                  << "1.000,01";
        QTest::newRow("-2,675") << "-2,675"
                                << "-2,68";
        QTest::newRow("1e9 + half cent") << "1.000.000.000,005"
                                         << "1.000.000.000,01";
        QTest::newRow("1e10 + half cent") << "10.000.000.000,005"
                                          << "10.000.000.000,01";
        QTest::newRow("1e11 + half cent") << "100.000.000.000,005"
                                          << "100.000.000.000,01";
        QTest::newRow("12 digits + half cent") << "123.456.789.012,345"
                                               << "123.456.789.012,35";
        QTest::newRow("negative 12 digits + half cent") << "-999.999.999.998,005"
                                                        << "-999.999.999.998,01";
        // Just under the half cent, the value rounds down.
        QTest::newRow("below the half cent") << "999.999.999.998,004"
                                             << "999.999.999.998,00";
    }

    // Both formatters must agree on every row, so each one's half-cent handling is checked against
    // the same expected text.
    void formatOfParsedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, formatted);
        const auto value = ::parseAmount(text);
        QVERIFY(value.has_value());
        QCOMPARE(::formatAmount(*value), formatted);
        QCOMPARE(AmountDetail::formatFromSignificantDigits(*value), formatted);
    }

    // The message must quote the text in «» and give the reason: not a valid amount, or beyond the
    // largest amount.
    void refusalSaysWhy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not an amount") << "12,3x"
                                       << "δεν είναι έγκυρο ποσό";
        QTest::newRow("beyond the range") << "1.000.000.000.000,00"
                                          << "ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (999.999.999.999,99)";
        // The largest double, formatted in full, is a long digit string that must be refused as
        // out of range, not as badly written.
        QTest::newRow("largest double") << ::formatAmount(1.7976931348623157e308) << "ξεπερνά το μεγαλύτερο ποσό";
        QTest::newRow("beyond a double") << "1E999"
                                         << "ξεπερνά το μεγαλύτερο ποσό";
        // A value too small for a double counts as invalid, not as out of range.
        QTest::newRow("too small for a double") << "1E-999"
                                                << "δεν είναι έγκυρο ποσό";
        // Digit characters from outside ASCII are refused as not an amount.
        QTest::newRow("other digits") << QStringLiteral("\u0663\u0660\u0661") << "δεν είναι έγκυρο ποσό";
    }

    void refusalSaysWhy()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QVERIFY(!::parseAmount(text).has_value());
        const QString message = notAnAmountMessage(text);
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("«%1»").arg(text)));
    }

    void roundTripOfFormattedValues()
    {
        for (double v : { 0.01, -0.01, 1234.56, -987654.32, 999999999999.5, MaxAmount, -MaxAmount, 999999999999.994 }) {
            const auto back = ::parseAmount(::formatAmount(v));
            QVERIFY(back.has_value());
            QCOMPARE(::formatAmount(*back), ::formatAmount(v));
        }
    }

    // IfPositive writes nothing for zero or below, IfNotZero writes nothing only for zero, and
    // Always writes even 0,00.
    void writingRules_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("if positive, positive") << int(WriteRule::IfPositive) << 12.5 << "12,50";
        QTest::newRow("if positive, zero") << int(WriteRule::IfPositive) << 0.0 << "";
        QTest::newRow("if positive, negative") << int(WriteRule::IfPositive) << -1.0 << "";
        QTest::newRow("if not zero, negative") << int(WriteRule::IfNotZero) << -3000.0 << "-3.000,00";
        QTest::newRow("if not zero, zero") << int(WriteRule::IfNotZero) << 0.0 << "";
        QTest::newRow("always, zero") << int(WriteRule::Always) << 0.0 << "0,00";
        QTest::newRow("always, negative") << int(WriteRule::Always) << -2900.0 << "-2.900,00";
    }

    void writingRules()
    {
        QFETCH(int, rule);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(amountTextFor(value, WriteRule(rule)), text);
    }
};

// No widget is built here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAmount)
#include "TestAmount.moc"
