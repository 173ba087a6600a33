// The vertical lists of the PvP screens: a table view filled from the top, fed and told of
// touches by its owner, added to a parent at a given place.
#ifndef KAV_PVPTABLES_H
#define KAV_PVPTABLES_H

#include "INS_TableView.h"
#include "UITableViewComponent.h"

inline zuz1000::INS_TableView* addTopDownTable(UITableViewComponent* owner, cocos2d::CCNode* parent,
                                               const cocos2d::CCSize& size,
                                               const cocos2d::CCPoint& at = cocos2d::CCPointZero)
{
    zuz1000::INS_TableView* table = zuz1000::INS_TableView::create(owner, size);
    table->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
    table->setDelegate(owner);
    table->setVerticalFillOrder(cocos2d::extension::kCCTableViewFillTopDown);
    table->setAnchorPoint(cocos2d::CCPointZero);
    table->setPosition(at);
    parent->addChild(table);
    return table;
}

#endif
