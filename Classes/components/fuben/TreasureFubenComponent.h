// The treasure dig popup "ui_randomfuben": plays the treasure-map animation once; at its 16th
// frame the entry's rewards float up, the stage list refreshes and the box sound plays; from then
// on a tap closes it, and the animation's end sets the player idle and hides it.
#ifndef KAV_TREASUREFUBENCOMPONENT_H
#define KAV_TREASUREFUBENCOMPONENT_H

#include "UICompoment.h"

class UI_randomfuben;
namespace zuz1000 {
class INS_ActionAnimation;
}

class TreasureFubenComponent : public UICompoment {
public:
    enum { kRewardFrame = 16 };

    ~TreasureFubenComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override;
    void update() override {}
    void initUI() override;
    void onCreationComplete() override;

    void playGetAnimation();
    void onPlayGetAnimationEnd(zuz1000::INS_ActionAnimation* animation);
    void onEnterFrame(zuz1000::INS_ActionAnimation* animation);

    UI_randomfuben* getLayout() const { return m_layout; }
    bool isRewardShown() const { return m_rewardShown; }
    // The animation of the last show while it plays (null once it has ended or failed to load).
    zuz1000::INS_ActionAnimation* getAnimation() const { return m_animation; }

private:
    void enterFrame(cocos2d::CCObject* sender);
    void playEnd(cocos2d::CCObject* sender);
    void withoutAnimation(float);

    UI_randomfuben* m_layout = nullptr;
    bool m_rewardShown = false;
    zuz1000::INS_ActionAnimation* m_animation = nullptr;
};

#endif
