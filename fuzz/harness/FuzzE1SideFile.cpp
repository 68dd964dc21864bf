// The side file of kept E1 values: any bytes are read or refused with a reason; what
// is read, the years' histories of earlier readings included, holds only years and
// amounts the file may hold, and writes into a file that reads back whole and the
// same (read, write, read).
#include "FuzzSupport.h"

#include "base/Amount.h"
#include "records/E1SideFile.h"

#include <cmath>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString reason;
    QStringList notes;
    const std::optional<KeptE1Values> kept = E1SideFile::fromJson(bytes(data, size), &reason, &notes);
    if (!kept) {
        require(!reason.isEmpty(), "a refusal says why");
        return 0;
    }
    for (const int year : kept->years()) {
        const KeptE1Year &values = *kept->year(year);
        require(E1SideFile::isWritable(year, values), "every year read can be written");
        QList<E1Reading> readings = values.history;
        readings.append(values.reading());
        for (const E1Reading &reading : readings)
            for (auto it = reading.values.cbegin(); it != reading.values.cend(); ++it)
                require(it.value() != 0.0 && std::isfinite(it.value()) && std::fabs(it.value()) <= MaxAmount,
                    "every kept value, of the latest reading and of the history, is a non-zero amount");
    }

    const QByteArray written = E1SideFile::toJson(*kept);
    QStringList againNotes;
    const std::optional<KeptE1Values> again = E1SideFile::fromJson(written, &reason, &againNotes);
    require(again.has_value(), "what is written reads back");
    require(againNotes.isEmpty(), "what is written reads back whole");
    require(*again == *kept, "read, write, read gives the same values");
    require(E1SideFile::toJson(*again) == written, "a second write gives the same bytes");
    return 0;
}
