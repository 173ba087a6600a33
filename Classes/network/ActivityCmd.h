#ifndef NETWORK_ACTIVITYCMD_H
#define NETWORK_ACTIVITYCMD_H

// The requests of the events hub and the bounty tasks; the replies come in the same
// structures with their payload behind. Shared by the client and the loopback test server.

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// The card-drawing ranking: a msg::retCardDrawing of size bytes follows (none in the request).
struct stClickCardDrawing : CmdHead<10168> {
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stClickCardDrawing) == 10, "card drawing request is 10 bytes");

// The general activity: a msg::generalActivityGiftList of size bytes follows.
struct stClickActivityButton : CmdHead<10173> {
    uint32_t timelast;   // seconds
    uint32_t starttime;  // server seconds
    uint32_t chargenum;  // recharged during the activity
    uint32_t logindays;
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stClickActivityButton) == 26, "general activity request is 26 bytes");

// The server-opening event: a msg::server_open_charge of size bytes follows.
struct stClickServerOpen : CmdHead<10179> {
    uint32_t starttime;
    uint32_t timelast;
    uint32_t gold;       // diamonds on offer
    uint32_t charged;    // recharged today
    uint32_t day;        // current event day, from 1
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stClickServerOpen) == 30, "server-opening request is 30 bytes");

// An activity's daily tasks opened or closed.
struct stCardDrawingStart : CmdHead<10167> {
    uint16_t kind;
    uint8_t open;
};
static_assert(sizeof(stCardDrawingStart) == 9, "card drawing switch is 9 bytes");

typedef stMessageCmd<10169> stClickQuestionMark; // msg::retClickQuestionMark (none in the request)

struct stFreeCardDrawing : CmdHead<10170> {
    uint8_t zero;
    uint32_t freeTime; // the next free draw, server seconds
};
static_assert(sizeof(stFreeCardDrawing) == 11, "free draw is 11 bytes");

struct stNotifyAwardCanGain : CmdHead<10172> {
};
static_assert(sizeof(stNotifyAwardCanGain) == 6, "claim notice is the bare header");

// A tier claimed; the answer's result byte at 12.
struct stGainActivityAward : CmdHead<10174> {
    uint16_t type;
    uint32_t condition;
    uint8_t result;
};
static_assert(sizeof(stGainActivityAward) == 13, "tier claim is 13 bytes");

struct stNotifySignAward : CmdHead<10175> {
    uint8_t restriction;
};
static_assert(sizeof(stNotifySignAward) == 7, "sign-in notice is 7 bytes");

// The month's sign-in: a msg::sign_award_data_list of size bytes follows.
struct stClickSignAwardButton : CmdHead<10176> {
    uint32_t signedDays;
    uint32_t today; // the day that can be signed, from 1
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stClickSignAwardButton) == 18, "sign-in request is 18 bytes");

struct stGainSignAward : CmdHead<10177> {
    uint32_t day;
    uint8_t flags[3]; // bytes 10, 11 and 12
};
static_assert(sizeof(stGainSignAward) == 13, "sign-in claim is 13 bytes");

struct stNotifyServerOpen : CmdHead<10178> {
    uint8_t open;
};
static_assert(sizeof(stNotifyServerOpen) == 7, "server-opening switch is 7 bytes");

// A gift code to exchange (answered by 10191).
struct stItemCardUseCmd : CmdHead<10190> {
    char code[32]; // not terminated when full
    uint16_t zero;
};
static_assert(sizeof(stItemCardUseCmd) == 40, "gift code is 40 bytes");

struct stRetItemCardUserCmd : CmdHead<10191> {
    int32_t result;
};
static_assert(sizeof(stRetItemCardUserCmd) == 10, "gift code result is 10 bytes");

// The bun shop's four values, then a msg::pack_baozipu of size bytes.
struct stRetBaoZiPuData : CmdHead<10200> {
    uint32_t values[4];
    uint32_t size;
    unsigned char data[0];
};
static_assert(sizeof(stRetBaoZiPuData) == 26, "bun shop data head is 26 bytes");

// An exchange in the bun shop; the answer carries nothing read.
struct stReqBaoZiPuExchange : CmdHead<10201> {
    uint8_t selector; // the screen's selector + 1
    uint8_t choice;
    uint32_t cell;    // 0 to 2
};
static_assert(sizeof(stReqBaoZiPuExchange) == 12, "bun shop exchange is 12 bytes");

// The bounty task list (answered by 10183).
struct stReqTaskInfo : CmdHead<10182> {
};
static_assert(sizeof(stReqTaskInfo) == 6, "task list request is 6 bytes");

// A finished common bounty task's reward; the new states come with the next 10183.
struct stGetTaskRewardCmd : CmdHead<10184> {
    uint32_t taskId;
};
static_assert(sizeof(stGetTaskRewardCmd) == 10, "bounty task claim is 10 bytes");

// A finished daily task's reward; the new states come with the next 10195.
struct stGetDailyTaskReward : CmdHead<10196> {
    uint32_t taskId;
};
static_assert(sizeof(stGetDailyTaskReward) == 10, "daily task claim is 10 bytes");

#pragma pack(pop)

} // namespace Cmd

#endif
