// The hero upgrade screen ("ui_upgrade"). For now only what the command
// handlers call.
#ifndef KAV_HEROUPGRADECOMPONENT_H
#define KAV_HEROUPGRADECOMPONENT_H

#include "UICompoment.h"

class HeroUpgradeComponent : public UICompoment {
public:
    // Redraws the upgrade's coin cost against the coins held.
    virtual void refreshHeroUpgradeMoney() {}
};

#endif
