#pragma once

#include "base/Status.h"
#include "portal/KeptE1Values.h"

#include <QByteArray>
#include <QString>

// The E1 values kept with a worksheet, in a side file next to it: "X.grd" keeps its
// values in "X.e1.json" (UTF-8 JSON with a format number). The grid file itself is
// never touched; a worksheet without a side file has no kept values.
namespace E1SideFile {

inline constexpr int Format = 1;

// The side file of a worksheet file.
QString fileFor(const QString &worksheetFile);

struct Loaded
{
    KeptE1Values kept;
    // Empty when the file was read or is not there; otherwise a Greek message saying
    // the file was damaged and has been ignored (kept is then empty).
    QString problem;
};

// Reads the side file; a missing file gives no values and no problem.
Loaded load(const QString &fileName);
// Writes it at once or not at all.
Status save(const KeptE1Values &kept, const QString &fileName);

QByteArray toJson(const KeptE1Values &kept);
// The values, or the reason (Greek) the bytes are not a side file.
std::optional<KeptE1Values> fromJson(const QByteArray &bytes, QString *reason);

} // namespace E1SideFile
