/*
 * Plays the end of the tutorial battle as a chain of effects driven by the step counter. Each
 * effect comes from playEffect with this object as its delegate, and
 * completedAnimationSequenceNamed advances the step when an effect's sequence ends. A tap in step
 * 2 and the next onShow in step 3 are the only other ways forward. Step 5 hides the screen and
 * enters the main scene. The player name label is retained from its creation in step 3 until the
 * destructor, so its fade can run in step 4.
 */
#include "FirstExitBattleComponent.h"

#include "AnimateActionManager.h"
#include "EffectNodes.h"
#include "GlobalFunc.h"
#include "GlobleSession.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "ToolsFun.h"
#include "UIManager.h"

USING_NS_CC;

namespace {
const char* const kName = "ui_firstExitBattle";
const char* const kEndFile = "ccb/qianqiyindao_2.ccbi";
const char* const kEnterSceneFile = "ccb/qianqiyindao_21.ccbi";
const char* const kNameFlyFile = "ccb/qianqiyindao_22.ccbi";
} // namespace

FirstExitBattleComponent::~FirstExitBattleComponent()
{
    // Drops any notification observers still registered under this object before it goes.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    handAnim = nullptr;
    // Balances the extra retain taken in playUserNameFlyCCB.
    CC_SAFE_RELEASE_NULL(nameLabel);
}

void FirstExitBattleComponent::onCreationComplete()
{
    step = 1;
}

AnimateNode* FirstExitBattleComponent::playEffect(const char* file, int z)
{
    SoulLevelUp* node = AnimateActionManager::instance()->createAniNode<SoulLevelUp>(file);
    if (node == nullptr) {
        CCLog("[FirstExitBattleComponent]no effect from %s; its step goes on", file);
        return nullptr;
    }
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    node->setPosition(CCPoint(win.width / 2, win.height / 2));
    node->setAniDelegate(this);
    // With autoRemove false the node stays a child after its sequence ends.
    node->autoRemove = false;
    addChild(node, z);
    return node;
}

void FirstExitBattleComponent::onShow()
{
    // Shows in steps 2, 4 and 5 play nothing; step 3 is set by the tap that opened character
    // creation.
    if (step == 1)
        playFirstBattleEndCCB();
    else if (step == 3)
        playUserNameFlyCCB();
}

void FirstExitBattleComponent::playFirstBattleEndCCB()
{
    // An effect that yields no node ends its step as if its sequence had ended.
    if (playEffect(kEndFile, 1) == nullptr)
        completedAnimationSequenceNamed(nullptr, "", false, false);
}

void FirstExitBattleComponent::playFirstEnterSceneCCB()
{
    if (playEffect(kEnterSceneFile, 2) == nullptr)
        completedAnimationSequenceNamed(nullptr, "", false, false);
}

void FirstExitBattleComponent::playUserNameFlyCCB()
{
    AnimateNode* node = playEffect(kNameFlyFile, 100);
    if (node == nullptr) {
        completedAnimationSequenceNamed(nullptr, "", false, false);
        return;
    }
    CCArray* children = node->getChildren();
    CCNode* first = children != nullptr && children->count() > 0 ? dynamic_cast<CCNode*>(children->objectAtIndex(0))
                                                                   : nullptr;
    // Without a first child or a label the effect still plays and its end still leads to step 4;
    // only the name and its fade are missing.
    if (first == nullptr)
        return;
    // The first child's content gives way to the label, placed 80 points below the child's origin.
    first->removeAllChildren();
    zuz1000::INS_Label* label = createPlayerNameLable();
    if (label == nullptr)
        return;
    label->setPositionY(-80.0f);
    first->addChild(label);
    // A repeated fly releases the earlier label first; the retain keeps this label for the fade in
    // step 4.
    CC_SAFE_RELEASE(nameLabel);
    nameLabel = label;
    nameLabel->retain();
}

zuz1000::INS_Label* FirstExitBattleComponent::createPlayerNameLable()
{
    const std::string name = MainCharacter::instance()->getPlayerBaseInfo()->getName();
    zuz1000::INS_Label* label =
        zuz1000::INS_Label::create(name.c_str(), "fonts/FZDaHei-B02S.TTF", 35, CCSize(300, 50), kCCTextAlignmentCenter);
    // Red, 35-point text centred in a 300 by 50 box.
    if (label != nullptr)
        label->setColor(ccc3BInt(0xFF0000));
    return label;
}

void FirstExitBattleComponent::runPlayerNameLableAlphaAction()
{
    if (nameLabel != nullptr)
        nameLabel->runAction(CCFadeOut::create(2.0f));
}

void FirstExitBattleComponent::playGuideCreateUserAnim()
{
    // At most one hand at a time; the step 2 tap removes it and clears the pointer.
    if (handAnim != nullptr)
        return;
    zuz1000::INS_AnimationAssets* assets =
        zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets("sceneObject", "comic_handeffect.xml",
                                                                                 "hand");
    handAnim = assets != nullptr ? zuz1000::INS_Animation::createWithAssets(assets) : nullptr;
    if (handAnim == nullptr) {
        CCLog("[FirstExitBattleComponent::playGuideCreateUserAnim]no hand in comic_handeffect.xml");
        return;
    }
    addChild(handAnim, 4);
    handAnim->setAnchorPoint(CCPoint(0.5f, 0.5f));
    handAnim->setLoop(0);
    handAnim->play();
    const float half = CCDirector::sharedDirector()->getWinSize().width / 2;
    const int type = GlobleSession::instance()->screenType;
    // Screen types other than 1 and 2 leave the hand at its default position.
    if (type == 1)
        handAnim->setPosition(CCPoint(half, 180.0f));
    else if (type == 2)
        handAnim->setPosition(CCPoint(half, 250.0f));
}

void FirstExitBattleComponent::createTouchObject()
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // A window-sized button placed from the origin, so it covers every point of the window.
    zuz1000::INS_ControlButton* area = zuz1000::INS_ControlButton::createWithSize(win.width, win.height);
    area->setUIName("mc_touch");
    area->setAnchorPoint(CCPointZero);
    area->setPosition(CCPointZero);
    addChild(area);
}

void FirstExitBattleComponent::completedAnimationSequenceNamed(AnimateNode*, const char*, bool, bool)
{
    // Step 1's end adds the hand and the touch area, then waits in step 2. Step 3's end moves to
    // step 4 with the entry effect and the name fade. Step 4's end leaves the screen. Ends in
    // steps 2 and 5 do nothing.
    if (step == 1) {
        playGuideCreateUserAnim();
        createTouchObject();
        step = 2;
    } else if (step == 3) {
        step = 4;
        playFirstEnterSceneCCB();
        runPlayerNameLableAlphaAction();
    } else if (step == 4) {
        // Once: the effects' later sequences find the screen already leaving.
        step = 5;
        UIManager::sharedDirector()->hide(kName);
        enterGameMainScene();
    }
}

void FirstExitBattleComponent::onTouchEndCompoment(zuz1000::INS_UISprite*, CCTouch*, CCEvent*)
{
    // Taps count only in step 2, so later taps on the touch area do nothing.
    if (step != 2)
        return;
    UIManager::sharedDirector()->show("ui_3to1", 0, nullptr, true);
    if (handAnim != nullptr) {
        handAnim->removeFromParent();
        handAnim = nullptr;
    }
    step = 3;
}

void FirstExitBattleComponent::onHide()
{
    // Hiding also removes the screen from UIManager by its name.
    UIManager::sharedDirector()->remove(kName);
}
