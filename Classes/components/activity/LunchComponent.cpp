/*
 * Draws the free meal pot and, while a meal window is open, its countdown, redrawing once a second
 * from update until onHide. setUIData asks OthersManager whether the meal is eaten and whether the
 * window is open. It then either shows the food with a looping animation or takes both away. A
 * touch on the pot checks the same two flags, then either sends the meal request through
 * askForMeal or first shows a warning box.
 */
#include "LunchComponent.h"

#include <cstdio>

#include "AnimateActionManager.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "EffectNodes.h"
#include "GameTime.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "PlayerBaseInfo.h"
#include "DialogCmd.h"
#include "UIManager.h"
#include "UI_lunch.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Reminder shown when the pot is touched after eating or outside a window.
const int kReminderNoMeal = 79;

void askForMeal()
{
    // The request is sent as makeCmd builds it, with no fields set here.
    Cmd::stReqCharge cmd = Cmd::makeCmd<Cmd::stReqCharge>();
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

} // namespace

LunchComponent::~LunchComponent()
{
    UI_lunch::disposeUIAssets();
}

void LunchComponent::onCreationComplete()
{
    m_layout = UI_lunch::create();
    if (m_layout)
        addChild(m_layout);
}

void LunchComponent::update()
{
    setUIData();
    // The first draw is immediate; the one-second schedule keeps the countdown moving until onHide
    // unschedules it.
    schedule(schedule_selector(LunchComponent::setUIData), 1.0f);
}

void LunchComponent::onHide()
{
    unschedule(schedule_selector(LunchComponent::setUIData));
}

void LunchComponent::setUIData(float)
{
    UI_lunch_mc_accept* pot = m_layout ? m_layout->getMc_accept() : nullptr;
    if (!pot)
        return;
    OthersManager* others = OthersManager::instance();
    const bool eaten = others->hasEaten();
    const bool open = OthersManager::timeIsAble();
    INS_ImageLabel* text = m_layout->getTxt_time();
    // Ready needs both not eaten and open. addAnimation's tag check stops the per-second calls
    // from stacking animations.
    if (!eaten && open) {
        if (pot->getMc_food())
            pot->getMc_food()->setVisible(true);
        if (text)
            text->setString(calculateLeftTime());
        addAnimation("comic_lunch.xml", "comic_lunch", pot, kPotTag);
        return;
    }
    // Closed or eaten: the pot's animation is removed by tag, so it does not stay after the
    // window.
    if (pot->getChildByTag(kPotTag))
        pot->removeChildByTag(kPotTag);
    if (pot->getMc_food())
        pot->getMc_food()->setVisible(false);
    if (text)
        text->setString(eaten ? "客官，您已经吃过饭了" : "客官，还没开饭呐");
}

std::string LunchComponent::calculateLeftTime()
{
    const struct tm* now = GameTime::instance()->getFormatTime();
    if (!now)
        return std::string();
    const int hour = now->tm_hour;
    // Outside the hours 12, 13, 18 and 19, no countdown is shown.
    if (hour != 12 && hour != 13 && hour != 18 && hour != 19)
        return std::string();
    // Until 14:00 or 20:00; minutes and seconds are not zero-padded, as the game writes them.
    const int left = ((hour < 14 ? 14 : 20) - hour) * 3600 - now->tm_min * 60 - now->tm_sec;
    char buf[64];
    std::snprintf(buf, sizeof buf, "点击锅子请吃饭,剩余 %02d:%d:%d", left / 3600, left / 60 % 60, left % 60);
    return buf;
}

void LunchComponent::addAnimation(const std::string& file, const std::string& name, INS_UIContainer* container, int tag)
{
    // A container that already holds the tag keeps its animation, so repeated calls add nothing.
    if (!container || container->getChildByTag(tag))
        return;
    INS_AnimationAssets* assets =
        INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets("sceneObject", file, name);
    if (!assets)
        return;
    INS_UIContainer* anchor = container->getChildContainerByName("mc_gravityPoint");
    if (!anchor)
        return;
    INS_Animation* animation = INS_Animation::createWithAssets(assets);
    if (!animation)
        return;
    const CCPoint point = animation->getPointByName("mc_gravityPoint");
    // Shifts the animation so its own gravity point lands on the container's mc_gravityPoint: an
    // anchor at (50, 40) and a point at (10, 5) place it at (40, 35).
    animation->setPosition(CCPoint(anchor->getPositionX() - point.x, anchor->getPositionY() - point.y));
    animation->setTag(tag);
    container->addChild(animation);
    animation->setLoop(0);
    animation->play();
}

void LunchComponent::addLunchEffect()
{
    UI_lunch_mc_accept* pot = m_layout ? m_layout->getMc_accept() : nullptr;
    CCNode* anchor = pot ? pot->getMc_gravityPoint() : nullptr;
    if (!anchor)
        return;
    SoulLevelUp* node = AnimateActionManager::instance()->createAniNode<SoulLevelUp>("ccb/chifan_old.ccbi");
    if (!node)
        return;
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setTag(kEffectTag);
    anchor->addChild(node);
}

void LunchComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "mc_close") {
        UIManager::sharedDirector()->hide("ui_lunch");
        return;
    }
    if (name != "mc_accept")
        return;
    // The pot can still show for up to a second after the window closes, so both flags are checked
    // again here.
    if (OthersManager::instance()->hasEaten() || !OthersManager::timeIsAble()) {
        ConnectionHooks::reminder(kReminderNoMeal);
        return;
    }
    const PlayerBaseInfo* me = MainCharacter::instance()->getBaseInfo();
    // Level 16 and up, or stamina below 51, asks for the meal at once; otherwise the warning box
    // comes first.
    if (me->getLevel() >= uint32_t(kQuietLevel) || me->getStrength() < uint32_t(kStaminaWarning)) {
        askForMeal();
        return;
    }
    // Stamina near its top: the warning box first, whose OK asks for the same meal.
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(kWarningBox);
    UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
}
