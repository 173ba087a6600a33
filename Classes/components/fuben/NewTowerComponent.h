// The new tower's entry "ui_newTower": resets left, rune feathers, today's rank and the three
// difficulty cards with their gates; a difficulty opens the floor map (and the state bonuses
// when one is pending), the buttons reset the day, open the exchange shop and the ranking.
#ifndef KAV_NEWTOWERCOMPONENT_H
#define KAV_NEWTOWERCOMPONENT_H

#include "UICompoment.h"

class UI_newtower;

class NewTowerComponent : public UICompoment {
public:
    ~NewTowerComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override;
    void update() override;
    void onCreationComplete() override;

    void setUIData();

    // The resets of a day at this VIP level; a level without a row allows none (logged).
    static int resetAllowance(int vipLevel);
    // Today's difficulty: the position among the type-10 sections of the first one keyed
    // cursection (0 when none is chosen; the number of such sections when none matches).
    static int chosenDifficulty(uint32_t cursection);

    UI_newtower* getLayout() const { return m_layout; }

private:
    UI_newtower* m_layout = nullptr;
};

#endif
