// The new tower's state bonuses "ui_towerStatuBonus": the three offers of the climb state, each
// a bonus kind and tier with its value and star price; buying one sends the choice and hides.
#ifndef KAV_TOWERSTATEBONUSCOMPONENT_H
#define KAV_TOWERSTATEBONUSCOMPONENT_H

#include <string>

#include "UICompoment.h"

class UI_towerstatebonus;
namespace zuz1000 {
class INS_UIContainer;
}

class TowerStateBonusComponent : public UICompoment {
public:
    ~TowerStateBonusComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;

    void onClickHandel(int index);
    void setUIData();

    // The value line of a bonus kind: a percentage for kinds 1 to 3, a number for 4 and 5.
    static std::string valueText(int kind, int value);

    UI_towerstatebonus* getLayout() const { return m_layout; }
    zuz1000::INS_UIContainer* offer(int index) const;

private:
    UI_towerstatebonus* m_layout = nullptr;
};

#endif
