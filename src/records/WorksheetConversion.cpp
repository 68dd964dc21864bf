/*
 * Converts the previous file year's worksheet grid files into the current year's layout by
 * inserting two columns after the caption column. convertPreviousYearWorksheets lists the folder's
 * "*.grd" files, maps each old-year name to a new-year name and passes each pair to
 * convertWorksheetFile. It then writes a marker file so the run happens once per folder.
 */
#include "records/WorksheetConversion.h"

#include "base/BuildYear.h"
#include "records/GridFile.h"
#include "records/LineFile.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace WorksheetConversion {

QString markerName()
{
    // The marker name includes BuildYear::FileYear, so each file year has its own marker and runs
    // its own conversion.
    return QStringLiteral("Conver") + BuildYear::FileYear + QStringLiteral("Done.txt");
}

Status convertWorksheetFile(const QString &source, const QString &target, bool *converted)
{
    if (converted)
        *converted = false;
    // An existing target is left alone, and the source is not even read.
    if (QFileInfo::exists(target))
        return Status::success();

    QByteArray bytes;
    if (Status status = LineFile::readBytes(source, &bytes); !status)
        return status;
    // Last year's worksheet had one year fewer, so it converts into a worksheet of
    // the widest shape at most.
    GridFile::ShapeLimits limits = GridFile::worksheetLimits();
    // The old file may be at most two columns narrower than the widest worksheet, since two
    // columns are added.
    limits.maxColumns -= 2;
    TextGrid old;
    if (Status status = GridFile::deserialize(bytes, old, source, limits); !status)
        return status;

    // Even a file without columns or heading rows gets the new year's three headings.
    const int columns = std::max(old.colCount(), 1);
    const int rows = std::max(old.rowCount(), WorksheetLayout::PersonHeadingRow + 1);
    // Column 0 is copied as it is, and old column c goes to c + 2. A 3-column old grid becomes 5
    // columns: 0, the new 1 and 2, old 1 at 3 and old 2 at 4.
    TextGrid current(columns + 2, rows);
    for (int r = 0; r < rows; ++r)
        current.setCell(0, r, old.cell(0, r));
    const int year = BuildYear::LastTaxYear;
    current.setCell(1, WorksheetLayout::YearHeadingRow, WorksheetLayout::yearHeading(year));
    current.setCell(1, WorksheetLayout::PersonHeadingRow, WorksheetLayout::TaxpayerHeading);
    current.setCell(2, WorksheetLayout::PersonHeadingRow, WorksheetLayout::SpouseHeading);
    for (int c = 1; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            current.setCell(c + 2, r, old.cell(c, r));

    if (Status status = GridFile::save(current, target); !status)
        return status;
    if (converted)
        *converted = true;
    return Status::success();
}

QStringList convertPreviousYearWorksheets(const QString &folder)
{
    QStringList failures;
    if (!QFileInfo(folder).isDir() || QFileInfo::exists(TablesFolder::fileIn(folder, markerName())))
        return failures;

    const QString oldTag = QLatin1Char('_') + BuildYear::PreviousFileYearText;
    const QString newTag = QLatin1Char('_') + BuildYear::FileYear;
    const QStringList names = TablesFolder::fileNames(folder, QStringLiteral("*.grd"));
    for (const QString &name : names) {
        // Names without the previous year's tag are not worksheets to convert.
        if (!name.contains(oldTag))
            continue;
        QString newName = name;
        // replace changes every occurrence of the tag in the name, not only the first.
        newName.replace(oldTag, newTag);
        if (Status status
            = convertWorksheetFile(TablesFolder::fileIn(folder, name), TablesFolder::fileIn(folder, newName));
            !status)
            failures.append(status.message());
    }
    // The marker is written even when some files failed, so those files are not tried again at the
    // next start. A marker that cannot be written is reported too.
    if (Status status = LineFile::writeLines(TablesFolder::fileIn(folder, markerName()), { QStringLiteral("OK") });
        !status)
        failures.append(status.message());
    return failures;
}

} // namespace WorksheetConversion
