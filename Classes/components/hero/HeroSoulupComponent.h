// The soul-up screen ("ui_soulup"). For now only what the command handlers
// call.
#ifndef KAV_HEROSOULUPCOMPONENT_H
#define KAV_HEROSOULUPCOMPONENT_H

#include "UICompoment.h"

class HeroSoulupComponent : public UICompoment {
public:
    // Redraws the soul-up's coin cost against the coins held.
    virtual void updateSoulupMoney() {}
};

#endif
