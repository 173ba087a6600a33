// The sunshine shop's high-tier opening notice "ui_sunshine_begin", shown through the queue of
// screens after a battle: an effect that stays after its play, and a tap that opens tier 2.
#ifndef KAV_HIGHSUNSHINECOMPONENT_H
#define KAV_HIGHSUNSHINECOMPONENT_H

#include "UICompoment.h"

class SoulLevelUp;
class UI_sunshine_begin;

class HighSunShineComponent : public UICompoment {
public:
    ~HighSunShineComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    void playAnimation();

    UI_sunshine_begin* getLayout() const { return m_layout; }
    SoulLevelUp* getEffect() const { return m_effect; }

private:
    UI_sunshine_begin* m_layout = nullptr;
    SoulLevelUp* m_effect = nullptr;
};

#endif
