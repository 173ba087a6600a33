/*
 * Shows the server-opening recharge calendar. It lays out kColumns day cells per table row and
 * colours each day by whether it is past, today or ahead, and by the amount recharged on it. The
 * title holds the event's first and last dates and its total. OthersManager supplies both the
 * per-day amounts, which update caches in m_data, and the serverOpenInfo fields read through
 * info() with the indices of the unnamed enum. setCelldate falls back to the manager's list while
 * m_data is still null.
 */
#include "ServerOpenComponent.h"

#include <ctime>

#include "EventKit.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "ListEventSlots.h"
#include "NodeSetters.h"
#include "OthersManager.h"
#include "UIManager.h"
#include "UI_serveropen.h"
#include "UI_serveropen_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kScreen = "ui_serveropen";

OthersManager* others()
{
    return OthersManager::instance();
}

uint32_t info(int i)
{
    return others()->serverOpenInfo[i];
}

// Indices into serverOpenInfo: start moment, duration in seconds, total, whether anything was
// recharged today, and today's day number.
enum { kStart, kDuration, kTotal, kChargedToday, kToday };

} // namespace

ServerOpenComponent::~ServerOpenComponent()
{
    UI_serveropen::disposeUIAssets();
}

void ServerOpenComponent::onCreationComplete()
{
    m_layout = UI_serveropen::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    INS_ControlButton* frame = m_layout->getMc_touch_day();
    if (!frame) {
        CCLog("[ServerOpenComponent::onCreationComplete]the layout has no calendar frame");
        return;
    }
    m_table = addTable(frame, frame->getContentSize());
    m_table->reloadData();
    m_table->setPositionX(5);
}

int ServerOpenComponent::daysOf(uint32_t duration)
{
    // Rounds partial days up. For example, 172800 seconds gives 2 days and 172801 gives 3.
    return int(duration / 86400 + (duration % 86400 != 0 ? 1 : 0));
}

void ServerOpenComponent::update()
{
    m_data = &others()->getServerOpenCharge();
    const int days = daysOf(info(kDuration));
    if (m_data->chargedata_size() > days)
        CCLog("[ServerOpenComponent::update]%d daily amounts for an event of %d days; the first %d are drawn",
              m_data->chargedata_size(), days, days);
    if (m_table)
        m_table->reloadData();
    setTitleInfo();
}

std::string ServerOpenComponent::monthDay(uint32_t moment, int shiftDays)
{
    const time_t t = time_t(moment);
    struct tm date;
    // localtime_r fills the caller's struct, so no shared static buffer is touched.
    localtime_r(&t, &date);
    // Noon of the day, moved by whole days: mktime carries over month and year ends.
    date.tm_mday += shiftDays;
    date.tm_hour = 12;
    date.tm_min = 0;
    date.tm_sec = 0;
    date.tm_isdst = -1;
    mktime(&date);
    return std::to_string(date.tm_mon + 1) + "月" + std::to_string(date.tm_mday) + "日";
}

void ServerOpenComponent::setTitleInfo()
{
    if (!m_layout)
        return;
    const uint32_t start = info(kStart);
    const uint32_t end = start + info(kDuration);
    if (m_layout->getTxt_start())
        m_layout->getTxt_start()->setString(monthDay(start, 0) + " ~ ");
    // The last day shown is the day before the end moment, which is start plus duration.
    if (m_layout->getTxt_over())
        m_layout->getTxt_over()->setString(monthDay(end, -1));
    // The total is widened to 64 bits before the times-10, so a large total cannot wrap.
    if (m_layout->getTxt_money())
        m_layout->getTxt_money()->setString(monthDay(end, 0) + "天上会掉下" +
                                            std::to_string(uint64_t(info(kTotal)) * 10) + "钻，不要被砸到哦");
    if (m_layout->getTxt_day())
        m_layout->getTxt_day()->setString(" " + std::to_string(info(kToday)));
}

unsigned int ServerOpenComponent::numberOfCellsInTableView(extension::CCTableView*)
{
    const int days = daysOf(info(kDuration));
    // Rows are days divided by kColumns, rounded up. The count is kept at no fewer than 1, so the
    // calendar shows one row even for an event with no days.
    const int rows = days / kColumns + (days % kColumns != 0 ? 1 : 0);
    return unsigned(rows < 1 ? 1 : rows);
}

CCSize ServerOpenComponent::tableCellSizeForIndex(extension::CCTableView*, unsigned int index)
{
    // Every row is kRowHeight wide. Only the first row uses kFirstRowHeight as its height.
    return CCSize(float(kRowHeight), float(index == 0 ? kFirstRowHeight : kRowHeight));
}

extension::CCTableViewCell* ServerOpenComponent::createCellAt(extension::CCTableView*, unsigned int)
{
    INS_TableViewCell* cell = INS_TableViewCell::create();
    for (int k = 0; k < kColumns; ++k) {
        UI_serveropen_cell* day = UI_serveropen_cell::create();
        if (!day)
            continue;
        // Each day cell is tagged kDayTag plus its column, which is how updateCellAt finds it
        // again.
        day->setTag(kDayTag + k);
        day->setPosition(CCPoint(float(kCellStep * k), float(kCellY)));
        cell->addChild(day);
    }
    return cell;
}

void ServerOpenComponent::updateCellAt(extension::CCTableViewCell* cell, unsigned int index, int)
{
    if (!cell)
        return;
    const int days = daysOf(info(kDuration));
    for (int k = 0; k < kColumns; ++k) {
        INS_UINode* day = dynamic_cast<INS_UINode*>(cell->getChildByTag(kDayTag + k));
        if (!day)
            continue;
        // The row index times kColumns plus the column gives the zero-based day. Positions at or
        // past the day count are hidden, except when the day count is 0, where the cells keep
        // their current visibility.
        const int at = kColumns * int(index) + k;
        if (at < days) {
            day->setVisible(true);
            setCelldate(day, at);
        } else if (days != 0) {
            day->setVisible(false);
        }
    }
}

void ServerOpenComponent::setCelldate(INS_UINode* cell, int index)
{
    const msg::server_open_charge& list = m_data ? *m_data : others()->getServerOpenCharge();
    // With an empty list, or a negative index, the cell keeps whatever it showed before.
    if (list.chargedata_size() == 0 || index < 0)
        return;
    if (index < list.chargedata_size()) {
        setCelldate(cell, list.chargedata(index), index);
        return;
    }
    // A day the list does not reach: nothing recharged on it.
    CCLog("[ServerOpenComponent::setCelldate]no amount for day %d (%d listed)", index + 1, list.chargedata_size());
    msg::server_open_data none;
    none.set_day(uint32_t(index + 1));
    none.set_money(0);
    setCelldate(cell, none, index);
}

void ServerOpenComponent::setCelldate(INS_UINode* node, const msg::server_open_data& day, int index)
{
    UI_serveropen_cell* cell = dynamic_cast<UI_serveropen_cell*>(node);
    if (!cell)
        return;
    const uint32_t n = uint32_t(index + 1);
    const uint32_t today = info(kToday);
    enum { kRed, kYellow, kGrey } look;
    uint32_t shown = 0;
    // Today is red, showing its amount, when something was recharged today, and yellow, showing 0,
    // otherwise. A later day is yellow with 0. An earlier day is red with its amount when that
    // amount is not 0, and grey otherwise.
    if (n == today) {
        look = info(kChargedToday) != 0 ? kRed : kYellow;
        shown = look == kRed ? day.money() : 0;
    } else if (n > today) {
        look = kYellow;
    } else {
        look = day.money() != 0 ? kRed : kGrey;
        shown = day.money();
    }
    setShown(cell->getMc_img_packetred(), look == kRed);
    setShown(cell->getMc_img_packetyellow(), look == kYellow);
    setShown(cell->getMc_img_packetgrey(), look == kGrey);
    if (cell->getTxt_packetday())
        cell->getTxt_packetday()->setString("第" + std::to_string(n) + "天");
    if (cell->getTxt_packetmoney())
        cell->getTxt_packetmoney()->setString("已充" + std::to_string(shown) + "元");
}

void ServerOpenComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "btn_back") {
        eventkit::leaveForHub(kScreen);
    } else if (name == "mc_money") {
        // The calendar is hidden before the recharge screen is shown over it.
        ui->hide(kScreen);
        ui->show("ui_charge", 0, nullptr, true);
    }
}
