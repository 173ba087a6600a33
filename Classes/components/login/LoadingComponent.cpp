/*
 * Shows the connection cover in one of two faces. update reads the login phase's timed-out flag.
 * When the flag is set, it stops and hides the animation and shows the failed text with the retry
 * button. Otherwise it shows the waiting text, hides the retry button and restarts the animation.
 * The retry button clears the flag, redraws the waiting face and reconnects according to the login
 * state.
 */
#include "LoadingComponent.h"

#include "CmdHandler.h"
#include "GameState.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_UIWidgets.h"
#include "UI_loading.h"

USING_NS_CC;

const char* const LoadingComponent::kWaitingText = "努力连接中...   ";
const char* const LoadingComponent::kFailedText = "连接失败,请重新连接       ";

namespace {

zuz1000::INS_Label* loadingText(UI_loading* layout)
{
    return layout != nullptr ? layout->getTxt_loading() : nullptr;
}

void setText(UI_loading* layout, const char* text)
{
    if (zuz1000::INS_Label* label = loadingText(layout))
        label->setString(text);
}

void setRetryVisible(UI_loading* layout, bool visible)
{
    if (layout != nullptr && layout->getMc_again() != nullptr)
        layout->getMc_again()->setVisible(visible);
}

} // namespace

LoadingComponent::~LoadingComponent()
{
    // The animation is a child of the layout; only the reference kept here goes.
    CC_SAFE_RELEASE_NULL(m_animation);
}

void LoadingComponent::onCreationComplete()
{
    m_layout = UI_loading::create();
    addChild(m_layout);
}

void LoadingComponent::update()
{
    if (GameState::instance()->isTimeout()) {
        if (m_animation != nullptr) {
            m_animation->stop();
            m_animation->setVisible(false);
        }
        setText(m_layout, kFailedText);
        setRetryVisible(m_layout, true);
        return;
    }
    setText(m_layout, kWaitingText);
    setRetryVisible(m_layout, false);
    playAnimation();
}

void LoadingComponent::playAnimation()
{
    // The animation is built on first use, retained here and added to the layout; later calls only
    // restart it.
    if (m_animation == nullptr) {
        if (m_layout == nullptr)
            return;
        zuz1000::INS_AnimationAssets* assets = zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(
            "sceneObject", "comic_loading.xml", "skill_t");
        zuz1000::INS_Animation* animation = zuz1000::INS_Animation::createWithAssets(assets);
        if (animation == nullptr) {
            CCLog("[LoadingComponent::playAnimation]no loading animation");
            return;
        }
        m_animation = animation;
        m_animation->retain();
        m_animation->setPosition(CCPointZero);
        zuz1000::INS_UIContainer* anchor = m_layout->getChildContainerByName("mc_gravityPoint");
        if (anchor != nullptr) {
            // The animation's own mc_gravityPoint is laid over the layout's: a layout anchor at
            // (480, 320) and an own point at (100, 150) put the animation at (380, 170).
            const CCPoint own = m_animation->getPointByName("mc_gravityPoint");
            m_animation->setPosition(ccp(anchor->getPositionX() - own.x, anchor->getPositionY() - own.y));
        }
        m_layout->addChild(m_animation);
        m_animation->setPlayEndHandler(this, callfuncO_selector(LoadingComponent::endAnimation));
        m_animation->setLoop(1);
        // Without the anchor the animation stays at the origin and is not started on this call;
        // the next call finds it built and plays it.
        if (anchor == nullptr) {
            CCLog("[LoadingComponent::playAnimation]layout has no mc_gravityPoint");
            return;
        }
    }
    m_animation->setVisible(true);
    // Stopping and resetting before play makes every restart begin at the first frame.
    m_animation->stop();
    m_animation->resetFrame();
    m_animation->play();
}

void LoadingComponent::endAnimation(CCObject*)
{
    if (m_animation != nullptr)
        m_animation->stop();
}

void LoadingComponent::onHide()
{
    // Hiding leaves the waiting face in place, so the next show does not open on the failed one.
    setText(m_layout, kWaitingText);
    setRetryVisible(m_layout, false);
    if (m_animation != nullptr)
        m_animation->stop();
}

void LoadingComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    // Retry acts only while timed out; the flag is cleared first, so update draws the waiting face
    // before the reconnect is queued.
    if (sprite == nullptr || sprite->getUIName() != "mc_again" || !GameState::instance()->isTimeout())
        return;
    GameState::instance()->setTimeout(false);
    update();
    reConnect();
}

void LoadingComponent::reConnect()
{
    switch (GameState::instance()->getState()) {
    case GameState::STATE_NONE:
        CmdHandler::instance()->queueFlServerConnect();
        break;
    case GameState::STATE_FLDONE:
        CmdHandler::instance()->queueGatewayConnect();
        break;
    default:
        break;
    }
}
