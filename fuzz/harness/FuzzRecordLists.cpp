// The taxpayer list and the worksheet list over a folder of any names and contents:
// every file of the folder has its row, read from inside the folder whatever its name
// (a name starting with ":" is no Qt resource); a record listed, written anew and
// listed again shows the same fields (read, write, read).
//
// The input is entries separated by NUL bytes: a name, a line feed, the contents. An
// entry whose name ends in "!" becomes a worksheet file "<name>_2026.grd", any other a
// taxpayer record "<name>.cst". The first 48 entries count.
#include "FuzzSupport.h"

#include "records/PasswordStore.h"
#include "records/TablesFolder.h"
#include "records/TaxpayerList.h"
#include "records/TaxpayerStore.h"
#include "records/WorksheetList.h"
#include "worksheet/TextGrid.h"

#include <QMap>

using namespace FuzzSupport;

namespace {

QString freshFolder(const QString &name)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    require(QDir().mkpath(path), "the scratch folder can be made");
    return path;
}

bool usableName(const QString &name)
{
    return !name.isEmpty() && name.size() <= 60 && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = freshFolder(QStringLiteral("lists"));
    QMap<QString, QByteArray> records; // file name -> contents
    QMap<QString, QByteArray> worksheets; // file name -> contents
    // A few dozen files show every kind of name; thousands would only slow the run.
    const QList<QByteArray> entries = bytes(data, size).split('\0').mid(0, 48);
    for (const QByteArray &entry : entries) {
        const qsizetype end = entry.indexOf('\n');
        QString name = QString::fromUtf8(entry.left(end < 0 ? entry.size() : end));
        const QByteArray contents = end < 0 ? QByteArray() : entry.mid(end + 1);
        const bool worksheet = name.endsWith(QLatin1Char('!'));
        if (worksheet)
            name.chop(1);
        if (!usableName(name))
            continue;
        const QString fileName = worksheet ? name + QStringLiteral("_2026.grd") : name + QStringLiteral(".cst");
        QFile file(folder + QLatin1Char('/') + fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue; // a name the file system refuses
        file.write(contents);
        file.close();
        (worksheet ? worksheets : records).insert(fileName, contents);
    }
    // The names as the folder holds them (the file system may normalise a name).
    const QStringList recordFiles = TablesFolder::fileNames(folder, QStringLiteral("*.cst"));
    const QStringList worksheetFiles = TablesFolder::fileNames(folder, QStringLiteral("*.grd"));
    require(recordFiles.size() == records.size() && worksheetFiles.size() == worksheets.size(), "every file is listed");

    const TaxpayerStore store(folder, PasswordStore::none());
    TextGrid list;
    QStringList unreadable;
    TaxpayerList::fill(list, store, &unreadable);
    require(list.rowCount() == 1 + recordFiles.size(), "one row per record file");
    require(unreadable.isEmpty(), "every record file of the folder reads");

    const TaxpayerStore rewritten(freshFolder(QStringLiteral("rewritten")), PasswordStore::none());
    for (int row = 1; row < list.rowCount(); ++row) {
        const QString path = TablesFolder::fileIn(folder, recordFiles.at(row - 1));
        require(path.startsWith(folder + QLatin1Char('/')), "a listed file lies inside the folder");
        TaxpayerRecord record;
        require(TaxpayerStore::readListFields(path, &record).ok(), "a listed record reads");
        require(list.rowTexts(row) == QStringList({ record.surname, record.firstName, record.fatherName, record.afm }),
            "the row shows its own file's fields");
        // An AFM too long for a file name of the file system is refused there, not here.
        if (!TablesFolder::checkAfm(record.afm) || record.afm.toUtf8().size() > 200)
            continue;
        require(rewritten.save(record).ok(), "a listed record can be written");
        TaxpayerRecord again;
        require(TaxpayerStore::readListFields(rewritten.fileName(record.afm), &again).ok(), "a written record reads");
        require(again.afm == record.afm && again.surname == record.surname && again.firstName == record.firstName
                && again.fatherName == record.fatherName,
            "read, write, read gives the same fields");
    }

    TextGrid worksheetList;
    require(WorksheetList::fill(worksheetList, store, QStringLiteral("2026")) == worksheetFiles.size(),
        "one entry per worksheet file of the year");
    for (int entry = 0; entry < worksheetFiles.size(); ++entry) {
        const QString &name = worksheetFiles.at(entry);
        const QString afm = name.left(name.indexOf(QLatin1Char('_')));
        QString surname;
        QString firstName;
        WorksheetList::readTaxpayerNames(store, afm, &surname, &firstName);
        require(worksheetList.rowTexts(entry + 1) == QStringList({ surname, firstName, afm }),
            "an entry shows its file's AFM and that taxpayer's names");
    }
    return 0;
}
