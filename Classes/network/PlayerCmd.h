#ifndef NETWORK_PLAYERCMD_H
#define NETWORK_PLAYERCMD_H

// The commands of the game entry and of the player's properties: what the
// gateway sends about the player, and what the client asks of it. Shared by
// the client and the loopback test server.

#include <cstdint>
#include <string>
#include <vector>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// ---- game entry ----

struct stCreateNewRoleUserCmd : CmdHead<10007> {
    char name[32];
};
static_assert(sizeof(stCreateNewRoleUserCmd) == 38, "character creation is 38 bytes");

struct stCreateNewRoleFailedUserCmd : CmdHead<10008> {
    uint32_t reason; // 1 and 2 have a reminder
};
static_assert(sizeof(stCreateNewRoleFailedUserCmd) == 10, "creation refusal is 10 bytes");

// The player's base data; an empty name: no character yet.
struct stReturnUserInfoUserCmd : CmdHead<10009> {
    uint64_t charid;
    char name[32];
    uint32_t level;
    uint32_t exp;
    uint32_t money;
    uint32_t gold;
    uint32_t unknown32;
    uint32_t strength;
    uint32_t maxStrength;
    uint32_t energy;
    uint32_t maxEnergy;
    uint32_t strengthElapse;
    uint32_t energyElapse;
    uint8_t unknown8;
    uint32_t exploit;
    uint8_t campID;
    uint32_t mealTime; // the last stamina meal, server seconds
};
static_assert(sizeof(stReturnUserInfoUserCmd) == 100, "user info is 100 bytes");

struct stReqSelectHero : CmdHead<10012> {
    uint32_t heroId;
};
static_assert(sizeof(stReqSelectHero) == 10, "starting hero is 10 bytes");

struct stReqBattleMemberUserCmd : CmdHead<10037> {
};
struct stReqSectionResult : CmdHead<10084> {
};
struct stReqFubenResult : CmdHead<10086> {
};
struct stCommOperationFail : CmdHead<10108> {
};
struct stCheckAnnounceShowCmd : CmdHead<10205> {
};
static_assert(sizeof(stReqBattleMemberUserCmd) == 6, "bare header");

// ---- bags ----

// Full bag lists: a page value, then a serialized pack.
template <uint16_t ID>
struct stBagListCmd : CmdHead<ID> {
    uint16_t page;
    uint32_t size;
    unsigned char data[0];
};
typedef stBagListCmd<10036> stRetuenHeroInfoUserCmd;  // msg::pack_hero
typedef stBagListCmd<10051> stReturnItemInfoUserCmd;  // msg::pack_item, equipment
typedef stBagListCmd<10053> stReturnPropInfoUserCmd;  // msg::pack_item, props
static_assert(sizeof(stRetuenHeroInfoUserCmd) == 12, "bag list header is 12 bytes");

// Bag checksums the client sends at game entry.
template <uint16_t ID>
struct stBagCrcCmd : CmdHead<ID> {
    uint32_t crc;
};
typedef stBagCrcCmd<10035> stReqHeroInfoUserCmd;
typedef stBagCrcCmd<10050> stReqItemInfoUserCmd;
typedef stBagCrcCmd<10052> stReqPropInfoUserCmd;
static_assert(sizeof(stReqHeroInfoUserCmd) == 10, "bag checksum is 10 bytes");

enum : uint32_t { OBJECT_HERO = 1, OBJECT_EQUIP = 3, OBJECT_PROP = 4 };

struct stAddCardUserCmd : CmdHead<10039> {
    uint8_t reason;
    uint32_t kind; // OBJECT_*
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stAddCardUserCmd) == 15, "objects gained header is 15 bytes");

struct stRemoveHeroCardCmd : CmdHead<10043> {
    uint64_t thisid;
};
static_assert(sizeof(stRemoveHeroCardCmd) == 14, "hero removal is 14 bytes");

struct stBatchRemoveCardCmd : CmdHead<10044> {
    uint8_t flag;
    uint32_t kind;
    uint16_t count;
    uint64_t ids[0];
};
static_assert(sizeof(stBatchRemoveCardCmd) == 13, "batch removal header is 13 bytes");

// ---- line-up ----

struct stReturnBattleMemberUserCmd : CmdHead<10038> {
    uint64_t ids[6];
};
static_assert(sizeof(stReturnBattleMemberUserCmd) == 54, "line-up is 54 bytes");

struct stSettingLeaderCardUserCmd : CmdHead<10030> {
    uint64_t thisid;
};
static_assert(sizeof(stSettingLeaderCardUserCmd) == 14, "leader is 14 bytes");

struct stSettingMemberCardUserCmd : CmdHead<10032> {
    uint8_t count;
    uint64_t ids[0];
};
static_assert(sizeof(stSettingMemberCardUserCmd) == 7, "line-up request header is 7 bytes");

// ---- upgrades, equipping, props ----

struct stReqHeroUpgrade : CmdHead<10070> {
    uint64_t heroId;
    uint16_t count;
    uint64_t ids[0];
};
static_assert(sizeof(stReqHeroUpgrade) == 16, "hero upgrade header is 16 bytes");

struct stReqHeroTakeItem : CmdHead<10100> {
    uint64_t heroId;
    uint64_t itemId;
    uint16_t zero;
};
static_assert(sizeof(stReqHeroTakeItem) == 24, "equipping is 24 bytes");

// Composes an item from its formula's materials; answered by 10044 (the materials) and 10039
// with reason 12 (the product), or a bare 10135 when something is short.
struct stReqComposeEquipCmd : CmdHead<10135> {
    uint32_t baseid;
};
static_assert(sizeof(stReqComposeEquipCmd) == 10, "compose is 10 bytes");

struct stReqItemUpgrade : CmdHead<10102> {
    uint64_t itemId;
    uint16_t count;
    uint64_t ids[0];
};
static_assert(sizeof(stReqItemUpgrade) == 16, "item upgrade header is 16 bytes");

struct stUsePropCard : CmdHead<10107> {
    uint32_t baseid;
    uint32_t zero;
    uint16_t count;
};
static_assert(sizeof(stUsePropCard) == 16, "prop use is 16 bytes");

// The claim of a VIP level's gift.
struct stReqGetChargeReward : CmdHead<10129> {
    uint32_t level;
};
static_assert(sizeof(stReqGetChargeReward) == 10, "VIP gift claim is 10 bytes");

// ---- currencies and stamina: the new total, then the gain ----

template <uint16_t ID, class Gain>
struct stRefreshNumCmd : CmdHead<ID> {
    uint32_t total;
    Gain gain;
};
typedef stRefreshNumCmd<10045, uint32_t> stRefreshMoneyNumCmd;
typedef stRefreshNumCmd<10046, uint32_t> stRefreshGoldNumCmd;
typedef stRefreshNumCmd<10048, uint16_t> stRefreshStrNumCmd;
typedef stRefreshNumCmd<10054, uint16_t> stRefreshEnergyNumCmd;
static_assert(sizeof(stRefreshMoneyNumCmd) == 14 && sizeof(stRefreshStrNumCmd) == 12, "refresh sizes");

struct stRefreshExploitNumCmd : CmdHead<10047> {
    uint32_t total;
};
static_assert(sizeof(stRefreshExploitNumCmd) == 10, "exploit is 10 bytes");

struct stRefreshExpLevelNumCmd : CmdHead<10049> {
    uint64_t exp;
    uint32_t level;
};
static_assert(sizeof(stRefreshExpLevelNumCmd) == 18, "experience and level is 18 bytes");

// ---- tasks, visits and notices ----

// The bounty tasks (msg::user_task_info_list), opening the task screen when
// the flag is set.
struct stRetTaskInfo : CmdHead<10183> {
    uint8_t openTaskScreen;
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stRetTaskInfo) == 11, "task list head is 11 bytes");

typedef stMessageCmd<10195> stRetDailyTaskInfo;         // msg::daily_task_info_list
// Asks for another player's heroes (answered by 10198).
struct stReqObserveOtherUserInfo : CmdHead<10197> {
    uint64_t charid;
};
static_assert(sizeof(stReqObserveOtherUserInfo) == 14, "visit request is 14 bytes");
typedef stMessageCmd<10198> stRetObserveOtherUserInfo;  // msg::pack_hero, the visited player's heroes
static_assert(sizeof(stRetDailyTaskInfo) == 10, "message head is 10 bytes");

// A floating text for everyone: zero-terminated from byte 8.
struct stCommScrollNotify : CmdHead<10202> {
    uint16_t unused;
    char text[0];
};
static_assert(sizeof(stCommScrollNotify) == 8, "the notice text starts at byte 8");

#pragma pack(pop)

// The largest command body.
enum : size_t { MAX_CMD_SIZE = 65531 };

// A command made of the fixed structure Head whose last field counts the
// 64-bit ids that follow. False (logged, out untouched) when the ids do not
// fit the count's width or the largest command.
template <class Head, class Count>
bool buildIdListCmd(const Head& head, Count Head::*count, const std::vector<uint64_t>& ids,
                    std::vector<unsigned char>& out);

// Implementation detail of buildIdListCmd.
bool idListFits(uint16_t cmdid, size_t headSize, size_t countMax, size_t n);

template <class Head, class Count>
bool buildIdListCmd(const Head& head, Count Head::*count, const std::vector<uint64_t>& ids,
                    std::vector<unsigned char>& out)
{
    if (!idListFits(head.cmdid, sizeof(Head), Count(~Count(0)), ids.size()))
        return false;
    Head filled = head;
    filled.*count = static_cast<Count>(ids.size());
    out.resize(sizeof(Head) + ids.size() * sizeof(uint64_t));
    std::memcpy(out.data(), &filled, sizeof(Head));
    if (!ids.empty())
        std::memcpy(out.data() + sizeof(Head), ids.data(), ids.size() * sizeof(uint64_t));
    return true;
}

} // namespace Cmd

#endif
