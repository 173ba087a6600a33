#ifndef NETWORK_NOTICECMD_H
#define NETWORK_NOTICECMD_H

// Server notices. Shared by the client and the loopback test server.

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// A notice for the banner: its type (1, 100, 101, 102 by urgency; 102 also goes to the
// chat), then its text, zero-terminated, to the command's end.
struct stMessNotify : CmdHead<10067> {
    int32_t type;
    char text[0];
};
static_assert(sizeof(stMessNotify) == 10, "the notice text starts at byte 10");

// The answer to the announcement check; nothing in it is read.
struct stRetAnnouncementCmd : CmdHead<10069> {
};

#pragma pack(pop)

} // namespace Cmd

#endif
