// The equipment composition screen ("ui_equip_new"). For now only what the
// command handlers call.
#ifndef KAV_EQUIPNEWCOMPONENT_H
#define KAV_EQUIPNEWCOMPONENT_H

#include "UICompoment.h"

class EquipNewComponent : public UICompoment {
public:
    // A composition's result has arrived.
    virtual void retEquipCompose() {}
};

#endif
