// The equipment option list ("ui_equip_option"). For now only what the
// command handlers call.
#ifndef KAV_EQUIPOPTIONCOMPONENT_H
#define KAV_EQUIPOPTIONCOMPONENT_H

#include "UITableViewComponent.h"

class EquipOptionComponent : public UITableViewComponent {
public:
    // The level of the hero or item the screen showed before its upgrade.
    virtual uint32_t getLevelBeforeUpgrade() const { return 0; }
    // The upgrade's result has arrived.
    virtual void onSubmitAction() {}

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) override { return 0; }
    void updateCellAt(cocos2d::extension::CCTableViewCell*, unsigned int, int) override {}
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView*, unsigned int) override
    {
        return nullptr;
    }
};

#endif
