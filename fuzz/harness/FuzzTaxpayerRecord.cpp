// The taxpayer record loader: any record file reads, as a list row and, when it
// carries its own password line, as a whole record (never asking the credential
// store, which a fuzz run must not touch).
#include "FuzzSupport.h"

#include "records/LineFile.h"
#include "records/Scrambler.h"
#include "records/TaxpayerStore.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString afm = QStringLiteral("090000045");
    const QString path = writeScratchFile(afm + QStringLiteral(".cst"), bytes(data, size));

    TaxpayerRecord listed;
    require(TaxpayerStore::readListFields(path, &listed).ok(), "an existing record file reads");

    QStringList lines;
    require(LineFile::readLines(path, &lines).ok(), "its lines read");
    if (lines.size() < 6 || unscrambleText(lines.at(5)).isEmpty())
        return 0;

    const TaxpayerStore store(scratchFolder(), PasswordStore(QStringLiteral("kerovan-fuzz-never-used")));
    TaxpayerRecord record;
    bool found = false;
    require(store.load(afm, &record, &found).ok() && found, "the record loads");
    require(record.afm == listed.afm && record.surname == listed.surname && record.firstName == listed.firstName
            && record.fatherName == listed.fatherName,
        "the list shows the record's fields");
    require(record.password == unscrambleText(lines.at(5)), "the password of the file is the one in force");
    return 0;
}
