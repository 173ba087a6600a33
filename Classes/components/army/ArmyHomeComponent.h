// The guild home "ui_gang_home": the guild's header over a horizontally scrolling map of 25
// houses, the hall and the shop. Refreshed once a second from ArmyManager; a house touch
// chooses a house, collects the own tribute or opens a house's detail.
#ifndef KAV_ARMYHOMECOMPONENT_H
#define KAV_ARMYHOMECOMPONENT_H

#include <cstdint>
#include <string>

#include "UICompoment.h"

class UI_gang_home;
class UI_gang_home_cell;
class UI_gang_home_cell_mc_home25;
typedef UI_gang_home_cell_mc_home25 UI_gang_home_cell_mc_home1;
namespace zuz1000 {
class INS_ScrollView;
class INS_UIContainer;
}

class ArmyHomeComponent : public UICompoment {
public:
    enum { HOUSES = 25, TAG_GAIN_TIP = 100, TAG_MINE_TIP = 200, REMINDER_EMPTY_HOUSE = 6,
           REMINDER_OCCUPIED = 7 };
    static const char* const kNeedHouse;

    ~ArmyHomeComponent() override;

    void onTouchBeginCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                               cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onCreationComplete() override;

    // Tribute collected: coins fall from the top of the frame.
    virtual void playGainAnimation();

    void setUIData();
    void setMapData();
    void onClickHandel(uint64_t ownerId, int position, uint32_t tributeReady);
    void playGainTipAnimation(UI_gang_home_cell_mc_home1* house);
    void playMineTipAnimation(UI_gang_home_cell_mc_home1* house);
    void setContributeBarForHome(UI_gang_home_cell_mc_home1* house, int secondsLeft);
    // The bubble text of a count-down, empty at 0 s or less.
    static std::string countdownText(int secondsLeft);

    UI_gang_home* getLayout() const { return m_layout; }
    UI_gang_home_cell* getMap() const { return m_map; }
    zuz1000::INS_ScrollView* getScrollView() const { return m_scroll; }
    // House n (1 to 25) of the map, or null.
    UI_gang_home_cell_mc_home1* house(int n) const;

private:
    void refreshTick(float);
    void playTip(UI_gang_home_cell_mc_home1* house, const char* file, const char* name, int tag);

    UI_gang_home* m_layout = nullptr;
    zuz1000::INS_ScrollView* m_scroll = nullptr;
    zuz1000::INS_UIContainer* m_mapContainer = nullptr;
    UI_gang_home_cell* m_map = nullptr;
    cocos2d::CCPoint m_touchOffset;
};

#endif
