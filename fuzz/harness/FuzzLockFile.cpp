// The lock file beside a worksheet or taxpayer record: any bytes are a holder or none;
// a holder read back from its own serialization is the same holder.
#include "FuzzSupport.h"

#include "records/FileLock.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<LockOwner> owner = FileLock::parse(bytes(data, size));
    if (!owner)
        return 0;
    require(owner->pid > 0, "a holder has a process id");
    require(owner->opened.isValid(), "a holder has a time");
    const std::optional<LockOwner> again = FileLock::parse(FileLock::serialize(*owner));
    require(again.has_value(), "a holder written reads back");
    require(again->user == owner->user && again->host == owner->host && again->pid == owner->pid,
        "a holder written reads back the same");
    // The message names the holder whatever the texts hold.
    require(!FileLock::heldMessage(QStringLiteral("x.grd"), *owner).isEmpty(), "the message is written");
    return 0;
}
