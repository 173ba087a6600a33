/*
 * Shows the first-fight guide page. onCreationComplete builds the layout and puts its back image
 * behind the other children. onShow places a one-shot front effect and a retained looping effect
 * at the layout's gravity point, and a tap on mc_touch runs playAnimation. playAnimation drops the
 * loop, hides the back and text nodes, then moves and shrinks the move icon onto the move counter.
 * When that move ends, or when there is no layout or no icon, playAnimationEnd hides the page and
 * posts "onStartBattle".
 */
#include "BattleBeginGuideComponent.h"

#include "AnimateActionManager.h"
#include "CcbEffect.h"
#include "EffectNodes.h"
#include "INS_UIWidgets.h"
#include "UIManager.h"
#include "UI_battle_firstguide.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
const char* const kName = "ui_battle_firstguide";
const char* const kFrontFile = "ccb/xingdongli_chufa.ccbi";
const char* const kLoopFile = "ccb/xingdongli_xunhuan.ccbi";
// Where the move counter of the battle bar stands.
const CCPoint kMoveCounter(58.0f, 61.0f);
} // namespace

BattleBeginGuideComponent::~BattleBeginGuideComponent()
{
    // onShow retains the loop node, so it is released here along with the layout assets.
    CC_SAFE_RELEASE_NULL(loopNode);
    UI_battle_firstguide::disposeUIAssets();
}

void BattleBeginGuideComponent::onCreationComplete()
{
    guideUI = UI_battle_firstguide::create();
    if (guideUI == nullptr)
        return;
    addChild(guideUI);
    if (guideUI->getMc_back() != nullptr)
        guideUI->getMc_back()->setZOrder(-2);
}

void BattleBeginGuideComponent::onShow()
{
    if (guideUI == nullptr)
        return;
    // Without a gravity point, both effects sit at the layout's origin.
    const CCPoint anchor = guideUI->getMc_gravityPoint() != nullptr ? guideUI->getMc_gravityPoint()->getPosition()
                                                                     : CCPointZero;
    if (AnimateNode* front = AnimateActionManager::instance()->createAniNode<BattleBeginGuideFrontNode>(kFrontFile)) {
        front->setAnchorPoint(CCPoint(0.5f, 0.5f));
        front->setPosition(anchor);
        // The front effect at z 3 sits above everything; the loop at -1 sits above the back image
        // (-2) and below the front.
        guideUI->addChild(front, 3);
    } else {
        CCLog("[BattleBeginGuideComponent::onShow]no effect from %s", kFrontFile);
    }

    CCNode* loop = readCcbEffect(kLoopFile, this);
    if (loop == nullptr) {
        CCLog("[BattleBeginGuideComponent::onShow]no effect from %s", kLoopFile);
        return;
    }
    // A second show replaces the effect of the first.
    if (loopNode != nullptr) {
        loopNode->removeFromParent();
        loopNode->release();
    }
    loopNode = loop;
    // The extra retain keeps the loop alive after removeFromParent, both in playAnimation and on a
    // second show; each of those then releases it.
    loopNode->retain();
    loopNode->setAnchorPoint(CCPoint(0.5f, 0.5f));
    loopNode->setPosition(anchor);
    guideUI->addChild(loopNode, -1);
}

void BattleBeginGuideComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite != nullptr && sprite->getUIName() == "mc_touch")
        playAnimation();
}

void BattleBeginGuideComponent::playAnimation()
{
    if (loopNode != nullptr) {
        loopNode->removeFromParent();
        loopNode->release();
        loopNode = nullptr;
    }
    if (guideUI == nullptr) {
        playAnimationEnd();
        return;
    }
    for (CCNode* node : {static_cast<CCNode*>(guideUI->getMc_back()), static_cast<CCNode*>(guideUI->getMc_txt_0()),
                         static_cast<CCNode*>(guideUI->getMc_txt_1()), static_cast<CCNode*>(guideUI->getMc_txt_2())}) {
        if (node != nullptr)
            node->setVisible(false);
    }
    if (guideUI->getMc_move() != nullptr)
        nodeRunBezierTo(guideUI->getMc_move(), 1.0f, kMoveCounter);
    else
        playAnimationEnd();
}

void BattleBeginGuideComponent::nodeRunBezierTo(CCNode* node, float duration, const CCPoint& target)
{
    CCAction* fly = CCSequence::create(
        CCMoveTo::create(duration, target),
        CCCallFuncN::create(this, callfuncN_selector(BattleBeginGuideComponent::MoveActionFinKeyFrameCallBack)),
        nullptr);
    node->runAction(fly);
    // The scale runs alongside the sequence, not inside it, so only the end of the move fires the
    // callback; both last duration seconds.
    node->runAction(CCScaleTo::create(duration, 0.66f));
}

void BattleBeginGuideComponent::MoveActionFinKeyFrameCallBack(CCNode*)
{
    playAnimationEnd();
}

void BattleBeginGuideComponent::playAnimationEnd()
{
    UIManager::sharedDirector()->hide(kName);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onStartBattle");
}
