#include "cli/CliWorksheetFiles.h"

#include "base/E1Values.h"
#include "cli/CliCommand.h"
#include "portal/E1Json.h"
#include "records/E1SideFile.h"
#include "records/FileLock.h"
#include "records/FileStamp.h"
#include "records/GridFile.h"
#include "records/WorksheetWrite.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearChanges.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <memory>

namespace {

Status missingFile(const QString &fileName)
{
    return Status::failure(QStringLiteral("Δεν βρέθηκε το αρχείο «%1».").arg(fileName));
}

// The output files of this run: each one's lock, held until the program ends, and how
// it looked when it was claimed.
struct ClaimedOutput
{
    HeldLock lock;
    WorksheetStamp stamp;
};

QMap<QString, std::shared_ptr<ClaimedOutput>> &claimedOutputs()
{
    static QMap<QString, std::shared_ptr<ClaimedOutput>> claimed;
    return claimed;
}

QString keyOf(const QString &fileName)
{
    return QFileInfo(fileName).absoluteFilePath();
}

} // namespace

Status claimOutputFile(const QString &outFile)
{
    if (claimedOutputs().contains(keyOf(outFile)))
        return Status::success();
    auto claimed = std::make_shared<ClaimedOutput>();
    if (Status locked = claimed->lock.acquire(outFile, true); !locked)
        return Status::failure(locked.message()
            + QStringLiteral(" Το αρχείο εξόδου «%1» δεν γράφτηκε και έμεινε όπως ήταν.").arg(outFile));
    claimed->stamp = WorksheetStamp::of(outFile);
    claimedOutputs().insert(keyOf(outFile), claimed);
    return Status::success();
}

Status saveWorksheetFile(const TextGrid &grid, const QString &outFile)
{
    if (Status claimed = claimOutputFile(outFile); !claimed)
        return claimed;
    const ClaimedOutput &claimed = *claimedOutputs().value(keyOf(outFile));
    if (!(WorksheetStamp::of(outFile) == claimed.stamp))
        return Status::failure(
            QStringLiteral("Το αρχείο εξόδου «%1» (ή το αρχείο τιμών Ε1 του) άλλαξε από άλλον χρήστη "
                           "όσο εκτελούνταν η εντολή· δεν γράφτηκε, για να μη χαθούν οι αλλαγές του.")
                .arg(outFile));
    if (Status written = WorksheetWrite::write(grid, nullptr, outFile); !written)
        return written;
    // The side file follows (keepYearValues); a later save of this run compares with it.
    return Status::success();
}

Status loadWorksheetFile(const QString &fileName, Worksheet &worksheet, const QString &outFile)
{
    if (!outFile.isEmpty()) {
        if (Status claimed = claimOutputFile(outFile); !claimed)
            return claimed;
    }
    if (!QFileInfo(fileName).isFile())
        return missingFile(fileName);
    const Status loaded = GridFile::load(fileName, worksheet.grid(), GridFile::worksheetLimits());
    if (!loaded)
        return loaded;
    worksheet.yearsFollowColumnCount();
    return Status::success();
}

Status readE1ValuesFile(const QString &fileName, E1Values &e1)
{
    if (!QFileInfo(fileName).isFile())
        return missingFile(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(
            QStringLiteral("Δεν ήταν δυνατό το άνοιγμα του αρχείου «%1»: %2").arg(fileName, file.errorString()));
    return E1Json::read(file.readAll(), fileName, e1);
}

Status keepYearValues(const QString &inFile, const QString &outFile, const QList<YearValuesRead> &read)
{
    E1SideFile::Loaded side = E1SideFile::load(E1SideFile::fileFor(inFile));
    if (!side.problem.isEmpty())
        printError(side.problem);
    for (const YearValuesRead &year : read) {
        const std::optional<KeptE1Year> previous
            = side.kept.contains(year.year) ? std::optional(*side.kept.year(year.year)) : std::nullopt;
        side.kept.keep(year.year, *year.values, year.source);
        // An amended return: what changed, on standard error; the earlier values stay
        // in the year's history.
        const YearChanges changes
            = yearChanges(year.year, previous ? &*previous : nullptr, *side.kept.year(year.year), nullptr, nullptr);
        if (!changes.isEmpty())
            printError(changesSummaryLine(changes));
    }
    const QString outSide = E1SideFile::fileFor(outFile);
    if (!side.kept.isEmpty())
        return E1SideFile::save(side.kept, outSide);
    // Nothing kept: no side file, and none left from an earlier output of that name to
    // pair its values with cells they did not make. A damaged side file of the input
    // itself stays for the user to look at.
    const bool damagedInput = !side.problem.isEmpty()
        && QFileInfo(E1SideFile::fileFor(inFile)).absoluteFilePath() == QFileInfo(outSide).absoluteFilePath();
    QFile stale(outSide);
    if (damagedInput || !stale.exists() || stale.remove())
        return Status::success();
    return Status::failure(QStringLiteral("Δεν ήταν δυνατή η διαγραφή του παλιού αρχείου τιμών Ε1 «%1»: %2")
                               .arg(outSide, stale.errorString()));
}

Status keepYearValues(
    const QString &inFile, const QString &outFile, int year, const E1Values &e1, const QString &source)
{
    return keepYearValues(inFile, outFile, { YearValuesRead { year, &e1, source } });
}
