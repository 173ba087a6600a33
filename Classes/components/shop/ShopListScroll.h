// The offer lists of the shop and the recharge screens: a vertical scroll view over the
// layout's list area (over the layout itself when it has none), holding a fresh container.
#ifndef KAV_SHOPLISTSCROLL_H
#define KAV_SHOPLISTSCROLL_H

#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "cocos-ext.h"

inline zuz1000::INS_ScrollView* addListScroll(cocos2d::CCNode* area, cocos2d::CCNode* layout,
                                              zuz1000::INS_UIContainer*& container)
{
    zuz1000::INS_ScrollView* scroll =
        zuz1000::INS_ScrollView::create(area != nullptr ? area->getContentSize() : cocos2d::CCSizeZero);
    scroll->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
    scroll->setAnchorPoint(cocos2d::CCPointZero);
    if (area != nullptr)
        area->addChild(scroll);
    else
        layout->addChild(scroll);
    container = zuz1000::INS_UIContainer::create();
    container->setAnchorPoint(cocos2d::CCPointZero);
    scroll->setContainer(container);
    return scroll;
}

#endif
