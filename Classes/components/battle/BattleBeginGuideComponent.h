#ifndef BATTLE_BATTLEBEGINGUIDECOMPONENT_H
#define BATTLE_BATTLEBEGINGUIDECOMPONENT_H

#include "UICompoment.h"

class UI_battle_firstguide;

// "ui_battle_firstguide": the page before a first fight that explains the
// hero moves. A tap on its area flies the move icon to the battle bar's move
// counter, then the fight starts ("onStartBattle").
class BattleBeginGuideComponent : public UICompoment
{
public:
    ~BattleBeginGuideComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    using UICompoment::onTouchBeginCompoment;
    void onShow() override;
    void onHide() override {}
    void update() override {}
    void onCreationComplete() override;

    void playAnimation();
    void nodeRunBezierTo(cocos2d::CCNode* node, float duration, const cocos2d::CCPoint& target);
    void MoveActionFinKeyFrameCallBack(cocos2d::CCNode* node);
    void playAnimationEnd();

    UI_battle_firstguide* getGuideUI() const { return guideUI; }
    cocos2d::CCNode* getLoopNode() const { return loopNode; }

private:
    UI_battle_firstguide* guideUI = nullptr;
    cocos2d::CCNode* loopNode = nullptr;
};

#endif
