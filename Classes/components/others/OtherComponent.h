// The events hub "ui_otherslist": a scrolling grid of the others table's entries, four a row,
// each with its icon, name and badge; a touch opens the entry's event screen (and for three of
// them sends the request that fills it). The badges are redrawn every second while it shows.
#ifndef KAV_OTHERCOMPONENT_H
#define KAV_OTHERCOMPONENT_H

#include "INS_UIContainer.h"
#include "UICompoment.h"

class UI_otherslist;
namespace cocos2d {
namespace extension {
class CCScrollView;
}
}

class OtherComponent : public UICompoment {
public:
    enum { kColumns = 4, kColumnStep = 145, kFirstColumn = 10, kRowGap = 15, kTopGap = 20 };

    ~OtherComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void update() override;
    void onHide() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    virtual void onTouchBeginCompoment(cocos2d::CCPoint);
    using UICompoment::onTouchBeginCompoment;

    // The badges, by each entry's kind.
    void setTipNum(float dt = 0);
    // Hides the hub, then opens the screen of an entry kind (kinds 1 to 11; others only close).
    static void showOtherListInfo(int kind);

    UI_otherslist* getLayout() const { return m_layout; }
    cocos2d::extension::CCScrollView* getScrollView() const { return m_scrollView; }
    zuz1000::INS_UIContainer* getRowGrid() const { return m_grid; }

private:
    UI_otherslist* m_layout = nullptr;
    cocos2d::extension::CCScrollView* m_scrollView = nullptr;
    cocos2d::CCPoint m_touchOffset;
    zuz1000::INS_UIContainer* m_grid = nullptr;
};

#endif
