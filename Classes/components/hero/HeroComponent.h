// The hero screen ("ui_hero"). For now only what the command handlers and the
// button bar call.
#ifndef KAV_HEROCOMPONENT_H
#define KAV_HEROCOMPONENT_H

#include <cstdint>

#include "UICompoment.h"

class HeroComponent : public UICompoment {
public:
    // Redraws the red points of the heroes that can be grown.
    virtual void refreshTips() {}

    // The hero can take a quality upgrade now: it is held, wears all six pieces of equipment,
    // its base id has an upgrade row and every material of the row is among the player's cards.
    static bool canUpgradeHero(uint64_t heroId);
};

#endif
