#ifndef NETWORK_PVPCMD_H
#define NETWORK_PVPCMD_H

// The PvP commands: plunder, the weekly camp war and the arena, with the
// login-days, login-gift and battle-fail answers that travel beside them.
// Shared by the client and the loopback test server (the requests the
// confirmation box sends are in DialogCmd.h).

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// ---- plunder ----

struct stReqPvpInfo : CmdHead<10116> {
};

struct stReqRankList : CmdHead<10118> {
    uint32_t zero;
};
static_assert(sizeof(stReqRankList) == 10, "rank request is 10 bytes");

struct stReqPvpBegin : CmdHead<10126> {
    uint32_t userId;
};
static_assert(sizeof(stReqPvpBegin) == 10, "plunder start is 10 bytes");

// The end of a plunder battle: star level 0 lost, 1, 2 or 4 won.
struct stReqPvpEnd : CmdHead<10115> {
    uint32_t userId;
    uint32_t robotId;
    uint32_t starLevel;
    uint8_t unused[8];
};
static_assert(sizeof(stReqPvpEnd) == 26, "plunder end is 26 bytes");

// The opponents (msg::pack_pvp_match_user) behind twelve unused bytes.
struct stReturnPvpMatchUser : CmdHead<10113> {
    uint8_t unused[12];
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stReturnPvpMatchUser) == 22, "opponents head is 22 bytes");

struct stReturnPvpReward : CmdHead<10114> {
};

// The plunder screen's battle tab.
struct stReturnPvpInfo : CmdHead<10117> {
    uint32_t winsToday;
    uint32_t goldToday;
    uint32_t rankToday;
    uint32_t rankYesterday;
    uint32_t hideRefresh; // not 0: the refresh counter is hidden
    int32_t refreshCount; // forced refreshes left
};
static_assert(sizeof(stReturnPvpInfo) == 30, "plunder status is 30 bytes");

// The ranking (msg::pack_pvp_rank) behind four unused bytes.
struct stReturnRankList : CmdHead<10119> {
    uint32_t unused;
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stReturnRankList) == 14, "ranking head is 14 bytes");

struct stRetPvpBegin : CmdHead<10127> {
    uint32_t userId;
};
static_assert(sizeof(stRetPvpBegin) == 10, "plunder start answer is 10 bytes");

typedef stMessageCmd<10128> stReturnPvpExhangeInfo; // msg::pack_pvp_exchange

// ---- login days and gift, battle-fail help ----

// The player's login day, sent at entry.
struct stRetUserLoginDays : CmdHead<10013> {
    uint32_t days;
};
static_assert(sizeof(stRetUserLoginDays) == 10, "login days are 10 bytes");

// The login gift's claim and its answer.
struct stGetLoginGiftInfo : CmdHead<10014> {
};

struct stReqBattleFailCmd : CmdHead<10124> {
    uint8_t step;      // 1 a stage was lost, 2 the offer was taken
    uint32_t stageId;  // step 1 only
};
static_assert(sizeof(stReqBattleFailCmd) == 11, "battle-fail request is 11 bytes");

struct stRetBattleFailCmd : CmdHead<10125> {
    uint8_t mode; // of the battle-fail help screen
};
static_assert(sizeof(stRetBattleFailCmd) == 7, "battle-fail answer is 7 bytes");

// ---- camp war ----

enum : uint8_t { CAMP_ONE = 1, CAMP_TWO = 2 };
enum : uint8_t { CAMP_CHOSEN = 0, CAMP_FULL = 1 };

struct stRetWarChooseCamp : CmdHead<10141> {
    uint8_t result; // CAMP_CHOSEN or CAMP_FULL
    uint8_t camp;
};
static_assert(sizeof(stRetWarChooseCamp) == 8, "camp choice answer is 8 bytes");

struct stReqWarCampInfo : CmdHead<10142> {
};

// The end of a camp-war battle: star level 0 lost.
struct stReqWarEnd : CmdHead<10146> {
    uint32_t userId;
    uint32_t starLevel;
};
static_assert(sizeof(stReqWarEnd) == 14, "camp-war end is 14 bytes");

// The camp war's state and both camps' players (msg::camp_info_user_list).
struct stRetWarCampInfo : CmdHead<10143> {
    uint8_t phase;
    uint32_t scoreOne;
    uint32_t scoreTwo;
    uint32_t diamonds;
    uint32_t challengesLeft;
    uint32_t campId; // 0: none chosen
    uint32_t rank;
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stRetWarCampInfo) == 35, "camp war head is 35 bytes");

typedef stMessageCmd<10145> stRetWarMatchUser; // msg::camp_match_user_list

struct stReqWarCampUser : CmdHead<10147> {
    uint8_t camp;
};
static_assert(sizeof(stReqWarCampUser) == 7, "camp members request is 7 bytes");

// One camp's players this week (msg::camp_info_user_list).
struct stRetWarCampUser : CmdHead<10148> {
    uint32_t memberCount;
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stRetWarCampUser) == 14, "camp members head is 14 bytes");

// ---- arena ----

// The end of an arena battle: the player's own character id, star level 0 lost.
struct stRetCompeteResult : CmdHead<10165> {
    uint64_t charId;
    uint32_t starLevel;
};
static_assert(sizeof(stRetCompeteResult) == 18, "arena end is 18 bytes");

enum : uint16_t { ARENA_OPPONENTS = 1, ARENA_OPPONENTS_AGAIN = 2, ARENA_RANKING = 3 };

// The arena's lists: asked for with the kind alone (rank and size 0),
// answered with the player's rank and msg::CompeterPlayerInfo.
struct stClickTotalCompete : CmdHead<10162> {
    uint16_t kind;
    uint32_t rank;
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stClickTotalCompete) == 16, "arena list is 16 bytes and the message");

struct stCompeteOnePlayer : CmdHead<10163> {
    uint64_t charid;
    uint32_t rank;
};
static_assert(sizeof(stCompeteOnePlayer) == 18, "arena challenge is 18 bytes");

// The challenged opponent with its heroes (msg::CompeterHeroInfo).
struct stRetCompeteOnePlayer : CmdHead<10164> {
    uint8_t status; // 0: refused
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stRetCompeteOnePlayer) == 11, "arena challenge answer head is 11 bytes");

#pragma pack(pop)

} // namespace Cmd

#endif
