#ifndef NETWORK_CHATCMD_H
#define NETWORK_CHATCMD_H

// The channel chat command. Shared by the client and the loopback test server.

#include <cstddef>
#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

enum : uint32_t { CHAT_CHANNEL_SYSTEM = 2, CHAT_CHANNEL_WORLD = 27 };

// One chat line, the same both ways: the client sends on channel 27 with
// the values 1, 1, 0, its character id and no name.
struct stChannelChatUserCmd : CmdHead<10180> {
    enum : size_t { NAME_OFFSET = 36 };
    uint32_t channel;
    uint32_t value1;
    uint32_t value2;
    uint32_t value3;
    uint64_t charid; // the sender
    uint32_t unused1;
    uint8_t unused2;
    uint8_t unused3;
    char name[32];   // zero-terminated unless full
    char text[256];  // zero-terminated unless full
    uint32_t unused4;
    uint32_t unused5;
    uint8_t unused6[3];
};
static_assert(sizeof(stChannelChatUserCmd) == 335, "chat line is 335 bytes");

#pragma pack(pop)

} // namespace Cmd

#endif
