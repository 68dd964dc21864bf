#include "records/QuickSearch.h"
#include "worksheet/TextGrid.h"

#include <QTest>

class TestQuickSearch : public QObject
{
    Q_OBJECT

private slots:
    void walkStopsAtTheFirstRowThatBeginsWithOrSortsAfter_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");

        const QStringList afms = { "012345678", "090000045", "094019245", "100000003", "999999999" };
        QTest::newRow("0 and 9: first key beginning with 09") << afms << "09" << 2;
        QTest::newRow("091: first key after it") << afms << "091" << 3;
        QTest::newRow("exact key") << afms << "100000003" << 4;
        QTest::newRow("after every key: last row") << afms << "A" << 5;
        QTest::newRow("before every key: first row") << afms << "" << 1;

        QTest::newRow("the walk does not need a sorted list")
            << QStringList { "ΠΑΠΑΣ", "ΑΛΕΞΙΟΥ", "ΒΑΣΙΛΕΙΟΥ" } << "Β" << 1;
        QTest::newRow("case-sensitive: small letters sort after capitals")
            << QStringList { "papas", "PAPAS", "Zeta" } << "PA" << 1;
        QTest::newRow("case-sensitive: capitals do not match small")
            << QStringList { "ALPHA", "BETA", "alpha" } << "al" << 3;
        QTest::newRow("code page order: greek after latin") << QStringList { "ZZZ", "ΑΒΓ", "ΩΩΩ" } << "Α" << 2;
        QTest::newRow("code page order: accented capital before plain capitals")
            << QStringList { "ΑΝΝΑ", "ΆΝΝΑ", "ΒΑΣΩ" } << "Ά" << 1;
        QTest::newRow("empty rows below never stop the walk")
            << QStringList { "ΑΛΦΑ", "ΒΗΤΑ", "", "", "", "" } << "Ω" << 6;
    }

    void walkStopsAtTheFirstRowThatBeginsWithOrSortsAfter()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        QFETCH(int, row);
        TextGrid grid(2, 1 + int(keys.size()));
        grid.setFixedRows(1);
        grid.setCell(1, 0, QStringLiteral("heading sorts after everything: ΩΩΩΩ"));
        for (int i = 0; i < keys.size(); ++i)
            grid.setCell(1, i + 1, keys.at(i));
        QCOMPARE(QuickSearch::findRow(grid, 1, text), row);
    }

    void gridWithoutDataRows()
    {
        TextGrid grid(1, 1);
        grid.setFixedRows(1);
        QCOMPARE(QuickSearch::findRow(grid, 0, QStringLiteral("1")), -1);
    }

    void searchCharacters_data()
    {
        QTest::addColumn<QString>("ch");
        QTest::addColumn<bool>("appended");
        QTest::newRow("space") << " " << true;
        QTest::newRow("point") << "." << true;
        QTest::newRow("digit") << "7" << true;
        QTest::newRow("capital A (65)") << "A" << true;
        QTest::newRow("small z") << "z" << true;
        QTest::newRow("greek capital") << "Π" << true;
        QTest::newRow("small omega (249)") << "ω" << true;
        QTest::newRow("accented capital (162)") << "Ά" << true;
        QTest::newRow("small iota with dialytika (250)") << "ϊ" << false;
        QTest::newRow("small omicron with tonos (252)") << "ό" << false;
        QTest::newRow("comma") << "," << false;
        QTest::newRow("minus") << "-" << false;
        QTest::newRow("at (64)") << "@" << false;
        QTest::newRow("outside the code page") << "Ж" << false;
        QTest::newRow("carriage return") << "\r" << false;
    }

    void searchCharacters()
    {
        QFETCH(QString, ch);
        QFETCH(bool, appended);
        QCOMPARE(QuickSearch::isSearchCharacter(ch.at(0)), appended);
    }
};

QTEST_GUILESS_MAIN(TestQuickSearch)
#include "TestQuickSearch.moc"
