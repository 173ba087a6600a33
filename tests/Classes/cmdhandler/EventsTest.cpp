// Daily tasks, meals, purchases and event data (OthersManager), bounty tasks
// (TaskManager) and friends (FriendManager) on the sample tables and
// recording screens.
#include <ctime>

#include "FriendManager.h"
#include "GameTime.h"
#include "HandlerFixture.h"
#include "OthersManager.h"
#include "PlayerStateViews.h"
#include "RewardManager.h"
#include "TaskManager.h"

using namespace handlertest;

namespace {

// Counts passed to updateOthersNum are kept in call order, one per call.
struct RecPlayerBar : RecPlayerInfo {  // the bar serves the view itself
    void updateOthersNum(int count) override { counts.push_back(count); }
    std::vector<int> counts;
};
struct RecFriends : kavtest::FakeScreen, FriendSearchView {
    // Only the searched player's id is kept, in arrival order.
    void showSearchResult(const msg::relation_data_cell& record) override { found.push_back(record.friendid()); }
    std::vector<uint32_t> found;
};
struct RecShop : kavtest::FakeScreen, ShopFreeTimeView {
    // Each showFreeColdDownTime call adds one to `ticks`.
    void showFreeColdDownTime() override { ++ticks; }
    int ticks = 0;
};

class Events : public HandlerFixture {
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // The managers are destroyed so each test loads its tables and lists into fresh instances.
        OthersManager::destroyInstance();
        TaskManager::destroyInstance();
        FriendManager::destroyInstance();
        RewardManager::destroyInstance();
        UICompomentCreater::registerScreen<RecPlayerBar>("ui_playerInfo");
        UICompomentCreater::registerScreen<RecFriends>("ui_friend");
        UICompomentCreater::registerScreen<RecShop>("ui_shop_random");
        for (const char* name : {"ui_otherlist2", "ui_announcement_net_version"})
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
        // Fills dailyTaskList and dailyTaskMap from the sample table.
        // DailyTasksInTableOrderWithTheirMap shows that a further call appends rather than
        // replaces.
        others()->loadDailyTaskList();
    }
    void TearDown() override
    {
        // The pay starter and the clock hold lambdas that may capture a test's locals or values.
        // Both are cleared before the next test.
        OthersManager::setPayStarter(nullptr);
        GameTime::instance()->setClock(nullptr);
        OthersManager::destroyInstance();
        TaskManager::destroyInstance();
        FriendManager::destroyInstance();
        HandlerFixture::TearDown();
    }
    static OthersManager* others() { return OthersManager::instance(); }
    static FriendManager* friends() { return FriendManager::instance(); }
    // at() throws std::out_of_range for an id missing from the map, so a wrong id fails the test
    // loudly.
    static dailyTaskData* task(uint32_t id) { return others()->dailyTaskMap.at(id); }
    static int updatesOf(const std::string& name)
    {
        const auto events = kavtest::FakeScreenHooks::eventsOf(name);
        return int(std::count(events.begin(), events.end(), "update"));
    }
    // Server time at a local hour and minute of some day.
    static void setLocalTime(int hour, int minute)
    {
        struct tm t = {};
        t.tm_year = 126;
        t.tm_mon = 5;
        t.tm_mday = 10;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_isdst = -1;
        // mktime reads the fields as local time, and tm_isdst = -1 lets it pick daylight saving.
        // The clock therefore shows the requested local hour and minute in any time zone.
        const time_t at = mktime(&t);
        GameTime::instance()->setClock([at] { return at; });
    }
    static void setVip(uint64_t charged)
    {
        msg::vip_get_step step;
        // Only the charged total is set; the VIP level is then derived from it, as
        // PurchaseAllowanceByVipSteps checks.
        step.set_charge_num(charged);
        MainCharacter::instance()->set_charge_info(step);
    }
    static msg::relation_data_cell record(uint32_t id, uint32_t state, const char* name = "友", uint32_t online = 0)
    {
        msg::relation_data_cell r;
        r.set_friendid(id);
        r.set_state(state);
        r.set_friendname(name);
        r.set_online_time(online);
        return r;
    }
    template <uint16_t ID>
    static Bytes shortMessage(const google::protobuf::MessageLite& m)
    {
        const std::string body = m.SerializeAsString();
        // Layout: the id at bytes 0–1, zeros at 2–5, a 16-bit body length at 6–7 and the body from
        // byte 8. For example, a 12-byte body gives 20 bytes with 12 at offset 6.
        Bytes b(8 + body.size(), 0);
        const uint16_t id = ID;
        const uint16_t size = uint16_t(body.size());
        std::memcpy(b.data(), &id, 2);
        std::memcpy(b.data() + 6, &size, 2);
        std::copy(body.begin(), body.end(), b.begin() + 8);
        return b;
    }
    static std::vector<uint32_t> ids(int state)
    {
        std::vector<msg::relation_data_cell> list;
        // The ids come back in the order the manager keeps the list for that state.
        friends()->get_friendInfo(state, list);
        std::vector<uint32_t> out;
        for (const auto& r : list)
            out.push_back(r.friendid());
        return out;
    }
    static Bytes addResult(uint64_t user, uint8_t result, uint8_t side)
    {
        Cmd::stReturnAddResult c = Cmd::makeCmd<Cmd::stReturnAddResult>();
        c.userid = user;
        c.result = result;
        c.side = side;
        return bytesOf(c);
    }
};

// The windows are 12:00–13:59 and 18:00–19:59: each start minute is inside, and 14:00 and 20:00
// are already outside.
TEST_F(Events, MealHoursAndMealTime)
{
    struct Case {
        int hour, minute;
        bool open;
    } cases[] = {{11, 59, false}, {12, 0, true}, {13, 59, true}, {14, 0, false},
                 {17, 59, false}, {18, 0, true}, {19, 59, true}, {20, 0, false}};
    for (const Case& c : cases) {
        setLocalTime(c.hour, c.minute);
        EXPECT_EQ(OthersManager::timeIsAble(), c.open) << c.hour << ":" << c.minute;
    }
    // The meal task is claimable in a window until eaten.
    setLocalTime(12, 30);
    // Task 4 is the meal task; 12:30 is inside the lunch window.
    EXPECT_EQ(others()->getTaskCanGet(task(4)), 1);
    others()->markEaten();
    EXPECT_EQ(others()->getTaskCanGet(task(4)), 0);
    // The lunch counts for its own window only: at 18:00 the evening meal is claimable.
    setLocalTime(13, 59);
    EXPECT_EQ(others()->getTaskCanGet(task(4)), 0);
    setLocalTime(18, 0);
    EXPECT_EQ(others()->getTaskCanGet(task(4)), 1);
    others()->markEaten();
    EXPECT_EQ(others()->getTaskCanGet(task(4)), 0);
}

TEST_F(Events, DailyTasksInTableOrderWithTheirMap)
{
    OthersManager* o = others();
    // The sample table has 17 daily tasks, and the map points at the entries inside the vector.
    ASSERT_EQ(o->dailyTaskList.size(), 17u);
    EXPECT_EQ(o->dailyTaskList.front().taskid, 1u);
    EXPECT_EQ(o->dailyTaskList.back().row->kind, 13);
    for (dailyTaskData& t : o->dailyTaskList)
        EXPECT_EQ(o->dailyTaskMap.at(t.taskid), &t);
    // A second load appends; the map points at the later copies.
    o->loadDailyTaskList();
    // The second load appends another 17 entries and rewrites each map entry to its new copy. Task
    // 1 is now found at index 17, the first of the appended block.
    ASSERT_EQ(o->dailyTaskList.size(), 34u);
    EXPECT_EQ(o->dailyTaskMap.at(1), &o->dailyTaskList[17]);
    // Keys 1 to 99 are present and 100 is not.
    EXPECT_EQ(o->otherListOpen.size(), 99u);
    EXPECT_TRUE(o->otherListOpen.at(99));
    EXPECT_EQ(o->otherListOpen.count(100), 0u);
    EXPECT_EQ(OthersManager::getDailyTaskBase(5)->kind, 10);
    // An id missing from the table gives null.
    EXPECT_EQ(OthersManager::getDailyTaskBase(77), nullptr);
}

TEST_F(Events, ServerProgressRefreshesTheHubOncePerChangedList)
{
    // The hub is shown so its update events are recorded.
    show("ui_otherlist2");
    const int before = updatesOf("ui_otherlist2");
    msg::daily_task_info_list list;
    auto add = [&list](uint32_t id, uint32_t counter, uint32_t finished) {
        msg::daily_task_info* i = list.add_tasklist();
        i->set_taskid(id);
        i->set_finish_counter(counter);
        i->set_finished(finished);
    };
    add(1, 2, 0);
    // Only the low byte of `finished` becomes the state, so 0x101 gives state 1.
    add(2, 0, 0x101); // low byte kept
    add(4, 9, 1);     // a meal task: not the server's
    add(77, 1, 1);    // unknown
    others()->setDailyTaskData(list);
    // Four entries, of which only tasks 1 and 2 are applied, yet the hub refreshes once for the
    // whole list.
    EXPECT_EQ(updatesOf("ui_otherlist2"), before + 1);
    EXPECT_EQ(task(1)->finish_counter, 2u);
    EXPECT_EQ(task(2)->state, 1);
    EXPECT_EQ(task(4)->finish_counter, 0u);
    // The same values again: no refresh; nothing at all: none either.
    others()->setDailyTaskData(list);
    others()->setDailyTaskData(msg::daily_task_info_list());
    EXPECT_EQ(updatesOf("ui_otherlist2"), before + 1);

    // Across these three activity calls the hub gets a single extra refresh, which makes the total
    // before + 2. Opening activity 7 sets task 6 to state 1.
    others()->setActivityOpen(99, 1);
    EXPECT_EQ(task(1)->state, 0);
    others()->setActivityOpen(7, 1);
    EXPECT_EQ(task(6)->state, 1);
    others()->setActivityOpen(7, 1);
    EXPECT_EQ(updatesOf("ui_otherlist2"), before + 2);
}

TEST_F(Events, ClaimRulesShowOrderAndThePlayerBarCount)
{
    // 9:00 is outside both meal windows, so the meal task cannot be claimed.
    setLocalTime(9, 0);
    OthersManager* o = others();
    struct Case {
        uint32_t task;
        std::function<void()> make;
        int canGet;
        int order;
    } cases[] = {
        {6, [o] { o->cardDrawCanGet = 1; }, 1, 0}, // kind 7: ordered by its flag
        {6, [] { task(6)->state = 1; }, 1, 1},
        {7, [] { RewardManager::instance()->canget = 1; }, 1, 0},
        {8, [] {}, 0, 0}, // kind 9: never
        {5, [o] { o->dailySignGet = 1; }, 1, 1},
        {5, [o] { o->signAwardState = 1; }, 0, 0},
        {1, [] { task(1)->state = 1; }, 1, 1},
        {4, [] {}, 0, 0}, // the meal, out of hours
    };
    // make() changes accumulate across cases. For example, task 5's second case still has
    // dailySignGet = 1, but signAwardState = 1 now makes it unclaimable.
    for (Case& c : cases) {
        c.make();
        EXPECT_EQ(o->getTaskCanGet(task(c.task)), c.canGet) << c.task;
        EXPECT_EQ(o->getTaskShowOrder(task(c.task)), c.order) << c.task;
    }
    // A null task gives 0 from both queries.
    EXPECT_EQ(o->getTaskCanGet(nullptr), 0);
    EXPECT_EQ(o->getTaskShowOrder(nullptr), 0);
    // Shown: tasks whose state differs from their hide state (2 for the daily tasks 1, 2, 3
    // and 16, 0 for the events, of which only task 6 is open).
    EXPECT_EQ(o->getShowDailyTaskList().size(), 5u);

    show("ui_playerInfo");
    show("ui_shop_random");
    // One timer call sends one count to the player bar and one tick to the random shop.
    o->timer();
    auto* bar = dynamic_cast<RecPlayerBar*>(UIManager::sharedDirector()->getUICompomentPtrByName("ui_playerInfo"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->counts, std::vector<int>{3}); // card draw, gifts, task 1
    EXPECT_EQ(dynamic_cast<RecShop*>(UIManager::sharedDirector()->getUICompomentPtrByName("ui_shop_random"))->ticks, 1);
}

TEST_F(Events, PurchaseAllowanceByVipSteps)
{
    // A purchase record for item 3001 with limitnum 1, present for every case below.
    msg::buy_limit_cell* bought = MainCharacter::instance()->getShopBuyLimit().add_buylimit();
    bought->set_itemid(3001);
    bought->set_limitnum(1);
    struct Case {
        int offer;
        uint64_t charged; // 10, 50, 100, 200: VIP 1 to 4
        int times, vipLevel;
    } cases[] = {
        {9001, 50, 4, 1},   {9001, 200, -10, 1}, {9001, 0, -20, 1}, {9001, 10, 4, 1},
        {9002, 10, -20, 1}, {9002, 50, 5, 1},    {3, 50, -1, 1},    {777, 50, -1, 1},
    };
    // The same offer gives different times at different charged totals, and every case expects
    // vipLevel 1.
    for (const Case& c : cases) {
        setVip(c.charged);
        const BuyTimes t = others()->getAvailableBuyTimes(c.offer);
        EXPECT_EQ(t.times, c.times) << c.offer << " at " << c.charged;
        EXPECT_EQ(t.vipLevel, c.vipLevel) << c.offer << " at " << c.charged;
    }
}

TEST_F(Events, WebNoticeOncePerRunAndNotBelowLevelFive)
{
    // Neither call shows the notice. The level-3 call already uses up the run's one showing, so
    // the level-5 call stays blank.
    me()->set_level(3);
    others()->showAnnounceComponent();
    me()->set_level(5);
    others()->showAnnounceComponent();
    EXPECT_FALSE(shown("ui_announcement_net_version"));

    // Resetting the session starts a new run, so the notice shows once at level 5.
    GlobleSession::instance()->reset();
    others()->showAnnounceComponent();
    EXPECT_TRUE(shown("ui_announcement_net_version"));
    UIManager::sharedDirector()->hide("ui_announcement_net_version");
    // Hidden after being shown once, the notice does not come back in the same run.
    others()->showAnnounceComponent();
    EXPECT_FALSE(shown("ui_announcement_net_version"));
}

TEST_F(Events, PurchasesGoToTheStoreAndTheirFlagsClearOnTheEighthTick)
{
    struct Pay {
        std::string id, name, extra;
        int price;
    };
    std::vector<Pay> pays;
    // Every purchase must reach the store with count 1 and rate 10.
    OthersManager::setPayStarter([&pays](const std::string& id, const std::string& name, int price, int count,
                                         int rate, const std::string& extra) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(rate, 10);
        pays.push_back({id, name, extra, price});
    });
    // Sets char id 4242, which the purchase's extra string carries as "charid=4242".
    me()->modifyPlayerBaseInfo(4242, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, "付");
    // Offer 1 takes its price from the table (600) and ignores the 999 passed in. Offer 0 has no
    // table entry, so the passed 12 becomes the price 1200 and the product id stays empty.
    others()->do_user_charge(1, 999);
    others()->do_user_charge(6, 0);
    others()->do_user_charge(0, 12);
    others()->do_user_charge(77, 12); // no such offer: nothing
    ASSERT_EQ(pays.size(), 3u);
    EXPECT_EQ(pays[0].id, "com.kav.diamond60");
    EXPECT_EQ(pays[0].name, "60钻");
    EXPECT_EQ(pays[0].price, 600);
    EXPECT_EQ(pays[0].extra, "productId=com.kav.diamond60,charid=4242");
    EXPECT_EQ(pays[1].name, "300钻包月");
    EXPECT_EQ(pays[1].price, 2500);
    EXPECT_EQ(pays[2].id, "");
    EXPECT_EQ(pays[2].name, "");
    EXPECT_EQ(pays[2].price, 1200);
    EXPECT_EQ(pays[2].extra, "productId=,charid=4242");
    // Starting a purchase shows the loading screen.
    EXPECT_TRUE(shown("ui_loading"));

    // The store never answers: the flags survive seven ticks.
    for (int tick = 1; tick <= 7; ++tick) {
        others()->checkPayCount();
        EXPECT_EQ(me()->getPayResult(), 1) << tick;
        EXPECT_EQ(me()->getPayFinishFlag(), 1) << tick;
    }
    others()->checkPayCount();
    EXPECT_EQ(me()->getPayResult(), 0);
    EXPECT_EQ(me()->getPayFinishFlag(), 0);

    // The store reports the end (a failure too): the flags go at once and
    // the count stops.
    others()->do_user_charge(2, 0);
    me()->onPayReturn();
    others()->checkPayCount();
    EXPECT_EQ(others()->payCount, 0u);
}

// 10122: next deal time (u32) at 6, length (u32) at 10, msg::pack_sunshine_item from 14.
// 10200: four u32 values from 6 (the fourth the refresh time), length at 22, body from 26.
TEST_F(Events, SunshineEntriesShareTheBunShopsFourthValue)
{
    UICompomentCreater::registerScreen<kavtest::FakeScreen>("ui_sunshine");
    msg::pack_sunshine_item items;
    items.add_sunshine_item_list()->set_sunshine_id(3);
    items.add_sunshine_item_list()->set_is_buy(1);
    const std::string body = items.SerializeAsString();
    // The list is first sized to 5 so the test can show the reply replaces it with exactly its two
    // entries.
    others()->sunShineItemInfo.resize(5);
    // Only the fourth bun-shop value is written by 10122, so index 0 keeps its 4.
    others()->baoZiPuInfo[0] = 4;
    ASSERT_TRUE(receive(wire({le16(10122), le32(0), le32(777), le32(uint32_t(body.size())), Bytes(body.begin(), body.end())})));
    ASSERT_EQ(others()->sunShineItemInfo.size(), 2u);
    EXPECT_EQ(others()->sunShineItemInfo[0].sunshine_id, 3u);
    EXPECT_EQ(others()->sunShineItemInfo[1].is_buy, 1u);
    EXPECT_EQ(others()->baoZiPuInfo[3], 777u);
    EXPECT_EQ(others()->baoZiPuInfo[0], 4u);
    // The bun shop's own answer writes the same place.
    ASSERT_TRUE(receive(wire({le16(10200), le32(0), le32(1), le32(2), le32(3), le32(900), le32(0)})));
    EXPECT_EQ(others()->baoZiPuInfo[3], 900u);
}

TEST_F(Events, BountyTasks)
{
    TaskManager* t = TaskManager::instance();
    msg::user_task_info_list list;
    auto add = [&list](uint32_t id, uint32_t type, uint32_t finished, uint32_t daytimes, uint32_t level) {
        msg::user_task_info* i = list.add_tasklist();
        i->set_taskid(id);
        i->set_type(type);
        i->set_finished(finished);
        i->set_daytimes(daytimes);
        i->set_level(level);
    };
    // Finished 0x102 keeps its low byte, so task 9001 reports state 2. With daytimes 4 against 3 a
    // day, 3 − 4 = −1 times are left.
    add(9001, 2, 0x102, 4, 10);
    add(1, 1, 0, 1, 11);
    t->setTaskInfo(list);
    EXPECT_EQ(t->getTaskState(9001), 2);
    EXPECT_EQ(t->getTaskState(2), 0);
    EXPECT_EQ(t->getTaskLeftTimes(9001), -1); // 3 a day on stage 105, done 4 times
    EXPECT_EQ(t->getTaskLeftTimes(1), 98);
    // An unknown task gives state 0 and 0 left times.
    EXPECT_EQ(t->getTaskLeftTimes(2), 0);
    EXPECT_EQ(TaskManager::getTaskUI(9002), "ui_c");
    EXPECT_EQ(TaskManager::getTaskUI(9003), "");
    EXPECT_EQ(TaskManager::getTaskUI(1), "ui_fuben_new");
    EXPECT_EQ(TaskManager::getTaskUI(77), "");
    EXPECT_FALSE(t->hasFinishedCommTask());
    // Task 3 is added to the same list, so the second setTaskInfo sees all three tasks, one of
    // them finished.
    add(3, 1, 1, 0, 1);
    t->setTaskInfo(list);
    EXPECT_TRUE(t->hasFinishedCommTask());
    EXPECT_TRUE(TaskManager::checkTaskFubenID(105));
    EXPECT_FALSE(TaskManager::checkTaskFubenID(106));

    me()->set_level(10);
    msg::user_task_info_list shown;
    shown.add_tasklist()->set_taskid(5);
    // setShowTask appends to the list it is given. Task 5 stays first, then 9001 (level 10) and 3
    // (level 1) are added, while task 1 (level 11, above the player's 10) is left out.
    t->setShowTask(shown);
    ASSERT_EQ(shown.tasklist_size(), 3); // kept, level 10, level 1
    EXPECT_EQ(shown.tasklist(1).taskid(), 9001u);
    EXPECT_EQ(shown.tasklist(2).taskid(), 3u);
}

TEST_F(Events, FriendListsLoadAddAndDelete)
{
    msg::relation_data data;
    *data.add_relation_list() = record(5, 2);
    *data.add_relation_list() = record(6, 1);
    *data.add_relation_list() = record(5, 1); // the same player in the other list
    *data.add_relation_list() = record(0, 2); // dropped
    *data.add_relation_list() = record(5, 2, "又一个"); // a second copy: the first stays
    // Built as command 10082 in the short-message layout: id, zeros, 16-bit length at 6, body from
    // 8.
    const Bytes load = shortMessage<10082>(data);
    show("ui_friend");
    const int before = updatesOf("ui_friend");
    // The same load applied twice leaves the same lists with no repeats, and the screen refreshes
    // once per call.
    EXPECT_TRUE(friends()->process_loadfriend(reinterpret_cast<const Cmd::stLoadFriend*>(load.data()),
                                              unsigned(load.size())));
    EXPECT_TRUE(friends()->process_loadfriend(reinterpret_cast<const Cmd::stLoadFriend*>(load.data()),
                                              unsigned(load.size())));
    EXPECT_EQ(ids(2), std::vector<uint32_t>{5});
    // Player 5 is in both lists, and within list 1 the order is the order of arrival.
    EXPECT_EQ(ids(1), (std::vector<uint32_t>{6, 5}));
    EXPECT_EQ(updatesOf("ui_friend"), before + 2);
    msg::relation_data_cell found;
    // Player 5 is found in the state-1 list before the state-2 one.
    friends()->get_friend(5, found);
    EXPECT_EQ(found.state(), 1u); // state 1 first
    msg::relation_data_cell none = record(0, 0);
    // An unknown id leaves the output untouched, so its friendid stays 0.
    friends()->get_friend(99, none);
    EXPECT_EQ(none.friendid(), 0u);
    std::vector<msg::relation_data_cell> kept = {record(1, 1)};
    // An unused state leaves the caller's vector as it was, still holding one record.
    friends()->get_friendInfo(7, kept);
    EXPECT_EQ(kept.size(), 1u);

    // A single added record is appended at the end of list 1.
    const Bytes added = shortMessage<10077>(record(8, 1));
    EXPECT_TRUE(friends()->process_addfriend(reinterpret_cast<const Cmd::stReturnAddFriend*>(added.data()),
                                             unsigned(added.size())));
    EXPECT_EQ(ids(1), (std::vector<uint32_t>{6, 5, 8}));

    // A user id with high bits set names nobody.
    Cmd::stDelFriend del = Cmd::makeCmd<Cmd::stDelFriend>();
    // Only the low 32 bits name a friend, so with bit 32 set no entry matches and list 1 is
    // unchanged.
    del.userid = (1ull << 32) | 6;
    del.state = 1;
    EXPECT_TRUE(friends()->process_delfriend(&del, sizeof del));
    EXPECT_EQ(ids(1), (std::vector<uint32_t>{6, 5, 8}));
    del.userid = 5;
    EXPECT_TRUE(friends()->process_delfriend(&del, sizeof del));
    EXPECT_EQ(ids(1), (std::vector<uint32_t>{6, 8}));
    // Each delete call raises reminder 27, including the one that removed nobody.
    EXPECT_EQ(reminders, (std::vector<int>{27, 27}));

    // A search result goes to the friend screen only and does not change list 1.
    const Bytes search = shortMessage<10075>(record(12, 0));
    EXPECT_TRUE(friends()->process_findfriend(reinterpret_cast<const Cmd::stReturnFriendInfo*>(search.data()),
                                              unsigned(search.size())));
    auto* screen = dynamic_cast<RecFriends*>(UIManager::sharedDirector()->getUICompomentPtrByName("ui_friend"));
    EXPECT_EQ(screen->found, std::vector<uint32_t>{12});
    EXPECT_EQ(ids(1).size(), 2u);
}

TEST_F(Events, FriendAddResults)
{
    // Players 6 and 7 start in list 1 as pending requests.
    friends()->add_friend(record(6, 1));
    friends()->add_friend(record(7, 1));
    struct Case {
        uint64_t user;
        uint8_t result, side;
        std::vector<int> reminders;
    } cases[] = {
        {6, 1, 1, {45}}, {6, 2, 1, {}}, {6, 2, 2, {47}}, {6, 3, 2, {48}},
        {6, 4, 2, {}},   {6, 1, 3, {}},
        {9, 1, 2, {}}, // not requested, no screen yet: nothing
    };
    for (const Case& c : cases) {
        reminders.clear();
        const Bytes cmd = addResult(c.user, c.result, c.side);
        EXPECT_TRUE(friends()->process_addresult(reinterpret_cast<const Cmd::stReturnAddResult*>(cmd.data()),
                                                 unsigned(cmd.size())));
        EXPECT_EQ(reminders, c.reminders) << int(c.result) << "/" << int(c.side);
    }
    EXPECT_EQ(ids(1), (std::vector<uint32_t>{6, 7}));

    // Accepted with the screen created: the request becomes a friend.
    show("ui_friend");
    UIManager::sharedDirector()->hide("ui_friend");
    const int before = updatesOf("ui_friend");
    reminders.clear();
    // Player 6 moves from list 1 to list 2, and player 9, never requested, moves nowhere. Both
    // calls still refresh the screen and raise reminder 46.
    for (uint64_t user : {uint64_t(6), uint64_t(9)}) {
        const Bytes cmd = addResult(user, 1, 2);
        friends()->process_addresult(reinterpret_cast<const Cmd::stReturnAddResult*>(cmd.data()),
                                     unsigned(cmd.size()));
    }
    EXPECT_EQ(ids(1), std::vector<uint32_t>{7});
    EXPECT_EQ(ids(2), std::vector<uint32_t>{6});
    EXPECT_EQ(updatesOf("ui_friend"), before + 2);
    EXPECT_EQ(reminders, (std::vector<int>{46, 46}));
}

TEST_F(Events, FriendOrder)
{
    std::vector<msg::relation_data_cell> list = {record(1, 2, "abc", 300), record(2, 2, "abc", 500),
                                                 record(3, 2, "abc", 100), record(4, 2, "Abc", 100)};
    std::sort(list.begin(), list.end(), FriendManager::friend_data_sort);
    std::vector<uint32_t> order;
    for (const auto& r : list)
        order.push_back(r.friendid());
    // Higher online time comes first (500, 300, then 100), and the tie at 100 puts player 4 ahead
    // of player 3.
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 1, 4, 3}));
}

TEST_F(Events, FriendCommandsCutOrOverCountedAreDropped)
{
    msg::relation_data data;
    *data.add_relation_list() = record(5, 2);
    Bytes load = shortMessage<10082>(data);
    typedef bool (*Process)(const Bytes&);
    const std::pair<Bytes, Process> cmds[] = {
        {load,
         [](const Bytes& b) {
             return friends()->process_loadfriend(reinterpret_cast<const Cmd::stLoadFriend*>(b.data()),
                                                  unsigned(b.size()));
         }},
        {shortMessage<10077>(record(8, 1)),
         [](const Bytes& b) {
             return friends()->process_addfriend(reinterpret_cast<const Cmd::stReturnAddFriend*>(b.data()),
                                                 unsigned(b.size()));
         }},
        {addResult(6, 1, 2),
         [](const Bytes& b) {
             return friends()->process_addresult(reinterpret_cast<const Cmd::stReturnAddResult*>(b.data()),
                                                 unsigned(b.size()));
         }},
    };
    for (const auto& c : cmds) {
        // Every proper prefix of each command must be rejected and log exactly one line containing
        // "dropped".
        for (size_t length = 1; length < c.first.size(); ++length) {
            const Bytes cut(c.first.begin(), c.first.begin() + long(length));
            logs.lines().clear();
            EXPECT_FALSE(c.second(cut)) << length;
            EXPECT_EQ(logs.countContaining("dropped"), 1) << length;
        }
    }
    // A 16-bit size past the end.
    load[6] = uint8_t(load.size());
    EXPECT_FALSE(friends()->process_loadfriend(reinterpret_cast<const Cmd::stLoadFriend*>(load.data()),
                                               unsigned(load.size())));
    // Every command above was rejected, so no relation list was created.
    EXPECT_TRUE(friends()->relationLists.empty());
}

} // namespace
