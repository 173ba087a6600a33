#ifndef NETWORK_MAILCMD_H
#define NETWORK_MAILCMD_H

// The mail commands. Shared by the client and the loopback test server.

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

enum : uint8_t { MAIL_ONE = 1, MAIL_WHOLE_LIST = 0 };
enum : uint16_t { MAIL_SYSTEM = 1, MAIL_PRIVATE = 2, MAIL_BATTLE = 3 };
enum : uint16_t { MAILOP_TAKE = 2, MAILOP_DELETE = 3, MAILOP_OPEN = 4 };

// New mail for the player; flag 1 is announced.
struct stNotifyNewMail : CmdHead<10055> {
    uint16_t flag;
};
static_assert(sizeof(stNotifyNewMail) == 8, "new-mail notice is 8 bytes");

// One mail (msg::mail_info) or a type's whole list (msg::mail_info_list).
struct stAddMail : CmdHead<10058> {
    uint8_t mode; // MAIL_ONE or MAIL_WHOLE_LIST
    uint8_t mailType;
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stAddMail) == 12, "mail head is 12 bytes");

struct stReqMailOperationCmd : CmdHead<10065> {
    uint32_t key;
    uint8_t mailType;
    uint8_t operation; // MAILOP_*
};
static_assert(sizeof(stReqMailOperationCmd) == 12, "mail operation is 12 bytes");

// The server's answer: the same values in another order and width.
struct stReturnMailOperationCmd : CmdHead<10066> {
    uint16_t mailType;
    uint16_t operation;
    uint32_t key;
};
static_assert(sizeof(stReturnMailOperationCmd) == 14, "mail operation answer is 14 bytes");

// A private mail (type 2) to a character; receiver 0 is the feedback box.
struct stSendMail : CmdHead<10064> {
    uint64_t receiver;
    uint16_t mailType;
    char name[32];      // not terminated when full
    uint8_t zero;
    char text[268];     // at most 256 bytes used, zero-padded
};
static_assert(sizeof(stSendMail) == 317, "private mail is 317 bytes");

#pragma pack(pop)

} // namespace Cmd

#endif
