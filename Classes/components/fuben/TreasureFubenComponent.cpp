/*
 * Runs the dig popup's single animation and its two callbacks. A show starts the animation unless
 * the reward has already run. The animation is retained in m_animation and carries a handler at
 * kRewardFrame and an end handler. If it cannot load, withoutAnimation runs both steps on the next
 * frame. m_rewardShown, set at the reward frame and cleared on hide, gates tap-to-close.
 */
#include "TreasureFubenComponent.h"

#include "BGMManager.h"
#include "FubenManager.h"
#include "INS_ActionAnimation.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_randomfuben.h"

USING_NS_CC;
using namespace zuz1000;

namespace {
const char kName[] = "ui_randomfuben";
const int kBoxSound = 15;
}

TreasureFubenComponent::~TreasureFubenComponent()
{
    // The handler is cleared before the release so that a play still running can no longer call
    // back into a freed popup.
    if (m_animation) {
        // A popup freed mid-play leaves no handler pointing at it.
        m_animation->setPlayEndHandler(nullptr, nullptr);
        m_animation->release();
    }
    UI_randomfuben::disposeUIAssets();
}

void TreasureFubenComponent::onCreationComplete()
{
    m_layout = UI_randomfuben::create();
    if (m_layout)
        addChild(m_layout);
}

void TreasureFubenComponent::initUI()
{
    if (!m_layout)
        return;
    // Its children take no touches, so a tap inside is reported under the name "mc_touch".
    if (INS_UIContainer* touch = m_layout->getChildContainerByName("mc_touch"))
        touch->setTouchableChildren(false);
}

void TreasureFubenComponent::onShow()
{
    // A show arriving after the reward frame but before the hide does not replay the animation or
    // the rewards.
    if (!m_rewardShown)
        playGetAnimation();
}

void TreasureFubenComponent::onHide()
{
    m_rewardShown = false;
}

void TreasureFubenComponent::playGetAnimation()
{
    INS_ActionAnimation* animation = INS_ActionAnimation::createWithAssetsUrl("animiAssets", "treasureMap.xml");
    if (!animation || animation->getTotalFrames() <= kRewardFrame || !m_layout) {
        // Nothing would reach the reward frame or the end: both steps run on the next frame
        // (the show under way would undo a hide now), so the rewards show, the player is idle
        // again and the popup closes.
        CCLog("[TreasureFubenComponent::playGetAnimation]animiAssets/treasureMap.xml did not load (%d frames): "
              "rewards and the end run at once",
              animation ? animation->getTotalFrames() : 0);
        scheduleOnce(schedule_selector(TreasureFubenComponent::withoutAnimation), 0);
        return;
    }
    m_layout->addChild(animation);
    // The animation leaves the layout by itself at its end; the retain below keeps m_animation
    // valid until onPlayGetAnimationEnd releases it.
    animation->setPlayEndRemove(true);
    animation->setLoop(1);
    animation->setPlayEndHandler(this, callfuncO_selector(TreasureFubenComponent::playEnd));
    animation->addEnterFrameHandle(kRewardFrame, this, callfuncO_selector(TreasureFubenComponent::enterFrame));
    // The previous animation's end handler is cleared so that its end cannot hide this newer show.
    if (m_animation) {
        m_animation->setPlayEndHandler(nullptr, nullptr);
        m_animation->release();
    }
    m_animation = animation;
    m_animation->retain();
    animation->play();
    // A window 1136 points high puts the animation at y -176; any other height puts it at -76.
    const bool tall = CCDirector::sharedDirector()->getWinSize().height == 1136.0f;
    animation->setPosition(CCPoint(64.0f, tall ? -176.0f : -76.0f));
}

void TreasureFubenComponent::withoutAnimation(float)
{
    onEnterFrame(nullptr);
    onPlayGetAnimationEnd(nullptr);
}

void TreasureFubenComponent::enterFrame(CCObject* sender)
{
    onEnterFrame(static_cast<INS_ActionAnimation*>(sender));
}

void TreasureFubenComponent::playEnd(CCObject* sender)
{
    onPlayGetAnimationEnd(static_cast<INS_ActionAnimation*>(sender));
}

void TreasureFubenComponent::onEnterFrame(INS_ActionAnimation*)
{
    m_rewardShown = true;
    UIManager* ui = UIManager::sharedDirector();
    // The stage list is refreshed only when the popup was opened from "ui_fuben_normal".
    if (ui->getPreviousComponentName() == "ui_fuben_normal") {
        if (UICompoment* list = ui->existing("ui_fuben_normal"))
            list->update();
    }
    UIDataManager::instance()->showRewardDataTips(&FubenManager::instance()->getRewardData());
    BGMManager::playSoundOnce(kBoxSound);
}

void TreasureFubenComponent::onPlayGetAnimationEnd(INS_ActionAnimation* animation)
{
    // Only the retained animation is released; withoutAnimation passes null, so nothing is
    // released on that path.
    if (m_animation && m_animation == animation) {
        m_animation->release();
        m_animation = nullptr;
    }
    MainCharacter::instance()->setUserStatus(USER_STATUS_NORMAL);
    UIManager::sharedDirector()->hide(kName);
}

void TreasureFubenComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (element && element->getUIName() == "mc_touch" && m_rewardShown)
        UIManager::sharedDirector()->hide(kName);
}
