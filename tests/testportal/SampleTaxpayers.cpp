/*
 * Builds the sample taxpayers, their accountant and a made-up accountant's office that the local
 * portal is loaded with. Each taxpayer is described by a Profile, and make() turns it into one
 * YearReturn per year by calling makeReturn(), which derives every figure from the profile and the
 * year alone. office(), withOffice() and officeAccountant() each start from fresh calls to all()
 * and accountant(), so they agree on which sample taxpayers the accountant serves, and they pad
 * the office with made-up clients numbered from 1.
 */
#include "testportal/SampleTaxpayers.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to whole cents so derived amounts keep two exact decimals; e.g. 18000.40 × 1.455 =
// 26190.582 becomes 26190.58.
double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// What a sample taxpayer earns, owns and buys; the yearly returns follow from it.
struct Profile
{
    // The first year that gets a return; make() builds none for earlier years.
    int firstYear = SampleTaxpayers::FirstYear;
    // Years inside the range that get no return at all; the year-page test relies on 2012 being
    // one of these for the third sample.
    QList<int> missingYears;
    double salary = 0;
    double spouseSalary = 0;
    double car = 0;
    double spouseCar = 0;
    int mainArea = 0;
    int auxiliaryArea = 0;
    int zonePrice = 0;
    int yearBuilt = 0;
    // Ticks box 240, but makeReturn applies it only to returns from 2011 on.
    bool largeResidenceBox = false;
    double sales = 0;
    // Compared with the year as it stands; the default 0 never matches a year in range, so no
    // purchase amount is then written.
    int carPurchaseYear = 0;
    double carPurchase = 0;
    int housePurchaseYear = 0;
    double housePurchase = 0;
    // Written under code 901 in every return, zero included.
    int children = 0;
};

// Derives one year's figures: salaries and sales grow with the year, the residence codes appear
// only when the profile has a main area, and purchases appear only in their own year.
YearReturn makeReturn(const Profile &p, bool married, int year)
{
    // Linear rather than compound growth: 2003 gives 1.0, 2016 gives 1 + 0.035 × 13 = 1.455.
    const double growth = 1.0 + 0.035 * (year - SampleTaxpayers::FirstYear);
    YearReturn r;
    r.amounts.insert(301, cents(p.salary * growth));
    // Spouse figures need both a marriage and a positive amount, so an unmarried profile's
    // spouseSalary is ignored.
    if (married && p.spouseSalary > 0)
        r.amounts.insert(302, cents(p.spouseSalary * growth));
    if (p.mainArea > 0) {
        r.amounts.insert(211, p.mainArea);
        if (p.auxiliaryArea > 0)
            r.amounts.insert(212, p.auxiliaryArea);
        // When married, 213 and 214 each get 50; a single taxpayer gets 100 under 213 alone.
        r.amounts.insert(213, married ? 50 : 100);
        if (married)
            r.amounts.insert(214, 50);
        r.amounts.insert(215, 12);
        r.amounts.insert(216, p.zonePrice);
        // Code 217 and box 240 take turns: returns before 2011 carry the build year, later ones
        // carry the box when the profile asks for it.
        if (year < 2011)
            r.amounts.insert(217, p.yearBuilt);
        if (year >= 2011 && p.largeResidenceBox)
            r.tickedBoxes.insert(240);
    }
    if (p.car > 0)
        r.amounts.insert(851, cents(p.car));
    if (married && p.spouseCar > 0)
        r.amounts.insert(852, cents(p.spouseCar));
    // Sales appear only every fourth year: 2005, 2009, 2013, 2017, 2021 and 2025 leave remainder
    // 1.
    if (p.sales > 0 && year % 4 == 1)
        r.amounts.insert(781, cents(p.sales * growth));
    // Purchase amounts are stored as given, without growth or cents().
    if (year == p.carPurchaseYear)
        r.amounts.insert(721, p.carPurchase);
    if (year == p.housePurchaseYear)
        r.amounts.insert(719, p.housePurchase);
    r.amounts.insert(901, p.children);
    return r;
}

// Copies the identity fields and fills returns keyed by year; an empty spouseAfm makes the
// taxpayer unmarried, which also drops every spouse figure from the returns.
SampleTaxpayer make(const QString &afm, const QString &surname, const QString &firstName, const QString &username,
    const QString &password, const QString &spouseAfm, const QString &spouseName, const Profile &p)
{
    SampleTaxpayer t;
    t.afm = afm;
    t.surname = surname;
    t.firstName = firstName;
    t.username = username;
    t.password = password;
    t.married = !spouseAfm.isEmpty();
    t.spouseAfm = spouseAfm;
    t.spouseName = spouseName;
    // Inclusive range: a profile starting in 2014 gets 12 returns, 2014 to 2025, and the default
    // start with 2012 missing gets 22.
    for (int year = p.firstYear; year <= SampleTaxpayers::LastYear; ++year) {
        if (!p.missingYears.contains(year))
            t.returns.insert(year, makeReturn(p, t.married, year));
    }
    return t;
}

} // namespace

namespace SampleTaxpayers {

// Returns four taxpayers in a fixed order; the tests address them by index 0 to 3, and
// accountant() is authorised for the first three.
QList<SampleTaxpayer> all()
{
    QList<SampleTaxpayer> list;

    Profile papadopoulos;
    papadopoulos.salary = 18000.40;
    papadopoulos.spouseSalary = 12000;
    papadopoulos.car = 3200;
    papadopoulos.spouseCar = 1450.5;
    papadopoulos.mainArea = 95;
    papadopoulos.auxiliaryArea = 12;
    papadopoulos.zonePrice = 1200;
    papadopoulos.yearBuilt = 1998;
    papadopoulos.largeResidenceBox = true;
    papadopoulos.sales = 4000;
    papadopoulos.carPurchaseYear = 2009;
    papadopoulos.carPurchase = 15000;
    papadopoulos.housePurchaseYear = 2016;
    papadopoulos.housePurchase = 120000;
    papadopoulos.children = 2;
    list.append(make(QStringLiteral("045812347"), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), QStringLiteral("ΓΕΩΡΓΙΟΣ"),
        QStringLiteral("gpapadopoulos"), QStringLiteral("Demo-2026a"), QStringLiteral("077445562"),
        QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΥ ΕΛΕΝΗ"), papadopoulos));

    Profile ioannidou;
    // Starting in 2005 leaves 2003 and 2004 without a return.
    ioannidou.firstYear = 2005;
    ioannidou.salary = 24000;
    ioannidou.car = 2800;
    ioannidou.mainArea = 70;
    ioannidou.zonePrice = 2900;
    ioannidou.yearBuilt = 2004;
    ioannidou.carPurchaseYear = 2014;
    ioannidou.carPurchase = 9800.75;
    list.append(make(QStringLiteral("098765430"), QStringLiteral("ΙΩΑΝΝΙΔΟΥ"), QStringLiteral("ΜΑΡΙΑ"),
        QStringLiteral("mioannidou"), QStringLiteral("Demo-2026b"), QString(), QString(), ioannidou));

    Profile konstantinou;
    konstantinou.missingYears = { 2012 };
    konstantinou.salary = 32000;
    konstantinou.spouseSalary = 15000;
    konstantinou.car = 5100;
    konstantinou.mainArea = 140;
    konstantinou.auxiliaryArea = 30;
    konstantinou.zonePrice = 5200;
    konstantinou.yearBuilt = 95;
    konstantinou.sales = 25000;
    // 2005 is also a sales year and this profile has sales, so that return carries both 719 and
    // 781.
    konstantinou.housePurchaseYear = 2005;
    konstantinou.housePurchase = 210000;
    konstantinou.children = 1;
    list.append(make(QStringLiteral("111222336"), QStringLiteral("ΚΩΝΣΤΑΝΤΙΝΟΥ"), QStringLiteral("ΝΙΚΟΛΑΟΣ"),
        QStringLiteral("nkonstantinou"), QStringLiteral("Demo-2026c"), QStringLiteral("099112232"),
        QStringLiteral("ΚΩΝΣΤΑΝΤΙΝΟΥ ΣΟΦΙΑ"), konstantinou));

    Profile dimitriou;
    // No main area, so none of the residence codes or box 240 appear in these returns.
    dimitriou.firstYear = 2014;
    dimitriou.salary = 15500;
    dimitriou.car = 1200;
    list.append(make(QStringLiteral("123456783"), QStringLiteral("ΔΗΜΗΤΡΙΟΥ"), QStringLiteral("ΑΝΝΑ"),
        QStringLiteral("adimitriou"), QStringLiteral("Demo-2026d"), QString(), QString(), dimitriou));
    return list;
}

SampleAccountant accountant()
{
    SampleAccountant a;
    a.afm = QStringLiteral("135792468");
    a.name = QStringLiteral("ΓΕΩΡΓΙΟΥ ΚΩΝΣΤΑΝΤΙΝΟΣ");
    a.username = QStringLiteral("logistis");
    a.password = QStringLiteral("Demo-2026L");
    // Not authorised for the last sample taxpayer.
    a.clientAfms = { QStringLiteral("045812347"), QStringLiteral("098765430"), QStringLiteral("111222336") };
    return a;
}

namespace {

// The check digit of the first eight digits, as the portal computes it.
QString withCheckDigit(const QString &eight)
{
    // Weights the digits by powers of two from 256 down to 2, takes the sum modulo 11 and folds 10
    // to 0; e.g. 70000001 sums to 7 × 256 + 1 × 2 = 1794, remainder 1, giving 700000011. Expects
    // eight digit characters.
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += eight.at(i).digitValue() << (8 - i);
    return eight + QString::number(sum % 11 % 10);
}

// Derives every figure from the client number so clients differ: client 1 earns 14731.25, has a
// car figure of 937.5, a main area of 61, a zone price of 1110 and one child. With the default
// start, no gaps and no spouse number, each client is unmarried and has all 23 returns.
SampleTaxpayer officeClient(int number)
{
    Profile profile;
    profile.salary = 14000 + 731.25 * number;
    profile.car = 900 + 37.5 * number;
    profile.mainArea = 60 + number % 50;
    profile.zonePrice = 1100 + 10 * (number % 40);
    profile.yearBuilt = 1990 + number % 20;
    profile.children = number % 3;
    // A 7 followed by the number padded to seven digits, then the check digit.
    const QString afm = withCheckDigit(QStringLiteral("7%1").arg(number, 7, 10, QLatin1Char('0')));
    return make(afm, QStringLiteral("ΠΕΛΑΤΗΣ"), QStringLiteral("ΑΡ%1").arg(number),
        QStringLiteral("client%1").arg(number), QStringLiteral("Demo-2026-%1").arg(number), QString(), QString(),
        profile);
}

} // namespace

// Keeps the sample taxpayers the accountant serves, in all()'s order, while count allows, then
// appends officeClient(1), (2), … until the list holds count entries; count 6 gives the three
// authorised samples and clients 1 to 3, and count 0 or less gives an empty list.
QList<SampleTaxpayer> office(int count)
{
    QList<SampleTaxpayer> clients;
    const QStringList authorised = accountant().clientAfms;
    for (const SampleTaxpayer &taxpayer : all()) {
        if (authorised.contains(taxpayer.afm) && clients.size() < count)
            clients.append(taxpayer);
    }
    for (int number = 1; clients.size() < count; ++number)
        clients.append(officeClient(number));
    return clients;
}

// Appends only office clients whose tax number is not yet listed, so the authorised samples are
// not duplicated; count 6 yields the four samples plus three made-up clients.
QList<SampleTaxpayer> withOffice(int count)
{
    QList<SampleTaxpayer> list = all();
    for (const SampleTaxpayer &client : office(count)) {
        if (!std::any_of(
                list.cbegin(), list.cend(), [&client](const SampleTaxpayer &t) { return t.afm == client.afm; }))
            list.append(client);
    }
    return list;
}

// Extends the base authorisation with each office client's number, skipping those already present;
// count 6 ends with six numbers.
SampleAccountant officeAccountant(int count)
{
    SampleAccountant a = accountant();
    for (const SampleTaxpayer &client : office(count)) {
        if (!a.clientAfms.contains(client.afm))
            a.clientAfms.append(client.afm);
    }
    return a;
}

QString strangerAfm()
{
    return QStringLiteral("024681354");
}

QString strangerName()
{
    return QStringLiteral("ΑΛΛΟΣ ΥΠΟΧΡΕΟΣ");
}

} // namespace SampleTaxpayers
