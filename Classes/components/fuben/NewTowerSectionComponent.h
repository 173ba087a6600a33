// The new tower's floor map "ui_newTowerSection": the chosen difficulty's 15 floors and their
// bonus nodes on a horizontally scrolling map, the climb state's six lines and an arrow on the
// one node the player can act on; tapping that node sends its stage entry.
#ifndef KAV_NEWTOWERSECTIONCOMPONENT_H
#define KAV_NEWTOWERSECTIONCOMPONENT_H

#include <string>
#include <vector>

#include "UICompoment.h"

class TowerMapContainer;
class UI_newtowersecond;
class UI_towermap;
namespace zuz1000 {
class INS_Animation;
class INS_ScrollView;
}

class NewTowerSectionComponent : public UICompoment {
public:
    ~NewTowerSectionComponent() override;

    void onTouchBeginCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                               cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override;
    void update() override;
    void onCreationComplete() override;

    void initDataFromTable();
    void setUIStatus();
    void setUIData();
    void onClickHandel(int index, int kind);
    void addArrowEffect();
    void sendMessage(int index, int kind);

    enum { kStageKind = 1, kBonusKind = 3 };

    UI_newtowersecond* getLayout() const { return m_layout; }
    UI_towermap* getMap() const { return m_map; }
    zuz1000::INS_ScrollView* getScrollView() const { return m_scrollView; }
    zuz1000::INS_Animation* getArrow() const { return m_arrow; }
    int getFloorCount() const { return m_floorCount; }
    int getSectionId() const { return m_sectionId; }
    const std::vector<std::string>& getFloorList() const { return m_floorList; }

private:
    UI_newtowersecond* m_layout = nullptr;
    zuz1000::INS_ScrollView* m_scrollView = nullptr;
    TowerMapContainer* m_mapContainer = nullptr;
    UI_towermap* m_map = nullptr;
    zuz1000::INS_Animation* m_arrow = nullptr;
    int m_floorCount = 0;
    int m_sectionId = 0;
    std::vector<std::string> m_floorList;
    cocos2d::CCPoint m_touchStart;
};

#endif
