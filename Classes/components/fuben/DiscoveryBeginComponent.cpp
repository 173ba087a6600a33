/*
 * Shows the screen that opens an exploration. onShow writes the time left to its reward, from the
 * screen parameter and the game clock, then starts a kept effect; a touch on mc_touch hides the
 * screen only once that effect exists. onHide clears the closable flag and the effect, moves on to
 * the next end-of-battle screen and asks the main screen, if it exists, for its exploration
 * animation.
 */
#include "DiscoveryBeginComponent.h"

#include "EventKit.h"
#include "EffectNodes.h"
#include "FubenEndUIManager.h"
#include "GameTime.h"
#include "INS_UIWidgets.h"
#include "MainComponent.h"
#include "UIManager.h"
#include "UI_discovery_begin.h"

USING_NS_CC;
using namespace zuz1000;

DiscoveryBeginComponent::~DiscoveryBeginComponent()
{
    UI_discovery_begin::disposeUIAssets();
}

std::string DiscoveryBeginComponent::timeLeftText(int64_t left)
{
    // Counts whole hours from 3601 seconds up and whole minutes from 61: 7300 gives 2 hours,
    // exactly 3600 gives 60 minutes, and 60 gives the empty string.
    if (left > 3600)
        return std::to_string(left / 3600) + "小时后可获得奖励";
    if (left >= 61)
        return std::to_string(left / 60) + "分钟后可获得奖励";
    return std::string();
}

void DiscoveryBeginComponent::onCreationComplete()
{
    m_layout = UI_discovery_begin::create();
    if (m_layout)
        addChild(m_layout);
}

void DiscoveryBeginComponent::onShow()
{
    if (UIComponentPara* para = getComponentParam()) {
        // A signed difference: a time already past leaves nothing, never a wrapped count.
        int64_t left = int64_t(uint32_t(para->getUInt64Param())) - int64_t(GameTime::instance()->getTimestamp());
        if (left < 0)
            left = 0;
        UI_discovery_begin_mc_info* info = m_layout ? m_layout->getMc_info() : nullptr;
        if (info && info->getTxt_detail())
            info->getTxt_detail()->setString(timeLeftText(left));
    }
    playAnimation();
}

void DiscoveryBeginComponent::playAnimation()
{
    // An effect that is already held is kept; only onHide clears it.
    if (m_startAnimation)
        return;
    // Without its effect the screen stays open.
    SoulLevelUp* node = eventkit::addKeptEffect(m_layout, m_layout ? m_layout->getMc_gravityPoint() : nullptr,
                                                "ccb/tansuokaishi-1.ccbi", "DiscoveryBeginComponent::playAnimation");
    if (!node)
        return;
    m_startAnimation = node;
    m_closable = true;
}

void DiscoveryBeginComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (element && element->getUIName() == "mc_touch" && m_closable)
        UIManager::sharedDirector()->hide("ui_discovery_open");
}

void DiscoveryBeginComponent::onHide()
{
    m_closable = false;
    FubenEndUIManager::instance()->showNextComponent();
    if (m_startAnimation) {
        m_startAnimation->removeFromParent();
        m_startAnimation = nullptr;
    }
    if (MainComponent* main = UIManager::sharedDirector()->existing<MainComponent>("ui_mainUI"))
        main->addDiscoverAnimate();
}
