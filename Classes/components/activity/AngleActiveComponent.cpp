/*
 * Runs the angel summoning event screen and its reward pop-up. The event screen reads the event
 * data from OthersManager and fills in the duration, cost, summons-left and winner lines. While
 * the screen is shown, it redraws the count-down every second and lets its EndWatcher tick. A
 * summon goes through these steps: the tap checks summons left and diamonds, a choice box asks for
 * confirmation, and confirming blocks further summons. One second later the cost and return are
 * stored in OthersManager, the summon request is sent and the pop-up is shown. The pop-up counts
 * the return up in twentieths, once per frame, and plays a coin rain only on its first show. Its
 * ok button sets angelTipFlag, and the event screen's next tick turns that flag back into
 * permission to summon.
 */
#include "AngleActiveComponent.h"

#include <cstdio>
#include <string>

#include "AnimateActionManager.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "EffectNodes.h"
#include "GameTime.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "PlayerBaseInfo.h"
#include "UIManager.h"
#include "UI_active_angel.h"
#include "UI_active_angel_get.h"
#include "massive.pb.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// The summon record: what the last summon cost and what it gives back.
uint32_t& spent()
{
    // The record lives in OthersManager rather than in either component, because the pop-up is
    // created after the summon and must read what the event screen wrote.
    return OthersManager::instance()->angelActiveValues[0];
}

uint32_t& got()
{
    return OthersManager::instance()->angelActiveValues[1];
}

// A null label is skipped. Text is written only when the line is shown, so a hidden line keeps
// whatever it last held.
void setLine(INS_Label* line, const std::string& text, bool shown)
{
    if (!line)
        return;
    if (shown)
        line->setString(text.c_str());
    line->setVisible(shown);
}

} // namespace

// ---- the event screen ----

AngleActiveComponent::~AngleActiveComponent()
{
    UI_active_angel::disposeUIAssets();
}

void AngleActiveComponent::onCreationComplete()
{
    m_layout = UI_active_angel::create();
    if (m_layout)
        addChild(m_layout);
}

void AngleActiveComponent::onShow()
{
    // The one-second tick runs only between onShow and onHide, so a hidden screen neither counts
    // down nor consumes angelTipFlag.
    schedule(schedule_selector(AngleActiveComponent::setTime), 1.0f);
}

void AngleActiveComponent::onHide()
{
    unschedule(schedule_selector(AngleActiveComponent::setTime));
}

void AngleActiveComponent::update()
{
    setInfo();
    m_data = OthersManager::instance()->getAngleDiamondData();
}

void AngleActiveComponent::setInfo()
{
    m_data = OthersManager::instance()->getAngleDiamondData();
    // With no duration in the data, nothing is redrawn and the screen keeps its previous text.
    if (m_data.timelast == 0 || !m_layout)
        return;
    // The end is the start plus the duration. For example, start 1000 and timelast 172800 give an
    // end of 173800.
    m_end.setEnd(uint64_t(m_data.starttime) + m_data.timelast);
    if (m_layout->getTxt_time())
        m_layout->getTxt_time()->setString(("天使巡视人间" + std::to_string(m_data.timelast / 86400) + "天，您还有" +
                                            std::to_string(m_data.leftnum) + "次许愿机会")
                                               .c_str());
    if (m_layout->getTxt_money())
        m_layout->getTxt_money()->setString(("本次召唤天使需要" + std::to_string(m_data.curstep) + "钻").c_str());
    if (!m_data.userlist.empty()) {
        setUserInfo(m_data.userlist);
    } else {
        setLine(m_layout->getTxt_get_1(), "", false);
        setLine(m_layout->getTxt_get_2(), "还未有人召唤过，快来当第一人吧!", true);
        setLine(m_layout->getTxt_get_3(), "", false);
    }
    // This runs after the cost line is set, so with no summons left it replaces the cost text.
    if (m_data.leftnum == 0 && m_layout->getTxt_money())
        m_layout->getTxt_money()->setString("天使已经实现您所有愿望");
    // Drawn at once so the count-down does not stay empty until the first tick.
    showTimeLeft(GameTime::instance()->getTimestamp());
}

void AngleActiveComponent::showTimeLeft(uint64_t now)
{
    const uint64_t end = uint64_t(m_data.starttime) + m_data.timelast;
    if (m_layout && m_layout->getTxt_timer())
        m_layout->getTxt_timer()->setString(("距天使回天堂还有：" + eventkit::countDown(end, now)).c_str());
}

void AngleActiveComponent::setUserInfo(std::vector<massive::angel_reward_user> users)
{
    if (!m_layout)
        return;
    // Only three lines exist. Winners beyond the third are not shown, and with fewer winners the
    // spare lines are hidden.
    INS_Label* lines[3] = {m_layout->getTxt_get_1(), m_layout->getTxt_get_2(), m_layout->getTxt_get_3()};
    for (size_t i = 0; i < 3; ++i) {
        if (i < users.size())
            setLine(lines[i], "天使实现了" + users[i].username() + "的愿望，赐给他" + std::to_string(users[i].retnum()) + "钻",
                    true);
        else
            setLine(lines[i], "", false);
    }
}

void AngleActiveComponent::setTime(float)
{
    const uint64_t now = GameTime::instance()->getTimestamp();
    showTimeLeft(now);
    OthersManager* others = OthersManager::instance();
    // Clearing the flag here means one pop-up close schedules getdata once, and summoning reopens
    // one second later.
    if (others->angelTipFlag) {
        scheduleOnce(schedule_selector(AngleActiveComponent::getdata), 1.0f);
        others->angelTipFlag = 0;
    }
    // Last: the screen may go here.
    m_end.tick(now);
}

void AngleActiveComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide("ui_active_angel");
    } else if (name == "btn_option") {
        UIManager::sharedDirector()->show("ui_charge", 0, nullptr, true);
    } else if (name == "btn_whole") {
        // Checks run in this order: summons left, then diamonds against the current cost. While
        // m_ready is false, taps that pass both checks do nothing.
        if (m_data.leftnum == 0) {
            ConnectionHooks::reminder(kReminderNoSummons);
            return;
        }
        if (m_data.curstep > MainCharacter::instance()->getPlayerBaseInfo()->getGold()) {
            ConnectionHooks::reminder(kReminderNoDiamonds);
            return;
        }
        if (m_ready)
            clickcall();
    }
}

void AngleActiveComponent::clickcall()
{
    char text[64];
    // snprintf keeps the prompt within the 64-byte buffer, cutting it if longer.
    std::snprintf(text, sizeof text, "是否花费%u钻石召唤", m_data.curstep);
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(kSummonBox);
    para->setUInt32Param(m_data.curstep);
    para->setStringparam(text);
    // Only the OK handler is set, so only confirming leads on to angelAppear.
    para->setMessageBoxOnOkHandler(this, callfunc_selector(AngleActiveComponent::angelAppear));
    UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
}

void AngleActiveComponent::angelAppear()
{
    // This blocks further confirmations until the pop-up's ok and the following tick call getdata.
    m_ready = false;
    scheduleOnce(schedule_selector(AngleActiveComponent::refreshbackground), 1.0f);
}

void AngleActiveComponent::refreshbackground(float)
{
    // Written before the pop-up is shown, because the pop-up's onCreationComplete reads got() to
    // seed its count.
    spent() = m_data.curstep;
    got() = m_data.getgold;
    massive::ReqSummonAngel summon;
    summon.set_needgold(m_data.curstep);
    CmdHandler::instance()->send_protomsg(summon);
    UIManager::sharedDirector()->show("ui_active_angel_get", 0, nullptr, true);
}

void AngleActiveComponent::getdata(float)
{
    m_ready = true;
}

// ---- the reward pop-up ----

AngelActiveGetComponent::~AngelActiveGetComponent()
{
    UI_active_angel_get::disposeUIAssets();
}

void AngelActiveGetComponent::onCreationComplete()
{
    m_layout = UI_active_angel_get::create();
    if (m_layout)
        addChild(m_layout);
    // The count starts one step in. For a return of 100 the step is 5, so the first value shown is
    // 5.
    m_shown = got() / 20;
}

void AngelActiveGetComponent::onShow()
{
    m_counting = true;
    // An interval of 0 runs the count once per frame.
    schedule(schedule_selector(AngelActiveGetComponent::setGetGoldNum), 0.0f);
    if (!m_layout)
        return;
    // Only the first show builds the rain. Any later show removes it and plays nothing.
    if (m_effectMade) {
        // Shown again: the rain is taken away, none plays.
        if (m_effect)
            m_effect->removeFromParent();
        m_effect = nullptr;
        return;
    }
    m_effectMade = true;
    GoldDropNode* gold = AnimateActionManager::instance()->createAniNode<GoldDropNode>("ccb/jinbidiaoluo03.ccbi");
    if (!gold) {
        CCLog("[AngelActiveGetComponent] ccb/jinbidiaoluo03.ccbi did not load");
        return;
    }
    const CCSize size = m_layout->getContentSize();
    // Centred horizontally and placed at twice the layout's height, above the layout.
    gold->setPosition(CCPoint(size.width * 0.5f, size.height * 2));
    m_layout->addChild(gold, 100, kEffectTag);
    m_effect = gold;
}

void AngelActiveGetComponent::onHide()
{
    unschedule(schedule_selector(AngelActiveGetComponent::setGetGoldNum));
}

void AngelActiveGetComponent::setGetGoldNum(float)
{
    if (!m_layout || !m_counting)
        return;
    if (m_layout->getTxt_expend())
        m_layout->getTxt_expend()->setString(("本次召唤天使用了" + std::to_string(spent()) + "钻," + "获得钻石").c_str());
    const uint32_t total = got();
    // Worked case: with total 100 and step 5, the values shown are 5, 10, … 100. The next value,
    // 105, passes the total, so 100 is shown and counting stops. A total under 20 gives step 0 and
    // shows the total at once.
    const uint32_t step = total / 20;
    INS_ImageLabel* money = m_layout->getTxt_money();
    // Past the total (or no step at all): the total itself is the last value shown.
    if (step == 0 || m_shown > total) {
        if (money)
            money->setString(std::to_string(total).c_str());
        m_counting = false;
        unschedule(schedule_selector(AngelActiveGetComponent::setGetGoldNum));
        return;
    }
    if (money)
        money->setString(std::to_string(m_shown).c_str());
    m_shown += step;
}

void AngelActiveGetComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element || element->getUIName() != "mc_ok")
        return;
    // The event screen's setTime reads this flag on its next tick.
    OthersManager::instance()->angelTipFlag = 1;
    UIManager::sharedDirector()->remove("ui_active_angel_get");
}
