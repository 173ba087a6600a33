// A guild house's detail ("ui_gang_information"). For now only what the
// command handlers call.
#ifndef KAV_ARMYHOUSEDETAILCOMPONENT_H
#define KAV_ARMYHOUSEDETAILCOMPONENT_H

#include "UICompoment.h"

class ArmyHouseDetailComponent : public UICompoment {
public:
    // A harvest of another member's house succeeded.
    virtual void playGainAnimation() {}
};

#endif
