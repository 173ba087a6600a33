// The list events on the hub's fixture: the server-opening calendar (rows by duration, packet
// colours, dates across month ends), the diamond consumption steps (states, the claim by
// threshold, rewards, the count-down and the end), the general activity (type by state texts,
// reward slots, kinds, the claim) and the worship screen (steps, bar, toggle, period).
#include "EventScreenFixture.h"

#include <algorithm>

#include "ExpendComponent.h"
#include "GodActiveComponent.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "OthersManager.h"
#include "RewardComponent.h"
#include "RewardManager.h"
#include "ServerOpenComponent.h"
#include "UI_active_expend.h"
#include "UI_active_expend_cell.h"
#include "UI_active_god.h"
#include "UI_commonactive.h"
#include "UI_commonactive_cell.h"
#include "UI_serveropen.h"
#include "UI_serveropen_cell.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;
using eventtest::txt;
using eventtest::visible;

namespace {

// Each event has a set* helper that writes what its screen reads and a show* helper that opens the
// screen. Tests call the setter before show*, or before update() on an open screen, so the screen
// draws the data just written.
class ListEventsTest : public eventtest::EventScreenTest {
protected:
    // A touch that begins and ends on the element, the list not moved between.
    static void press(UIObject* screen, INS_UISprite* sprite)
    {
        // In gtest, a failing ASSERT inside a helper only returns from the helper, so the test
        // goes on and reports the null element.
        ASSERT_NE(nullptr, sprite);
        // The touch and event arguments are both passed as null.
        screen->onTouchBeginCompoment(sprite, nullptr, nullptr);
        screen->onTouchEndCompoment(sprite, nullptr, nullptr);
    }
    // ---- server opening ----
    void setServerOpen(uint32_t start, uint32_t duration, uint32_t total, uint32_t chargedToday, uint32_t today,
                       std::vector<uint32_t> money)
    {
        // The slot order is what the screen reads: start, duration, total, charged-today flag,
        // today's day. In the title test, a total of 98 shows as "980钻" and a today of 2 shows as
        // " 2".
        const uint32_t values[5] = {start, duration, total, chargedToday, today};
        std::copy(values, values + 5, others()->serverOpenInfo);
        // Clearing first means a second call in the same test replaces the daily amounts instead
        // of appending to them.
        others()->serverOpenCharge.Clear();
        for (size_t i = 0; i < money.size(); ++i) {
            msg::server_open_data* d = others()->serverOpenCharge.add_chargedata();
            // Day numbers are 1-based, so money[0] is day 1.
            d->set_day(uint32_t(i + 1));
            d->set_money(money[i]);
        }
    }
    ServerOpenComponent* showServerOpen()
    {
        ui()->show("ui_serveropen", 0, nullptr, true);
        // This can be null if the screen failed to open, so callers assert on it before using it.
        return screen<ServerOpenComponent>("ui_serveropen");
    }
    static UI_serveropen_cell* day(ServerOpenComponent* s, int index)
    {
        // Each table row holds four days. For example, index 6 is in row 1 under the tag kDayTag +
        // 2. The result is null when the row has not been built or the tagged child is not a day
        // cell.
        extension::CCTableViewCell* row = s->getTable()->cellAtIndex(unsigned(index / 4));
        return row ? dynamic_cast<UI_serveropen_cell*>(row->getChildByTag(ServerOpenComponent::kDayTag + index % 4))
                   : nullptr;
    }
    // "red", "yellow", "grey" or what else shows.
    static std::string packet(UI_serveropen_cell* c)
    {
        // The looks are concatenated, so two visible packets read as something like "redgrey" and
        // none reads as "". This lets a test catch overlapping or missing images.
        std::string out;
        if (visible(c->getMc_img_packetred()))
            out += "red";
        if (visible(c->getMc_img_packetyellow()))
            out += "yellow";
        if (visible(c->getMc_img_packetgrey()))
            out += "grey";
        return out;
    }

    // ---- consumption ----
    static massive::diamond_consume_cell step(uint32_t num, const std::string& reward, uint32_t flag)
    {
        massive::diamond_consume_cell c;
        c.set_num(num);
        // An empty reward leaves the field unset, which the count-down test uses for steps with no
        // reward.
        if (!reward.empty())
            c.set_reward(reward);
        c.set_getflag(flag);
        return c;
    }
    void setConsumption(uint32_t spent, std::vector<massive::diamond_consume_cell> rows, uint32_t start = 0,
                        uint32_t duration = 86400)
    {
        // This writes the manager's record in place.
        ExpendDiamondData& d = others()->getExpendDiamondData();
        // A start of 0 means "now", so a test cannot ask for a start time of exactly 0.
        d.starttime = start ? start : uint32_t(now);
        d.timelast = duration;
        d.consumenum = spent;
        d.rewardlist = std::move(rows);
    }
    ExpendComponent* showExpend()
    {
        ui()->show("ui_active_expend", 0, nullptr, true);
        return screen<ExpendComponent>("ui_active_expend");
    }
    static std::string bars(INS_UIObject* normal, INS_UIObject* claimed, INS_UIObject* claimable)
    {
        // The result is concatenated for the same reason as packet(): overlapping bars show as a
        // combined string.
        return std::string(visible(normal) ? "normal" : "") + (visible(claimed) ? "claimed" : "") +
               (visible(claimable) ? "claimable" : "");
    }

    // ---- general activity ----
    static msg::generalActivityGift gift(uint32_t type, uint32_t condition, bool isget, bool canget, int rewards = 1)
    {
        msg::generalActivityGift g;
        g.set_type(type);
        g.set_condition(condition);
        g.set_isget(isget);
        g.set_canget(canget);
        // The nth reward has count n, so the third slot shows "3" in ActivityRewardSlots.
        for (int i = 0; i < rewards; ++i) {
            msg::comm_item_data* item = g.add_itemdata();
            // Every reward is item type 2, id 3001, which is what the slot tips report.
            item->set_itemtype(2);
            item->set_itemid(3001);
            item->set_itemnum(uint32_t(i + 1));
        }
        return g;
    }
    void setActivity(int kind, std::vector<msg::generalActivityGift> rows)
    {
        RewardManager* r = RewardManager::instance();
        r->kind = kind;
        // A one-day span from now shows "活动剩余 24:00:00". A charge of 30 shows "当前已充值30元", and 3
        // login days shows "已登录3天".
        r->starttime = uint32_t(now);
        r->timelast = 86400;
        r->chargenum = 30;
        r->logindays = 3;
        // The gift list is cleared before the new rows are copied in, so rows from earlier cases
        // never remain.
        r->gifts.Clear();
        for (const msg::generalActivityGift& g : rows)
            *r->gifts.add_itemlist() = g;
    }
    RewardComponent* showActivity()
    {
        ui()->show("ui_commonactive", 0, nullptr, true);
        return screen<RewardComponent>("ui_commonactive");
    }

    // ---- worship ----
    void setWorship(uint32_t days, uint32_t today, std::vector<uint32_t> stepDays, uint32_t firstType = 2)
    {
        NiubilityData& d = others()->getNiubilityData();
        // A start of 09:05 on 1 March with a two-day span is drawn as "03月01日09:05~03月03日09:05".
        d.starttime = uint32_t(localTime(2026, 3, 1, 9, 5));
        d.timelast = 2 * 86400;
        d.name = "战神";
        d.totaldays = days;
        d.daymobai = today;
        // The steps are cleared so each call describes the whole ladder.
        d.stepinfo.clear();
        for (size_t i = 0; i < stepDays.size(); ++i) {
            massive::mobai_reward_step s;
            s.set_daynum(stepDays[i]);
            msg::comm_item_data* r = s.add_reward();
            // Only the first step takes firstType. Its id is 1001 when that type is 1, otherwise
            // 3003. Every later step is type 2, id 3003.
            r->set_itemtype(i == 0 ? firstType : 2);
            r->set_itemid(i == 0 && firstType == 1 ? 1001 : 3003);
            r->set_itemnum(1);
            d.stepinfo.push_back(s);
        }
    }
    GodActiveComponent* showGod()
    {
        ui()->show("ui_active_god", 0, nullptr, true);
        return screen<GodActiveComponent>("ui_active_god");
    }
};

// ---- server opening ----

TEST_F(ListEventsTest, ServerOpenRowsByDuration)
{
    struct Case {
        uint32_t duration;
        unsigned rows;
        int days;
    };
    // Days are the duration rounded up to whole days, and rows are the days in fours, with at
    // least one row. So 7 days plus 1 s gives 8 days in 2 rows, 86399 s gives 1 day, and 0 gives
    // no days but still one row.
    const Case cases[] = {{0, 1, 0}, {7 * 86400, 2, 7}, {7 * 86400 + 1, 2, 8}, {86400 - 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        // The money list has one entry per day, so no mismatch is logged here.
        setServerOpen(uint32_t(now), c.duration, 10, 0, 1, std::vector<uint32_t>(size_t(c.days), 0));
        ServerOpenComponent* s = showServerOpen();
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(s->numberOfCellsInTableView(s->getTable()), c.rows);
        // Row 0 is taller than the rest. Both heights are checked even when only one row exists.
        EXPECT_EQ(s->tableCellSizeForIndex(s->getTable(), 0).height, 240);
        EXPECT_EQ(s->tableCellSizeForIndex(s->getTable(), 1).height, 220);
        // Every slot in the drawn rows is checked, including the hidden slots after the last day.
        for (int i = 0; i < int(c.rows) * 4; ++i) {
            UI_serveropen_cell* cell = day(s, i);
            ASSERT_NE(nullptr, cell) << i;
            // No days: the four cells keep the layout's look.
            EXPECT_EQ(cell->isVisible(), c.days == 0 || i < c.days) << i;
            if (c.days == 0) {
                EXPECT_EQ(txt(cell->getTxt_packetday()), "第1天");
            }
        }
        // The screen is removed between cases so the next show builds a new one rather than
        // reusing the last.
        ui()->remove("ui_serveropen");
        frames(1);
    }
}

TEST_F(ListEventsTest, ServerOpenPacketColours)
{
    struct Case {
        uint32_t chargedToday, todayMoney;
        std::vector<std::string> looks, texts;
    };
    // Today is day 3 (index 2). Day 1 had 60, so it is red. Day 2 is past with 0, so it is grey.
    // Days after today are yellow.
    const Case cases[] = {
        {0, 0, {"red", "grey", "yellow", "yellow", "yellow"}, {"已充60元", "已充0元", "已充0元", "已充0元", "已充0元"}},
        // Today's amount shows only once the player has recharged today.
        {0, 30, {"red", "grey", "yellow", "yellow", "yellow"}, {"已充60元", "已充0元", "已充0元", "已充0元", "已充0元"}},
        {1, 30, {"red", "grey", "red", "yellow", "yellow"}, {"已充60元", "已充0元", "已充30元", "已充0元", "已充0元"}},
    };
    for (const Case& c : cases) {
        // The trace encodes both fields: for example, 1 and 30 trace as 130.
        SCOPED_TRACE(c.chargedToday * 100 + c.todayMoney);
        setServerOpen(uint32_t(now), 7 * 86400, 10, c.chargedToday, 3, {60, 0, c.todayMoney, 0, 0, 0, 0});
        ServerOpenComponent* s = showServerOpen();
        for (int i = 0; i < 5; ++i) {
            UI_serveropen_cell* cell = day(s, i);
            ASSERT_NE(nullptr, cell);
            EXPECT_EQ(packet(cell), c.looks[size_t(i)]) << i;
            EXPECT_EQ(txt(cell->getTxt_packetmoney()), c.texts[size_t(i)]) << i;
            EXPECT_EQ(txt(cell->getTxt_packetday()), "第" + std::to_string(i + 1) + "天");
        }
        // Index 6 is day 7, the event's last day, still ahead, so it is yellow.
        EXPECT_EQ(packet(day(s, 6)), "yellow");
        // Index 7 would be an eighth day, beyond a 7-day event, so its slot is hidden.
        EXPECT_FALSE(day(s, 7)->isVisible());
    }
}

TEST_F(ListEventsTest, ServerOpenDayBeyondTheListIsNothingRecharged)
{
    kavtest::LogCapture logs;
    // Today is day 5 but only two amounts are listed. Day 2 had 6, so it is red. Day 3 is past
    // with no entry, so it is grey, shows 0 and is logged. Day 5 is today and not charged, so it
    // is yellow.
    setServerOpen(uint32_t(now), 7 * 86400, 10, 0, 5, {60, 6});
    ServerOpenComponent* s = showServerOpen();
    EXPECT_EQ(packet(day(s, 1)), "red");
    EXPECT_EQ(packet(day(s, 2)), "grey");
    EXPECT_EQ(txt(day(s, 2)->getTxt_packetmoney()), "已充0元");
    EXPECT_EQ(packet(day(s, 4)), "yellow");
    EXPECT_GT(logs.countContaining("no amount for day 3"), 0);
    // A list longer than the event: the event's days are drawn, the rest logged.
    setServerOpen(uint32_t(now), 2 * 86400, 10, 0, 1, {1, 2, 3, 4, 5});
    // update() redraws the open screen from the new data without showing it again.
    s->update();
    EXPECT_EQ(s->numberOfCellsInTableView(s->getTable()), 1u);
    EXPECT_FALSE(day(s, 2)->isVisible());
    EXPECT_GT(logs.countContaining("5 daily amounts for an event of 2 days"), 0);
}

TEST_F(ListEventsTest, ServerOpenTitleDatesAcrossMonthEnds)
{
    struct Case {
        long long start;
        uint32_t duration;
        std::string first, last, fall;
    };
    // The last date is the start plus days−1 and the fall date is the start plus days. For
    // example, 27 Feb 2024 plus 3 days gives 29 Feb, a leap day, and then 1 Mar. The span still
    // ends at 10:00 on 1 Mar.
    const Case cases[] = {
        {localTime(2026, 3, 1, 0), 7 * 86400, "3月1日 ~ ", "3月7日", "3月8日"},
        // Ends at midnight at the start of a month: the last day is the month's last.
        {localTime(2026, 2, 25, 0), 4 * 86400, "2月25日 ~ ", "2月28日", "3月1日"},
        {localTime(2024, 2, 27, 10), 3 * 86400, "2月27日 ~ ", "2月29日", "3月1日"},
        {localTime(2026, 12, 29, 0), 3 * 86400, "12月29日 ~ ", "12月31日", "1月1日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        setServerOpen(uint32_t(c.start), c.duration, 98, 0, 2, {});
        ServerOpenComponent* s = showServerOpen();
        EXPECT_EQ(txt(s->getLayout()->getTxt_start()), c.first);
        EXPECT_EQ(txt(s->getLayout()->getTxt_over()), c.last);
        EXPECT_EQ(txt(s->getLayout()->getTxt_money()), c.fall + "天上会掉下980钻，不要被砸到哦");
        EXPECT_EQ(txt(s->getLayout()->getTxt_day()), " 2");
    }
}

TEST_F(ListEventsTest, ServerOpenLeavesForTheHubOrTheRecharge)
{
    standIn({"ui_charge", "ui_otherlist2"});
    setServerOpen(uint32_t(now), 86400, 10, 0, 1, {0});
    ServerOpenComponent* s = showServerOpen();
    // The money element hides this screen and opens the recharge screen.
    press(s, s->getLayout()->getUIChildByName("mc_money"));
    EXPECT_FALSE(shown("ui_serveropen"));
    EXPECT_TRUE(shown("ui_charge"));
    EXPECT_EQ(s, showServerOpen()) << "only hidden";
    takeEvents();
    // Back destroys the screen, and showing the hub is the only event recorded.
    press(s, s->getLayout()->getUIChildByName("btn_back"));
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_serveropen"));
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"show ui_otherlist2"});
}

// ---- diamond consumption ----

TEST_F(ListEventsTest, ConsumptionStepStates)
{
    struct Case {
        uint32_t spent, flag;
        std::string caption, bar, text;
        bool done, enabled;
    };
    // A step is claimable only when the spent amount reaches it and its flag is unset. A set flag
    // counts as claimed only once the amount is also reached. Only the claimable state reads "已消费"
    // followed by the step's amount.
    const Case cases[] = {
        {500, 0, "领取", "claimable", "已消费500钻", true, true},
        {499, 0, "未领", "normal", "消费500钻可得", false, false},
        {600, 1, "已领", "claimed", "消费500钻可得", false, false},
        // Flagged but short of the step: below target.
        {499, 1, "未领", "normal", "消费500钻可得", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spent) + "/" + std::to_string(c.flag));
        setConsumption(c.spent, {step(500, "2_3001_1", c.flag)});
        ExpendComponent* s = showExpend();
        ASSERT_NE(nullptr, s);
        UI_active_expend_cell* row = s->rowAt(0);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(txt(row->getMc_get()->getTxt_button()), c.caption);
        EXPECT_EQ(bars(row->getMc_img_normalbar(), row->getMc_img_normalbar_disable(),
                       row->getMc_img_normalbar_available()),
                  c.bar);
        EXPECT_EQ(txt(row->getTxt_number()), c.text);
        EXPECT_EQ(visible(row->getMc_done()), c.done);
        EXPECT_EQ(row->getMc_get()->getBtn_get()->isEnabled(), c.enabled);
        // On this screen the not-yet text stays hidden in every state, unlike the general
        // activity.
        EXPECT_FALSE(visible(row->getTxt_number_available()));
        // The total line always comes from the spent amount, whatever the step states are.
        EXPECT_EQ(txt(s->getLayout()->getTxt_leftmoney()), "共消费" + std::to_string(c.spent) + "钻");
    }
}

TEST_F(ListEventsTest, ConsumptionClaimsByThresholdAndLooksClaimedAtOnce)
{
    // 1200 is spent. The first step is already claimed and the second, at 1000, is reachable.
    setConsumption(1200, {step(100, "2_3001_1", 1), step(1000, "2_3003_2", 0)});
    ExpendComponent* s = showExpend();
    UI_active_expend_cell* row = s->rowAt(1);
    ASSERT_NE(nullptr, row);
    takeEvents();
    press(s, row->getMc_get()->getBtn_get());
    // step 1000 (varint e8 07), not the row's position.
    EXPECT_EQ(sent(takeEvents()), std::vector<std::string>{"msg massive.ReqGetConsumeReward 08e807"});
    // The claimed bar and the disabled button appear at once, before any answer arrives.
    EXPECT_EQ(bars(row->getMc_img_normalbar(), row->getMc_img_normalbar_disable(), row->getMc_img_normalbar_available()),
              "claimed");
    EXPECT_FALSE(row->getMc_get()->getBtn_get()->isEnabled());
    EXPECT_FALSE(visible(row->getMc_done()));
    // Kept until the row is drawn again.
    EXPECT_EQ(txt(row->getMc_get()->getTxt_button()), "领取");
    // The text shows the step's 1000, not the 1200 spent.
    EXPECT_EQ(txt(row->getTxt_number()), "已消费1000钻");
    EXPECT_EQ(others()->getExpendDiamondData().rewardlist[1].getflag(), 0u) << "the record waits for the server";
}

TEST_F(ListEventsTest, ConsumptionRewardsAndTheirTips)
{
    kavtest::LogCapture logs;
    // Entries are kind_id_count separated by ';'. Here slot 1 gets a count of 5, slot 2 gets item
    // kind 1, id 1001, and slot 3 has no entry.
    setConsumption(0, {step(100, "2_3001_5;1_1001_1", 0)});
    ExpendComponent* s = showExpend();
    UI_active_expend_cell_mc_item_3* slots = s->rowAt(0)->getMc_item_3();
    EXPECT_EQ(txt(slots->getMc_item1()->getChildImageLabelByName("txt_num")), "5");
    EXPECT_NE(nullptr, slots->getMc_item2()->getChildUILoader("loader_icon")->getChildSprite());
    EXPECT_EQ(nullptr, slots->getMc_item3()->getChildUILoader("loader_icon")->getChildSprite()) << "left as it was";
    takeEvents();
    press(s, slots->getMc_item2());
    // A tip carries the entry's kind and id: here kind 1, id 1001.
    EXPECT_EQ(screensOnly(takeEvents()),
              (std::vector<std::string>{"show ui_itemtips", "param ui_itemtips int=1 u32=0 u64=1001 str="}));
    press(s, slots->getMc_item3());
    EXPECT_TRUE(takeEvents().empty()) << "the empty third slot opens no tip";

    // Of the wrong shape, or more than three: logged, the rest drawn.
    setConsumption(0, {step(100, "2_3001;2_3003_2;2_3001_1;2_3001_4", 0)});
    s->update();
    slots = s->rowAt(0)->getMc_item_3();
    EXPECT_EQ(txt(slots->getMc_item2()->getChildImageLabelByName("txt_num")), "2");
    EXPECT_EQ(logs.countContaining("\"2_3001\" is not kind_id_count"), 1);
    EXPECT_EQ(logs.countContaining("more than three entries"), 1);
}

TEST_F(ListEventsTest, ConsumptionCountDownAndEnd)
{
    // Before any record: no end, the screen stays.
    ExpendComponent* s = showExpend();
    seconds(3);
    EXPECT_EQ(s, screen<ExpendComponent>("ui_active_expend"));
    // With no record the time reads all zeros.
    EXPECT_EQ(txt(s->getLayout()->getTxt_lefttime()), "活动剩余 00:00:00");

    setConsumption(0, {step(100, "", 0)}, uint32_t(now), 90061);
    s->update();
    // 90061 s is 25 h 1 min 1 s, and hours are not wrapped at 24.
    EXPECT_EQ(txt(s->getLayout()->getTxt_lefttime()), "活动剩余 25:01:01");
    EXPECT_NE(std::string::npos, s->getLayout()->getLoader_img_active()->getImagePath().find("img_active_expend"));

    // At its second the screen goes.
    setConsumption(0, {step(100, "", 0)}, uint32_t(now), 2);
    s->update();
    // After one of the two seconds, one remains and the screen is still open.
    seconds(1);
    ASSERT_NE(nullptr, screen<ExpendComponent>("ui_active_expend"));
    EXPECT_EQ(txt(s->getLayout()->getTxt_lefttime()), "活动剩余 00:00:01");
    seconds(1);
    EXPECT_EQ(nullptr, screen<ExpendComponent>("ui_active_expend"));
    frames(2);

    // A missed end second (the end long past) closes it at the next tick, never a wrapped count.
    setConsumption(0, {step(100, "", 0)}, uint32_t(now - 100), 10);
    s = showExpend();
    EXPECT_EQ(nullptr, screen<ExpendComponent>("ui_active_expend"));
}

// ---- general activity ----

TEST_F(ListEventsTest, ActivityRowTextsByTypeAndState)
{
    struct Case {
        uint32_t type;
        bool isget, canget;
        std::string caption, bar, number, notYet;
        bool enabled, done;
    };
    // number / notYet: the text when shown, "-" when hidden.
    const Case cases[] = {
        {1, false, false, "未领", "normal", "-", "登陆7天", false, false},
        {1, false, true, "领取", "claimable", "已登录3天", "-", true, true},
        {1, true, false, "已领", "claimed", "-", "登陆7天", false, false},
        {2, false, false, "未领", "normal", "充值7元", "-", false, false},
        {2, false, true, "领取", "claimable", "已充值7元", "-", true, true},
        {2, true, false, "已领", "claimed", "充值7元", "-", false, false},
        // No condition text for another type ("*": whatever the row showed before).
        {3, false, true, "领取", "claimable", "*", "-", true, true},
    };
    kavtest::LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.isget ? " got" : "") + (c.canget ? " can" : ""));
        setActivity(2, {gift(c.type, 7, c.isget, c.canget)});
        RewardComponent* s = showActivity();
        ASSERT_NE(nullptr, s);
        UI_commonactive_cell* row = s->rowAt(0);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(txt(row->getMc_get()->getTxt_button()), c.caption);
        EXPECT_EQ(bars(row->getMc_img_normalbar(), row->getMc_img_normalbar_disable(),
                       row->getMc_img_normalbar_available()),
                  c.bar);
        // This check is skipped for type 3, whose number text is left from the previous case.
        if (c.number != "*") {
            EXPECT_EQ(visible(row->getTxt_number()) ? txt(row->getTxt_number()) : "-", c.number);
        }
        EXPECT_EQ(visible(row->getTxt_number_available()) ? txt(row->getTxt_number_available()) : "-", c.notYet);
        EXPECT_EQ(row->getMc_get()->getBtn_get()->isEnabled(), c.enabled);
        EXPECT_EQ(visible(row->getMc_done()), c.done);
    }
    // The unknown type is logged at least once across the cases.
    EXPECT_GT(logs.countContaining("the unknown type 3"), 0);
}

TEST_F(ListEventsTest, ActivityRewardSlots)
{
    kavtest::LogCapture logs;
    // The second reward of this row has count 0, so only one of its two slots shows.
    msg::generalActivityGift zero = gift(2, 5, false, false, 2);
    zero.mutable_itemdata(1)->set_itemnum(0);
    // The rows list 2 (one zero), 1, 2 and 4 rewards, which gives one, one, two and three visible
    // slots. The fourth reward of the last row is dropped and logged.
    setActivity(2, {zero, gift(2, 1, false, false, 1), gift(2, 2, false, false, 2), gift(2, 4, false, false, 4)});
    RewardComponent* s = showActivity();
    const std::vector<std::vector<bool>> shownSlots = {
        {true, false, false}, {true, false, false}, {true, true, false}, {true, true, true}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        UI_commonactive_cell_mc_item_3* slots = s->rowAt(i)->getMc_item_3();
        EXPECT_EQ((std::vector<bool>{visible(slots->getMc_item1()), visible(slots->getMc_item2()),
                                     visible(slots->getMc_item3())}),
                  shownSlots[size_t(i)]);
    }
    // The third slot shows count 3, from gift()'s counting of i+1.
    EXPECT_EQ(txt(s->rowAt(3)->getMc_item_3()->getMc_item3()->getChildImageLabelByName("txt_num")), "3");
    EXPECT_EQ(logs.countContaining("lists 4 rewards"), 1);
    // A count of 0 is skipped: the slot is left as it was, without a tip.
    EXPECT_EQ(s->rowAt(0)->getMc_item_3()->getMc_item2()->getUIIntData(), 0);
    EXPECT_EQ(nullptr, s->rowAt(0)->getMc_item_3()->getMc_item2()->getChildUILoader("loader_icon")->getChildSprite());
    takeEvents();
    // The tip reports the item's type 2 and id 3001.
    press(s, s->rowAt(0)->getMc_item_3()->getMc_item1());
    EXPECT_EQ(screensOnly(takeEvents()),
              (std::vector<std::string>{"show ui_itemtips", "param ui_itemtips int=2 u32=0 u64=3001 str="}));
}

TEST_F(ListEventsTest, ActivityKindsPictureAndAmount)
{
    struct Case {
        int kind;
        std::string picture;
        bool amount;
    };
    // Kind 1 and kind 2 each pick their own picture, and only kind 2 shows the charged amount.
    // Kind 0 loads no picture at all.
    const Case cases[] = {{1, "itemicon/img_shop_loadback1", false}, {2, "itemicon/img_commonactive", true}, {0, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        setActivity(c.kind, {gift(2, 30, false, true)});
        RewardComponent* s = showActivity();
        const std::string path = s->getLayout()->getLoader_img_active()->getImagePath();
        // Only the prefix is compared, so anything after the expected path is not checked.
        EXPECT_EQ(path.substr(0, c.picture.size()), c.picture);
        EXPECT_EQ(path.empty(), c.picture.empty());
        EXPECT_EQ(visible(s->getLayout()->getTxt_leftmoney()), c.amount);
        if (c.amount) {
            EXPECT_EQ(txt(s->getLayout()->getTxt_leftmoney()), "当前已充值30元");
        }
        EXPECT_EQ(txt(s->getLayout()->getTxt_lefttime()), "活动剩余 24:00:00");
    }
}

TEST_F(ListEventsTest, ActivityClaimBytesAndClaimedLook)
{
    setActivity(2, {gift(2, 10, true, false), gift(2, 30, false, true), gift(1, 100, false, false)});
    RewardComponent* s = showActivity();
    takeEvents();
    // Not claimable: nothing.
    press(s, s->rowAt(2)->getMc_get()->getBtn_get());
    press(s, s->rowAt(0)->getMc_get()->getBtn_get());
    EXPECT_TRUE(sent(takeEvents()).empty());
    press(s, s->rowAt(1)->getMc_get()->getBtn_get());
    // type 2 (16 bits), condition 30, result 0.
    EXPECT_EQ(sent(takeEvents()), std::vector<std::string>{"cmd 10174 02001e00000000"});
    UI_commonactive_cell* row = s->rowAt(1);
    // The row switches at once to the claimed look, using the unclaimed wording "充值30元" with the
    // button disabled.
    EXPECT_EQ(txt(row->getMc_get()->getTxt_button()), "已领");
    EXPECT_EQ(txt(row->getTxt_number()), "充值30元");
    EXPECT_FALSE(row->getMc_get()->getBtn_get()->isEnabled());
    EXPECT_TRUE(RewardManager::instance()->gifts.itemlist(1).canget()) << "the manager's rows wait for the server";
    // The next answer draws the server's state again.
    s->update();
    EXPECT_EQ(txt(s->rowAt(1)->getMc_get()->getTxt_button()), "领取");
    // Back: the event goes and the hub shows again.
    standIn({"ui_otherlist2"});
    takeEvents();
    press(s, s->getLayout()->getUIChildByName("btn_back"));
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_commonactive"));
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"show ui_otherlist2"});
}

TEST_F(ListEventsTest, ARealTapOnAnActivityClaimButtonClaimsOnce)
{
    setActivity(2, {gift(2, 10, true, false), gift(2, 30, false, true)});
    RewardComponent* s = showActivity();
    ASSERT_NE(nullptr, s);
    // Thirty frames are run before the tap.
    frames(30); // the screen's scale-in
    takeEvents();
    // This goes through the full touch path rather than press(). It must send exactly one claim,
    // not one per touch phase.
    tapOn(s->rowAt(1)->getMc_get()->getBtn_get());
    EXPECT_EQ(sent(takeEvents()), std::vector<std::string>{"cmd 10174 02001e00000000"});
}

TEST_F(ListEventsTest, ActivityEndsAtItsSecondOrAfter)
{
    setActivity(2, {gift(2, 30, false, true)});
    // The span is set to 2 s after setActivity, so the screen closes on the second tick.
    RewardManager::instance()->timelast = 2;
    RewardComponent* s = showActivity();
    seconds(1);
    ASSERT_EQ(s, screen<RewardComponent>("ui_commonactive"));
    seconds(1);
    EXPECT_EQ(nullptr, screen<RewardComponent>("ui_commonactive"));
    frames(2);
    // Long over: closed by its first tick instead of counting down from a wrapped number.
    RewardManager::instance()->starttime = uint32_t(now - 1000);
    showActivity();
    EXPECT_EQ(nullptr, screen<RewardComponent>("ui_commonactive"));
}

// ---- worship ----

TEST_F(ListEventsTest, WorshipStepsDaysAndBar)
{
    struct Case {
        uint32_t days;
        std::vector<uint32_t> steps;
        std::string first, second;
        float scale;
    };
    // The bar scale is the days worshipped divided by the last step's day, with no upper limit.
    // For example, 1 day with steps 2, 4, 6 gives 1/6, while the texts show only the first two
    // steps. A last step of 0 gives 0 with no days and 1 otherwise.
    const Case cases[] = {
        {5, {3, 7}, "3日", "7日", 5.0f / 7},
        {9, {3, 7}, "3日", "7日", 9.0f / 7}, // not limited to a full bar
        {0, {3, 0}, "3日", "0日", 0.0f},     // a last day of 0: empty with no day worshipped
        {2, {3, 0}, "3日", "0日", 1.0f},     // and full with some
        {1, {2, 4, 6}, "2日", "4日", 1.0f / 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        setWorship(c.days, 0, c.steps);
        GodActiveComponent* s = showGod();
        ASSERT_NE(nullptr, s);
        UI_active_god* l = s->getLayout();
        EXPECT_EQ(txt(l->getTxt_day_1()), c.first);
        EXPECT_EQ(txt(l->getTxt_day_2()), c.second);
        EXPECT_EQ(txt(l->getMc_moneybar1()->getTxt_day()), "已膜拜" + std::to_string(c.days) + "天");
        EXPECT_FLOAT_EQ(l->getMc_moneybar1()->getMc_bar1()->getMc_scorebar1()->getScaleY(), c.scale);
        EXPECT_EQ(txt(l->getTxt_name()), "战神");
    }
}

TEST_F(ListEventsTest, WorshipOnceADayWithItsReminder)
{
    setWorship(5, 0, {3, 7});
    GodActiveComponent* s = showGod();
    UI_active_god* l = s->getLayout();
    // Today's count is 0, so the button is live and the done mark is hidden.
    EXPECT_TRUE(l->getMc_get()->getBtn_whole()->isEnabled());
    EXPECT_FALSE(visible(l->getMc_img_txt_now()));
    takeEvents();
    press(s, l->getMc_get()->getBtn_whole());
    // The request and the reminder 54 are both recorded, in that order.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"msg massive.ReqMobaiNiubility 0801", "reminder 54"}));
    // The answer: worshipped today.
    setWorship(6, 1, {3, 7});
    s->update();
    EXPECT_FALSE(l->getMc_get()->getBtn_whole()->isEnabled());
    // Besides the button being disabled, the whole container stops taking touches, so the next
    // press sends nothing.
    EXPECT_FALSE(l->getMc_get()->isTouchable());
    EXPECT_TRUE(visible(l->getMc_img_txt_now()));
    press(s, l->getMc_get()->getBtn_whole());
    EXPECT_TRUE(takeEvents().empty());
    // A new day.
    setWorship(6, 0, {3, 7});
    s->update();
    EXPECT_TRUE(l->getMc_get()->getBtn_whole()->isEnabled());
    EXPECT_TRUE(l->getMc_get()->isTouchable());
    EXPECT_FALSE(visible(l->getMc_img_txt_now()));
}

TEST_F(ListEventsTest, WorshipPeriodTipsAndClose)
{
    setWorship(5, 0, {3, 7}, 1);
    GodActiveComponent* s = showGod();
    // The month, day and hour are zero-padded.
    EXPECT_EQ(txt(s->getLayout()->getTxt_timer()), "03月01日09:05~03月03日09:05");
    takeEvents();
    // The first step was set to type 1, id 1001, and the second to type 2, id 3003, and the tips
    // report exactly those.
    press(s, s->getLayout()->getMc_item0());
    press(s, s->getLayout()->getMc_item1());
    EXPECT_EQ(screensOnly(takeEvents()),
              (std::vector<std::string>{"show ui_itemtips", "param ui_itemtips int=1 u32=0 u64=1001 str=",
                                        "show ui_itemtips", "param ui_itemtips int=2 u32=0 u64=3003 str="}));
    // No steps: the drawing stays, the period is still drawn.
    others()->getNiubilityData().stepinfo.clear();
    // The start is moved so the redraw of the period can be seen: 2 Apr 10:00 plus two days gives
    // 4 Apr 10:00.
    others()->getNiubilityData().starttime = uint32_t(localTime(2026, 4, 2, 10, 0));
    s->update();
    // With no steps, the step text keeps its last value.
    EXPECT_EQ(txt(s->getLayout()->getTxt_day_1()), "3日");
    EXPECT_EQ(txt(s->getLayout()->getTxt_timer()), "04月02日10:00~04月04日10:00");
    // Close destroys the screen rather than hiding it.
    press(s, s->getLayout()->getUIChildByName("btn_close"));
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_active_god"));
}

} // namespace
