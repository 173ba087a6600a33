/*
 * Drives the main button bar. A tap on one of the six bar buttons raises it above the others, then
 * either returns to the world map or toggles one screen, hiding all screens but the bar first. Red
 * points start hidden above the buttons. The shop's point is refreshed by a one-second timer that
 * runs while the bar is shown. The bag's and hero's points are refreshed by notifications
 * registered in the constructor and removed in the destructor; two further notifications start and
 * stop the timer.
 */
#include "MainButtonComponent.h"

#include "BagComponent.h"
#include "CCNotificationCenter.h"
#include "GameTime.h"
#include "HeroComponent.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "ScrollMessageManager.h"
#include "UIManager.h"
#include "UI_mainbutton.h"

USING_NS_CC;
using namespace zuz1000;

MainButtonComponent::MainButtonComponent()
{
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, callfuncO_selector(MainButtonComponent::startTipTimer), "onStartTipTimer", nullptr);
    centre->addObserver(this, callfuncO_selector(MainButtonComponent::stopTipTimer), "onStopTipTimer", nullptr);
    centre->addObserver(this, callfuncO_selector(MainButtonComponent::refreshBagTip), "onFreshFragmentRedPoint",
                        nullptr);
    centre->addObserver(this, callfuncO_selector(MainButtonComponent::refreshHeroTip), "onFreshEquipTaskRedPoint",
                        nullptr);
}

MainButtonComponent::~MainButtonComponent()
{
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

void MainButtonComponent::onCreationComplete()
{
    m_layout = UI_mainbutton::create();
    addChild(m_layout);
    // The red points exist only once the layout is made, so they are ordered and hidden here.
    setAllRedPointUnvisable();
}

void MainButtonComponent::setAllRedPointUnvisable()
{
    if (!m_layout)
        return;
    // Above a pressed button.
    for (INS_UIContainer* point : {static_cast<INS_UIContainer*>(m_layout->getMc_redpoint_shop()),
                                   static_cast<INS_UIContainer*>(m_layout->getMc_redpoint_hero()),
                                   static_cast<INS_UIContainer*>(m_layout->getMc_redpoint_bag())})
        if (point) {
            // kRedPointZ is one above kPressedZ, so a point stays above a button that raise has
            // lifted.
            point->setZOrder(kRedPointZ);
            point->setVisible(false);
        }
}

void MainButtonComponent::onShow()
{
    startTipTimer();
}

void MainButtonComponent::onHide()
{
    stopTipTimer();
}

void MainButtonComponent::startTipTimer(CCObject*)
{
    // Unscheduling first means starts from both onShow and the notification leave a single timer.
    unschedule(schedule_selector(MainButtonComponent::refreshTips));
    schedule(schedule_selector(MainButtonComponent::refreshTips), 1.0f);
}

void MainButtonComponent::stopTipTimer(CCObject*)
{
    unschedule(schedule_selector(MainButtonComponent::refreshTips));
}

void MainButtonComponent::refreshTips(float)
{
    if (MainCharacter::instance()->getlevel() < 7)
        return;
    refreshShopTip();
}

bool MainButtonComponent::isDrawDue(uint64_t now, uint64_t lastDraw, uint64_t period)
{
    return now - lastDraw > period;
}

void MainButtonComponent::refreshShopTip()
{
    if (!m_layout || !m_layout->getMc_redpoint_shop())
        return;
    MainCharacter* me = MainCharacter::instance();
    const uint64_t now = GameTime::instance()->getTimestamp();
    // Either draw makes the point show; the two-day period is twice the daily one. With now at
    // 200000 and a daily draw at 100000, the gap of 100000 exceeds 86400, so the point shows even
    // if the two-day draw is not due.
    const bool due = isDrawDue(now, me->twoDayDrawTime(), 172800) || isDrawDue(now, me->dailyDrawTime(), 86400);
    m_layout->getMc_redpoint_shop()->setVisible(due);
}

void MainButtonComponent::refreshBagTip(CCObject*)
{
    if (!m_layout || !m_layout->getMc_redpoint_bag() || MainCharacter::instance()->getlevel() < 7)
        return;
    // Below level 7 the bag point keeps whatever state it had; it is not hidden.
    m_layout->getMc_redpoint_bag()->setVisible(BagComponent::canCompound());
}

void MainButtonComponent::refreshHeroTip(CCObject*)
{
    if (!m_layout || !m_layout->getMc_redpoint_hero())
        return;
    m_layout->getMc_redpoint_hero()->setVisible(haveTip());
}

bool MainButtonComponent::haveTip()
{
    MainCharacter* me = MainCharacter::instance();
    // The line-up is copied once and walked twice, so equipment is checked for every hero before
    // any upgrade is.
    const std::vector<HeroCard*> lineUp = me->getBattleCardsData();
    ItemManager* items = ItemManager::instance();
    for (HeroCard* hero : lineUp)
        if (hero && items->isHeroHaveCanWearEquip(hero->info))
            return true;
    // From level 31 on, only the equipment check can show the point.
    if (me->getlevel() >= 31)
        return false;
    for (HeroCard* hero : lineUp)
        if (hero && HeroComponent::canUpgradeHero(hero->info.qwthisid()))
            return true;
    return false;
}

bool MainButtonComponent::isBarButton(const std::string& name)
{
    return name == "btn_world" || name == "btn_hero" || name == "btn_odd" || name == "btn_social" ||
           name == "btn_shop" || name == "btn_others";
}

void MainButtonComponent::raise(INS_UISprite* element)
{
    if (CCNode* node = element->getUINode())
        node->setZOrder(kPressedZ);
}

void MainButtonComponent::onTouchBeginCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    // Raised on touch down as well, so the button is on top while pressed, before onClick runs.
    if (element && isBarButton(element->getUIName()))
        raise(element);
}

void MainButtonComponent::backToMain()
{
    UIManager* ui = UIManager::sharedDirector();
    ui->hideAllExcept("ui_mainbutton");
    ui->show("ui_playerInfo", 0, nullptr, false);
    ui->show("ui_mainUI", -100, nullptr, true);
}

void MainButtonComponent::toggle(const std::string& screen, UIComponentPara* para)
{
    UIManager* ui = UIManager::sharedDirector();
    // Read before backToMain, which hides every screen but the bar, so a second tap on an open
    // screen's button closes it.
    const bool wasOpen = ui->isShow(screen);
    backToMain();
    if (wasOpen) {
        ui->hide(screen);
        // The screen was open, so show never receives para; it is released here instead.
        if (para)
            para->release();
    } else {
        ui->show(screen, 0, para, true);
    }
}

void MainButtonComponent::onClick(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    MainCharacter* me = MainCharacter::instance();
    const uint32_t level = me->getlevel();
    const std::string name = element->getUIName();
    if (!isBarButton(name))
        return;
    raise(element);
    if (name == "btn_world") {
        backToMain();
    } else if (name == "btn_hero") {
        UIComponentPara* para = nullptr;
        if (!UIManager::sharedDirector()->isShow("ui_hero")) {
            // Only when the hero screen is opening: the flag is reset and, below level 15, the
            // screen gets a parameter of 1.
            OthersManager::instance()->heroScreenFlag = 0;
            if (level < 15) {
                para = new UIComponentPara();
                para->setUInt64Param(1);
            }
        }
        toggle("ui_hero", para);
    } else if (name == "btn_odd") {
        toggle("ui_pvpWhole", nullptr);
    } else if (name == "btn_social") {
        toggle("ui_scoialwhole", nullptr);
    } else if (name == "btn_shop") {
        // Level 5 or any VIP level opens the random shop; otherwise only a reminder shows and the
        // open screens stay as they are.
        if (level >= 5 || me->getCurrentVipLevel() >= 1)
            toggle("ui_shop_random", nullptr);
        else
            ScrollMessageManager::sharedDirector()->showReminder(85);
    } else if (name == "btn_others") {
        toggle("ui_bag", nullptr);
    }
}
