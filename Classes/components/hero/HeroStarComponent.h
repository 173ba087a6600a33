// The star-up screen ("ui_heroStar"). For now only what the command
// handlers call.
#ifndef KAV_HEROSTARCOMPONENT_H
#define KAV_HEROSTARCOMPONENT_H

#include "UICompoment.h"

class HeroStarComponent : public UICompoment {
public:
    // Plays the star-up effect on the used material slots, then on the hero.
    virtual void addStarUpEffect() {}
};

#endif
