#ifndef NETWORK_BATTLECMD_H
#define NETWORK_BATTLECMD_H

// Commands the battle sends. Shared by the client and the loopback test server.

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// The automatic placement's cost in diamonds; the server sends no reply.
struct stCommRemoveGold : CmdHead<10152> {
    uint8_t kind;   // 2
    uint8_t flag;   // 1
    uint16_t gold;  // 10
};
static_assert(sizeof(stCommRemoveGold) == 10, "the placement cost is 10 bytes");

#pragma pack(pop)

} // namespace Cmd

#endif
