/*
 * Keeps the player's base values and notifies listeners of changes through "onUpdatePlayerInfo".
 * modify takes a whole record at once. modifyStrength and modifyEnergy change one value, clamped
 * by a cap that depends on level.
 */
#include "PlayerBaseInfo.h"

#include <algorithm>

#include "CCNotificationCenter.h"
#include "GameTime.h"

namespace {
// Only the level decides which limit applies. For example, level 15 with a maximum of 120 gives
// 120, while level 16 gives 300 whatever the maximum is.
uint32_t capOf(uint32_t level, uint32_t maximum)
{
    return level <= 15 ? maximum : 300;
}
} // namespace

void postPlayerInfoChanged()
{
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("onUpdatePlayerInfo");
}

void PlayerBaseInfo::modify(uint64_t charid_, uint32_t level_, uint64_t exp_, uint32_t money_,
                            uint32_t gold_, uint32_t unknown32_, uint32_t strength_,
                            uint32_t maxStrength_, uint32_t elapse_, uint32_t energy_,
                            uint32_t maxEnergy_, uint32_t energyElapse_, uint8_t unknown8_,
                            uint32_t exploit_, uint32_t campID_, const std::string& name_)
{
    charid = charid_;
    level = level_;
    exp = exp_;
    money = money_;
    gold = gold_;
    unknown32 = unknown32_;
    strength = strength_;
    maxStrength = maxStrength_;
    elapse = elapse_;
    energy = energy_;
    maxEnergy = maxEnergy_;
    energyElapse = energyElapse_;
    unknown8 = unknown8_;
    exploit = exploit_;
    campID = campID_;
    name = name_;
    postPlayerInfoChanged();
    // Both time marks come from the same timestamp, so the stamina and energy count-downs restart
    // together.
    const uint32_t now = GameTime::instance()->getTimestamp();
    strengthTime = now;
    energyTime = now;
}

uint32_t PlayerBaseInfo::strengthCap() const
{
    return capOf(level, maxStrength);
}

uint32_t PlayerBaseInfo::energyCap() const
{
    return capOf(level, maxEnergy);
}

void PlayerBaseInfo::modifyStrength(uint32_t value)
{
    // For example, at level 20 a value of 350 is stored as 300, and at level 10 with maxStrength
    // 80 it is stored as 80.
    strength = std::min(value, strengthCap());
    postPlayerInfoChanged();
}

void PlayerBaseInfo::modifyEnergy(uint32_t value)
{
    energy = std::min(value, energyCap());
    postPlayerInfoChanged();
}
