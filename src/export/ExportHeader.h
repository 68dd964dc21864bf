#pragma once

#include <QString>

// The taxpayer fields that head every exported page: the name and the AFM, as typed
// in the worksheet window.
struct ExportHeader
{
    QString name;
    QString afm;

    // "Υποχρεος : " + name and "Α.Φ.Μ. : " + AFM.
    QString nameLabel() const { return QStringLiteral("Υποχρεος : ") + name; }
    QString afmLabel() const { return QStringLiteral("Α.Φ.Μ. : ") + afm; }

    static QString title() { return QStringLiteral("ΠΙΝΑΚΑΣ ΑΝΑΛΩΣΗΣ ΚΕΦΑΛΑΙΟΥ ΠΡΟΗΓΟΥΜΕΝΩΝ ΕΤΩΝ"); }
};
