/*
 * Builds the worship screen and keeps its two reward icons in a retained CCArray so they can be
 * reached by index. update copies the record from OthersManager and redraws the steps, name, day
 * count, bar and period. The worship button stops taking touches once daymobai is nonzero. A tap
 * on it sends the request and shows a reminder at once, and tapping an icon opens the tip that
 * setIcondata stored on it.
 */
#include "GodActiveComponent.h"

#include <cstdio>

#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "EventKit.h"
#include "GameTime.h"
#include "INS_UIWidgets.h"
#include "ListEventSlots.h"
#include "NodeSetters.h"
#include "UIManager.h"
#include "UI_active_god.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kScreen = "ui_active_god";

} // namespace

GodActiveComponent::~GodActiveComponent()
{
    // This releases the retain taken in onCreationComplete; CC_SAFE_RELEASE skips the null left
    // when the layout failed.
    CC_SAFE_RELEASE(m_icons);
    UI_active_god::disposeUIAssets();
}

void GodActiveComponent::onCreationComplete()
{
    m_layout = UI_active_god::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    // The array is created autoreleased, so it needs the retain to outlive the current frame.
    m_icons = CCArray::createWithCapacity(2);
    m_icons->retain();
    if (m_layout->getMc_item0())
        m_icons->addObject(m_layout->getMc_item0());
    if (m_layout->getMc_item1())
        m_icons->addObject(m_layout->getMc_item1());
}

void GodActiveComponent::update()
{
    m_record = OthersManager::instance()->getNiubilityData();
    setData();
    setTimeInfo();
}

float GodActiveComponent::barScale(uint32_t days, uint32_t lastDay)
{
    // Examples: 5 days over a last day of 10 give 0.5, 3 days over 0 give 1, and 12 over 10 give
    // 1.2, because nothing clamps the result.
    if (lastDay == 0)
        return days == 0 ? 0.0f : 1.0f;
    return float(days) / float(lastDay);
}

void GodActiveComponent::setData()
{
    if (!m_layout || m_record.stepinfo.empty())
        return;
    // Only two icons exist, so steps beyond the second are not drawn here.
    for (size_t i = 0; i < m_record.stepinfo.size() && i < 2; ++i)
        setIcondata(m_record.stepinfo[i], int(i));
    if (m_layout->getTxt_name())
        m_layout->getTxt_name()->setString(m_record.name);
    UI_active_god_mc_moneybar1* bar = m_layout->getMc_moneybar1();
    if (bar && bar->getTxt_day())
        bar->getTxt_day()->setString("已膜拜" + std::to_string(m_record.totaldays) + "天");
    const bool worshipped = m_record.daymobai != 0;
    if (UI_active_god_mc_get* get = m_layout->getMc_get()) {
        if (get->getBtn_whole())
            get->getBtn_whole()->setEnabled(!worshipped);
        // Both the button and its container stop taking touches after today's worship.
        get->setTouchable(!worshipped);
    }
    if (bar && bar->getMc_bar1() && bar->getMc_bar1()->getMc_scorebar1()) {
        // The bar measures against the last step's day, even when more than two steps exist.
        const uint32_t last = m_record.stepinfo.back().daynum();
        if (last == 0)
            CCLog("[GodActiveComponent::setData]the last step names day 0");
        bar->getMc_bar1()->getMc_scorebar1()->setScaleY(barScale(m_record.totaldays, last));
    }
    setShown(m_layout->getMc_img_txt_now(), worshipped);
}

void GodActiveComponent::setIcondata(const massive::mobai_reward_step& step, int index)
{
    // A step with no rewards leaves its icon and day label as they were.
    if (step.reward_size() == 0) {
        CCLog("[GodActiveComponent::setIcondata]step of day %u has no reward", step.daynum());
        return;
    }
    const msg::comm_item_data& first = step.reward(0);
    INS_UIContainer* icon =
        m_icons && unsigned(index) < m_icons->count() ? dynamic_cast<INS_UIContainer*>(m_icons->objectAtIndex(unsigned(index)))
                                                       : nullptr;
    // Only the step's first reward is drawn and kept for the tip.
    listevent::drawSlot(icon, int(first.itemtype()), int(first.itemid()), int(first.itemnum()));
    setItemUIdata(int(first.itemtype()), int(first.itemid()), index);
    // Index 0 writes the first day label, and any other index writes the second.
    INS_ImageLabel* day = index == 0 ? m_layout->getTxt_day_1() : m_layout->getTxt_day_2();
    if (day)
        day->setString(std::to_string(step.daynum()) + "日");
}

void GodActiveComponent::setItemUIdata(int type, int id, int index)
{
    if (m_icons && index >= 0 && unsigned(index) < m_icons->count())
        listevent::keepTip(dynamic_cast<INS_UIContainer*>(m_icons->objectAtIndex(unsigned(index))), type, id);
}

std::string GodActiveComponent::periodEnd(unsigned long long moment)
{
    stGameDateTime d;
    GameTime::timeGetTimeData(&d, moment);
    char text[64];
    // d.month counts from 0, as the +1 shows, so month 0, day 5, 9:03 prints "01月05日09:03".
    std::snprintf(text, sizeof text, "%02u月%02u日%02u:%02u", unsigned(d.month + 1), unsigned(d.day), unsigned(d.hour),
                  unsigned(d.minute));
    return text;
}

void GodActiveComponent::setTimeInfo()
{
    if (!m_layout || !m_layout->getTxt_timer())
        return;
    const unsigned long long start = m_record.starttime;
    // The end is start plus timelast, computed in unsigned long long.
    m_layout->getTxt_timer()->setString(periodEnd(start) + "~" + periodEnd(start + m_record.timelast));
}

void GodActiveComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->remove(kScreen);
    } else if (name == "btn_whole") {
        // The record is checked as well, because the button's state only changes at the next
        // update.
        if (m_record.daymobai == 0)
            clickMobai();
    } else if (name == "mc_item0") {
        setIconTips(0);
    } else if (name == "mc_item1") {
        setIconTips(1);
    }
}

void GodActiveComponent::clickMobai()
{
    massive::ReqMobaiNiubility worship;
    worship.set_mobai(1);
    CmdHandler::instance()->send_protomsg(worship);
    ConnectionHooks::reminder(kReminderWorshipped);
}

void GodActiveComponent::setIconTips(int index)
{
    if (!m_icons || index < 0 || unsigned(index) >= m_icons->count())
        return;
    eventkit::showRewardTip(dynamic_cast<INS_UIContainer*>(m_icons->objectAtIndex(unsigned(index))));
}
