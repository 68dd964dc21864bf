#include "base/E1Values.h"
#include "support/EngineFixture.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearComputation.h"

#include <QTest>

using namespace WorksheetLayout;
using EngineFixture::setE1;
using EngineFixture::spouseCell;
using EngineFixture::taxpayerCell;

// The presumption rows 11..17, the acquisition rows 18..25 and the declared capital
// consumption (row 30) of a computed year.
class TestPresumptionSteps : public QObject
{
    Q_OBJECT

private:
    static void addRow(const char *name, int year, const char *codes, int row, const char *taxpayer, const char *spouse)
    {
        QTest::newRow(name) << year << QString::fromUtf8(codes) << row << QString::fromUtf8(taxpayer)
                            << QString::fromUtf8(spouse);
    }

    static void addColumns()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("taxpayer");
        QTest::addColumn<QString>("spouse");
    }

    // Computes the year on a worksheet whose row holds an old text, and compares.
    static void verifyRow()
    {
        QFETCH(int, year);
        QFETCH(QString, codes);
        QFETCH(int, row);
        QFETCH(QString, taxpayer);
        QFETCH(QString, spouse);
        EngineFixture::verifyYearRow(2000, year, codes, row, taxpayer, spouse);
    }

private slots:
    void presumptions_data()
    {
        addColumns();
        addRow("2010 cars, no reduction before 2011", 2010, "851=100;853=200;855=300;857=400;13=1", CarRow, "1.000,00",
            "");
        addRow("2011 cars reduced by box 13", 2011, "851=100;853=200;855=300;857=400;13=1", CarRow, "700,00", "");
        addRow("2011 box 13 not exactly 1", 2011, "851=1000;13=0,5", CarRow, "1.000,00", "");
        addRow(
            "2011 spouse cars reduced by box 14", 2011, "852=100;854=200;856=300;858=400;14=1", CarRow, "", "700,00");
        addRow("2011 box 13 leaves the spouse", 2011, "851=1000;852=1000;13=1", CarRow, "700,00", "1.000,00");
        addRow("2011 box 14 leaves the taxpayer", 2011, "851=1000;852=1000;14=1", CarRow, "1.000,00", "700,00");
        addRow("negative cars empty", 2016, "851=-100;852=100", CarRow, "", "100,00");
        addRow("2009 boats", 2009, "711=100;713=200;731=300;14=1", BoatRow, "600,00", "");
        addRow("2012 spouse boats reduced", 2012, "712=100;714=200;732=300;14=1", BoatRow, "", "420,00");
        addRow("2005 aircraft", 2005, "715=1000;716=2000", AircraftRow, "1.000,00", "2.000,00");
        addRow("2011 aircraft reduced", 2011, "715=1000;716=2000;13=1;14=1", AircraftRow, "700,00", "1.400,00");
        addRow("2012 pool reduced", 2012, "765=500;766=500;13=1", PoolRow, "350,00", "500,00");
        addRow("2000 pool", 2000, "765=500", PoolRow, "500,00", "");

        // School fees (769) and domestic staff (770) belong to the household.
        addRow("fees with no taxed income: all to the taxpayer", 2015, "769=1000", SchoolFeesRow, "1.000,00", "");
        addRow("fees split by taxed income", 2015, "101=3000;102=1000;769=1000", SchoolFeesRow, "750,00", "250,00");
        addRow("fees split counts 661 and 662", 2015, "101=3000;102=1000;661=1000;769=1000", SchoolFeesRow, "800,00",
            "200,00");
        addRow("fees split counts 662", 2015, "101=3000;102=1000;662=1000;769=1000", SchoolFeesRow, "600,00", "400,00");
        addRow("fees shares reduced per person", 2015, "101=3000;102=1000;769=1000;13=1", SchoolFeesRow, "525,00",
            "250,00");
        addRow("2010 fees split, no reduction", 2010, "101=3000;102=1000;769=1000;13=1", SchoolFeesRow, "750,00",
            "250,00");
        addRow(
            "fees with a base but no taxed income", 2014, "291=1000;413=2000;769=1000", SchoolFeesRow, "1.000,00", "");
        addRow("fees when only the spouse has income but no base", 2014, "174=1000;769=1000", SchoolFeesRow, "1.000,00",
            "");
        addRow(
            "fees to the spouse who alone has income", 2014, "174=1000;662=1;769=1000", SchoolFeesRow, "", "1.000,00");
        addRow("fees when 661 cancels the income", 2014, "291=3000;413=2000;661=-1000;769=1000", SchoolFeesRow,
            "1.000,00", "");
        addRow("fees ignore 770", 2015, "770=1000", SchoolFeesRow, "", "");
        addRow("domestic staff split", 2015, "101=3000;102=1000;770=2000", DomesticStaffRow, "1.500,00", "500,00");
        addRow(
            "domestic staff reduced", 2020, "101=3000;102=1000;770=2000;14=1", DomesticStaffRow, "1.500,00", "350,00");
        addRow("domestic staff with no taxed income", 2008, "770=2000", DomesticStaffRow, "2.000,00", "");
    }

    void presumptions() { verifyRow(); }

    void presumptionIncrease_data()
    {
        addColumns();
        const int row = PresumptionIncreaseRow;
        // The row holds the increase alone: 10 % of the presumptions per element beyond the
        // second, or the cap 2 × E(767) split by the presumptions when it is below that.
        addRow("2009 increase within the cap", 2009, "795=2;796=1;707=4000;767=10000", row, "800,00", "");
        addRow("2009 cap applies", 2009, "795=2;796=1;707=4000;767=300", row, "600,00", "");
        addRow("2009 cap just below the increase", 2009, "795=2;796=1;707=4000;767=399", row, "798,00", "");
        addRow("2009 cap equal to the increase", 2009, "795=2;796=1;707=4000;767=400", row, "800,00", "");
        addRow(
            "2009 cap shared by presumptions", 2009, "795=2;796=1;707=4000;708=1000;767=300", row, "480,00", "120,00");
        addRow("2009 both within the cap", 2009, "795=2;796=1;707=4000;708=1000;767=10000", row, "800,00", "200,00");
        addRow("2009 two elements beyond the second", 2009, "795=4;707=4000;767=10000", row, "1.600,00", "");
        addRow("2009 taxpayer codes", 2009, "707=1000;709=1000;713=1000;731=1000;715=1000;765=1000;795=3;767=100000",
            row, "800,00", "");
        addRow("2009 spouse codes", 2009, "708=1000;710=1000;714=1000;732=1000;716=1000;766=1000;795=3;767=100000", row,
            "", "800,00");
        addRow("2010 presumptions of 7350 give none", 2010, "795=3;707=3675;767=10000", row, "", "");
        addRow("2010 presumptions above 7350", 2010, "795=3;707=3675,5;767=10000", row, "735,10", "");
        addRow("2010 k of 0 gives no increase", 2010, "707=4000;767=10000", row, "", "");
        addRow("2011 none", 2011, "795=2;796=1;707=4000;767=10000", row, "", "");
        addRow("2025 none", 2025, "795=2;796=1;707=4000;767=10000", row, "", "");
    }

    void presumptionIncrease() { verifyRow(); }

    void acquisitions_data()
    {
        addColumns();
        const char *codes = "719=18;720=1018;721=19;722=1019;723=20;724=1020;735=21;736=1021;737=22;738=1022;"
                            "743=23;744=1023;725=24;726=1024;727=25;728=1025;787=30;788=1030";
        addRow("row 18 from 719 and 720", 2017, codes, VehiclePurchaseRow, "18,00", "1.018,00");
        addRow("row 19 from 721 and 722", 2017, codes, ShipAircraftPurchaseRow, "19,00", "1.019,00");
        addRow("row 20 from 723 and 724", 2017, codes, SecuritiesPurchaseRow, "20,00", "1.020,00");
        addRow("row 21 from 735 and 736", 2017, codes, PropertyPurchaseRow, "21,00", "1.021,00");
        addRow("row 22 from 737 and 738", 2017, codes, ConstructionRow, "22,00", "1.022,00");
        addRow("row 23 from 743 and 744", 2017, codes, BusinessPurchaseRow, "23,00", "1.023,00");
        addRow("row 24 from 725 and 726", 2017, codes, DonationsRow, "24,00", "1.024,00");
        addRow("row 25 from 727 and 728", 2017, codes, LoanRepaymentRow, "25,00", "1.025,00");
        addRow("row 30 from 787 and 788", 2017, codes, DeclaredCapitalConsumptionRow, "30,00", "1.030,00");
        addRow("acquisitions not reduced", 2017, "719=1000;13=1", VehiclePurchaseRow, "1.000,00", "");
        addRow("negative acquisition empty", 2004, "735=-5;736=5", PropertyPurchaseRow, "", "5,00");
        addRow("declared capital consumption up to 2010", 2006, "787=5000;788=-1", DeclaredCapitalConsumptionRow,
            "5.000,00", "");
    }

    void acquisitions() { verifyRow(); }
};

QTEST_GUILESS_MAIN(TestPresumptionSteps)
#include "TestPresumptionSteps.moc"
