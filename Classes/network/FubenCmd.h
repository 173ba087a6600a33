#ifndef NETWORK_FUBENCMD_H
#define NETWORK_FUBENCMD_H

// The campaign's commands: stage entry and end, attempts, discoveries, star
// gifts, the two towers and sweeps. Shared by the client and the loopback
// test server.

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// ---- requests ----

struct stReqEnterFuben : CmdHead<10088> {
    uint32_t fubenid;
    uint8_t saodang; // 1: sweep, no battle
    uint32_t count;  // sweeps
};
static_assert(sizeof(stReqEnterFuben) == 15, "stage entry is 15 bytes");

struct stSendFubenResult : CmdHead<10090> {
    uint32_t fubenid;
    uint8_t win;   // or the rune tower's move value
    uint8_t flag;  // or the rune tower's life value
    uint8_t star;
    uint8_t zero[3];
    uint8_t bonus; // 1 the flag's bonus, 2 a won race, 0 none
};
static_assert(sizeof(stSendFubenResult) == 17, "stage end is 17 bytes");

struct stReqBuyFubenTime : CmdHead<10092> {
    uint32_t fubenid;
};
static_assert(sizeof(stReqBuyFubenTime) == 10, "attempt purchase is 10 bytes");

struct stReqOpenDiscovery : CmdHead<10094> {
    uint32_t sectionid;
    uint32_t fubenid; // the section's discovery stage
    uint16_t count;
    uint64_t heroes[0];
};
static_assert(sizeof(stReqOpenDiscovery) == 16, "discovery start is 16 bytes and the heroes");

struct stReqDiscoveryReward : CmdHead<10096> {
    uint32_t sectionid;
    uint32_t fubenid;
};
static_assert(sizeof(stReqDiscoveryReward) == 14, "discovery reward is 14 bytes");

// The rune tower's climb state (0 a plain request, 1 reset the day's climb).
struct stReqNewFubenInfo : CmdHead<10155> {
    uint8_t reset;
};
static_assert(sizeof(stReqNewFubenInfo) == 7, "rune tower request is 7 bytes");

// The state bonus bought at status 2: the offer's place 1, 2 or 3 (answered by 10158).
struct stReqSelectAttrAdd : CmdHead<10157> {
    uint16_t choice;
};
static_assert(sizeof(stReqSelectAttrAdd) == 8, "state bonus choice is 8 bytes");

// The rune tower's ranking (answered by 10160).
struct stReqNewFuwenRankInfo : CmdHead<10159> {
};
static_assert(sizeof(stReqNewFuwenRankInfo) == 6, "rune tower ranking request is 6 bytes");

// Claims a cleared old-tower floor's reward.
struct stReqPveFinishReward : CmdHead<10133> {
    uint32_t fubenid;
};
static_assert(sizeof(stReqPveFinishReward) == 10, "tower floor reward is 10 bytes");

// The old tower's ranking (answered by 10139).
struct stReqPveRankList : CmdHead<10138> {
};
static_assert(sizeof(stReqPveRankList) == 6, "tower ranking request is 6 bytes");

// ---- replies ----

typedef stMessageCmd<10085> stReturnSectionResult;      // msg::section_data
typedef stMessageCmd<10087> stReturnFubenResult;        // msg::fuben_data
typedef stMessageCmd<10139> stRetPveRankList;           // msg::pve_rank_list
typedef stMessageCmd<10156> stRetNewFuwenInfo;          // msg::new_fuwen_data
typedef stMessageCmd<10204> stRetNewFuwenExchangeInfo;  // msg::pack_pvp_exchange
static_assert(sizeof(stReturnSectionResult) == 10, "message head is 10 bytes");

struct stReturnEnterFuben : CmdHead<10089> {
    uint32_t fubenid;
    uint8_t result; // 0 refused
    uint32_t gold;
    uint32_t exp;
    uint8_t saodang;
    char raceTime[33]; // the race offer, zero-terminated; empty: none
    uint32_t size;     // msg::reward_data
    unsigned char data[0];
};
static_assert(sizeof(stReturnEnterFuben) == 57, "entry reply head is 57 bytes");

struct stRetFubenFinish : CmdHead<10091> {
    uint32_t fubenid;
    uint16_t size; // msg::fuben_data
    unsigned char data[0];
};
static_assert(sizeof(stRetFubenFinish) == 12, "stage end reply head is 12 bytes");

struct stRetBuyFubenTime : CmdHead<10093> {
};

struct stRetOpenDiscovery : CmdHead<10095> {
    uint32_t sectionid; // 0: nothing to apply
    uint32_t unused;
    uint32_t opentime;
    uint16_t times;
};
static_assert(sizeof(stRetOpenDiscovery) == 20, "discovery start reply is 20 bytes");

struct stRetDiscoveryReward : CmdHead<10097> {
    uint32_t sectionid;
    uint32_t unused;
    uint32_t opentime;
    uint8_t result; // 0: nothing to apply
    uint16_t times;
    uint32_t size;  // msg::reward_data
    unsigned char data[0];
};
static_assert(sizeof(stRetDiscoveryReward) == 25, "discovery reward reply head is 25 bytes");

struct stReqStarGift : CmdHead<10098> {
    uint32_t giftid;
};
static_assert(sizeof(stReqStarGift) == 10, "star gift claim is 10 bytes");

struct stRetStarGift : CmdHead<10099> {
    uint32_t giftid; // 0: the state only
    uint32_t state;
    uint32_t result; // 2: refused
};
static_assert(sizeof(stRetStarGift) == 18, "star gift reply is 18 bytes");

struct stRetTowerPveChallengeTime : CmdHead<10134> {
    uint32_t used;
    uint32_t allowed;
};
static_assert(sizeof(stRetTowerPveChallengeTime) == 14, "tower challenges reply is 14 bytes");

struct stRetAttrAddInfo : CmdHead<10158> {
    uint32_t value;
};

struct stRetNewFuwenRankInfo : CmdHead<10160> {
    uint16_t start; // the first entry the ranking table lists
    uint32_t size;  // msg::tower_rank_list
    unsigned char data[0];
};
static_assert(sizeof(stRetNewFuwenRankInfo) == 12, "rune tower ranking head is 12 bytes");

struct stRetFubenSaoDangData : CmdHead<10203> {
    uint32_t unused;
    uint32_t size; // msg::pack_reward, one record per round
    unsigned char data[0];
};
static_assert(sizeof(stRetFubenSaoDangData) == 14, "sweep reply head is 14 bytes");

#pragma pack(pop)

} // namespace Cmd

#endif
