#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// One year's income tax return as the portal holds it: amounts by E1 code and the
// codes of the ticked check boxes.
struct YearReturn
{
    QMap<int, double> amounts;
    QSet<int> tickedBoxes;
};

struct SampleTaxpayer
{
    QString afm;
    QString surname;
    QString firstName;
    QString username;
    QString password;
    bool married = false;
    QString spouseAfm;
    QString spouseName;
    // By year of submission.
    QMap<int, YearReturn> returns;

    QString fullName() const { return surname + QLatin1Char(' ') + firstName; }
};

struct SampleAccountant
{
    QString afm;
    QString name;
    QString username;
    QString password;
    // The taxpayers the accountant is authorised for.
    QStringList clientAfms;
};

// The taxpayers and the accountant the local portal knows from the start. Every tax
// number passes the check-digit test. The credentials are made up for the portal.
namespace SampleTaxpayers {

inline constexpr int FirstYear = 2003;
inline constexpr int LastYear = 2025;

QList<SampleTaxpayer> all();
SampleAccountant accountant();

// An accountant's office: the sample taxpayers the accountant is authorised for
// followed by made-up clients (valid tax numbers, a return for every year, figures
// that differ from client to client) up to count clients in all.
QList<SampleTaxpayer> office(int count);
// The sample taxpayers and the office's clients together, with the accountant
// authorised for every client of the office.
QList<SampleTaxpayer> withOffice(int count);
SampleAccountant officeAccountant(int count);

// The tax number printed on a report "of another taxpayer": no sample taxpayer's.
QString strangerAfm();
QString strangerName();

} // namespace SampleTaxpayers
