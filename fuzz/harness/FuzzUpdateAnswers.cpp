// The update service's answers: the file list gives a size the progress display can
// use or none, and the version answer compares as an order.
#include "FuzzSupport.h"

#include "base/BuildYear.h"
#include "update/FileList.h"
#include "update/UpdateProgress.h"
#include "update/VersionCompare.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer = bytes(data, size);

    if (const std::optional<qint64> expected = FileList::expectedDownloadSize(answer)) {
        require(*expected >= 0 && *expected <= FileList::MaxDownloadSize, "the size lies in the range");
        if (*expected > 0) {
            for (const qint64 received : { qint64(1), *expected / 2, *expected - 1, *expected, *expected + 1 }) {
                const int percent = UpdateProgress::percent(received, *expected);
                require(percent >= 0 && percent <= 100, "the progress lies in 0..100");
            }
        }
    }

    const QByteArray current = BuildYear::VersionText.toUtf8();
    const bool newer = VersionCompare::isNewer(answer, current);
    const bool older = VersionCompare::isNewer(current, answer);
    require(!(newer && older), "a version is not both newer and older");
    require(newer || older || answer == current, "different versions are ordered");
    require(!VersionCompare::isNewer(answer, answer), "a version is not newer than itself");
    return 0;
}
