/*
 * Runs the recharge lucky wheel screen. onShow asks the server for the dial info, and
 * updateTrunplateData redraws the period, the daily gift, the step rewards and the count-down from
 * the events manager's copy of that reply. showStepData fills the eight slots of one step and
 * enables the spin when the day's recharge reaches the step's consume and the step is not yet
 * drawn. A spin starts only through the observed notice: startRoll hands the server's fixed result
 * to the roll driver, whose callbacks highlight slots and send the end request for the step that
 * was spun. Touches are ignored while a spin runs.
 */
#include "TrunplateComponent.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "CCNotificationCenter.h"
#include "CmdHandler.h"
#include "EventKit.h"
#include "GameTime.h"
#include "INS_Timer.h"
#include "INS_UIWidgets.h"
#include "OthersManager.h"
#include "UIManager.h"
#include "UI_turnplate.h"
#include "massive.pb.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kScreen = "ui_trun_plate";
const char* const kStartNotice = "onStartRollTurnplate";

// Every read of the dial state goes through this shared copy, so each redraw shows whatever the
// latest reply left there.
const massive::RetChargeLuckyDialInfo& dial()
{
    return OthersManager::instance()->chargeLuckyDial;
}

// "type_id_count"; what is missing reads as 0.
void readReward(const std::string& text, int& type, int& id, int& count)
{
    // Zeroing first keeps the fields sscanf never reached at 0: "2_1001" gives 2, 1001, 0 plus a
    // log line, and an empty text gives all 0 with no log.
    type = id = count = 0;
    if (std::sscanf(text.c_str(), "%d_%d_%d", &type, &id, &count) != 3 && !text.empty())
        CCLog("[TrunplateComponent] daily gift %s is not type_id_count", text.c_str());
}

// Turns a button and the box around it on or off together; either may be null and is then skipped.
void setEnabledAndTouchable(INS_UIContainer* box, INS_Button* button, bool on)
{
    if (button)
        button->setEnabled(on);
    if (box)
        box->setTouchable(on);
}

} // namespace

// The roll driver gets two callbacks: one highlights a slot through showSelected, and the other
// sends the end request carrying m_rollStep, which is the step captured when the spin began rather
// than the step on show.
TrunplateComponent::TrunplateComponent()
    : m_roll([this](int slot) { showSelected(slot); },
             [this] {
                 massive::ReqEndLuckyChouJiang end;
                 end.set_step(uint32_t(m_rollStep));
                 CmdHandler::instance()->send_protomsg(end);
             })
{
    // startRoll is reached only through this notice; the destructor removes the observer so no
    // notice reaches a destroyed component.
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(TrunplateComponent::startRoll), kStartNotice, nullptr);
}

TrunplateComponent::~TrunplateComponent()
{
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kStartNotice);
    // The count-down is stopped on destruction so its timer cannot fire on this component
    // afterwards.
    stopCountDown();
    UI_turnplate::disposeUIAssets();
}

void TrunplateComponent::onCreationComplete()
{
    m_layout = UI_turnplate::create();
    if (!m_layout)
        return;
    UI_turnplate_mc_item_group* group = m_layout->getMc_item_group();
    if (group) {
        // Slots are kept in position order: m_items[j] draws reward j of a step and m_touches[j]
        // is where the highlight goes for slot j. If the group is missing, both lists stay empty
        // and nothing is drawn or highlighted.
        m_items = {group->getMc_item1(), group->getMc_item2(), group->getMc_item3(), group->getMc_item4(),
                   group->getMc_item5(), group->getMc_item6(), group->getMc_item7(), group->getMc_item8()};
        m_touches = {group->getMc_touch1(), group->getMc_touch2(), group->getMc_touch3(), group->getMc_touch4(),
                     group->getMc_touch5(), group->getMc_touch6(), group->getMc_touch7(), group->getMc_touch8()};
    }
    addChild(m_layout);
    if (m_layout->getMc_img_color())
        m_layout->getMc_img_color()->setVisible(false);
}

void TrunplateComponent::onShow()
{
    CmdHandler::instance()->send_protomsg(massive::ReqChargeLuckyDialInfo());
}

void TrunplateComponent::update()
{
    // Each update returns the screen to step 1, whatever step was shown before.
    showStepData(1);
}

void TrunplateComponent::updateTrunplateData()
{
    if (!m_layout)
        return;
    const massive::RetChargeLuckyDialInfo& data = dial();
    char buf[128];
    // Both ends are shown as local month and day; tm_mon counts from 0, hence the + 1.
    time_t start = time_t(data.starttime());
    time_t end = time_t(data.endtime());
    struct tm a = {}, b = {};
    localtime_r(&start, &a);
    localtime_r(&end, &b);
    std::snprintf(buf, sizeof buf, "%d月%d日~%d月%d日", a.tm_mon + 1, a.tm_mday, b.tm_mon + 1, b.tm_mday);
    if (m_layout->getTxt_time())
        m_layout->getTxt_time()->setString(buf);

    UI_turnplate_mc_get* get = m_layout->getMc_get();
    // The gift can be claimed only when something was recharged today and the gift has not been
    // taken yet.
    setEnabledAndTouchable(get, get ? get->getBtn_whole() : nullptr,
                           data.dayconsume() != 0 && data.getdayreward() == 0);

    int type, id, count;
    readReward(data.dayitems(), type, id, count);
    eventkit::fillRewardSlot(m_layout->getMc_item_0(), type, id, count);

    // Step 0 (never chosen) falls back to 1, while steps 2 and 3 stay on show across redraws.
    showStepData(m_step < 2 ? 1 : m_step);

    // Any earlier count-down timer is removed before a new one starts, so redraws never stack
    // timers.
    stopCountDown();
    INS_Timer* timer = INS_Timer::createTimer(60, 0);
    timer->setOnTimerHandle(this, timer_selector(TrunplateComponent::onCountDownTimer));
    m_countDown = timer->getTimerID();
    timer->start();
    // The time left shows with the drawing, not a second later.
    showTimeLeft();
}

const massive::lucky_dial_info* TrunplateComponent::stepEntry(int step) const
{
    // Searches by the step field, not by position, and returns null when no entry names the step.
    for (const massive::lucky_dial_info& entry : dial().rewards())
        if (entry.step() == uint32_t(step))
            return &entry;
    return nullptr;
}

void TrunplateComponent::showStepData(int step)
{
    if (!m_layout)
        return;
    if (m_layout->getMc_img_color())
        m_layout->getMc_img_color()->setVisible(false);
    // Without an entry the slots keep their old content, but m_step still changes below.
    if (const massive::lucky_dial_info* entry = stepEntry(step)) {
        if (entry->info_size() > kSlotCount)
            CCLog("[TrunplateComponent] step %d has %d slots, drawing %d", step, entry->info_size(), int(kSlotCount));
        // At most as many rewards are drawn as there are slots, so extra entries only produce the
        // log line above.
        for (int j = 0; j < entry->info_size() && j < int(m_items.size()); ++j) {
            const msg::comm_item_data& item = entry->info(j).item();
            eventkit::fillRewardSlot(m_items[size_t(j)], int(item.itemtype()), int(item.itemid()),
                                     int(item.itemnum()));
        }
        const bool done = entry->getflag() != 0;
        UI_turnplate_button_exchange* spin = m_layout->getButton_exchange();
        // The spin is enabled only when today's recharge reaches the step's consume and the step
        // is not yet drawn; for example, consume 100 with 60 recharged stays disabled.
        setEnabledAndTouchable(spin, spin ? spin->getBtn_buy() : nullptr,
                               !(dial().dayconsume() < entry->consume() || done));
        if (done) {
            const uint32_t result = entry->result();
            // result is 1-based, so a result of 3 highlights m_touches[2].
            if (result >= 1 && result <= uint32_t(kSlotCount))
                showSelected(int(result) - 1);
            else
                CCLog("[TrunplateComponent] step %d won slot %u, not one of the eight", step, result);
            if (m_layout->getTxt_money())
                m_layout->getTxt_money()->setString("今日已抽取");
        } else if (m_layout->getTxt_money()) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "当日充值%u元可开启（每日仅一次）", entry->consume());
            m_layout->getTxt_money()->setString(buf);
        }
    }
    m_step = step;
    CCNode* marks[3] = {m_layout->getMc_img_arrow1(), m_layout->getMc_img_arrow2(), m_layout->getMc_img_arrow3()};
    // Arrow k shows only when step k is on show; a step outside 1..3 hides all three arrows.
    for (int i = 0; i < 3; ++i)
        if (marks[i])
            marks[i]->setVisible(m_step == i + 1);
}

void TrunplateComponent::stopCountDown()
{
    // Resetting the id to 0 lets this run any number of times without removing a timer twice.
    if (m_countDown != 0)
        INS_Timer::removeTimerByID(m_countDown);
    m_countDown = 0;
}

void TrunplateComponent::onCountDownTimer(unsigned long long)
{
    if (!showTimeLeft())
        stopCountDown();
}

bool TrunplateComponent::showTimeLeft()
{
    // Time left is in seconds: an end of 1000 with now at 1000 gives 0, which stops the timer and
    // leaves the last text in place.
    const long long left = (long long)dial().endtime() - (long long)GameTime::instance()->getTimestamp();
    if (left < 1)
        return false;
    if (m_layout && m_layout->getTxt_timer())
        m_layout->getTxt_timer()->setString(std::string("活动剩余时间：") +
                                            GameTime::getTimeCountDownString((unsigned long long)left));
    return true;
}

void TrunplateComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    // No touch is handled mid-spin, so tabs and buttons cannot change the step or start a second
    // spin.
    if (!element || m_roll.rolling())
        return;
    // Reward slots are matched by pointer before any name check, and each shows the tip of that
    // slot in the current step.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == element) {
            showCurStepItemInfo(int(i));
            return;
        }
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "btn_close") {
        ui->hide(kScreen);
    } else if (name == "mc_item_0") {
        int type, id, count;
        readReward(dial().dayitems(), type, id, count);
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(type);
        // The tip gets the gift's type and id; its count is not passed.
        para->setUInt64Param((unsigned long long)(long long)id);
        ui->show("ui_itemtips", 499, para, true);
    } else if (name == "button_exchange" || name == "btn_buy") {
        UIComponentPara* para = new UIComponentPara();
        // This only asks for confirmation with box kind kSpinBox; the spin itself starts from the
        // notice observed in the constructor.
        para->setIntParam(kSpinBox);
        ui->showAlert("ui_choisebox", 1000, para);
    } else if (name == "mc_bronze") {
        showStepData(1);
    } else if (name == "mc_silver") {
        showStepData(2);
    } else if (name == "mc_gold") {
        showStepData(3);
    } else if (name == "mc_charge") {
        ui->show("ui_charge", 0, nullptr, true);
    } else if (name == "mc_get") {
        // A tap ends on the button too, which sits in this area: only the area claims, once.
        CmdHandler::instance()->send_protomsg(massive::ReqDayChargeReward());
    }
}

void TrunplateComponent::showCurStepItemInfo(int slot)
{
    const massive::lucky_dial_info* entry = stepEntry(m_step);
    if (!entry || slot < 0 || slot >= entry->info_size())
        return;
    const msg::comm_item_data& item = entry->info(slot).item();
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(int(item.itemtype()));
    para->setUInt64Param(item.itemid());
    UIManager::sharedDirector()->show("ui_itemtips", 499, para, true);
}

void TrunplateComponent::startRoll(CCObject*)
{
    if (!m_layout || m_roll.rolling())
        return;
    if (m_layout->getMc_img_color())
        m_layout->getMc_img_color()->setVisible(true);
    const auto& steps = dial().rewards();
    // m_step must name an existing position in the list; for example, step 3 needs at least three
    // entries.
    if (m_step < 1 || m_step > steps.size()) {
        CCLog("[TrunplateComponent] no entry for step %d: no spin", m_step);
        return;
    }
    // The list comes in step order: the entry at position step - 1 holds the spin's slot.
    const uint32_t result = steps.Get(m_step - 1).result();
    // An out-of-range result is only logged, and the spin still runs to whatever slot lastSlotOf
    // gives for it.
    if (result < 1 || result > uint32_t(kSlotCount))
        CCLog("[TrunplateComponent] spin of step %d to slot %u, not one of the eight", m_step, result);
    // The spun step is kept apart from m_step because update and updateTrunplateData can reset
    // m_step before the end request is sent.
    m_rollStep = m_step;
    m_roll.start(kSpinRange, eventkit::lastSlotOf(result));
}

void TrunplateComponent::doRolling()
{
    m_roll.fire();
}

void TrunplateComponent::showSelected(int slot)
{
    if (m_layout && slot >= 0 && slot < int(m_touches.size()))
        eventkit::showHighlightOn(m_layout->getMc_img_color(), m_touches[size_t(slot)]);
}
