// The recharge lucky wheel ("ui_trun_plate"). For now only what the command
// handlers call.
#ifndef KAV_TRUNPLATECOMPONENT_H
#define KAV_TRUNPLATECOMPONENT_H

#include "UICompoment.h"

class TrunplateComponent : public UICompoment {
public:
    // Period, daily gift and steps from the events state's copy.
    virtual void updateTrunplateData() {}
};

#endif
