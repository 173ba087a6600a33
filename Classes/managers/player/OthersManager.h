// Events and daily tasks: the daily task list joined with the server's
// progress, the one-second hooks of the shop, task and player-bar screens, the
// activity switches and values, the event replies kept for their screens, the
// meal rule, the VIP purchase allowance, the once-per-run web notice and the
// start of a purchase. Screens and handlers read and write the fields
// directly; main thread only.
#ifndef PLAYER_OTHERSMANAGER_H
#define PLAYER_OTHERSMANAGER_H

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "OtherCmd.h"
#include "Singleton.h"
#include "massive.pb.h"
#include "message.pb.h"

class Table_dailytask;


// One daily task, by value inside the list.
struct dailyTaskData {
    uint32_t taskid = 0;
    Table_dailytask* row = nullptr; // never null
    uint32_t finish_counter = 0;    // kind 99: the server's count
    uint8_t state = 0;              // kind 99: the server's finished value; else the open flag
};

// A sunshine shop entry.
struct stSunShineItemInfo {
    uint32_t sunshine_id = 0;
    uint32_t is_buy = 0;
    uint32_t type = 0;
};

struct AngleDiamondData {
    uint32_t starttime = 0;
    uint32_t timelast = 0;
    uint32_t curstep = 0;
    uint32_t leftnum = 0;
    std::vector<massive::angel_reward_user> userlist;
    uint32_t getgold = 0;
};

struct ExpendDiamondData {
    uint32_t starttime = 0;
    uint32_t timelast = 0;
    uint32_t consumenum = 0;
    std::vector<massive::diamond_consume_cell> rewardlist;
};

struct MagicBoxData {
    uint32_t starttime = 0;
    uint32_t timelast = 0;
    std::vector<massive::magic_box_cell> boxlist;
};

struct NiubilityData {
    uint32_t starttime = 0;
    uint32_t timelast = 0;
    std::string name;
    uint32_t totaldays = 0;
    uint32_t daymobai = 0;
    std::vector<massive::mobai_reward_step> stepinfo;
};

// What getAvailableBuyTimes answers: a count of 0 or more is what is left;
// -1 and -10 show no count; -20 means buying opens at vipLevel.
struct BuyTimes {
    int times = -1;
    int vipLevel = 1;
};

class OthersManager : public Dod::Singleton<OthersManager> {
public:
    OthersManager();

    // ---- the one-second tick ----
    void timer();
    void shopFreeTimeColdDown();
    void taskTimeColdDown();
    void dailyTaskTimer();
    // Clears a purchase's flags on the eighth tick after its start.
    void checkPayCount();

    // ---- meals ----
    // 12:00-13:59 and 18:00-19:59 of the server-corrected local time.
    static bool timeIsAble();
    // Eaten when the meal is less than two hours old (a time ahead counts).
    void setIsEatedByTime(unsigned long long time);
    // A granted meal.
    void markEaten();
    // The eaten flag, dropped once the clock is in a meal window other than the one current
    // when it was set, so the evening meal needs no new login.
    bool hasEaten();
    // The meal window the clock is in (local day * 2, + 1 for the evening), or -1 outside.
    static int64_t mealWindow();

    void setDailySignGet(bool pending) { dailySignGet = pending ? 1 : 0; }
    msg::comm_dword_vec& getHeroGotVec() { return heroGotVec; }
    msg::server_open_charge& getServerOpenCharge() { return serverOpenCharge; }
    msg::pack_baozipu& getBaoZiPuData() { return baoZiPuData; }
    AngleDiamondData& getAngleDiamondData() { return angleDiamondData; }
    ExpendDiamondData& getExpendDiamondData() { return expendDiamondData; }
    MagicBoxData& getMagicBoxData() { return magicBoxData; }
    NiubilityData& getNiubilityData() { return niubilityData; }

    // ---- daily tasks ----
    // Once per run after the tables load; appends, does not empty first.
    void loadDailyTaskList();
    // The server's progress of kind-99 tasks; one refresh when any changed.
    void setDailyTaskData(const msg::daily_task_info_list& list);
    void refreshDailyTaskUI();
    // The open flags of a task kind (99 is the server's alone).
    void setActivityOpen(int kind, uint8_t state);
    std::vector<dailyTaskData*> getShowDailyTaskList();
    static Table_dailytask* getDailyTaskBase(int id);
    int getTaskCanGet(const dailyTaskData* task);
    int getTaskShowOrder(const dailyTaskData* task);

    // ---- shop, notice, purchases ----
    BuyTimes getAvailableBuyTimes(int shopsellId);
    void showAnnounceComponent();
    // Charge id of a Table_charge row, or 0 with a free price in yuan.
    void do_user_charge(int chargeId, int price);
    void setSunShineItemInfo(uint32_t endTime, const msg::pack_sunshine_item& items);

    // How a purchase reaches the store channel (product id, name, price in
    // fen, count, diamonds per yuan, the text handed back to the server).
    typedef std::function<void(const std::string& productId, const std::string& productName, int price, int count,
                               int exchangeRate, const std::string& extra)>
        PayStarter;
    static void setPayStarter(PayStarter starter);

    // ---- fields the screens and handlers share ----
    bool isEated = false;
    int64_t eatenWindow = -1; // mealWindow() when isEated was set
    msg::comm_dword_vec heroGotVec;
    msg::server_open_charge serverOpenCharge;
    msg::pack_baozipu baoZiPuData;
    AngleDiamondData angleDiamondData;
    ExpendDiamondData expendDiamondData;
    MagicBoxData magicBoxData;
    NiubilityData niubilityData;
    uint8_t angelTipFlag = 0;
    std::map<uint32_t, Cmd::stGeneralActivityOnOff> activitySwitches;
    std::map<int, bool> otherListOpen; // keys 1 to 99, all true
    uint8_t dailySignGet = 0;
    uint8_t signAwardState = 0;
    uint64_t runeStarUpId = 0;
    uint32_t runeStarUpValue = 0;
    uint8_t heroScreenFlag = 0;
    uint32_t serverOpenInfo[5] = {};
    uint32_t angelActiveValues[2] = {};
    uint8_t cardDrawCanGet = 0;
    uint8_t cardDrawFlag = 0;
    uint32_t payCount = 0;
    std::vector<dailyTaskData> dailyTaskList;
    std::map<uint32_t, dailyTaskData*> dailyTaskMap;
    massive::RetChargeLuckyDialInfo chargeLuckyDial;
    uint8_t baoZiPuOpen[2] = {};
    // The bun shop's four values (10200); the fourth, its refresh time, is
    // also the sunshine shop's next deal (10122), which both screens read.
    uint32_t baoZiPuInfo[4] = {};
    uint32_t baoZiPuSelect = 0;
    uint32_t activity14Info[4] = {};
    uint32_t summonAngelNeedGold = 0;
    uint32_t sunShineHighEndTime = 0;
    std::vector<stSunShineItemInfo> sunShineItemInfo;
};

#endif
