// The mail screen ("ui_mail"). For now only what the command handlers call.
#ifndef KAV_MAILCOMPONENT_H
#define KAV_MAILCOMPONENT_H

#include "UITableViewComponent.h"

class MailComponent : public UITableViewComponent {
public:
    enum { DELETED_ROW_SHIFT = 160 };

    // After a deletion (operation 3) the list keeps its place: the kept
    // offset moves by one row's height and is applied without animation;
    // other operations leave it.
    virtual void update_scrollview_offset(int operation)
    {
        if (operation == 3)
            keptOffsetY += DELETED_ROW_SHIFT;
    }

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) override { return 0; }
    void updateCellAt(cocos2d::extension::CCTableViewCell*, unsigned int, int) override {}
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView*, unsigned int) override
    {
        return nullptr;
    }

    float keptOffsetY = 0; // the list's kept content offset, vertical
};

#endif
