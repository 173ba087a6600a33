// The PvP screen ("ui_pvp"). For now only what the command handlers call.
#ifndef KAV_PVPCOMPONENT_H
#define KAV_PVPCOMPONENT_H

#include "UICompoment.h"

class PVPComponent : public UICompoment {
public:
    // Redraws the exchange shop's red point.
    virtual void setExchangeTip() {}
};

#endif
