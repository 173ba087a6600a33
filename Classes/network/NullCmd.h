#ifndef NETWORK_NULLCMD_H
#define NETWORK_NULLCMD_H

#include <cstdint>
#include <cstring>
#include <type_traits>

// Commands are plain little-endian structures packed to 1 byte.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "commands are little-endian in memory");

namespace Cmd {

#pragma pack(push, 1)

// Header of every command: the 16-bit id (read as the category pair
// byCmd/byParam by the login server's commands and the time command) and the
// server-clock time stamp that the gateway send fills in.
struct NullCmd {
    uint16_t cmdid;
    uint32_t timestamp;

    uint8_t byCmd() const { return static_cast<uint8_t>(cmdid & 0xFF); }
    uint8_t byParam() const { return static_cast<uint8_t>(cmdid >> 8); }
};
static_assert(sizeof(NullCmd) == 6, "packed header");

// Base of a catalogue command: the id is a compile-time property of the type.
template <uint16_t ID>
struct CmdHead : NullCmd {
    enum : uint16_t { cmd_id = ID };
};

// A header and a message behind its 32-bit byte count.
template <uint16_t ID>
struct stMessageCmd : CmdHead<ID> {
    uint32_t size;
    unsigned char data[0];
};

// Time command of the gateway (byCmd 2, byParam 1): server time at byte 6.
struct stGameTimeTimerUserCmd : NullCmd {
    uint32_t qwGameTime;
};

// The client's 22-byte answer to the time command.
struct stGameTimeTimerReplyCmd : NullCmd {
    uint8_t reserved[8];
    uint32_t clientServerTime; // the server clock as the client sees it
    uint32_t zero;
};
static_assert(sizeof(stGameTimeTimerReplyCmd) == 22, "time reply is 22 bytes");

// Command 10001: one protobuf message of any package, both directions.
struct stProtoMessage : CmdHead<10001> {
    char name[33];      // full type name, NUL-terminated
    uint32_t size;      // bytes of the serialized message that follow
    unsigned char data[0];
};
static_assert(sizeof(stProtoMessage) == 43, "wrapper header is 43 bytes");

// Command 10002: a message for the scripts; the client accepts and ignores it.
struct stProtoMessage_Lua : CmdHead<10002> {
};

#pragma pack(pop)

enum : uint8_t {
    TIME_USERCMD = 2,          // byCmd of the time commands
    GAMETIME_TIMER_USERCMD_PARA = 1,
    GAMETIME_SECOND_USERCMD_PARA = 2,
};

// A request as it starts out: every byte 0 but the id.
template <class T>
T makeCmd()
{
    static_assert(std::is_trivially_copyable<T>::value, "commands are plain bytes");
    T cmd;
    std::memset(static_cast<void*>(&cmd), 0, sizeof(T));
    cmd.cmdid = T::cmd_id;
    return cmd;
}

// Copies a text into a fixed array: cut to the array, NUL padding, no
// terminator when it fills the array.
template <size_t N>
void copyText(char (&dst)[N], const char* text)
{
    size_t n = text ? strnlen(text, N) : 0;
    if (n)
        std::memcpy(dst, text, n);
    std::memset(dst + n, 0, N - n);
}

} // namespace Cmd

#endif
