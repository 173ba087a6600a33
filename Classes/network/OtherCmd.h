#ifndef NETWORK_OTHERCMD_H
#define NETWORK_OTHERCMD_H

// The events' commands. Shared by the client and the loopback test server.

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// An activity switched on or off, with four values of its own.
struct stGeneralActivityOnOff : CmdHead<10171> {
    uint16_t activityId;
    uint8_t state;
    uint32_t values[4];
};
static_assert(sizeof(stGeneralActivityOnOff) == 25, "activity switch is 25 bytes");

#pragma pack(pop)

} // namespace Cmd

#endif
