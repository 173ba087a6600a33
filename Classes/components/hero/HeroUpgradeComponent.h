// The hero upgrade screen ("ui_upgrade"). For now only what the command
// handlers call.
#ifndef KAV_HEROUPGRADECOMPONENT_H
#define KAV_HEROUPGRADECOMPONENT_H

#include <cstdint>

#include "UICompoment.h"

class HeroUpgradeComponent : public UICompoment {
public:
    // Redraws the upgrade's coin cost against the coins held.
    virtual void refreshHeroUpgradeMoney() {}
    // A quality upgrade of the hero is done: the choice is cleared and the
    // hero's card drawn with the upgrade animation.
    virtual void updateRetInfo(uint64_t /*heroId*/) {}
};

#endif
