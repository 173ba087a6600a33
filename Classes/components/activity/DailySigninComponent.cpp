/*
 * Shows the month's sign-in rewards as a table whose rows hold up to four day cells, drawn from
 * the month reply passed to updateSignStateData. Each cell carries its day, VIP level and reward
 * as a formatted string, which cellOfDay and the touch handler read back to learn which day a
 * reused cell now shows. Every created cell is also kept in m_dayCells, so a claim reply can find
 * the cell for its day. Touching today's cell sends a claim for whatever the record says can be
 * taken, and touching any other day opens that day's item tip.
 */
#include "DailySigninComponent.h"

#include <cstdio>
#include <ctime>

#include "ActivityCmd.h"
#include "CmdHandler.h"
#include "FubenManager.h"
#include "GameTime.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "NodeSetters.h"
#include "OthersManager.h"
#include "ConnectionHooks.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_sign.h"
#include "UI_sign_explain.h"
#include "UI_sign_gift_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kScreen = "ui_dailysignin";
// The fields are day (1-based), VIP level, item type, item id and count, in that order.
// updateCellAt writes this string and readCell parses it, so the two must change together.
// Example: day 3, VIP 2, type 1, id 1001 and count 5 give "3-2-1_1001_5".
const char* const kDataFormat = "%d-%d-%d_%d_%d";

// Day number and VIP level of a cell's data; false when it does not read back.
bool readCell(const UI_sign_gift_cell* cell, int& day, int& vip)
{
    int type = 0, id = 0, count = 0;
    // All five fields must be read, so a cell that never got data is rejected; the last three
    // fields are parsed and then dropped.
    return cell && std::sscanf(cell->getUIStringData().c_str(), kDataFormat, &day, &vip, &type, &id, &count) == 5;
}

// flags[1] asks for the VIP bonus and flags[2] for the ordinary reward; flags[0] is always sent as
// zero.
void claim(int day, bool vip, bool ordinary)
{
    Cmd::stGainSignAward cmd = Cmd::makeCmd<Cmd::stGainSignAward>();
    cmd.day = uint32_t(day);
    cmd.flags[0] = 0;
    cmd.flags[1] = vip ? 1 : 0;
    cmd.flags[2] = ordinary ? 1 : 0;
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

} // namespace

DailySigninComponent::DailySigninComponent()
{
    // This array holds every day cell that createCellAt makes, retained so cellOfDay can reach
    // them; the destructor releases it.
    m_dayCells = CCArray::createWithCapacity(kMaxDays);
    m_dayCells->retain();
    setHideToDisposeUILoaders(false);
}

DailySigninComponent::~DailySigninComponent()
{
    UI_sign::disposeUIAssets();
    UI_sign_explain::disposeUIAssets();
    if (m_dayCells)
        m_dayCells->release();
}

void DailySigninComponent::onCreationComplete()
{
    m_layout = UI_sign::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    addTableOnce(m_table, m_layout->getMc_touch_signgift());
    // The month title stays hidden until the first month reply sets its text.
    setShown(m_layout->getTxt_month(), false);
    m_rules = UI_sign_explain::create();
    if (m_rules) {
        addChild(m_rules);
        m_rules->setVisible(false);
    }
}

void DailySigninComponent::onShow()
{
    Cmd::stClickSignAwardButton cmd = Cmd::makeCmd<Cmd::stClickSignAwardButton>();
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void DailySigninComponent::onHide()
{
    // The next show makes a new screen and asks again.
    UIManager::sharedDirector()->remove(kScreen);
}

int DailySigninComponent::dayCount() const
{
    // Caps the drawn days at 31: a 35-entry list yields 31, and a 28-entry list yields 28.
    return m_month.itemlist_size() > kMaxDays ? kMaxDays : m_month.itemlist_size();
}

const msg::sign_award_data* DailySigninComponent::record(int day) const
{
    // Days are 1-based and itemlist is 0-based. Days outside 1..dayCount() give null, so callers
    // must check the result.
    return day >= 1 && day <= dayCount() ? &m_month.itemlist(day - 1) : nullptr;
}

void DailySigninComponent::updateSignStateData(uint32_t signedDays, uint32_t today,
                                               const msg::sign_award_data_list& month)
{
    // This copy backs the later calls to updateCellAt, record and updateSignCellByData. The log
    // lines below only report odd input; the values are kept as given.
    m_month.CopyFrom(month);
    m_signedDays = int(signedDays);
    m_today = int(today);
    if (month.itemlist_size() > kMaxDays)
        CCLog("[DailySigninComponent::updateSignStateData]a month of %d days: the first %d drawn",
              month.itemlist_size(), int(kMaxDays));
    if (m_today < 1 || m_today > dayCount())
        CCLog("[DailySigninComponent::updateSignStateData]today %u is not a day of this month of %d days", today,
              dayCount());
    if (m_layout) {
        // The title's month comes from the game clock in local time, not from the reply.
        const time_t now = time_t(GameTime::instance()->getTimestamp());
        struct tm local = {};
        localtime_r(&now, &local);
        char text[64];
        if (INS_ImageLabel* title = m_layout->getTxt_month()) {
            std::snprintf(text, sizeof text, "%d月签到奖励", local.tm_mon + 1);
            title->setString(text);
            title->setVisible(true);
        }
        if (INS_Label* days = m_layout->getTxt_day()) {
            std::snprintf(text, sizeof text, "本月已签到%d天", m_signedDays);
            days->setString(text);
        }
    }
    // The reload redraws every row from m_month, which also sets each cell's state against the new
    // today.
    if (m_table)
        m_table->reloadData();
}

unsigned int DailySigninComponent::numberOfCellsInTableView(extension::CCTableView*)
{
    // Rows of four, plus one. For example, 30 days give 30/4+1 = 8 rows; the last row gets cells
    // for days 29 to 31, and updateCellAt hides day 31.
    return unsigned(dayCount() / kColumns + 1);
}

CCSize DailySigninComponent::tableCellSizeForIndex(extension::CCTableView*, unsigned int)
{
    return CCSize(488, 122);
}

extension::CCTableViewCell* DailySigninComponent::createCellAt(extension::CCTableView*, unsigned int index)
{
    INS_TableViewCell* row = INS_TableViewCell::create();
    // The number of cells per row is bounded by kMaxDays, not by this month's days. Cells start
    // hidden and untouchable until updateCellAt fills them.
    for (int j = 0; j < kColumns && int(index) * kColumns + j < kMaxDays; ++j) {
        UI_sign_gift_cell* cell = UI_sign_gift_cell::create();
        if (!cell)
            continue;
        m_dayCells->addObject(cell);
        cell->setPosition(CCPoint(float(kCellStep * j), 0));
        cell->setTouchable(false);
        cell->setVisible(false);
        cell->setUIName("UI_sign_gift_cell");
        row->addChild(cell);
    }
    return row;
}

void DailySigninComponent::updateCellAt(extension::CCTableViewCell* row, unsigned int index, int)
{
    if (!row || !row->getChildren())
        return;
    CCArray* children = row->getChildren();
    for (unsigned k = 0; k < children->count(); ++k) {
        UI_sign_gift_cell* cell = dynamic_cast<UI_sign_gift_cell*>(children->objectAtIndex(k));
        if (!cell)
            continue;
        // A child's place in its row is taken as its column, so row 2, child 3 is index 11, which
        // is day 12.
        const int d = int(index) * kColumns + int(k);
        // Cells past the month's last day stay in the row but hidden, which also keeps cellOfDay
        // from matching them.
        if (d >= dayCount()) {
            cell->setVisible(false);
            continue;
        }
        const msg::sign_award_data& r = m_month.itemlist(d);
        const msg::comm_item_data& reward = r.reward();
        if (INS_UIContainer* item = cell->getMc_item())
            UIDataManager::instance()->fillLoadContainer(item, int(reward.itemtype()), int(reward.itemid()),
                                                         int(reward.itemnum()), IMG_SIZE_SMALL);
        setCellVipLevel(cell, int(r.vip()));
        char data[96];
        std::snprintf(data, sizeof data, kDataFormat, d + 1, int(r.vip()), int(reward.itemtype()),
                      int(reward.itemid()), int(reward.itemnum()));
        cell->setUIStringData(data);
        updateSignCellByData(d, cell, r);
    }
}

void DailySigninComponent::setCellVipLevel(UI_sign_gift_cell* cell, int level)
{
    UI_sign_gift_cell_mc_img_viplevel* badges = cell ? cell->getMc_img_viplevel() : nullptr;
    if (!badges)
        return;
    // Only the badge mc_img_vip<level> is shown; a level of 0 or above 10 hides all ten.
    for (int v = 1; v <= 10; ++v)
        setShown(badges->getChildContainerByName("mc_img_vip" + std::to_string(v)), v == level);
}

void DailySigninComponent::updateSignCellByData(int dayIndex, UI_sign_gift_cell* cell, const msg::sign_award_data& day)
{
    // Compares the 0-based index with today. Example: today 5 gives t = 4, so index 3 is DONE and
    // index 5 is LATER. Index 4 is decided by its flags: ordinary not taken is TODAY; otherwise
    // DONE when the bonus is taken or the day has no VIP level, and VIP_OPEN when it does.
    const int t = m_today - 1;
    RewardState state;
    if (dayIndex < t)
        state = REWARD_DONE;
    else if (dayIndex > t)
        state = REWARD_LATER;
    else if (!day.isget_general())
        state = REWARD_TODAY;
    else
        state = day.isget_vip() || day.vip() == 0 ? REWARD_DONE : REWARD_VIP_OPEN;
    setCellBGType(cell, state);
    if (cell)
        cell->setVisible(true);
}

void DailySigninComponent::setCellBGType(UI_sign_gift_cell* cell, RewardState state)
{
    if (!cell)
        return;
    // Each background is shown only for its own state, so exactly one colour remains; the stamp
    // goes with grey.
    setShown(cell->getMc_img_backgrey(), state == REWARD_DONE);
    setShown(cell->getMc_img_get(), state == REWARD_DONE);
    setShown(cell->getMc_img_backpurple(), state == REWARD_TODAY);
    setShown(cell->getMc_img_backred(), state == REWARD_VIP_OPEN);
    setShown(cell->getMc_img_backyellow(), state == REWARD_LATER);
}

UI_sign_gift_cell* DailySigninComponent::cellOfDay(int day) const
{
    // Returns the first visible cell whose string reads back to the day; hidden cells and cells
    // without data are skipped.
    for (unsigned i = 0; m_dayCells && i < m_dayCells->count(); ++i) {
        UI_sign_gift_cell* cell = dynamic_cast<UI_sign_gift_cell*>(m_dayCells->objectAtIndex(i));
        int shown = 0, vip = 0;
        if (cell && cell->isVisible() && readCell(cell, shown, vip) && shown == day)
            return cell;
    }
    return nullptr;
}

void DailySigninComponent::updateSignState(uint32_t day, uint8_t ordinary, uint8_t vip)
{
    if (day < 1 || day > uint32_t(kMaxDays))
        return;
    const msg::sign_award_data* r = record(int(day));
    // Rows are reused as the list scrolls: the cell showing that day, whichever it is.
    UI_sign_gift_cell* cell = cellOfDay(int(day));
    if (!r || !cell)
        return;
    // The reply's flags are checked against the record from the last month reply, which this call
    // leaves unchanged. Both flags set gives DONE. A bonus already taken, a bonus in the reply, or
    // neither reward taken gives TODAY. Otherwise the ordinary reward is taken, and the day is
    // VIP_OPEN when it has a VIP level, else DONE.
    RewardState state;
    if (ordinary && vip)
        state = REWARD_DONE;
    else if (r->isget_vip() || vip || (!ordinary && !r->isget_general()))
        state = REWARD_TODAY;
    else
        state = r->vip() != 0 ? REWARD_VIP_OPEN : REWARD_DONE;
    setCellBGType(cell, state);
}

void DailySigninComponent::showSignGift(int day)
{
    const msg::sign_award_data* r = record(day);
    if (!r)
        return;
    // The tip gets the reward's type and id; the count is not passed.
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(int(r->reward().itemtype()));
    para->setUInt64Param(r->reward().itemid());
    UIManager::sharedDirector()->show("ui_itemtips", 499, para, true);
}

void DailySigninComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    // A touch on anything in the rules pop-up closes it, before any of the name checks below.
    if (name.find("UI_sign_explain") != std::string::npos && m_rules)
        m_rules->setVisible(false);
    if (name == "btn_close") {
        ui->hide(kScreen);
    } else if (name == "mc_rule") {
        if (m_rules)
            m_rules->setVisible(true);
    } else if (name == "mc_ok_vip") {
        ui->hide(kScreen);
        ui->show("ui_charge", 0, nullptr, true);
    } else if (name.find("mc_img_viplevel") != std::string::npos) {
        int day = 0, vip = 0;
        UI_sign_gift_cell* cell = dynamic_cast<UI_sign_gift_cell*>(element->getUIParent());
        // The touched badge's parent must be a day cell with readable data; otherwise the touch
        // only logs.
        if (!readCell(cell, day, vip)) {
            CCLog("[DailySigninComponent::onTouchEndCompoment]a day cell without its data");
            return;
        }
        const msg::sign_award_data* r = record(day);
        if (!r)
            return;
        // Only today's cell can claim; any other day just shows its reward tip.
        if (day != m_today) {
            showSignGift(day);
            return;
        }
        OthersManager* others = OthersManager::instance();
        // Today's claims stop with a reminder while signAwardState is nonzero and section 5
        // reports status 0.
        if (others->signAwardState != 0 && FubenManager::instance()->getSectionStatus(5) == 0) {
            ConnectionHooks::reminder(kReminderLocked);
            return;
        }
        // a and c mean the ordinary reward and the VIP bonus are taken; b and d mean they can be
        // claimed. With the ordinary reward taken: a claimable bonus is claimed alone; a day with
        // a VIP level but no claimable bonus opens the choice box with that level; otherwise the
        // tip shows.
        const bool a = r->isget_general(), b = r->canget_general(), c = r->isget_vip(), d = r->canget_vip();
        if (a && c) {
            showSignGift(day);
        } else if (a) {
            if (d) {
                claim(day, true, false);
            } else if (r->vip() != 0) {
                UIComponentPara* para = new UIComponentPara();
                para->setIntParam(18);
                para->setUInt64Param(r->vip());
                ui->showAlert("ui_choisebox", 1000, para);
            } else {
                showSignGift(day);
            }
        } else if (c) {
            // Nothing: the bonus was taken before the reward itself.
        } else if (b || d) {
            // Claims both parts in one command when both are open, otherwise whichever one is.
            claim(day, d, b);
        } else {
            showSignGift(day);
        }
    }
}
