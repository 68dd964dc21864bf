#include "base/E1Values.h"
#include "support/EngineFixture.h"
#include "worksheet/IncomeRules.h"
#include "worksheet/TaxedIncome.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearComputation.h"

#include <QTest>

using namespace WorksheetLayout;
using EngineFixture::setE1;
using EngineFixture::spouseCell;
using EngineFixture::taxpayerCell;

Q_DECLARE_METATYPE(Person)

// The income rows of a year: taxed income (row 3) with its income base, tax-free
// income (row 4), repatriated capital (row 5) and sales, loans and gifts (row 6).
class TestIncomeSteps : public QObject
{
    Q_OBJECT

private:
    static void addRow(const char *name, int year, Person person, const char *codes, double base, double taxed)
    {
        QTest::newRow(name) << year << person << QString::fromUtf8(codes) << base << taxed;
    }

private slots:
    void taxedIncome_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<Person>("person");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<double>("incomeBase");
        QTest::addColumn<double>("taxedIncome");
        const Person T = Person::Taxpayer;
        const Person S = Person::Spouse;

        addRow("nothing declared", 2012, T, "", 0, 0);

        // First part up to 2007.
        addRow("2005 larger of 101 and 909", 2005, T, "101=10000;909=12000", 11400, 11400);
        addRow("2007 103 at 90%", 2007, T, "103=1000", 900, 900);
        addRow("2007 105 less the smaller of 163 and 165", 2007, T, "105=1000;163=300;165=200", 760, 760);
        addRow("2007 105 below that not negative", 2007, T, "105=100;163=300;165=500", 0, 0);
        addRow("2007 107 at 95%", 2007, T, "107=1000", 950, 950);
        addRow("2007 109 at 95%", 2007, T, "109=1000", 950, 950);
        addRow("2007 111 less 113 at 95%", 2007, T, "111=1000;113=400", 570, 570);
        addRow("2007 143 145 147", 2007, T, "143=1000;145=1000;147=1000", 2800, 2800);
        addRow("2007 larger of 141 and 701", 2007, T, "141=500;701=1000", 950, 950);
        addRow("2007 129 at 90%", 2007, T, "129=1000", 900, 900);
        addRow("2007 ignores 121", 2007, T, "121=1000", 0, 0);
        addRow("2007 deduction 151 capped at 15%", 2007, T, "103=1000;151=1000", 750, 750);
        addRow("2007 deduction 157 capped at 5%", 2007, T, "105=1000;157=100", 900, 900);
        addRow("2007 deduction 181 capped at 30%", 2007, T, "181=1000;177=1000;291=1000", 700, 700);
        addRow("2007 negative first part reduces the other parts", 2007, T, "159=5000;291=8000", 3000, 3000);
        addRow("2007 negative base gives no taxed income", 2007, T, "113=1000", -950, 0);

        // First part 2008..2014.
        addRow("2008 103 at 95%", 2008, T, "103=1000", 950, 950);
        addRow("2008 105 less the smaller of 163 and 165 at 97%", 2008, T, "105=1000;163=300;165=200", 776, 776);
        addRow("2008 107 whole", 2008, T, "107=1000", 1000, 1000);
        addRow("2008 109 at 97%", 2008, T, "109=1000", 970, 970);
        addRow("2008 111 less 113 whole", 2008, T, "111=1000;113=400", 600, 600);
        addRow("2008 129 at 95%", 2008, T, "129=1000", 950, 950);
        addRow("2008 121 at 95%", 2008, T, "121=1000", 950, 950);
        addRow("2008 123 and 125 at 97%", 2008, T, "123=1000;125=1000", 1940, 1940);
        addRow("2008 131 and 133 deducted", 2008, T, "101=10000;131=1000;133=1000", 9180, 9180);
        addRow("2008 first part not below 0", 2008, T, "159=5000;291=8000", 8000, 8000);
        addRow("2010 deduction 157 capped at 40%", 2010, T, "101=10000;103=1000;157=500", 10050, 10050);
        addRow("2011 deduction 157 no longer made", 2011, T, "101=10000;103=1000;157=500", 10450, 10450);
        addRow("2012 deduction 151 with nothing to cap by", 2012, T, "101=10000;151=500", 9500, 9500);
        addRow("2012 deduction 151 capped at 40%", 2012, T, "103=1000;151=500", 550, 550);
        addRow("2012 larger of 141 and 701", 2012, T, "141=1000;701=500", 950, 950);
        addRow("2012 143 145 147", 2012, T, "143=1000;145=1000;147=1000", 2890, 2890);

        // Further parts up to 2014.
        addRow("2014 A1 291", 2014, T, "291=1000", 1000, 1000);
        addRow("2014 A2 with 405 and 407", 2014, T, "401=100;403=200;405=300;407=400", 1000, 1000);
        addRow("2013 X added and 465 not deducted", 2013, T, "915=5000;461=1000;465=500", 1000, 5000);
        addRow("2013 465 deducted when X is 0", 2013, T, "461=1000;465=500", 1000, 500);
        addRow("2013 X is V less A3", 2013, T, "915=5000;335=1000;461=1000;919=500", 1500, 4000);
        addRow("2014 A3 from 915 and 465 deducted", 2014, T, "915=5000;461=1000;465=500", 5000, 4500);
        addRow("2014 A3 from 915 less 335 337 339", 2014, T, "915=5000;461=1000;335=1000;337=500;339=500", 3000, 3000);
        addRow("2014 A3 from 461 less 339", 2014, T, "915=1000;461=3000;339=500", 2500, 2500);
        addRow("2014 A3 base not below 0 plus 919", 2014, T, "461=100;339=500;919=200", 200, 200);
        addRow("2014 A4", 2014, T, "501=100;503=200;505=300;507=400", 1000, 1000);
        addRow("2009 A5 with 305", 2009, T, "301=100;303=200;305=300;317=400;321=500", 1500, 1500);
        addRow("2010 A5 without 305", 2010, T, "301=100;303=200;305=300;317=400;321=500", 1200, 1200);
        addRow("2013 A5 without 307 309 311 343", 2013, T, "307=1000;309=1000;311=1000;343=1000", 0, 0);
        addRow("2014 A5 with 307 309 311 343", 2014, T, "307=1000;309=1000;311=1000;343=1000", 4000, 4000);
        addRow("2014 Q", 2014, T, "173=100;295=100;389=100;391=100;411=100;463=100;509=100;521=100", 0, 800);
        addRow("2014 Q with 397", 2014, T, "397=1000", 0, 1000);
        addRow("2014 423 added and deducted", 2014, T, "423=1000;291=2000", 2000, 2000);
        addRow("2014 C within Q", 2014, T, "173=1000;421=400", 0, 600);
        addRow("2014 C from 471 and 513", 2014, T, "173=1000;471=100;513=200", 0, 700);
        addRow("2014 C limited to Q", 2014, T, "173=1000;421=2000", 0, 0);
        addRow("2014 D", 2014, T, "291=3000;413=100;415=200;467=300;511=400;515=500", 3000, 1500);

        // Spouse up to 2014: every code + 1 except 397.
        addRow("2005 spouse larger of 102 and 910", 2005, S, "102=10000;910=12000", 11400, 11400);
        addRow("2012 spouse 106 less the smaller of 164 and 166", 2012, S, "106=1000;164=100;166=300", 873, 873);
        addRow("2012 spouse ignores the taxpayer's codes", 2012, S, "101=10000;291=1000", 0, 0);
        addRow("2014 spouse Q has no 398", 2014, S, "398=1000", 0, 0);
        addRow("2014 spouse Q", 2014, S, "174=100;296=100;390=100;392=100;412=100;424=100;464=100;510=100;522=100", 0,
            800);
        addRow("2013 spouse X", 2013, S, "916=5000;462=1000;466=500", 1000, 5000);

        // From 2015.
        addRow("2014 101 and 103 at 95%", 2014, T, "101=1000;103=1000", 1900, 1900);
        addRow("2015 101 whole and 103 at 95%", 2015, T, "101=1000;103=1000", 1950, 1950);
        addRow("2015 131 and 133 at 95%", 2015, T, "131=1000;133=1000", 1900, 1900);
        addRow("2015 105 109 121 at 95%", 2015, T, "105=1000;109=1000;121=1000", 2850, 2850);
        addRow("2015 m deducted", 2015, T, "101=1000;163=100;165=300", 900, 900);
        addRow("2015 first part not below 0", 2015, T, "163=100;165=300", 0, 0);
        addRow("2015 111 less 113 at 95%", 2015, T, "111=1000;113=400", 570, 570);
        addRow("2015 111 below 113 not negative", 2015, T, "111=1000;113=2000;101=500", 500, 500);
        addRow("2015 145 149 129 143 141 147", 2015, T, "145=1000;149=1000;129=1000;143=1000;141=1000;147=1000", 5850,
            5850);
        addRow("2015 159 deducted", 2015, T, "101=10000;159=500", 9500, 9500);
        addRow("2015 159 bounded by 101 141 149", 2015, T, "101=1000;141=1000;149=1000;159=5000", 0, 0);
        addRow("2015 159 within 101 141 149", 2015, T, "101=1000;141=1000;149=1000;159=2000", 1000, 1000);
        addRow("2016 J enters the bounded term", 2016, T, "515=1000", 1000, 1000);
        addRow("2016 J enters the bound of 159", 2016, T, "515=1000;159=5000", 0, 0);
        addRow("2016 J offsets 113", 2016, T, "113=500;515=1000", 525, 525);
        addRow("2016 J less 517", 2016, T, "515=1000;517=400", 600, 600);
        addRow("2016 spouse 516 has no effect", 2016, S, "516=1000", 0, 0);
        addRow("2015 A1", 2015, T, "291=100;667=200;671=300;299=400", 1000, 1000);
        addRow("2015 A2 without 405 and 407", 2015, T, "401=100;403=200;405=300;407=400", 300, 300);
        addRow("2015 A2 with 409 and 427", 2015, T, "409=100;427=200", 300, 300);
        addRow("2015 A2 less C2", 2015, T, "401=1000;413=300;415=300", 1000, 400);
        addRow("2015 C2 limited to A2", 2015, T, "401=1000;413=2000", 1000, 0);
        addRow("2015 A3 less C3", 2015, T, "461=1000;465=300;467=200", 1000, 500);
        addRow("2015 C3 limited to A3", 2015, T, "461=1000;465=1500", 1000, 0);
        addRow("2015 A5 less R", 2015, T, "301=1000;351=400", 600, 600);
        addRow("2015 R limited to 301 303 321", 2015, T, "301=1000;351=5000", 0, 0);
        addRow("2015 A5 other codes", 2015, T, "325=100;307=100;309=100;311=100;343=100", 500, 500);
        addRow("2015 A6", 2015, T, "829=1000;865=500;871=300;873=200", 1000, 1000);
        addRow("2015 A6 not negative", 2015, T, "871=1000;291=500", 500, 500);
        addRow("2015 A7 and A8", 2015, T, "255=100;251=200;395=300", 600, 600);
        addRow("2015 Q", 2015, T, "171=100;295=100;669=100;673=100;263=100;389=100;391=100;393=100;411=100;463=100", 0,
            1000);
        addRow("2015 negative Q cancelled by C1", 2015, T, "171=-500;291=1000", 1000, 1000);
        addRow("2015 spouse codes + 1", 2015, S, "102=1000;292=100;668=100;672=100;300=100", 1400, 1400);
        addRow("2015 spouse 352", 2015, S, "302=1000;352=400", 600, 600);
        addRow("2015 spouse Q", 2015, S,
            "172=100;296=100;670=100;674=100;264=100;390=100;392=100;394=100;412=100;464=100", 0, 1000);
    }

    void taxedIncome()
    {
        QFETCH(int, year);
        QFETCH(Person, person);
        QFETCH(QString, codes);
        QFETCH(double, incomeBase);
        QFETCH(double, taxedIncome);
        E1Values e1;
        setE1(e1, codes);
        const TaxedIncome result = computePersonTaxedIncome(e1, person, year);
        QCOMPARE(result.incomeBase, incomeBase);
        QCOMPARE(result.taxedIncome, taxedIncome);
    }

    void taxFreeIncome_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<Person>("person");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<double>("value");
        // Each code a power of two, so the sum tells which ones were counted.
        const QString every = QStringLiteral("659=1;619=2;657=4;617=8;661=16;431=32;305=64;335=128;667=256");
        const QString everySpouse = QStringLiteral("660=1;620=2;658=4;618=8;662=16;432=32;306=64;336=128;668=256");
        QTest::newRow("2009 659 and 431") << 2009 << Person::Taxpayer << every << 33.0;
        QTest::newRow("2010 with 305 335 667") << 2010 << Person::Taxpayer << every << 511.0;
        QTest::newRow("2014 with 305 335 667") << 2014 << Person::Taxpayer << every << 511.0;
        QTest::newRow("2015 without 667") << 2015 << Person::Taxpayer << every << 255.0;
        QTest::newRow("2021 without 667") << 2021 << Person::Taxpayer << every << 255.0;
        QTest::newRow("2022 without 305 335 667") << 2022 << Person::Taxpayer << every << 63.0;
        QTest::newRow("2009 spouse") << 2009 << Person::Spouse << everySpouse << 33.0;
        QTest::newRow("2010 spouse") << 2010 << Person::Spouse << everySpouse << 511.0;
        QTest::newRow("2010 spouse ignores the taxpayer's codes") << 2010 << Person::Spouse << every << 0.0;
    }

    void taxFreeIncome()
    {
        QFETCH(int, year);
        QFETCH(Person, person);
        QFETCH(QString, codes);
        QFETCH(double, value);
        E1Values e1;
        setE1(e1, codes);
        QCOMPARE(computePersonTaxFreeIncome(e1, person, year), value);
    }

    void incomeRowsOfAYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("taxpayer");
        QTest::addColumn<QString>("spouse");
        QTest::newRow("2005 taxed income") << 2005 << "101=10000;909=12000" << int(TaxedIncomeRow) << "11.400,00"
                                           << "";
        QTest::newRow("2012 taxed income")
            << 2012 << "101=10000;151=500;102=1234,56" << int(TaxedIncomeRow) << "9.500,00"
            << "1.172,83";
        QTest::newRow("1995 taxed income") << 1995 << "101=1000" << int(TaxedIncomeRow) << "950,00"
                                           << "";
        QTest::newRow("2025 taxed income") << 2025 << "102=1000" << int(TaxedIncomeRow) << ""
                                           << "1.000,00";
        QTest::newRow("taxed income never negative") << 2007 << "113=1000" << int(TaxedIncomeRow) << ""
                                                     << "";
        QTest::newRow("tax-free income") << 2018 << "659=100;660=200,5" << int(TaxFreeIncomeRow) << "100,00"
                                         << "200,50";
        QTest::newRow("negative tax-free income empty") << 2018 << "659=-100;660=200" << int(TaxFreeIncomeRow) << ""
                                                        << "200,00";
        QTest::newRow("repatriated capital") << 2010 << "783=5000;784=6000" << int(RepatriatedCapitalRow) << "5.000,00"
                                             << "6.000,00";
        QTest::newRow("sales loans gifts") << 2003 << "781=7000;782=-1" << int(SalesLoansGiftsRow) << "7.000,00"
                                           << "";
    }

    // Computing the whole year writes the row into the year's two columns, each cell
    // only when its value is above 0 (an old text is emptied otherwise).
    void incomeRowsOfAYear()
    {
        QFETCH(int, year);
        QFETCH(QString, codes);
        QFETCH(int, row);
        QFETCH(QString, taxpayer);
        QFETCH(QString, spouse);
        EngineFixture::verifyYearRow(1995, year, codes, row, taxpayer, spouse);
    }

    void incomeKeptForTheSplit()
    {
        auto grid = EngineFixture::yearGrid(2003);
        E1Values e1;
        YearComputation computation(*grid, e1);
        QCOMPARE(computation.income(Person::Taxpayer), TaxedIncome {});
        QCOMPARE(computation.income(Person::Spouse), TaxedIncome {});

        setE1(e1, QStringLiteral("113=1000;102=2000"));
        computation.computeYear(2007);
        QCOMPARE(computation.income(Person::Taxpayer), (TaxedIncome { -950, 0 }));
        QCOMPARE(computation.income(Person::Spouse), (TaxedIncome { 1900, 1900 }));

        // The next year's computation replaces both.
        setE1(e1, QString());
        computation.computeTaxedIncome(2008);
        QCOMPARE(computation.income(Person::Taxpayer), TaxedIncome {});
        QCOMPARE(computation.income(Person::Spouse), TaxedIncome {});
    }
};

QTEST_GUILESS_MAIN(TestIncomeSteps)
#include "TestIncomeSteps.moc"
