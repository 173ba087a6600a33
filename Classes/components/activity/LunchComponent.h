// The meal screen ("ui_lunch"). For now only what the command handlers call.
#ifndef KAV_LUNCHCOMPONENT_H
#define KAV_LUNCHCOMPONENT_H

#include "UICompoment.h"

class LunchComponent : public UICompoment {
public:
    // Plays the meal effect at the accept button.
    virtual void addLunchEffect() {}
};

#endif
