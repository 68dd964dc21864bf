#include "records/TablesFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace TablesFolder {

namespace {

Status refuse(const QString &afm, const QString &reason)
{
    return Status::failure(QStringLiteral("Το Α.Φ.Μ. «%1» δεν μπορεί να γίνει όνομα αρχείου: %2. "
                                          "Διορθώστε το Α.Φ.Μ. και δοκιμάστε ξανά.")
                               .arg(afm, reason));
}

bool isDeviceName(const QString &afm)
{
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$"), QRegularExpression::CaseInsensitiveOption);
    return device.match(afm).hasMatch();
}

} // namespace

Status checkAfm(const QString &afm)
{
    if (afm.isEmpty())
        return refuse(afm, QStringLiteral("είναι κενό"));
    for (const QChar ch : afm) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\'))
            return refuse(afm, QStringLiteral("περιέχει διαχωριστικό φακέλου («/» ή «\\»)"));
        if (ch == QLatin1Char(':'))
            return refuse(afm, QStringLiteral("περιέχει «:»"));
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F || ch.category() == QChar::Other_Control)
            return refuse(afm, QStringLiteral("περιέχει χαρακτήρα ελέγχου"));
        if (QStringLiteral("<>\"|?*").contains(ch))
            return refuse(
                afm, QStringLiteral("περιέχει χαρακτήρα που δεν επιτρέπεται σε όνομα αρχείου (< > \" | ? *)"));
    }
    if (afm.contains(QStringLiteral("..")))
        return refuse(afm, QStringLiteral("περιέχει «..»"));
    if (afm.front().isSpace() || afm.back().isSpace())
        return refuse(afm, QStringLiteral("αρχίζει ή τελειώνει με κενό"));
    if (isDeviceName(afm))
        return refuse(afm, QStringLiteral("είναι δεσμευμένο όνομα συσκευής"));
    return Status::success();
}

QString fileIn(const QString &folder, const QString &name)
{
    QString path = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (path.startsWith(QLatin1Char(':')))
        path.prepend(QStringLiteral("./"));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + name;
}

QString taxpayerFile(const QString &folder, const QString &afm)
{
    return fileIn(folder, afm + QStringLiteral(".cst"));
}

QString worksheetFile(const QString &folder, const QString &afm, const QString &yearTag)
{
    return fileIn(folder, afm + QLatin1Char('_') + yearTag + QStringLiteral(".grd"));
}

QStringList fileNames(const QString &folder, const QString &pattern)
{
    // Plain files only: a pipe or device of that name would block the reading.
    QStringList names = QDir(folder).entryList({ pattern }, QDir::Files | QDir::Hidden, QDir::Unsorted);
    // The order of the file system of the program's first home; sorted here because
    // QDir's own sorting costs more than the reading of a large folder.
    std::sort(names.begin(), names.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

Status ensureExists(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return Status::success();
    if (!QDir().mkpath(folder))
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του φακέλου «%1».").arg(folder));
    return Status::success();
}

} // namespace TablesFolder
