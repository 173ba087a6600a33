#ifndef NETWORK_SHOPCMD_H
#define NETWORK_SHOPCMD_H

// The answers of spending: draw counters and purchase limits, the reward
// reply, the sunshine shop, the month bag, the recharge state and the meal.
// Shared by the client and the loopback test server (the requests are in
// DialogCmd.h and PlayerCmd.h).

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// The answer to a draw; its cards come as gains and a reward reply.
struct stRetRandomBuyHero : CmdHead<10104> {
};

// The draw counters, kept in this order by the player state.
struct stReturnCounterData : CmdHead<10106> {
    uint32_t words[10];
};
static_assert(sizeof(stReturnCounterData) == 46, "draw counters are 46 bytes");

// What a reward reply opens, by its kind.
enum : uint8_t {
    REWARD_BOX = 2,
    REWARD_SHINE = 3,
    REWARD_BOX_BIG = 4,
    REWARD_TEN_DRAW = 5,
    REWARD_BATTLE_BOX = 6,
    REWARD_BUN_SHOP = 7,
    REWARD_NEXT_QUEUED = 8,
    REWARD_NEW_ITEM_FLAGGED = 13,
};

// A reward (msg::reward_data) and the kind that chooses its screen.
struct stRetRandomCardByUseProp : CmdHead<10109> {
    uint8_t kind;
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stRetRandomCardByUseProp) == 11, "reward head is 11 bytes");

// The sunshine shop's end time and entries (msg::pack_sunshine_item).
struct stRetSunShineItem : CmdHead<10122> {
    uint32_t endTime;
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stRetSunShineItem) == 14, "sunshine head is 14 bytes");

typedef stMessageCmd<10137> stRetShopBuyLimitInfo; // msg::shop_buy_limit
typedef stMessageCmd<10132> stRetChargeInfoCmd;    // msg::vip_get_step

enum : uint8_t { MONTH_BAG_BOUGHT = 1, MONTH_BAG_NONE = 2 };

// The month bag (msg::month_consume) and its status.
struct stRetMonthBagInfo : CmdHead<10131> {
    uint8_t status; // MONTH_BAG_BOUGHT is announced; MONTH_BAG_NONE: not in use
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stRetMonthBagInfo) == 11, "month bag head is 11 bytes");

enum : uint8_t { MEAL_TAKEN = 0, MEAL_REFUSED_1 = 1, MEAL_REFUSED_2 = 2 };

// The meal's answer.
struct stRetCharge : CmdHead<10154> {
    uint8_t result; // MEAL_TAKEN or a refusal
};
static_assert(sizeof(stRetCharge) == 7, "meal answer is 7 bytes");

#pragma pack(pop)

} // namespace Cmd

#endif
