// The guild's equipment material screen ("ui_equip_new_gang"). For now only
// what the command handlers call.
#ifndef KAV_ARMYMATERIALCOMPONENT_H
#define KAV_ARMYMATERIALCOMPONENT_H

#include "UICompoment.h"

class ArmyMaterialComponent : public UICompoment {
public:
    // A composition's result has arrived.
    virtual void retEquipCompose() {}
};

#endif
