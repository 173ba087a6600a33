// The event replies: card drawing, gift codes, sign-in, the general
// activity, the activity switches, the server-opening event, the bun shop,
// the notice check and the event messages; and the task lists.
#include <array>

#include "ActivityCmd.h"
#include "FriendManager.h"
#include "CardActive.h"
#include "DailySigninComponent.h"
#include "DialogCmd.h"
#include "FubenEndUIManager.h"
#include "GameTime.h"
#include "OthersManager.h"
#include "RecoverComponent.h"
#include "RewardManager.h"
#include "SocialFixture.h"
#include "TaskComponent.h"
#include "TaskManager.h"
#include "TrunplateComponent.h"

using namespace handlertest;

namespace {

using kavtest::FakeScreenHooks;

struct RecCardActive : CardActive {
    // A recorder: no layout, no timer and no request for the rules of its own.
    void onCreationComplete() override {}
    // Records the score so the test can tell which reply reached the screen.
    void setActivityData(const msg::retCardDrawing& m) override
    {
        FakeScreenHooks::record(this, "setActivityData:" + std::to_string(m.myscore()));
    }
    void updateTipsContent(const msg::retClickQuestionMark& m) override
    {
        FakeScreenHooks::record(this, "updateTipsContent:" + std::to_string(m.ByteSizeLong()));
    }
    void setFreeStartTime(uint32_t t) override { FakeScreenHooks::record(this, "setFreeStartTime:" + std::to_string(t)); }
};
struct RecSignin : DailySigninComponent {
    // Records the signed days, today and the award list's encoded size, so each reply's data can
    // be compared as text.
    void updateSignStateData(uint32_t days, uint32_t today, const msg::sign_award_data_list& list) override
    {
        FakeScreenHooks::record(this, "updateSignStateData:" + std::to_string(days) + "," + std::to_string(today) + "," +
                                          std::to_string(list.ByteSizeLong()));
    }
    void updateSignState(uint32_t day, uint8_t a, uint8_t b) override
    {
        FakeScreenHooks::record(this, "updateSignState:" + std::to_string(day) + "," + std::to_string(a) + "," +
                                          std::to_string(b));
    }
    // The screen removes itself when hidden: the stand-in stays for the replies.
    void onShow() override {}
    void onHide() override {}
};
// Recorders: each logs only the hook the replies call, under its screen's name.
struct RecRecover : RecoverComponent {
    void setCellState() override { FakeScreenHooks::record(this, "setCellState"); }
    void update() override { FakeScreenHooks::record(this, "update"); }
};
struct RecTrunplate : TrunplateComponent {
    void updateTrunplateData() override { FakeScreenHooks::record(this, "updateTrunplateData"); }
};
struct RecTask : TaskComponent {
    void updateTaskInfo() override { FakeScreenHooks::record(this, "updateTaskInfo"); }
    void onShow() override { FakeScreenHooks::record(this, "onShow"); }
    // Only the replies' calls are recorded, not the show's own refill.
    void update() override {}
};

// Shorthand for PlayerGateway::withMessage, with the head moved in.
Bytes withCount(Bytes head, const google::protobuf::MessageLite& m)
{
    return PlayerGateway::withMessage(std::move(head), m);
}

template <class T>
Bytes fixedOf(std::function<void(T&)> fill)
{
    // Starts from the command's makeCmd defaults, lets the caller set fields, then serializes with
    // bytesOf.
    T c = Cmd::makeCmd<T>();
    fill(c);
    return bytesOf(c);
}

class Activities : public SocialFixture {
protected:
    enum : uint32_t { NOW = 1700000000 };
    // The singletons are destroyed before and after each test so no state carries over. The
    // recorder screens are registered under the names the replies look up, and the game clock is
    // pinned to NOW so time checks in the replies are fixed.
    void SetUp() override
    {
        SocialFixture::SetUp();
        OthersManager::destroyInstance();
        RewardManager::destroyInstance();
        TaskManager::destroyInstance();
        FubenEndUIManager::destroyInstance();
        UICompomentCreater::registerScreen<RecCardActive>("ui_cardactive");
        UICompomentCreater::registerScreen<RecSignin>("ui_dailysignin");
        UICompomentCreater::registerScreen<RecRecover>("ui_active_fox");
        UICompomentCreater::registerScreen<RecTrunplate>("ui_trun_plate");
        UICompomentCreater::registerScreen<RecTask>("ui_task");
        others()->loadDailyTaskList();
        GameTime::instance()->setClock([] { return time_t(NOW); });
        GameTime::instance()->initTimestamp();
    }
    void TearDown() override
    {
        GameTime::instance()->setClock(nullptr);
        OthersManager::destroyInstance();
        RewardManager::destroyInstance();
        TaskManager::destroyInstance();
        FubenEndUIManager::destroyInstance();
        SocialFixture::TearDown();
    }
    static OthersManager* others() { return OthersManager::instance(); }
    static RewardManager* reward() { return RewardManager::instance(); }
    // Shows then hides a screen, so it exists for the replies without being visible.
    static void made(const char* name)
    {
        UIManager::sharedDirector()->show(name, 0, nullptr, false);
        UIManager::sharedDirector()->hide(name);
    }
    // The open flags of the daily tasks of a kind.
    static std::vector<int> flagsOfKind(int kind)
    {
        std::vector<int> out;
        for (const dailyTaskData& t : others()->dailyTaskList) {
            if (t.row->kind == kind)
                out.push_back(t.state);
        }
        return out;
    }
    // Unset values default to zeros, and all four are copied into the command.
    static Bytes activitySwitch(uint16_t id, uint8_t open, std::array<uint32_t, 4> values = {})
    {
        return fixedOf<Cmd::stGeneralActivityOnOff>([&](auto& c) {
            c.activityId = id;
            c.state = open;
            std::copy(values.begin(), values.end(), c.values);
        });
    }
};

TEST_F(Activities, CardDrawingFlagsByTheServerClock)
{
    struct Case {
        const char* what;
        uint32_t freeAt, start, last;
        uint8_t canGet, running;
    };
    // canGet is 1 when the free draw time is at or before NOW. running is 1 when start + last is
    // after NOW: NOW − 10 + 11 = NOW + 1 still runs, while NOW − 10 + 10 = NOW is over.
    const Case cases[] = {
        {"free draw due now", NOW, NOW - 10, 100, 1, 1},
        {"free draw past", NOW - 1, NOW - 10, 100, 1, 1},
        {"free draw ahead", NOW + 1, NOW - 10, 100, 0, 1},
        {"the activity's last second", NOW + 5, NOW - 10, 11, 0, 1},
        {"the activity just over", NOW + 5, NOW - 10, 10, 0, 0},
        {"the activity over long ago", 0, 1, 1, 1, 0},
    };
    // Without the screen nothing is stored.
    msg::retCardDrawing ranking;
    ranking.set_freestartime(NOW);
    ranking.set_startime(NOW);
    ranking.set_timelast(100);
    EXPECT_TRUE(receive(withCount(CampaignFixture::head(10168), ranking)));
    EXPECT_EQ(others()->cardDrawCanGet, 0);
    EXPECT_EQ(others()->cardDrawFlag, 0);
    made("ui_cardactive");
    for (const Case& c : cases) {
        ranking.set_freestartime(c.freeAt);
        ranking.set_startime(c.start);
        ranking.set_timelast(c.last);
        ranking.set_myscore(7);
        // Clears the screen log so only this reply's calls are compared.
        takeScreenLog();
        EXPECT_TRUE(receive(withCount(CampaignFixture::head(10168), ranking))) << c.what;
        EXPECT_EQ(others()->cardDrawCanGet, c.canGet) << c.what;
        EXPECT_EQ(others()->cardDrawFlag, c.running) << c.what;
        EXPECT_EQ(takeScreenLog(), std::vector<std::string>{"ui_cardactive:setActivityData:7"}) << c.what;
    }
    msg::retClickQuestionMark rules;
    rules.set_minpoint(50);
    EXPECT_TRUE(receive(withCount(CampaignFixture::head(10169), rules)));
    // The free-draw time reaches the screen unchanged: 123.
    EXPECT_TRUE(receive(fixedOf<Cmd::stFreeCardDrawing>([](auto& c) { c.freeTime = 123; })));
    EXPECT_EQ(takeScreenLog(), (std::vector<std::string>{
                                   "ui_cardactive:updateTipsContent:" + std::to_string(rules.ByteSizeLong()),
                                   "ui_cardactive:setFreeStartTime:123"}));
    // The card activity's switch opens its daily tasks.
    EXPECT_TRUE(receive(fixedOf<Cmd::stCardDrawingStart>([](auto& c) {
        c.kind = 7;
        c.open = 1;
    })));
    EXPECT_EQ(flagsOfKind(7), std::vector<int>{1});
    // 10167: the kind (u16) at 6 and the flag at 8; the command's own kind is switched,
    // and kind 99 (the ordinary daily tasks) never is.
    const std::vector<int> generalBefore = flagsOfKind(8);
    ASSERT_FALSE(generalBefore.empty());
    // Every kind-8 task opens, and the kind-7 flag set earlier is untouched.
    EXPECT_TRUE(receive(wire({le16(10167), le32(0), le16(8), {1}})));
    EXPECT_EQ(flagsOfKind(8), std::vector<int>(generalBefore.size(), 1));
    EXPECT_EQ(flagsOfKind(7), std::vector<int>{1});
    EXPECT_TRUE(receive(wire({le16(10167), le32(0), le16(7), {0}})));
    EXPECT_EQ(flagsOfKind(7), std::vector<int>{0});
    const std::vector<int> dailyBefore = flagsOfKind(99);
    EXPECT_TRUE(receive(wire({le16(10167), le32(0), le16(99), {1}})));
    // Kind 99 keeps its flags even with the open flag set.
    EXPECT_EQ(flagsOfKind(99), dailyBefore);
}

TEST_F(Activities, GiftCodeResults)
{
    // Result to reminder: −6 gives 93, other negatives down to INT32_MIN give 94, 0 gives none,
    // and positives give 95.
    const std::pair<int32_t, std::vector<int>> cases[] = {
        {-6, {93}}, {-1, {94}}, {-7, {94}}, {INT32_MIN, {94}}, {0, {}}, {1, {95}}, {9, {95}}};
    for (const auto& c : cases) {
        reminders.clear();
        EXPECT_TRUE(receive(fixedOf<Cmd::stRetItemCardUserCmd>([&](auto& cmd) { cmd.result = c.first; })));
        EXPECT_EQ(reminders, c.second) << c.first;
    }
}

TEST_F(Activities, ActivitySwitches)
{
    // The general activity (ids 0 to 2) keeps its kind and opens the kind-8 tasks.
    EXPECT_TRUE(receive(activitySwitch(2, 1, {{1, 2, 3, 4}})));
    EXPECT_EQ(reward()->kind, 2);
    EXPECT_EQ(flagsOfKind(8), std::vector<int>{1});
    // Another activity opens the tasks of its own kind, the kind stays.
    EXPECT_TRUE(receive(activitySwitch(6, 1)));
    EXPECT_EQ(reward()->kind, 2);
    EXPECT_EQ(flagsOfKind(6), std::vector<int>{1});
    EXPECT_EQ(flagsOfKind(8), std::vector<int>{1});
    // The bun shop's period only from id 14.
    EXPECT_EQ(std::vector<uint32_t>(others()->activity14Info, others()->activity14Info + 4),
              (std::vector<uint32_t>{0, 0, 0, 0}));
    EXPECT_TRUE(receive(activitySwitch(14, 1, {{100, 2, 3600, 4}})));
    // Id 15 does not touch the bun shop's period, so the values from id 14 remain.
    EXPECT_TRUE(receive(activitySwitch(15, 0, {{9, 9, 9, 9}})));
    EXPECT_EQ(std::vector<uint32_t>(others()->activity14Info, others()->activity14Info + 4),
              (std::vector<uint32_t>{100, 2, 3600, 4}));
    // Each id keeps its last command whole.
    EXPECT_TRUE(receive(activitySwitch(6, 0, {{5, 0, 0, 0}})));
    // Ids 2, 6, 14 and 15 have each sent a command, hence four records.
    EXPECT_EQ(others()->activitySwitches.size(), 4u);
    // A packed record's fields are copied (unary +) before a check binds a reference.
    EXPECT_EQ(+others()->activitySwitches.at(6).state, 0);
    EXPECT_EQ(+others()->activitySwitches.at(6).values[0], 5u);
    EXPECT_EQ(flagsOfKind(6), std::vector<int>{0});
    // The server-opening switch is kind 11's.
    EXPECT_TRUE(receive(fixedOf<Cmd::stNotifyServerOpen>([](auto& c) { c.open = 1; })));
    // The server-opening switch is not stored among the activity switches.
    EXPECT_EQ(others()->activitySwitches.count(11), 0u);
}

TEST_F(Activities, SignIn)
{
    struct Case {
        const char* what;
        std::function<Bytes()> cmd;
        bool screen;
        uint8_t pendingBefore, pendingAfter;
        std::vector<std::string> calls;
    };
    msg::sign_award_data_list awards;
    awards.add_itemlist()->set_day(1);
    // Builds a sign-in state reply. The command's last four bytes are cut before the award list is
    // appended.
    const auto month = [&](uint32_t days, uint32_t today) {
        return [=] {
            Cmd::stClickSignAwardButton c = Cmd::makeCmd<Cmd::stClickSignAwardButton>();
            c.signedDays = days;
            c.today = today;
            Bytes b = bytesOf(c);
            b.resize(b.size() - 4);
            return withCount(b, awards);
        };
    };
    // Builds a claim for `day` with the three flag bytes 7, 8, 9. The screen is expected to
    // receive flags[2] and flags[1], that is 9 and 8.
    const auto claim = [](uint32_t day) {
        return [=] {
            return fixedOf<Cmd::stGainSignAward>([&](auto& c) {
                c.day = day;
                c.flags[0] = 7;
                c.flags[1] = 8;
                c.flags[2] = 9;
            });
        };
    };
    const std::string list = std::to_string(awards.ByteSizeLong());
    // Pending stays 1 only when signedDays is below today (11 < 12). A claim clears it with or
    // without the screen.
    const Case cases[] = {
        {"signed up to today, no screen", month(12, 12), false, 1, 0, {}},
        {"today not signed yet", month(11, 12), true, 1, 1, {"ui_dailysignin:updateSignStateData:11,12," + list}},
        {"signed up to today", month(12, 12), true, 1, 0, {"ui_dailysignin:updateSignStateData:12,12," + list}},
        {"a claim, no screen", claim(3), false, 1, 0, {}},
        {"a claim", claim(40), true, 1, 0, {"ui_dailysignin:updateSignState:40,9,8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes any earlier sign-in screen and steps the scene so each case starts without it.
        UIManager::sharedDirector()->remove("ui_dailysignin");
        kavtest::UITestScene::step(4);
        if (c.screen)
            made("ui_dailysignin");
        others()->dailySignGet = c.pendingBefore;
        takeScreenLog();
        EXPECT_TRUE(receive(c.cmd()));
        EXPECT_EQ(others()->dailySignGet, c.pendingAfter);
        std::vector<std::string> calls = takeScreenLog();
        // Keeps only entries containing ":update", so the comparison covers just the data hooks.
        calls.erase(std::remove_if(calls.begin(), calls.end(),
                                   [](const std::string& e) { return e.find(":update") == std::string::npos; }),
                    calls.end());
        EXPECT_EQ(calls, c.calls);
    }
    // A restriction sets the pending flag but keeps the task from being claimed.
    dailyTaskData* signTask = others()->dailyTaskMap.at(5);
    EXPECT_TRUE(receive(fixedOf<Cmd::stNotifySignAward>([](auto& c) { c.restriction = 2; })));
    EXPECT_EQ(others()->dailySignGet, 1);
    EXPECT_EQ(others()->getTaskCanGet(signTask), 0);
    EXPECT_TRUE(receive(fixedOf<Cmd::stNotifySignAward>([](auto& c) { c.restriction = 0; })));
    EXPECT_EQ(others()->getTaskCanGet(signTask), 1);
}

TEST_F(Activities, TheGeneralActivity)
{
    // Builds reply 10173 with a 16-byte fixed area: four u32 at offset 6, read back as timelast,
    // starttime, chargenum and logindays.
    const auto tiers = [](std::vector<std::pair<bool, bool>> flags) {
        msg::generalActivityGiftList list;
        for (const auto& f : flags) {
            msg::generalActivityGift* g = list.add_itemlist();
            g->set_isget(f.first);
            g->set_canget(f.second);
        }
        Bytes head = CampaignFixture::head(10173, 16);
        const uint32_t values[4] = {3600, NOW - 60, 30, 5};
        std::memcpy(head.data() + 6, values, sizeof(values));
        return withCount(head, list);
    };
    // The notice alone sets the flag; the hub is refreshed only once made.
    EXPECT_TRUE(receive(CampaignFixture::head(10172)));
    EXPECT_EQ(reward()->getcanget(), 1);
    made("ui_otherlist2");
    takeScreenLog();
    EXPECT_TRUE(receive(CampaignFixture::head(10172)));
    EXPECT_EQ(takeScreenLog(), std::vector<std::string>{"ui_otherlist2:update"});

    // Only the first tier is claimable and not yet taken, so cangetnum is 1.
    EXPECT_TRUE(receive(tiers({{false, true}, {true, true}, {false, false}})));
    EXPECT_EQ(reward()->gifts.itemlist_size(), 3);
    EXPECT_EQ(reward()->cangetnum, 1);
    EXPECT_EQ(reward()->getcanget(), 1);
    EXPECT_EQ(reward()->timelast, 3600u);
    EXPECT_EQ(reward()->starttime, uint32_t(NOW - 60));
    EXPECT_EQ(reward()->chargenum, 30u);
    EXPECT_EQ(reward()->logindays, 5u);
    // Nothing left to claim takes the flag down.
    EXPECT_TRUE(receive(tiers({{true, true}, {false, false}})));
    EXPECT_EQ(reward()->getcanget(), 0);
    // An empty list empties the stored gifts.
    EXPECT_TRUE(receive(tiers({})));
    EXPECT_EQ(reward()->gifts.itemlist_size(), 0);

    EXPECT_TRUE(receive(fixedOf<Cmd::stGainActivityAward>([](auto& c) {
        c.type = 1;
        c.result = 4;
    })));
    EXPECT_EQ(reward()->getresult, 4);
}

TEST_F(Activities, ServerOpeningAndBunShop)
{
    msg::server_open_charge charges;
    charges.add_chargedata()->set_day(1);
    // Reply 10179 has a 20-byte area of five u32 at offset 6, which is stored whole in
    // serverOpenInfo.
    Bytes open = CampaignFixture::head(10179, 20);
    const uint32_t values[5] = {NOW, 86401, 500, 6, 2};
    std::memcpy(open.data() + 6, values, sizeof(values));
    EXPECT_TRUE(receive(withCount(open, charges)));
    EXPECT_EQ(std::vector<uint32_t>(others()->serverOpenInfo, others()->serverOpenInfo + 5),
              std::vector<uint32_t>(values, values + 5));
    EXPECT_EQ(others()->serverOpenCharge.chargedata_size(), 1);
    // The screen is updated only once it exists.
    EXPECT_TRUE(takeScreenLog().empty());
    made("ui_serveropen");
    takeScreenLog();
    EXPECT_TRUE(receive(withCount(open, msg::server_open_charge())));
    EXPECT_EQ(others()->serverOpenCharge.chargedata_size(), 0);
    EXPECT_EQ(takeScreenLog(), std::vector<std::string>{"ui_serveropen:update"});

    // Two answers to the shop's opening: the second's bytes.
    for (std::pair<uint8_t, uint8_t> bytes : {std::make_pair(uint8_t(1), uint8_t(2)), std::make_pair(uint8_t(0), uint8_t(3))}) {
        EXPECT_TRUE(receive(fixedOf<Cmd::stReqBaoZiPuOpen>([&](auto& c) {
            c.open = bytes.first;
            c.refresh = bytes.second;
        })));
    }
    EXPECT_EQ(others()->baoZiPuOpen[0], 0);
    EXPECT_EQ(others()->baoZiPuOpen[1], 3);

    msg::pack_baozipu cells;
    cells.add_list()->set_type(1);
    // Reply 10200 has four u32 at offset 6, stored in baoZiPuInfo.
    Bytes shop = CampaignFixture::head(10200, 16);
    const uint32_t shopValues[4] = {1, 2, 3, NOW + 600};
    std::memcpy(shop.data() + 6, shopValues, sizeof(shopValues));
    EXPECT_TRUE(receive(withCount(shop, cells)));
    EXPECT_EQ(others()->baoZiPuData.list_size(), 1);
    // An empty payload empties the cells and still stores the values.
    shop[6] = 9;
    EXPECT_TRUE(receive(withCount(shop, msg::pack_baozipu())));
    EXPECT_EQ(others()->baoZiPuData.list_size(), 0);
    // The first value went from 1 to 9 through its first byte.
    EXPECT_EQ(others()->baoZiPuInfo[0], 9u);
    EXPECT_EQ(others()->baoZiPuInfo[3], uint32_t(NOW + 600));
    // An exchange answer reaches the shop only once it exists.
    const Bytes exchange = fixedOf<Cmd::stReqBaoZiPuExchange>([](auto& c) { c.cell = 2; });
    EXPECT_TRUE(receive(exchange));
    EXPECT_TRUE(takeScreenLog().empty());
    made("ui_active_fox");
    takeScreenLog();
    EXPECT_TRUE(receive(exchange));
    EXPECT_TRUE(receive(withCount(shop, cells)));
    // The exchange reaches the shop screen as setCellState, and the shop reply as update.
    EXPECT_EQ(takeScreenLog(), (std::vector<std::string>{"ui_active_fox:setCellState", "ui_active_fox:update"}));
}

TEST_F(Activities, TheExchangeAnswerIsTakenAtAnyLengthFromItsHead)
{
    made("ui_active_fox");
    takeScreenLog();
    // 10201 with its head only: no field of the answer is read.
    EXPECT_TRUE(receive(Bytes{0xd9, 0x27, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(takeScreenLog(), std::vector<std::string>{"ui_active_fox:setCellState"});
    EXPECT_TRUE(receive(Bytes{0xd9, 0x27, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02}));
    EXPECT_EQ(takeScreenLog(), std::vector<std::string>{"ui_active_fox:setCellState"});
    // Shorter than a head: dropped.
    EXPECT_FALSE(receive(Bytes{0xd9, 0x27, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(takeScreenLog().empty());

    // An answer that reads fields keeps its length: 10199 needs both its bytes.
    others()->baoZiPuOpen[0] = 7;
    // One byte short of 10199's two fields: the reply is refused and the stored value stays 7.
    EXPECT_FALSE(receive(Bytes{0xd7, 0x27, 0x00, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(others()->baoZiPuOpen[0], 7);
    EXPECT_TRUE(receive(Bytes{0xd7, 0x27, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02}));
    EXPECT_EQ(others()->baoZiPuOpen[0], 1);
    EXPECT_EQ(others()->baoZiPuOpen[1], 2);
}

TEST_F(Activities, EventMessagesReplaceTheirRecords)
{
    massive::RetAngelDiamondInfo angel;
    angel.set_curstep(3);
    angel.add_userlist()->set_username("甲");
    angel.add_userlist()->set_username("乙");
    EXPECT_TRUE(receiveMessage(angel));
    // The second message's user list replaces the first instead of adding to it.
    angel.clear_userlist();
    angel.add_userlist()->set_username("丙");
    angel.set_getgold(50);
    made("ui_active_angel");
    takeScreenLog();
    EXPECT_TRUE(receiveMessage(angel));
    EXPECT_EQ(takeScreenLog(), std::vector<std::string>{"ui_active_angel:update"});
    ASSERT_EQ(others()->angleDiamondData.userlist.size(), 1u);
    EXPECT_EQ(others()->angleDiamondData.userlist[0].username(), "丙");
    EXPECT_EQ(others()->angleDiamondData.getgold, 50u);

    massive::RetMagicBoxInfo boxes;
    boxes.set_starttime(5);
    boxes.set_timelast(6);
    boxes.add_boxlist()->set_id(1);
    EXPECT_TRUE(receiveMessage(boxes));
    boxes.clear_boxlist();
    // An emptied box list empties the record, and the other fields are still stored.
    EXPECT_TRUE(receiveMessage(boxes));
    EXPECT_TRUE(others()->magicBoxData.boxlist.empty());
    EXPECT_EQ(others()->magicBoxData.timelast, 6u);

    massive::RetNiubilityInfo worship;
    worship.set_name("大神");
    worship.add_stepinfo()->set_daynum(2);
    EXPECT_TRUE(receiveMessage(worship));
    EXPECT_EQ(others()->niubilityData.name, "大神");
    // A default message clears the name and the step list.
    EXPECT_TRUE(receiveMessage(massive::RetNiubilityInfo()));
    EXPECT_EQ(others()->niubilityData.name, "");
    EXPECT_TRUE(others()->niubilityData.stepinfo.empty());

    massive::RetDiamondConsumeInfo spent;
    spent.set_consumenum(80);
    spent.add_rewardlist()->set_num(100);
    EXPECT_TRUE(receiveMessage(spent));
    EXPECT_EQ(others()->expendDiamondData.consumenum, 80u);
    EXPECT_EQ(others()->expendDiamondData.rewardlist.size(), 1u);

    massive::RetChargeLuckyDialInfo wheel;
    wheel.set_dayitems("3001:1");
    made("ui_trun_plate");
    takeScreenLog();
    EXPECT_TRUE(receiveMessage(wheel));
    EXPECT_EQ(others()->chargeLuckyDial.dayitems(), "3001:1");

    massive::ReqSummonAngel summon;
    summon.set_needgold(30);
    EXPECT_TRUE(receiveMessage(summon));
    EXPECT_EQ(others()->summonAngelNeedGold, 30u);
    // Across the wheel and summon messages, the wheel screen logs exactly one data refresh.
    EXPECT_EQ(takeScreenLog(), std::vector<std::string>{"ui_trun_plate:updateTrunplateData"});
}

TEST_F(Activities, SunshineHighTimeQueuesOneEntry)
{
    FubenEndUIManager* queue = FubenEndUIManager::instance();
    msg::RetSuShineHighTime high;
    high.set_endtime(NOW + 100);
    EXPECT_TRUE(receiveMessage(high));
    EXPECT_EQ(others()->sunShineHighEndTime, uint32_t(NOW + 100));
    EXPECT_EQ(queue->queued(), 0u);
    // Without isshow nothing is queued. With it, two messages still leave a single entry, and the
    // later end time wins.
    high.set_isshow(1);
    EXPECT_TRUE(receiveMessage(high));
    high.set_endtime(NOW + 200);
    EXPECT_TRUE(receiveMessage(high));
    EXPECT_EQ(others()->sunShineHighEndTime, uint32_t(NOW + 200));
    EXPECT_EQ(queue->queued(), 1u);
    queue->showComponentInfo();
    EXPECT_TRUE(shown("ui_sunshine_begin"));
    // Shown: the next one queues again.
    EXPECT_TRUE(receiveMessage(high));
    EXPECT_EQ(queue->queued(), 1u);
}

TEST_F(Activities, TheNoticeCheck)
{
    me()->set_level(5);
    // Two notice checks at level 5 show the announcement screen once.
    EXPECT_TRUE(receive(CampaignFixture::head(10205)));
    EXPECT_TRUE(receive(CampaignFixture::head(10205)));
    EXPECT_EQ(shows("ui_announcement_net_version"), 1);
}

TEST_F(Activities, TaskLists)
{
    struct Case {
        const char* what;
        bool taskShown;
        uint8_t flag;
        std::vector<std::string> calls;
        size_t queuedAfter;
    };
    const Case cases[] = {
        {"flag 0, task screen hidden: only stored", false, 0, {}, 1},
        {"flag 1 opens the task screen", false, 1, {"ui_task:show"}, 1},
        {"task screen shown: redrawn, the queue moves on", true, 0,
         {"ui_task:updateTaskInfo", "ui_sunshine_begin:show"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh queue holding one sunshine entry for each case.
        FubenEndUIManager::destroyInstance();
        ComponentInfo entry;
        entry.name = "ui_sunshine_begin";
        FubenEndUIManager::instance()->addComponentInfo(FubenEndUIManager::kKeySunshine, entry);
        UIManager::sharedDirector()->hideAllComponent();
        // Hides every screen and steps the scene so the hide completes before the reply.
        kavtest::UITestScene::step(30, 0.1f);
        if (c.taskShown)
            UIManager::sharedDirector()->show("ui_task", 0, nullptr, false);
        takeScreenLog();
        msg::user_task_info_list tasks;
        // The task id differs by flag, so each case can check that its list was stored.
        tasks.add_tasklist()->set_taskid(uint32_t(7 + c.flag));
        Bytes head = CampaignFixture::head(10183, 1);
        // The flag is the byte at offset 6 of the one-byte fixed area.
        head[6] = c.flag;
        EXPECT_TRUE(receive(withCount(head, tasks)));
        EXPECT_EQ(TaskManager::instance()->taskList.tasklist(0).taskid(), uint32_t(7 + c.flag));
        EXPECT_EQ(takeScreenLog(), c.calls);
        EXPECT_EQ(FubenEndUIManager::instance()->queued(), c.queuedAfter);
    }
    // The daily tasks' progress.
    msg::daily_task_info_list daily;
    daily.add_tasklist()->set_taskid(1);
    daily.mutable_tasklist(0)->set_finish_counter(2);
    EXPECT_TRUE(receive(withCount(CampaignFixture::head(10195), daily)));
    EXPECT_EQ(others()->dailyTaskMap.at(1)->finish_counter, 2u);
}

TEST_F(Activities, FriendCommandsReachTheFriendLists)
{
    // FriendManager is not reset by the fixture, so the test destroys it before and after.
    FriendManager::destroyInstance();
    msg::relation_data all;
    msg::relation_data_cell asked;
    asked.set_friendid(6);
    asked.set_state(1);
    *all.add_relation_list() = asked;
    const auto shortCmd = &PlayerGateway::withShortCount;
    // 10082 carries the whole relation list, and 10077 adds one relation, both with a short count.
    EXPECT_TRUE(receive(shortCmd(10082, all)));
    msg::relation_data_cell added;
    added.set_friendid(8);
    added.set_state(2);
    EXPECT_TRUE(receive(shortCmd(10077, added)));
    made("ui_friend");
    EXPECT_TRUE(receive(fixedOf<Cmd::stReturnAddResult>([](auto& c) {
        c.userid = 6;
        c.result = 1;
        c.side = 2;
    })));
    EXPECT_TRUE(receive(CampaignFixture::head(10080)));
    std::vector<msg::relation_data_cell> friends;
    FriendManager::instance()->get_friendInfo(2, friends);
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0].friendid(), 8u);
    // Side 2 lists the added friend 8 before 6, whose accepted request turns it into a friend and
    // triggers reminder 46.
    EXPECT_EQ(friends[1].friendid(), 6u);
    EXPECT_EQ(reminders, std::vector<int>{46});
    EXPECT_TRUE(receive(fixedOf<Cmd::stDelFriend>([](auto& c) {
        c.userid = 8;
        c.state = 2;
    })));
    friends.clear();
    FriendManager::instance()->get_friendInfo(2, friends);
    EXPECT_EQ(friends.size(), 1u);
    // An empty relation cell is accepted.
    EXPECT_TRUE(receive(shortCmd(10075, msg::relation_data_cell())));
    FriendManager::destroyInstance();
}

} // namespace
