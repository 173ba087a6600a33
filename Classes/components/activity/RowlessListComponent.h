// A list screen whose rows come with its layout: for now it has none. The
// least event and task screens the command handlers call derive from it.
#ifndef KAV_ROWLESSLISTCOMPONENT_H
#define KAV_ROWLESSLISTCOMPONENT_H

#include "UITableViewComponent.h"

class RowlessListComponent : public UITableViewComponent {
public:
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) override { return 0; }
    void updateCellAt(cocos2d::extension::CCTableViewCell*, unsigned int, int) override {}
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView*, unsigned int) override
    {
        return nullptr;
    }
};

#endif
