#pragma once

#include "testportal/SampleTaxpayers.h"

#include <QByteArray>
#include <QStringList>

// The assessment report of one year as the portal prints it: a PDF whose text holds
// the taxpayer's tax number and the return's figures as "code: amount" tokens.
class AssessmentReport
{
public:
    AssessmentReport(const QString &afm, const QString &name, int year, const YearReturn &figures);

    void setSpouse(const QString &afm, const QString &name);

    // The text lines, in the order they are printed.
    QStringList lines() const;

    // A one- or more-page PDF of the lines.
    QByteArray pdf() const;

    static QString title(int year);

private:
    QString m_afm;
    QString m_name;
    QString m_spouseAfm;
    QString m_spouseName;
    int m_year;
    YearReturn m_figures;
};
