// The bun shop ("ui_active_fox"). For now only what the command handlers
// call.
#ifndef KAV_RECOVERCOMPONENT_H
#define KAV_RECOVERCOMPONENT_H

#include "UITableViewComponent.h"

class RecoverComponent : public UITableViewComponent {
public:
    // The exchange's result; not 0 plays the result effect and places the
    // reward.
    virtual void setReward(int result) { m_reward = result; }
    int getReward() const { return m_reward; }

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) override { return 0; }
    void updateCellAt(cocos2d::extension::CCTableViewCell*, unsigned int, int) override {}
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView*, unsigned int) override
    {
        return nullptr;
    }

private:
    int m_reward = 0;
};

#endif
