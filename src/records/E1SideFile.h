#pragma once

#include "base/Status.h"
#include "worksheet/KeptE1Values.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The E1 values kept with a worksheet, in a side file next to it: "X.grd" keeps its
// values in "X.e1.json" (UTF-8 JSON with a format number). The grid file itself is
// never touched; a worksheet without a side file has no kept values.
namespace E1SideFile {

inline constexpr int Format = 1;
// The years a side file may hold.
inline constexpr int FirstYear = 1900;
inline constexpr int LastYear = 2100;

// The side file of a worksheet file.
QString fileFor(const QString &worksheetFile);

struct Loaded
{
    KeptE1Values kept;
    // Empty when the file was read whole or is not there; otherwise a Greek message:
    // the file was damaged and has been ignored (kept is then empty), or some of its
    // years were damaged and left out (kept holds the others).
    QString problem;
};

// Reads the side file; a missing file gives no values and no problem.
Loaded load(const QString &fileName);
// Writes it at once or not at all.
Status save(const KeptE1Values &kept, const QString &fileName);

// Whether the reader takes the year back: a year of FirstYear..LastYear, codes
// 0..1000, amounts of the amount range. The writer leaves out any other year.
bool isWritable(int year, const KeptE1Year &values);

// Every year that isWritable, its codes with a value; a read time that cannot be
// written (unknown, or outside the years 1..9999 in UTC) is left out.
QByteArray toJson(const KeptE1Values &kept);
// The same on one line, for files that hold the values inside their own JSON.
QByteArray toCompactJson(const KeptE1Values &kept);
// The values, or the reason (Greek) the bytes are not a side file. One damaged year
// costs only itself: it is left out with a note (Greek) in notes; a damaged read time
// is kept as unknown (an invalid time) with a note; codes of value 0 are dropped.
std::optional<KeptE1Values> fromJson(const QByteArray &bytes, QString *reason, QStringList *notes = nullptr);

} // namespace E1SideFile
