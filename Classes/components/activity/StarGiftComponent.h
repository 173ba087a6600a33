// The star gifts "ui_stargift": the next three unclaimed gifts of the star gift table, claimed
// strictly in id order (10098), the total stars and the next special reward.
#ifndef KAV_STARGIFTCOMPONENT_H
#define KAV_STARGIFTCOMPONENT_H

#include <vector>

#include "EventKit.h"
#include "UICompoment.h"

class UI_stargift;
class UI_stargift_cell;
class Table_stargift;
namespace cocos2d {
namespace extension {
class CCScrollView;
}
}
namespace zuz1000 {
class INS_UIContainer;
}

// Ascending gift id; false when either row is missing.
bool compare_by_index(const Table_stargift* a, const Table_stargift* b);

class StarGiftComponent : public UICompoment {
public:
    enum { kRowHeight = 140, kRowsShown = 3, kRowX = 8 };

    ~StarGiftComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onTouchBeginCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                               cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;

    // The rows by gift id, missing ones dropped; a gift id listed twice is logged.
    static std::vector<Table_stargift*> sortedRows(std::vector<Table_stargift*> rows);
    void fillCellData(UI_stargift_cell* cell, const Table_stargift* row, int position);
    void showSpecialReward(const std::vector<Table_stargift*>& rows);

    UI_stargift* getLayout() const { return m_layout; }
    cocos2d::extension::CCScrollView* getScrollView() const { return m_scrollView; }
    zuz1000::INS_UIContainer* getContainer() const { return m_container; }
    int getContentHeight() const { return m_contentHeight; }
    int getClaimedId() const { return m_claimedId; }
    int getNextId() const { return m_nextId; }

private:
    void claim(zuz1000::INS_UISprite* button);

    UI_stargift* m_layout = nullptr;
    cocos2d::extension::CCScrollView* m_scrollView = nullptr;
    eventkit::DragFilter m_drag;
    zuz1000::INS_UIContainer* m_container = nullptr;
    int m_contentHeight = 0;
    int m_claimedId = 0;
    int m_nextId = 0;
};

#endif
