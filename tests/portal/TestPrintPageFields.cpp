/*
 * Checks how fields of the E1 print page are read. printPageFieldCode turns a name made of a
 * lowercase "n" and decimal digits into a code from 1 to 999. storePrintPageField uses that code
 * to write one field into an E1Values. A text field, or one with no type, stores its value read
 * with dot thousands and comma decimals. A "checkbox" field stores 1 when ticked and nothing when
 * not. store seeds slot 301 with -1, so a field that writes nothing can be told apart from one
 * that writes zero.
 */
#include "base/E1Values.h"
#include "portal/PrintPageFields.h"

#include <QTest>

using OptText = std::optional<QString>;
// Registers std::optional<QString> as a metatype, which QTest needs before it can be a data
// column.
Q_DECLARE_METATYPE(OptText)

// The rules by which one field of the E1 print page is stored.
class TestPrintPageFields : public QObject
{
    Q_OBJECT

private slots:
    void fieldCode_data()
    {
        QTest::addColumn<OptText>("name");
        QTest::addColumn<int>("code");

        QTest::newRow("n301") << OptText(QStringLiteral("n301")) << 301;
        QTest::newRow("n1") << OptText(QStringLiteral("n1")) << 1;
        QTest::newRow("n999") << OptText(QStringLiteral("n999")) << 999;
        // Leading zeros are accepted, so "n0301" gives 301; the range is checked after parsing, so
        // n0 and n1000 give no code.
        QTest::newRow("leading zero") << OptText(QStringLiteral("n0301")) << 301;
        QTest::newRow("n0 is below range") << OptText(QStringLiteral("n0")) << -1;
        QTest::newRow("n1000 is above range") << OptText(QStringLiteral("n1000")) << -1;
        QTest::newRow("capital N") << OptText(QStringLiteral("N303")) << -1;
        // An absent name and an empty one both give no code.
        QTest::newRow("missing name") << OptText() << -1;
        QTest::newRow("empty name") << OptText(QString()) << -1;
        QTest::newRow("n alone") << OptText(QStringLiteral("n")) << -1;
        // Only decimal digits may follow the "n"; letters, blanks, signs and a hex prefix all
        // fail.
        QTest::newRow("not a number") << OptText(QStringLiteral("name")) << -1;
        QTest::newRow("digits then letters") << OptText(QStringLiteral("n301a")) << -1;
        QTest::newRow("blank inside") << OptText(QStringLiteral("n 301")) << -1;
        QTest::newRow("negative") << OptText(QStringLiteral("n-5")) << -1;
        QTest::newRow("hexadecimal") << OptText(QStringLiteral("n0x1F")) << -1;
    }

    void fieldCode()
    {
        QFETCH(OptText, name);
        QFETCH(int, code);
        // value_or(-1) maps "no code" to -1, the value the rows expect for a rejected name.
        QCOMPARE(printPageFieldCode(name).value_or(-1), code);
    }

    void store_data()
    {
        QTest::addColumn<OptText>("type");
        QTest::addColumn<OptText>("value");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<double>("stored");

        QTest::newRow("amount") << OptText(QStringLiteral("text")) << OptText(QStringLiteral("1.234,56")) << false
                                << 1234.56;
        QTest::newRow("no type") << OptText() << OptText(QStringLiteral("12.345")) << false << 12345.0;
        QTest::newRow("zero") << OptText(QStringLiteral("text")) << OptText(QStringLiteral("0,00")) << false << 0.0;
        // An empty, missing or non-numeric value writes nothing, so the -1 seed remains.
        QTest::newRow("empty value") << OptText(QStringLiteral("text")) << OptText(QString()) << false << -1.0;
        QTest::newRow("missing value") << OptText(QStringLiteral("text")) << OptText() << false << -1.0;
        QTest::newRow("word") << OptText(QStringLiteral("text")) << OptText(QStringLiteral("ναι")) << false << -1.0;
        // A ticked box stores 1 whatever its value says.
        QTest::newRow("ticked box") << OptText(QStringLiteral("checkbox")) << OptText(QStringLiteral("on")) << true
                                    << 1.0;
        // An unticked box writes nothing even when its value is a number.
        QTest::newRow("unticked box") << OptText(QStringLiteral("checkbox")) << OptText(QStringLiteral("5")) << false
                                      << -1.0;
        // Only "checkbox" exactly is a tick field; other spellings are read as values.
        QTest::newRow("CHECKBOX is a value field")
            << OptText(QStringLiteral("CHECKBOX")) << OptText(QStringLiteral("5")) << true << 5.0;
    }

    void store()
    {
        QFETCH(OptText, type);
        QFETCH(OptText, value);
        QFETCH(bool, checked);
        QFETCH(double, stored);
        E1Values values;
        values.setValue(301, -1.0); // a field that stores nothing leaves this
        storePrintPageField(type, value, QStringLiteral("n301"), checked, values);
        QCOMPARE(values.value(301), stored);
    }

    // Names outside n1..n999 write nothing, even for a ticked checkbox, so every slot stays zero.
    void otherNamesStoreNothing()
    {
        E1Values values;
        storePrintPageField(QStringLiteral("text"), QStringLiteral("5"), QStringLiteral("n0"), false, values);
        storePrintPageField(QStringLiteral("text"), QStringLiteral("7"), QStringLiteral("n1000"), false, values);
        storePrintPageField(QStringLiteral("checkbox"), QStringLiteral("1"), QStringLiteral("N303"), true, values);
        for (int code = 0; code <= E1Values::MaxCode; ++code)
            QCOMPARE(values.value(code), 0.0);
    }
};

QTEST_APPLESS_MAIN(TestPrintPageFields)
#include "TestPrintPageFields.moc"
