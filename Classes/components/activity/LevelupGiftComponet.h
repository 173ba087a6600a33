// The level-up gift "ui_levelupgift": one row per level of the gift table with its three reward
// slots, the levels reached marked. It only shows: nothing is claimed here.
#ifndef KAV_LEVELUPGIFTCOMPONET_H
#define KAV_LEVELUPGIFTCOMPONET_H

#include "EventKit.h"
#include "UICompoment.h"

class UI_levelupgift;
class UI_levelupgift_cell;
class Table_levelupgift;
namespace cocos2d {
namespace extension {
class CCScrollView;
}
}
namespace zuz1000 {
class INS_UIContainer;
}

class LevelupGiftComponet : public UICompoment {
public:
    // kRowGap is the gap between rows and also the margin at the top and bottom of the list; kRowX
    // is the x of every row.
    enum { kRowGap = 20, kRowX = 18 };

    ~LevelupGiftComponet() override;

    void onCreationComplete() override;
    void onShow() override {}
    void update() override;
    void onTouchBeginCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                               cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;

    // Fills the three slots from the row's reward columns, hiding a slot with no reward or with no
    // hero or item row.
    void setRewardItemInfo(const Table_levelupgift* row, UI_levelupgift_cell* cell);
    void setIconTips(zuz1000::INS_UIContainer* slot);

    UI_levelupgift* getLayout() const { return m_layout; }
    cocos2d::extension::CCScrollView* getScrollView() const { return m_scrollView; }
    zuz1000::INS_UIContainer* getContainer() const { return m_container; }

private:
    UI_levelupgift* m_layout = nullptr;
    cocos2d::extension::CCScrollView* m_scrollView = nullptr;
    // m_drag is begun at each touch start and checked at touch end, so a scroll does not count as
    // a tap.
    eventkit::DragFilter m_drag;
    // This holds the cells inside the scroll view; update empties it and refills it on each call.
    zuz1000::INS_UIContainer* m_container = nullptr;
};

#endif
