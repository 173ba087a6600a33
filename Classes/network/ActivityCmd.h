#ifndef NETWORK_ACTIVITYCMD_H
#define NETWORK_ACTIVITYCMD_H

// The requests of the events hub and the bounty tasks; the replies come in the same
// structures with their payload behind. Shared by the client and the loopback test server.

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// The card-drawing ranking: a msg::retCardDrawing of size bytes follows (none in the request).
struct stClickCardDrawing : CmdHead<10168> {
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stClickCardDrawing) == 10, "card drawing request is 10 bytes");

// The general activity: a msg::generalActivityGiftList of size bytes follows.
struct stClickActivityButton : CmdHead<10173> {
    uint32_t timelast;   // seconds
    uint32_t starttime;  // server seconds
    uint32_t chargenum;  // recharged during the activity
    uint32_t logindays;
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stClickActivityButton) == 26, "general activity request is 26 bytes");

// The server-opening event: a msg::server_open_charge of size bytes follows.
struct stClickServerOpen : CmdHead<10179> {
    uint32_t starttime;
    uint32_t timelast;
    uint32_t gold;       // diamonds on offer
    uint32_t charged;    // recharged today
    uint32_t day;        // current event day, from 1
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stClickServerOpen) == 30, "server-opening request is 30 bytes");

// The bounty task list (answered by 10183).
struct stReqTaskInfo : CmdHead<10182> {
};
static_assert(sizeof(stReqTaskInfo) == 6, "task list request is 6 bytes");

#pragma pack(pop)

} // namespace Cmd

#endif
