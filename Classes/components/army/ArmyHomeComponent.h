// The guild home map ("ui_gang_home"). For now only what the command
// handlers call.
#ifndef KAV_ARMYHOMECOMPONENT_H
#define KAV_ARMYHOMECOMPONENT_H

#include "UICompoment.h"

class ArmyHomeComponent : public UICompoment {
public:
    // Tribute collected: the coins fly to the player's house.
    virtual void playGainAnimation() {}
};

#endif
