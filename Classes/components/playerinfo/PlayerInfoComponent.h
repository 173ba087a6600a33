// The player bar ("ui_playerInfo"). For now only what the command handlers
// call; its layout and values come with the player bar itself.
#ifndef KAV_PLAYERINFOCOMPONENT_H
#define KAV_PLAYERINFOCOMPONENT_H

#include "UICompoment.h"

class PlayerInfoComponent : public UICompoment {
public:
    // Redraws the line-up's fight value.
    virtual void updateFightValue() {}
};

#endif
