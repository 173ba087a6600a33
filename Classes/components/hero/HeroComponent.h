// The hero screen ("ui_hero"). For now only what the command handlers call.
#ifndef KAV_HEROCOMPONENT_H
#define KAV_HEROCOMPONENT_H

#include "UICompoment.h"

class HeroComponent : public UICompoment {
public:
    // Redraws the red points of the heroes that can be grown.
    virtual void refreshTips() {}
};

#endif
