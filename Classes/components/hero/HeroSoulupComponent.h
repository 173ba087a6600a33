// The soul-up screen ("ui_soulup"). For now only what the command handlers
// call.
#ifndef KAV_HEROSOULUPCOMPONENT_H
#define KAV_HEROSOULUPCOMPONENT_H

#include "UICompoment.h"

class HeroSoulupComponent : public UICompoment {
public:
    // Redraws the soul-up's coin cost against the coins held.
    virtual void updateSoulupMoney() {}
    // Plays the soul-up (1), develop (2) or critical develop (3) effect;
    // other kinds play nothing.
    virtual void addEffectByType(int /*kind*/) {}
};

#endif
