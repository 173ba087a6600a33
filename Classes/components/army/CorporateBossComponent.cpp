/*
 * World boss screen. It draws the boss health, the top five damage dealers, the player's energy
 * and one of the start, speed-up and fight buttons from the campaign manager's boss and user info.
 * While the player waits, two one-second schedules count down the wait and spawn walking figures
 * for other players whose wait has ended; the player's own figure walks for the remaining wait.
 * When the countdown ends, the status is set to battle locally and the screen redraws. Each
 * arriving figure subtracts that player's damage from the locally held boss health. Hiding stops
 * both schedules and removes every figure.
 */
#include "CorporateBossComponent.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "FubenManager.h"
#include "GameTime.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "RandomUtil.h"
#include "Table_Manager.h"
#include "UIComponentPara.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_corporate_boss.h"

USING_NS_CC;
using namespace zuz1000;

const char* const CorporateBossComponent::kName = "ui_corporate_boss";

namespace {

const char kSelfFigure[] = "sceneAssets/img_worldboss_hero.alpha.jpg";
const char kOtherFigure[] = "sceneAssets/img_worldboss_hero.rgba.jpg";
// Energy shows as a count out of 100, and its bar is scaled by that ratio capped at 1.
const int kEnergyFull = 100;

boss::RetWorldBossInfo& info()
{
    return FubenManager::instance()->getWorldBossInfo();
}

boss::UserInfo& user()
{
    return FubenManager::instance()->getWorldBossUserInfo();
}

// Seconds from now (server time) to a moment; negative once it has passed.
long long secondsTo(uint32_t moment)
{
    // Signed arithmetic gives a negative count for a past moment instead of wrapping; for example,
    // moment 100 with now 105 gives -5.
    return (long long)moment - (long long)GameTime::instance()->getTimestamp();
}

CCPoint positionOf(CCNode* node)
{
    // A missing node yields the origin, so positioning still works.
    return node ? node->getPosition() : CCPointZero;
}

} // namespace

CorporateBossComponent::~CorporateBossComponent()
{
    UI_corporate_boss::disposeUIAssets();
    // Balances the retain in `onCreationComplete`; hides only empty the array, they never release
    // it.
    if (m_others)
        m_others->release();
}

void CorporateBossComponent::onCreationComplete()
{
    m_layout = UI_corporate_boss::create();
    if (m_layout) {
        addChild(m_layout);
        if (INS_UILoader* back = m_layout->getMc_back_loader())
            back->loadJPG("mapSource/1006");
    }
    setHideToDisposeUILoaders(false);
    if (!m_others) {
        // `create` returns an autoreleased array, so the retain keeps it for the component's
        // lifetime.
        m_others = CCArray::create();
        m_others->retain();
    }
}

void CorporateBossComponent::update()
{
    // Each update lets the rank list redraw once; `setRank` clears the flag again.
    m_rankRefresh = true;
    // Available only with health left and no next time; a non-zero next time selects the view with
    // the arrival date.
    m_bossAvailable = info().bosscurhp() != 0 && info().nexttime() == 0;
    setUIData();
}

void CorporateBossComponent::onHide()
{
    unschedule(schedule_selector(CorporateBossComponent::tickOtherPlayers));
    unschedule(schedule_selector(CorporateBossComponent::tickTimeLeft));
    moveSelfSpriteComplete();
    if (!m_others)
        return;
    for (unsigned i = 0; i < m_others->count(); ++i) {
        CCNode* figure = static_cast<CCNode*>(m_others->objectAtIndex(i));
        figure->stopAllActions();
        figure->removeFromParentAndCleanup(true);
    }
    m_others->removeAllObjects();
}

void CorporateBossComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    // Fighting needs 10 energy and speeding up needs 5; below either, the buy flow runs instead of
    // the request.
    const uint32_t energy = user().enegy();
    if (name == "btn_back") {
        ui->hide(kName);
    } else if (name == "btn_communicationopen") {
        ui->show("ui_chat", 100, nullptr, false);
    } else if (name == "btn_fight") {
        if (energy < 10) {
            buyEnergy();
            return;
        }
        FubenManager::instance()->reqEnterFuben(info().mapid(), false, 0);
        ui->hide(kName);
    } else if (name == "btn_speedup") {
        if (energy < 5) {
            buyEnergy();
            return;
        }
        boss::ReqSpeedUpOrBuy req;
        req.set_type(0);
        CmdHandler::instance()->send_protomsg(req);
    } else if (name == "btn_start") {
        if (m_bossAvailable)
            CmdHandler::instance()->send_protomsg(boss::ReqWorldBossBegin());
        else
            ConnectionHooks::reminder(138);
    }
}

void CorporateBossComponent::buyEnergy()
{
    const Table_vip* row = Table_Manager::sharedDirector()->getTable_vip(MainCharacter::instance()->getCurrentVipLevel());
    if (!row) {
        CCLog("[CorporateBossComponent::buyEnergy]no VIP row of level %d", MainCharacter::instance()->getCurrentVipLevel());
        return;
    }
    // Signed difference, so buys at or above the VIP allowance give 0 or less instead of wrapping.
    const long long left = (long long)row->energyBuys - (long long)user().buynum();
    if (left <= 0) {
        ConnectionHooks::reminder(139);
        return;
    }
    // Cost grows by 40 per buy and is capped at 300: 0 buys cost 40, 1 buy costs 80, and 7 buys
    // give 320, capped to 300.
    const uint32_t cost = uint32_t(std::min<unsigned long long>(40ull * (user().buynum() + 1ull), 300ull));
    if (cost > MainCharacter::instance()->getPlayerBaseInfo()->getGold()) {
        UIDataManager::instance()->showNeedAlter(3);
        return;
    }
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(32);
    para->setUInt32Param(cost);
    UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
}

void CorporateBossComponent::setUIData()
{
    if (m_bossAvailable)
        setUIDataWhenBossAble();
    else
        setUIDataWhenBossUnable();
}

void CorporateBossComponent::setUIDataWhenBossAble()
{
    if (m_layout && m_layout->getTxt_tip())
        m_layout->getTxt_tip()->setVisible(false);
    setHealth(true);
    setBtnStatus(user().status());
    setRank();
    setEnergy();
    // Waiting starts the own figure's walk. `setTimeLeft` can itself end an expired wait, which
    // redraws through `update` and clears `m_waiting`.
    if (user().status() == boss::WORLD_BOSS_WAIT) {
        m_waiting = true;
        moveSelfSprite();
        // The count shows at once, not a second later.
        setTimeLeft();
        if (!m_waiting)
            return; // the wait had already ended
        // Scheduled only after the check, so a wait that has already expired starts neither tick.
        schedule(schedule_selector(CorporateBossComponent::tickTimeLeft), 1.0f);
        schedule(schedule_selector(CorporateBossComponent::tickOtherPlayers), 1.0f);
    } else {
        m_waiting = false;
        setTimeLeft();
    }
}

void CorporateBossComponent::setUIDataWhenBossUnable()
{
    setHealth(false);
    if (m_layout && m_layout->getTxt_tip()) {
        // Next time is treated as epoch seconds and shown in local time; `tm_mon` counts from 0,
        // hence the +1.
        const time_t next = time_t(info().nexttime());
        struct tm local {};
        localtime_r(&next, &local);
        char text[96];
        std::snprintf(text, sizeof text, "战神来袭，将于%d月%d日%d点到来", local.tm_mon + 1, local.tm_mday, local.tm_hour);
        m_layout->getTxt_tip()->setString(text);
        m_layout->getTxt_tip()->setVisible(true);
    }
    // An unavailable boss still shows the start button, whose tap then reaches the reminder branch
    // because `m_bossAvailable` is false.
    setBtnStatus(boss::WORLD_BOSS_BEGIN);
    setRank();
    setEnergy();
    m_waiting = false;
    setTimeLeft();
}

void CorporateBossComponent::setHealth(bool up)
{
    UI_corporate_boss_mc_red_bar* bar = m_layout ? m_layout->getMc_red_bar() : nullptr;
    if (!bar)
        return;
    // Unavailable: full bar and "100/100". Available: for example 250/1000 scales the bar to 0.25,
    // while a total of 0 leaves it full rather than dividing by zero.
    float ratio = 1.0f;
    char text[64] = "100/100";
    if (up) {
        const float total = float(info().bosstotalhp());
        ratio = total > 0 ? std::min(1.0f, float(info().bosscurhp()) / total) : 1.0f;
        std::snprintf(text, sizeof text, "%llu/%llu", (unsigned long long)info().bosscurhp(),
                      (unsigned long long)info().bosstotalhp());
    }
    if (bar->getMc_img_red_bar())
        bar->getMc_img_red_bar()->setScaleX(ratio);
    if (bar->getTxt_red())
        bar->getTxt_red()->setString(text);
}

void CorporateBossComponent::setBtnStatus(boss::WorldBossStatus status)
{
    if (!m_layout)
        return;
    // The status, read as an int, picks the button at that index; a status outside 0 to 2 hides
    // all three.
    INS_Button* buttons[] = {m_layout->getBtn_start(), m_layout->getBtn_speedup(), m_layout->getBtn_fight()};
    for (int i = 0; i < 3; ++i) {
        if (buttons[i])
            buttons[i]->setVisible(int(status) == i);
    }
}

void CorporateBossComponent::setRank()
{
    if (!m_rankRefresh || !m_layout || !m_layout->getMc_name())
        return;
    INS_UIContainer* names = m_layout->getMc_name();
    // Labels txt_name_0 to txt_name_4; with three hurt entries, labels 0 to 2 show "1 name" to "3
    // name" and labels 3 and 4 are hidden.
    for (int i = 0; i < 5; ++i) {
        INS_Label* label = dynamic_cast<INS_Label*>(names->getUIChildByName("txt_name_" + std::to_string(i)));
        if (!label)
            continue;
        if (i < info().hurtsort_size()) {
            label->setString(std::to_string(i + 1) + " " + info().hurtsort(i).username());
            label->setVisible(true);
        } else {
            label->setVisible(false);
        }
    }
    m_rankRefresh = false;
}

void CorporateBossComponent::setEnergy()
{
    if (!m_layout)
        return;
    const int energy = int(user().enegy());
    if (m_layout->getTxt_blue())
        m_layout->getTxt_blue()->setString(std::to_string(energy) + "/" + std::to_string(kEnergyFull));
    if (m_layout->getMc_img_bluebar())
        m_layout->getMc_img_bluebar()->setScaleX(std::min(1.0f, float(energy) / float(kEnergyFull)));
}

void CorporateBossComponent::setTimeLeft()
{
    INS_Label* timer = m_layout ? m_layout->getTxt_timer() : nullptr;
    if (!m_waiting) {
        if (timer)
            timer->setString("");
        return;
    }
    const long long left = secondsTo(user().waittime());
    // Wait over: the countdown stops, the status becomes battle locally and the own figure goes.
    // The redraw clears `m_waiting` and the timer text, which the "0" below then replaces. The
    // next other-players tick unschedules itself.
    if (left < 1) {
        unschedule(schedule_selector(CorporateBossComponent::tickTimeLeft));
        user().set_status(boss::WORLD_BOSS_BATTLE);
        moveSelfSpriteComplete();
        update();
        if (timer)
            timer->setString("0");
        return;
    }
    if (timer)
        timer->setString(std::to_string(left));
}

void CorporateBossComponent::moveSelfSprite()
{
    if (!m_layout)
        return;
    // Built once and reused until `moveSelfSpriteComplete` drops it.
    if (!m_self) {
        m_self = CCSprite::create(kSelfFigure);
        if (!m_self)
            return;
        m_self->setPosition(positionOf(m_layout->getMc_gravityPoint1()));
        m_self->setTag(kSelfTag);
        m_layout->addChild(m_self, kFigureZ);
    }
    const long long left = secondsTo(user().waittime());
    // Stopping the running move lets a repeated call restart from the current spot. With the
    // remaining seconds as duration (12 s left gives a 12 s move), the figure reaches the second
    // point as the wait ends.
    m_self->stopAllActions();
    if (left < 1) {
        moveSelfSpriteComplete();
        return;
    }
    m_self->runAction(CCMoveTo::create(float(left), positionOf(m_layout->getMc_gravityPoint2())));
}

void CorporateBossComponent::moveSelfSpriteComplete()
{
    if (!m_self)
        return;
    m_self->stopAllActions();
    m_self->removeFromParentAndCleanup(true);
    // Nulled so the next `moveSelfSprite` builds a new figure.
    m_self = nullptr;
}

void CorporateBossComponent::moveOtherPlayers()
{
    // This tick unschedules itself once the wait has ended.
    if (!m_waiting) {
        unschedule(schedule_selector(CorporateBossComponent::tickOtherPlayers));
        return;
    }
    for (int i = 0; i < info().waitlist_size(); ++i) {
        boss::WaitTimeInfo* entry = info().mutable_waitlist(i);
        // The wait time is zeroed once due, so each waiting player spawns one figure only; entries
        // already at 0 are skipped.
        if (entry->waittime() != 0 && secondsTo(entry->waittime()) < 1) {
            entry->set_waittime(0);
            moveSprite(i);
        }
    }
}

void CorporateBossComponent::moveSprite(int index)
{
    if (!m_layout || !m_others)
        return;
    CCSprite* figure = CCSprite::create(kOtherFigure);
    if (!figure)
        return;
    RandomUtil* random = RandomUtil::sharedDirector();
    const CCPoint start = positionOf(m_layout->getMc_gravityPoint1());
    figure->setPosition(CCPoint(float(random->below(500) + 50), start.y));
    // The tag is the wait list index, later used to find that player's damage and to find the
    // figure in the array.
    figure->setTag(index);
    m_layout->addChild(figure, kFigureZ);
    m_others->addObject(figure);
    // A random walk duration, so figures arrive in random order.
    const float seconds = float(random->below(60));
    figure->runAction(CCSequence::create(CCMoveTo::create(seconds, positionOf(m_layout->getMc_gravityPoint2())),
                                         CCCallFuncN::create(this, callfuncN_selector(CorporateBossComponent::moveSpriteComplete)),
                                         nullptr));
}

void CorporateBossComponent::moveSpriteComplete(CCNode* figure)
{
    if (!figure)
        return;
    const int tag = figure->getTag();
    // Retained while the array and the parent both drop it, so the node stays valid until both
    // removals are done.
    figure->retain();
    if (m_others) {
        for (unsigned i = 0; i < m_others->count(); ++i) {
            // Removes only the first figure carrying this tag.
            if (static_cast<CCNode*>(m_others->objectAtIndex(i))->getTag() == tag) {
                m_others->removeObjectAtIndex(i);
                break;
            }
        }
    }
    figure->removeFromParentAndCleanup(true);
    figure->release();
    // The tag is checked against the wait list's size when the figure arrives. With 300 health
    // left and 500 damage, health becomes 0.
    if (tag >= 0 && tag < info().waitlist_size()) {
        // Floored at 0: a damage above what is left must not wrap round to a huge health.
        const uint64_t hurt = info().waitlist(tag).hurt();
        info().set_bosscurhp(hurt < info().bosscurhp() ? info().bosscurhp() - hurt : 0);
        setHealth(true);
    }
}
