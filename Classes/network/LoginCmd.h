#ifndef NETWORK_LOGINCMD_H
#define NETWORK_LOGINCMD_H

// The login commands: the login server's (category 104) and the gateway's
// first three. Shared by the client and the loopback test server, so both
// agree on every size, the gateway-info reply's included.

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

enum : uint8_t {
    FL_USERCMD = 104,            // byCmd of every login-server command
    FL_VERSION_PARA = 120,       // client: version
    FL_UUID_LOGIN_PARA = 20,     // client: device-id login
    FL_USER_LOGIN_PARA = 2,      // client: account login
    FL_LOGIN_FAILED_PARA = 3,    // server: refusal with a reason
    FL_GATEWAY_INFO_PARA = 4,    // server: gateway address and session key
};

// The 16-bit id of a login-server command: byCmd in the low byte.
constexpr uint16_t flCmdId(uint8_t byParam)
{
    return static_cast<uint16_t>(FL_USERCMD | byParam << 8);
}

enum : uint32_t { CLIENT_VERSION = 20140610 };

#pragma pack(push, 1)

struct stFlVersionCmd : CmdHead<flCmdId(FL_VERSION_PARA)> {
    uint32_t reserved;
    uint32_t version;
};
static_assert(sizeof(stFlVersionCmd) == 14, "login-server version is 14 bytes");

struct stFlUuidLoginCmd : CmdHead<flCmdId(FL_UUID_LOGIN_PARA)> {
    char uuid[48];
    char password[33];
    uint16_t loginType;   // 3
    uint16_t zone;
    uint8_t reserved1[61];
    uint16_t field152;    // 0
    uint8_t reserved2[9];
    uint16_t field163;    // 2
    uint8_t reserved3[20];
};
static_assert(sizeof(stFlUuidLoginCmd) == 185, "device-id login is 185 bytes");

struct stFlUserLoginCmd : CmdHead<flCmdId(FL_USER_LOGIN_PARA)> {
    char account[48];
    char password[33];
    uint16_t loginType;   // 3
    uint16_t zone;
    uint8_t reserved1[45];
    uint16_t field136;    // 0
    uint8_t reserved2[9];
    uint16_t field147;    // 0
    uint8_t reserved3[20];
    int64_t accid;        // the channel's 32-bit id, sign-extended
    char token[17];
};
static_assert(sizeof(stFlUserLoginCmd) == 194, "account login is 194 bytes");

struct stFlLoginFailedCmd : CmdHead<flCmdId(FL_LOGIN_FAILED_PARA)> {
    uint8_t reason;       // index into the refusal texts
};
static_assert(sizeof(stFlLoginFailedCmd) == 7, "refusal is 7 bytes");

// The login server's success reply. The protocol leaves its total length
// open; both sides use this structure's 91 bytes: the key offset byte ends it.
struct stFlGatewayInfoCmd : CmdHead<flCmdId(FL_GATEWAY_INFO_PARA)> {
    enum : uint8_t { KEY_SIZE = 8, KEY_AREA = 58, MAX_KEY_OFFSET = KEY_AREA - KEY_SIZE };
    uint32_t loginIdA;
    uint32_t loginIdB;
    char pstrIP[16];      // dotted IPv4, NUL-terminated inside the field
    uint16_t wdPort;
    unsigned char keyArea[KEY_AREA];
    uint8_t keyOffset;    // the session key is keyArea[keyOffset .. keyOffset + 7]
};
static_assert(sizeof(stFlGatewayInfoCmd) == 91, "gateway info is 91 bytes");

// Gateway, first command after the connect.
struct stUserVerifyVerCmd : CmdHead<10003> {
    uint32_t reserved;
    uint32_t version;
};
static_assert(sizeof(stUserVerifyVerCmd) == 14, "version check is 14 bytes");

// Gateway login, by the login mode: 0 device id, 1 own account.
struct stIphoneLoginUserCmd : CmdHead<10006> {
    uint32_t loginIdA;    // 0 in mode 0
    uint8_t accountLogin; // the mode
    uint32_t loginIdB;
    char name[48];
    char password[16];
};
static_assert(sizeof(stIphoneLoginUserCmd) == 79, "gateway login is 79 bytes");

// The gateway's login refusal: a reason from the same texts.
struct stServerReturnLoginFailedCmd : CmdHead<10010> {
    uint8_t reason;
};
static_assert(sizeof(stServerReturnLoginFailedCmd) == 7, "gateway refusal is 7 bytes");

#pragma pack(pop)

} // namespace Cmd

#endif
