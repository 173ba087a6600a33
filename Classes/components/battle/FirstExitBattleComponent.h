#ifndef BATTLE_FIRSTEXITBATTLECOMPONENT_H
#define BATTLE_FIRSTEXITBATTLECOMPONENT_H

#include "AnimateNode.h"
#include "UICompoment.h"

namespace zuz1000 {
class INS_Animation;
class INS_Label;
}

// "ui_firstExitBattle": the end of the tutorial battle. Step 1 plays the end,
// step 2 waits for a tap that opens character creation ("ui_3to1"), the show
// after the character exists (step 3) flies the new name in, and step 4
// enters the main scene.
class FirstExitBattleComponent : public UICompoment, public AnimateCompletedDelegate
{
public:
    ~FirstExitBattleComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override;
    void onCreationComplete() override;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList, bool isLoop) override;

    void playFirstBattleEndCCB();
    void playGuideCreateUserAnim();
    void createTouchObject();
    void playUserNameFlyCCB();
    zuz1000::INS_Label* createPlayerNameLable();
    void playFirstEnterSceneCCB();
    void runPlayerNameLableAlphaAction();

    int getStep() const { return step; }
    zuz1000::INS_Animation* getHandAnim() const { return handAnim; }
    zuz1000::INS_Label* getNameLabel() const { return nameLabel; }

private:
    // One effect at the window centre, heard here and kept after its end.
    AnimateNode* playEffect(const char* file, int z);

    int step = 1;
    zuz1000::INS_Animation* handAnim = nullptr;
    zuz1000::INS_Label* nameLabel = nullptr;
};

#endif
