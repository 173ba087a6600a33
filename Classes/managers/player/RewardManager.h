// The general activity's reward tiers and how many of them can be claimed.
#ifndef PLAYER_REWARDMANAGER_H
#define PLAYER_REWARDMANAGER_H

#include <cstdint>

#include "Singleton.h"
#include "message.pb.h"

class RewardManager : public Dod::Singleton<RewardManager> {
public:
    // Tiers not yet claimed that may be claimed; kept as the claimable count.
    int getcangetnum();
    uint8_t getcanget() const { return canget; }

    uint32_t starttime = 0;   // server seconds
    uint32_t chargenum = 0;   // amount recharged
    uint32_t logindays = 0;
    int32_t kind = 0;         // 0 to 2
    uint32_t timelast = 0;    // seconds
    int32_t cangetnum = 0;
    uint8_t canget = 0;       // set by the activity's notice, never cleared here
    uint8_t getresult = 0;
    msg::generalActivityGiftList gifts;
};

#endif
