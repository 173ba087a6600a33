/*
 * Runs the player's events and daily tasks. A once-a-second timer refreshes the shop, task and
 * player-bar screens and ages a pending purchase. Meals are tracked by clock windows. The daily
 * task list is built once from the table, then updated with server progress or open flags. Shop
 * allowances and purchases are worked out from table rows. dailyTaskMap points into dailyTaskList,
 * so the map must be rebuilt whenever the list grows. The purchase flags set by do_user_charge are
 * cleared by checkPayCount once enough ticks pass.
 */
#include "OthersManager.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "CCLog.h"
#include "GameTime.h"
#include "GlobleSession.h"
#include "MainCharacter.h"
#include "PlayerStateViews.h"
#include "RewardManager.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "TableUtil.h"

#include "VornaThirdPlatform.h"

namespace {

UIManager* ui()
{
    return UIManager::sharedDirector();
}

OthersManager::PayStarter& payStarter()
{
    // Stays empty until setPayStarter is called; while it is empty, do_user_charge calls
    // VornaThirdPlatform::pay directly.
    static OthersManager::PayStarter starter;
    return starter;
}

// The kinds whose show order follows their open flag.
bool ordersByFlag(int kind)
{
    // Kinds 7, 8 and 11 to 17.
    return kind == 7 || kind == 8 || (kind >= 11 && kind <= 17);
}

enum { KIND_MEAL = 6, KIND_CARD_DRAW = 7, KIND_GIFTS = 8, KIND_SIGN_IN = 10, KIND_SERVER = 99 };

} // namespace

OthersManager::OthersManager()
{
    // Every key from 1 to 99 starts as open.
    for (int key = 1; key <= 99; ++key)
        otherListOpen[key] = true;
}

// ---- the one-second tick ----

void OthersManager::timer()
{
    shopFreeTimeColdDown();
    taskTimeColdDown();
    dailyTaskTimer();
    checkPayCount();
}

void OthersManager::shopFreeTimeColdDown()
{
    if (ShopFreeTimeView* shop = ui()->shown<ShopFreeTimeView>("ui_shop_random"))
        shop->showFreeColdDownTime();
}

void OthersManager::taskTimeColdDown()
{
    if (TaskCountDownView* tasks = ui()->shown<TaskCountDownView>("ui_task"))
        tasks->taskColdDown();
}

void OthersManager::dailyTaskTimer()
{
    int count = 0;
    // Counts the tasks that can be claimed right now, adding up getTaskCanGet for each task in the
    // list.
    for (const dailyTaskData& task : dailyTaskList)
        count += getTaskCanGet(&task);
    if (OthersNumView* bar = ui()->existing<OthersNumView>("ui_playerInfo"))
        bar->updateOthersNum(count);
}

void OthersManager::checkPayCount()
{
    MainCharacter* me = MainCharacter::instance();
    // Runs only while both purchase flags are set, so once they are cleared payCount stops
    // growing.
    if (me->getPayFinishFlag() == 0 || me->getPayResult() == 0)
        return;
    // do_user_charge resets payCount to 0. Ticks that see 0 through 6 return here, and the tick
    // that sees 7 clears both flags, leaving payCount at 8.
    if (payCount++ < 7)
        return;
    me->setPayFinishFlag(0);
    me->setPayResult(0);
}

// ---- meals ----

bool OthersManager::timeIsAble()
{
    const struct tm* now = GameTime::instance()->getFormatTime();
    if (!now)
        return false;
    const int hour = now->tm_hour;
    // Only the hours 12, 13, 18 and 19 count.
    return hour == 12 || hour == 13 || hour == 18 || hour == 19;
}

void OthersManager::setIsEatedByTime(unsigned long long time)
{
    // A time of 0 means no meal is recorded.
    if (time == 0) {
        isEated = false;
        return;
    }
    const uint32_t now = GameTime::instance()->getTimestamp();
    // Unsigned subtraction read as signed makes a time ahead of the clock negative, so it counts
    // as eaten. For example, now 10000 and time 4000 give 6000, which is under 7200, so the meal
    // counts as eaten. Outside meal hours eatenWindow becomes -1.
    isEated = int32_t(now - uint32_t(time)) < 7200;
    eatenWindow = mealWindow();
}

void OthersManager::markEaten()
{
    isEated = true;
    eatenWindow = mealWindow();
}

bool OthersManager::hasEaten()
{
    const int64_t window = mealWindow();
    // Outside meal hours the flag is kept. A meal eaten at 12:30 is dropped at 18:10 because the
    // window moves from the lunch value to the evening value. A flag set outside the hours, with
    // window -1, is dropped in the first window reached.
    if (isEated && window >= 0 && window != eatenWindow)
        isEated = false;
    return isEated;
}

int64_t OthersManager::mealWindow()
{
    const struct tm* now = GameTime::instance()->getFormatTime();
    if (!now || !timeIsAble())
        return -1;
    // Days counted from the year's start and the year: distinct for every local day.
    return (int64_t(now->tm_year) * 400 + now->tm_yday) * 2 + (now->tm_hour >= 18 ? 1 : 0);
}

// ---- daily tasks ----

void OthersManager::loadDailyTaskList()
{
    for (Table_dailytask* row : Table_Manager::sharedDirector()->getTable_dailytaskList()) {
        // Null rows are skipped, and new tasks are appended after any already in the list.
        if (!row)
            continue;
        dailyTaskData task;
        task.taskid = uint32_t(row->id);
        task.row = row;
        dailyTaskList.push_back(task);
    }
    // The list may have moved: the map points into it afresh.
    dailyTaskMap.clear();
    for (dailyTaskData& task : dailyTaskList)
        dailyTaskMap[task.taskid] = &task;
}

void OthersManager::setDailyTaskData(const msg::daily_task_info_list& list)
{
    if (list.tasklist_size() == 0)
        return;
    bool changed = false;
    for (const msg::daily_task_info& info : list.tasklist()) {
        auto it = dailyTaskMap.find(info.taskid());
        // Ids not in the table and tasks of any kind other than 99 are ignored.
        if (it == dailyTaskMap.end() || it->second->row->kind != KIND_SERVER)
            continue;
        dailyTaskData* task = it->second;
        const uint8_t state = uint8_t(info.finished());
        if (task->finish_counter != info.finish_counter() || task->state != state)
            changed = true;
        task->finish_counter = info.finish_counter();
        task->state = state;
    }
    if (changed)
        refreshDailyTaskUI();
}

void OthersManager::refreshDailyTaskUI()
{
    if (UICompoment* hub = ui()->shown("ui_otherlist2"))
        hub->update();
}

void OthersManager::setActivityOpen(int kind, uint8_t state)
{
    // Kind 99 takes its state only from setDailyTaskData.
    if (kind == KIND_SERVER)
        return;
    bool changed = false;
    for (dailyTaskData& task : dailyTaskList) {
        if (task.row->kind == kind && task.state != state) {
            task.state = state;
            changed = true;
        }
    }
    if (changed)
        refreshDailyTaskUI();
}

std::vector<dailyTaskData*> OthersManager::getShowDailyTaskList()
{
    std::vector<dailyTaskData*> shown;
    for (dailyTaskData& task : dailyTaskList) {
        // A task is hidden while its state equals its row's hideState.
        if (task.state != uint8_t(task.row->hideState))
            shown.push_back(&task);
    }
    return shown;
}

Table_dailytask* OthersManager::getDailyTaskBase(int id)
{
    return Table_Manager::sharedDirector()->getTable_dailytask(id);
}

int OthersManager::getTaskCanGet(const dailyTaskData* task)
{
    if (!task)
        return 0;
    switch (task->row->kind) {
    // Each kind draws its answer from a different place: the meal window, the card-draw flag, the
    // reward manager, the sign-in flags, or the server state.
    case KIND_MEAL:
        return !hasEaten() && timeIsAble() ? 1 : 0;
    case KIND_CARD_DRAW:
        return cardDrawCanGet ? 1 : 0;
    case KIND_GIFTS:
        return RewardManager::instance()->getcanget() ? 1 : 0;
    case KIND_SIGN_IN:
        return dailySignGet && signAwardState == 0 ? 1 : 0;
    case KIND_SERVER:
        return task->state == 1 ? 1 : 0;
    default:
        return 0;
    }
}

int OthersManager::getTaskShowOrder(const dailyTaskData* task)
{
    if (!task)
        return 0;
    // For kinds 7, 8 and 11 to 17 the sort key is the open flag; every other kind sorts by whether
    // it can be claimed.
    if (ordersByFlag(task->row->kind))
        return task->state == 1 ? 1 : 0;
    return getTaskCanGet(task);
}

// ---- shop, notice, purchases ----

BuyTimes OthersManager::getAvailableBuyTimes(int shopsellId)
{
    BuyTimes result;
    const Table_shopsell* row = Table_Manager::sharedDirector()->getTable_shopsell(shopsellId);
    if (!row || row->vipLimits.empty())
        return result;
    MainCharacter* me = MainCharacter::instance();
    const int vip = me->getCurrentVipLevel();
    if (vip <= 0)
        result.times = -20;
    // vipLimits holds level:count steps separated by '_'. With "1:0_3:5", VIP 3 and one bought,
    // step 1 gives -20 with vipLevel 2, and step 2 gives 5-1 = 4. VIP 4 would end the last step at
    // -10.
    const std::vector<std::string> steps = kavtables::splitTexts(row->vipLimits, "_");
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::vector<std::string> parts = kavtables::splitTexts(steps[i], ":");
        if (parts.size() < 2)
            continue;
        const int level = std::atoi(parts[0].c_str());
        const int count = std::atoi(parts[1].c_str());
        if (count == 0) {
            result.times = -20;
            result.vipLevel = level + 1;
            continue;
        }
        if (vip >= level)
            result.times = std::max(0, count - int(me->getUsedLimitNumByItemID(uint32_t(row->goodsId))));
        if (i + 1 == steps.size() && vip > level)
            result.times = -10;
    }
    return result;
}

void OthersManager::showAnnounceComponent()
{
    GlobleSession* session = GlobleSession::instance();
    // At level 4 or below the notice is marked as shown without being displayed, so it also stays
    // hidden for the rest of the run.
    if (MainCharacter::instance()->getlevel() <= 4) {
        session->isAnnounceShown = 1;
        return;
    }
    if (session->isAnnounceShown)
        return;
    session->isAnnounceShown = 1;
    ui()->show("ui_announcement_net_version", 1000, nullptr, true);
}

void OthersManager::setPayStarter(PayStarter starter)
{
    payStarter() = std::move(starter);
}

void OthersManager::do_user_charge(int chargeId, int price)
{
    const uint64_t charid = MainCharacter::instance()->getPlayerBaseInfo()->getCharid();
    std::string productId;
    std::string productName;
    // A charge id of 0 keeps the caller's price and sends an empty product id and name. A known
    // row sets both and its own yuan price, and a missing row stops the purchase.
    if (chargeId != 0) {
        const Table_charge* row = Table_Manager::sharedDirector()->getTable_charge(chargeId);
        if (!row)
            return;
        productId = row->productId;
        productName = std::to_string(row->diamonds) + (row->kind == 2 ? "钻包月" : "钻");
        price = row->priceYuan;
    }
    const std::string extra = "productId=" + productId + ",charid=" + std::to_string(charid);
    if (payStarter()) {
        // The price goes out multiplied by 100, so a price of 6 becomes 600.
        payStarter()(productId, productName, price * 100, 1, 10, extra);
    } else {
        VornaThirdPlatform::pay(productId.c_str(), productName.c_str(), price * 100, 1, 10, extra.c_str());
    }
    MainCharacter* me = MainCharacter::instance();
    // Both flags are set and payCount is reset, so checkPayCount clears them a few ticks later
    // whatever the store channel does.
    me->setPayResult(1);
    me->setPayFinishFlag(1);
    payCount = 0;
    ui()->showAlert("ui_loading", 10000, nullptr);
}

void OthersManager::setSunShineItemInfo(uint32_t endTime, const msg::pack_sunshine_item& items)
{
    // The end time is stored as baoZiPuInfo[3], then the list is rebuilt from scratch in the
    // server's order.
    baoZiPuInfo[3] = endTime;
    sunShineItemInfo.clear();
    for (const msg::sunshine_item& item : items.sunshine_item_list()) {
        stSunShineItemInfo info;
        info.sunshine_id = item.sunshine_id();
        info.is_buy = item.is_buy();
        info.type = item.type();
        sunShineItemInfo.push_back(info);
    }
}
