#ifndef NETWORK_RELATIONCMD_H
#define NETWORK_RELATIONCMD_H

// The friend commands: the server's, and the requests of the friend
// screens. Shared by the client and the loopback test server.

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// A header and a message behind its 16-bit byte count.
template <uint16_t ID>
struct stShortMessageCmd : CmdHead<ID> {
    uint16_t size;
    unsigned char data[0];
};
typedef stShortMessageCmd<10075> stReturnFriendInfo; // msg::relation_data_cell, the search result
typedef stShortMessageCmd<10077> stReturnAddFriend;  // msg::relation_data_cell, a new request or friend
typedef stShortMessageCmd<10082> stLoadFriend;       // msg::relation_data
static_assert(sizeof(stReturnFriendInfo) == 8, "friend record head is 8 bytes");

struct stReturnAddResult : CmdHead<10079> {
    uint64_t userid;
    uint8_t result;
    uint8_t side; // 1 the asker, 2 the one asked
};
static_assert(sizeof(stReturnAddResult) == 16, "add result is 16 bytes");

struct stDelFriend : CmdHead<10081> {
    uint64_t userid;
    uint8_t state; // the list to remove from
};
static_assert(sizeof(stDelFriend) == 15, "friend removal is 15 bytes");

// Confirms an answer; nothing in it is read.
struct stReturnAddSucceed : CmdHead<10080> {
};
static_assert(sizeof(stReturnAddSucceed) == 6, "add confirmation is the bare header");

// ---- requests ----

struct stFindFriend : CmdHead<10074> {
    char name[32]; // not terminated when full
};
static_assert(sizeof(stFindFriend) == 38, "friend search is 38 bytes");

struct stReqAddFriend : CmdHead<10076> {
    uint32_t friendid;
    uint32_t zero;
};
static_assert(sizeof(stReqAddFriend) == 14, "friend request is 14 bytes");

struct stAddFriendResult : CmdHead<10078> {
    uint32_t friendid; // the one who asked
    uint32_t zero;
    uint8_t answer;    // 1 accept
    uint16_t ownLimit;
    uint16_t askerLimit;
};
static_assert(sizeof(stAddFriendResult) == 19, "friend answer is 19 bytes");

struct stReqFriendInfo : CmdHead<10083> {
};
static_assert(sizeof(stReqFriendInfo) == 6, "relation list request is the bare header");

#pragma pack(pop)

} // namespace Cmd

#endif
