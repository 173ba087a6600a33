// The old tower "ui_tower": the tower chapter's floors as a horizontal pager, one page per floor up
// to the second locked one; for the floor shown its record or lock, its final reward and a go
// button that enters the floor (10088) or claims a cleared floor's reward (10133).
#ifndef KAV_TOWERCOMPONENT_H
#define KAV_TOWERCOMPONENT_H

#include "CCScrollView.h"
#include "PlayerStateViews.h"
#include "UICompoment.h"

class UI_tower;
namespace zuz1000 {
class INS_ScrollView;
class INS_UIContainer;
}

class TowerComponent : public UICompoment, public cocos2d::extension::CCScrollViewDelegate, public TowerView {
public:
    ~TowerComponent() override;

    void scrollViewDidScroll(cocos2d::extension::CCScrollView*) override {}
    void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchMovedCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchCancelledCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchMovedCompoment;
    using UICompoment::onTouchCancelledCompoment;

    // TowerView: the go button, lock text and final reward of the floor shown.
    void updateFubenInfo() override;
    void adjustScrollView(float dx);

    UI_tower* getLayout() const { return m_layout; }
    zuz1000::INS_ScrollView* getScrollView() const { return m_scrollView; }
    zuz1000::INS_UIContainer* getFloorContainer() const { return m_floorContainer; }
    int getCurrentFloor() const { return m_currentFloor; }
    void setCurrentFloor(int floor) { m_currentFloor = floor; }
    int getFloorCount() const { return m_floorCount; }

private:
    void goButton();
    void rewardTip();
    FubenInfo* currentFloorRecord(const char* caller);

    UI_tower* m_layout = nullptr;
    zuz1000::INS_ScrollView* m_scrollView = nullptr;
    zuz1000::INS_UIContainer* m_floorContainer = nullptr;
    cocos2d::CCPoint m_touchBeginPoint;
    cocos2d::CCPoint m_touchBeginOffset;
    int m_currentFloor = 0;
    int m_floorCount = 0;
};

#endif
