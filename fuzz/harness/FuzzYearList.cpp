// The year list of the command line (--years): any text is read or refused with a
// reason; the years read lie in the range, each once, and written back as a list they
// read as the same years in the same order.
#include "FuzzSupport.h"

#include "cli/YearList.h"

#include <QSet>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int low = 2000;
    const int high = 2025;
    QString error;
    const std::optional<QList<int>> years = parseYearList(QString::fromUtf8(bytes(data, size)), low, high, &error);
    if (!years) {
        require(!error.isEmpty(), "a refusal says why");
        return 0;
    }
    require(!years->isEmpty(), "a list read holds a year");
    QSet<int> seen;
    QStringList written;
    for (const int year : *years) {
        require(year >= low && year <= high, "every year lies in the range");
        require(!seen.contains(year), "every year comes once");
        seen.insert(year);
        written << QString::number(year);
    }
    QString againError;
    const std::optional<QList<int>> again = parseYearList(written.join(QLatin1Char(',')), low, high, &againError);
    require(again.has_value() && *again == *years, "read, write, read gives the same years");
    return 0;
}
