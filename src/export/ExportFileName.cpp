#include "export/ExportFileName.h"

#include "base/BuildYear.h"

namespace ExportFileName {

Status checkAfm(const QString &afm)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    bool plain = afm.trimmed() == afm && !afm.contains(QLatin1String(".."));
    for (const QChar ch : afm) {
        if (!plain)
            break;
        plain
            = !forbidden.contains(ch) && ch.category() != QChar::Other_Control && ch.category() != QChar::Other_Format;
    }
    if (plain)
        return Status::success();
    return Status::failure(QStringLiteral("Ο Α.Φ.Μ. «%1» δεν μπορεί να γίνει μέρος ονόματος αρχείου. "
                                          "Διορθώστε τον: χωρίς κενά στην αρχή ή στο τέλος, χωρίς «..» "
                                          "και χωρίς κανέναν από τους χαρακτήρες / \\ : * ? \" < > |.")
                               .arg(afm));
}

QString csvFileName(const QString &afm, const QString &yearTag)
{
    return BuildYear::TablesFolder + QLatin1Char('/') + afm + QLatin1Char('_') + yearTag + QStringLiteral(".csv");
}

} // namespace ExportFileName
