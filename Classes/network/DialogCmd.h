#ifndef NETWORK_DIALOGCMD_H
#define NETWORK_DIALOGCMD_H

// Requests the confirmation box sends when the player confirms (the screens of these features
// send some of them too). Shared by the client and the loopback test server.

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// A draw in the hero shop.
struct stReqRandomBuyHero : CmdHead<10103> {
    uint16_t kind;  // the draw kind
    uint16_t count; // 1 or 10 draws
    uint16_t reserved;
};
static_assert(sizeof(stReqRandomBuyHero) == 12, "hero draw is 12 bytes");

// One purchase of a shop offer.
struct stReqRandomBuyCard : CmdHead<10105> {
    uint32_t offerId;
    uint32_t count;
};
static_assert(sizeof(stReqRandomBuyCard) == 14, "shop purchase is 14 bytes");

// New plunder opponents.
struct stReqPvpMatchUser : CmdHead<10112> {
    uint8_t refresh;
};
static_assert(sizeof(stReqPvpMatchUser) == 7, "plunder refresh is 7 bytes");

struct stReqPvpExchange : CmdHead<10120> {
    uint32_t entry;
};
static_assert(sizeof(stReqPvpExchange) == 10, "PvP exchange is 10 bytes");

// Refresh of the sunshine shop: which refresh (1 or 2), then 1.
struct stReqOpenSunShine : CmdHead<10121> {
    uint8_t kind;
    uint8_t open;
};
static_assert(sizeof(stReqOpenSunShine) == 8, "sunshine refresh is 8 bytes");

struct stReqBuySunShineItem : CmdHead<10123> {
    uint32_t kind; // 2 or 1
    uint32_t value;
    uint32_t entry;
};
static_assert(sizeof(stReqBuySunShineItem) == 18, "sunshine purchase is 18 bytes");

struct stReqWarChooseCamp : CmdHead<10140> {
    uint8_t camp;
};
static_assert(sizeof(stReqWarChooseCamp) == 7, "faction choice is 7 bytes");

struct stReqWarMatchUser : CmdHead<10144> {
};
static_assert(sizeof(stReqWarMatchUser) == 6, "faction duel is 6 bytes");

// The meal (stamina).
struct stReqCharge : CmdHead<10153> {
};
static_assert(sizeof(stReqCharge) == 6, "meal is 6 bytes");

struct stNewFuwenExchangeCmd : CmdHead<10161> {
    uint32_t entry;
};
static_assert(sizeof(stNewFuwenExchangeCmd) == 10, "rune-tower exchange is 10 bytes");

struct stClickExchange : CmdHead<10166> {
    uint64_t entry;
    uint8_t flag;
    uint32_t value;
};
static_assert(sizeof(stClickExchange) == 19, "arena exchange is 19 bytes");

// The bun shop: open (1) and its refresh byte.
struct stReqBaoZiPuOpen : CmdHead<10199> {
    uint8_t open;
    uint8_t refresh;
};
static_assert(sizeof(stReqBaoZiPuOpen) == 8, "bun shop refresh is 8 bytes");

#pragma pack(pop)

} // namespace Cmd

#endif
