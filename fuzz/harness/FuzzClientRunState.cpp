// The state of a many-clients run: any bytes are read or refused with a reason; a
// state read writes back to bytes that read as the same state.
#include "FuzzSupport.h"

#include "records/ClientRunState.h"
#include "records/TablesFolder.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString reason;
    const std::optional<ClientRunState> state = ClientRunState::fromJson(bytes(data, size), &reason);
    if (!state) {
        require(!reason.isEmpty(), "a refusal says why");
        return 0;
    }
    for (const ClientRunClient &client : state->clients)
        require(!client.afm.isEmpty() && TablesFolder::checkAfm(client.afm).ok(), "every AFM can name a file");
    require(state->nextIndex() >= 0 && state->nextIndex() <= state->clients.size(), "the next client is in the list");
    QString again;
    const std::optional<ClientRunState> reread = ClientRunState::fromJson(state->toJson(), &again);
    require(reread.has_value() && *reread == *state, "a state read writes back the same");
    return 0;
}
