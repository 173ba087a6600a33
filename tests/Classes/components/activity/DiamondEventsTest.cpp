// The angel summoning event (its texts, the time left at once, the summon's tests in order, the
// ready cycle through the pop-up, the pop-up's count-up, the end) and the card-drawing ranking
// (rows in reply order, refresh against reload, both count-downs and the hub flag, the draws'
// gate, the rules texts, a timer that goes with the screen).
#include "EventScreenFixture.h"

#include "AngleActiveComponent.h"
#include "CardActive.h"
#include "INS_RowCell.h"
#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "INS_UIWidgets.h"
#include "UI_active_angel.h"
#include "UI_active_angel_get.h"
#include "UI_cardactive.h"
#include "UI_cardactive_cell.h"
#include "UI_cardactive_tips.h"

using namespace cocos2d;
using namespace zuz1000;
using eventtest::txt;
using eventtest::visible;

namespace {

// ---- the angel ----

class AngelTest : public eventtest::EventScreenTest {
protected:
    // Returns a reference into the shared store, so writes made by a test are what the screen
    // reads when it is shown or updated.
    static AngleDiamondData& data() { return others()->angleDiamondData; }
    void sample(size_t winners)
    {
        // Resets every field first, so each case starts from a fresh record; winners must not
        // exceed the four names below.
        data() = AngleDiamondData();
        data().starttime = uint32_t(now - 100);
        // 172800 seconds is 48 hours, which the time text shows as "2天".
        data().timelast = 172800;
        data().curstep = 20;
        data().leftnum = 3;
        data().getgold = 60;
        const char* names[] = {"甲", "乙", "丙", "丁"};
        for (size_t i = 0; i < winners; ++i) {
            massive::angel_reward_user u;
            u.set_username(names[i]);
            // Winner i gets 10 * (i + 1), so the lines read 10, 20 and 30 for the first three
            // names.
            u.set_retnum(uint32_t(10 * (i + 1)));
            data().userlist.push_back(u);
        }
    }
    AngleActiveComponent* showAngel()
    {
        ui()->show("ui_active_angel", 0, nullptr, true);
        return screen<AngleActiveComponent>("ui_active_angel");
    }
    // Looks for the button inside the named container and falls back to the layout itself when
    // that container is absent.
    static void tap(UICompoment* s, INS_UIContainer* layout, const char* container, const char* button)
    {
        INS_UIContainer* box = layout->getChildContainerByName(container);
        touch(s, box ? box->getUIChildByName(button) : layout->getUIChildByName(button));
    }
};

// Walks through zero, one and four winners, checking which of the three lines show and what they
// read.
TEST_F(AngelTest, TextsAndWinnerLines)
{
    struct Case {
        size_t winners;
        std::vector<std::string> lines; // "" = hidden
    } cases[] = {
        {0, {"", "还未有人召唤过，快来当第一人吧!", ""}},
        {1, {"天使实现了甲的愿望，赐给他10钻", "", ""}},
        {4, {"天使实现了甲的愿望，赐给他10钻", "天使实现了乙的愿望，赐给他20钻", "天使实现了丙的愿望，赐给他30钻"}},
    };
    for (const Case& c : cases) {
        sample(c.winners);
        AngleActiveComponent* s = showAngel();
        ASSERT_NE(nullptr, s);
        INS_Label* lines[3] = {s->getLayout()->getTxt_get_1(), s->getLayout()->getTxt_get_2(),
                               s->getLayout()->getTxt_get_3()};
        for (int i = 0; i < 3; ++i) {
            // A line must be visible exactly when a text is expected; with four winners only the
            // first three appear, and with none only the middle line shows, holding the invitation
            // text.
            EXPECT_EQ(visible(lines[i]), !c.lines[size_t(i)].empty()) << c.winners << " line " << i;
            if (!c.lines[size_t(i)].empty()) {
                EXPECT_EQ(txt(lines[i]), c.lines[size_t(i)]);
            }
        }
        EXPECT_EQ(txt(s->getLayout()->getTxt_time()), "天使巡视人间2天，您还有3次许愿机会");
        EXPECT_EQ(txt(s->getLayout()->getTxt_money()), "本次召唤天使需要20钻");
        ui()->hide("ui_active_angel");
    }
    // With no wishes left, the cost line is replaced, even though curstep still holds 20.
    data().leftnum = 0;
    ui()->show("ui_active_angel", 0, nullptr, true);
    EXPECT_EQ(txt(screen<AngleActiveComponent>("ui_active_angel")->getLayout()->getTxt_money()), "天使已经实现您所有愿望");
}

// Checks the summon's tests in order, then the busy cycle from the confirmation through the reward
// pop-up and back to ready.
TEST_F(AngelTest, TheSummonsTestsAndTheReadyCycle)
{
    sample(1);
    AngleActiveComponent* s = showAngel();
    ASSERT_NE(nullptr, s);
    struct Case {
        uint32_t left, gold;
        std::vector<std::string> events;
    } cases[] = {
        {0, 1000, {"reminder 2"}},
        {3, 19, {"reminder 1"}},
        {3, 20, {"show ui_choisebox", "param ui_choisebox int=27 u32=20 u64=0 str=是否花费20钻石召唤"}},
    };
    for (const Case& c : cases) {
        data().leftnum = c.left;
        // Redraws the screen so the new leftnum is in place before the tap.
        s->update();
        base()->gold = c.gold;
        // Drains older events so only the tap's own events are compared.
        takeEvents();
        tap(s, s->getLayout(), "mc_get", "btn_whole");
        EXPECT_EQ(takeEvents(), c.events) << c.left << " " << c.gold;
    }
    // The box's OK: busy until the pop-up is closed; the summon leaves a second later.
    s->angelAppear();
    EXPECT_FALSE(s->ready());
    tap(s, s->getLayout(), "mc_get", "btn_whole");
    // While busy, a second tap opens no screen.
    EXPECT_TRUE(screensOnly(takeEvents()).empty());
    seconds(2);
    const std::vector<std::string> events = takeEvents();
    EXPECT_EQ(sent(events), (std::vector<std::string>{"msg massive.ReqSummonAngel 0814"}));
    EXPECT_TRUE(shown("ui_active_angel_get"));
    // The pop-up's two values come from the sample's curstep (20) and getgold (60).
    EXPECT_EQ(others()->angelActiveValues[0], 20u);
    EXPECT_EQ(others()->angelActiveValues[1], 60u);
    seconds(3);
    EXPECT_FALSE(s->ready());
    AngelActiveGetComponent* pop = screen<AngelActiveGetComponent>("ui_active_angel_get");
    ASSERT_NE(nullptr, pop);
    tap(pop, pop->getLayout(), "mc_ok", "mc_ok");
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_active_angel_get"));
    // Closing the pop-up raises the flag, but the screen stays busy until a later tick reads it.
    EXPECT_EQ(others()->angelTipFlag, 1);
    EXPECT_FALSE(s->ready());
    // The next tick sees the flag; a second later the screen is ready again.
    seconds(4);
    EXPECT_EQ(others()->angelTipFlag, 0);
    EXPECT_TRUE(s->ready());
}

// The time left shows with the screen, before the first tick.
TEST_F(AngelTest, TheTimeLeftReadsAtOnce)
{
    // Starting 100 seconds into 172800 leaves 172700: 47 hours (169200) plus 3500 seconds, which
    // is 58:20, giving 47:58:20.
    sample(0);
    AngleActiveComponent* s = showAngel();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(txt(s->getLayout()->getTxt_timer()), "距天使回天堂还有：47:58:20");
}

TEST_F(AngelTest, TheEventEndsThroughTheWatcher)
{
    sample(0);
    // Only 10 seconds remain, so after two seconds the timer shows a single-digit second count.
    data().starttime = uint32_t(now - 172800 + 10);
    AngleActiveComponent* s = showAngel();
    ASSERT_NE(nullptr, s);
    seconds(2);
    // Compares only the prefix, because the last digit depends on how far the two seconds carried
    // the count.
    EXPECT_EQ(txt(s->getLayout()->getTxt_timer()).compare(0, std::string("距天使回天堂还有：00:00:0").size(),
                                                          "距天使回天堂还有：00:00:0"),
              0);
    now += 20; // the end second itself was missed
    // The clock jumps past the end, so the watcher has to close the screen on a time already
    // beyond the end rather than on the exact end second.
    seconds(2);
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_active_angel"));
    // Gives the closed screen frames to be released before teardown.
    frames(10);
}

TEST_F(AngelTest, TheCountUpOverFrames)
{
    struct Case {
        uint32_t got;
        std::vector<std::string> shown;
    } cases[] = {{100, {}}, {55, {}}, {15, {"15"}}, {0, {"0"}}};
    for (int v = 5; v <= 100; v += 5)
        cases[0].shown.push_back(std::to_string(v));
    for (int v = 2; v <= 54; v += 2)
        cases[1].shown.push_back(std::to_string(v));
    cases[1].shown.push_back("55");
    for (const Case& c : cases) {
        others()->angelActiveValues[0] = 20;
        others()->angelActiveValues[1] = c.got;
        ui()->show("ui_active_angel_get", 0, nullptr, true);
        AngelActiveGetComponent* pop = screen<AngelActiveGetComponent>("ui_active_angel_get");
        ASSERT_NE(nullptr, pop);
        frames(1); // the tick starts with the next frame
        std::vector<std::string> seen;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            const std::string now = txt(pop->getLayout()->getTxt_money());
            // Records only changes, so the list is the sequence of distinct values seen over 60
            // frames.
            if (seen.empty() || seen.back() != now)
                seen.push_back(now);
        }
        EXPECT_EQ(seen, c.shown) << c.got;
        EXPECT_EQ(txt(pop->getLayout()->getTxt_expend()), "本次召唤天使用了20钻,获得钻石");
        EXPECT_NE(nullptr, pop->effect());
        // Removes the pop-up and lets it be released so the next case builds a fresh one.
        ui()->remove("ui_active_angel_get");
        frames(10);
    }
}

// ---- the card-drawing ranking ----

class CardTest : public eventtest::EventScreenTest {
protected:
    CardActive* showCard()
    {
        ui()->show("ui_cardactive", 0, nullptr, true);
        return screen<CardActive>("ui_cardactive");
    }
    // Frames until the screen's one-second timer fires once more (or is gone).
    static void tick(CardActive* s)
    {
        // Reads the fire count before the loop; a timer that is already gone counts as zero.
        INS_Timer* t = INS_Timer::getTimerByID(s->timerId());
        const int before = t ? t->getFiredCount() : 0;
        // At most 200 manager updates, returning as soon as the count changes or the timer
        // disappears.
        for (int i = 0; i < 200; ++i) {
            INS_TimerManager::getInstance()->update();
            t = INS_Timer::getTimerByID(s->timerId());
            if (!t || t->getFiredCount() != before)
                return;
        }
    }
    static msg::retCardDrawing ranking(int rows)
    {
        msg::retCardDrawing r;
        for (int i = 0; i < rows; ++i) {
            msg::RankDataCardDrawing* row = r.add_rankdata();
            // Position i gets score 1000 - i, so each row's rank, name and score can be checked
            // independently of the others.
            row->set_rank(uint32_t(i + 3)); // the server's rank, not the position
            row->set_name("玩家" + std::to_string(i));
            row->set_score(uint32_t(1000 - i));
        }
        return r;
    }
    static void vip(uint32_t chargeNum)
    {
        msg::vip_get_step step;
        step.set_charge_num(chargeNum);
        me()->set_charge_info(step);
    }
};

TEST_F(CardTest, RowsInReplyOrderRefreshAgainstReloadAndPoints)
{
    CardActive* s = showCard();
    ASSERT_NE(nullptr, s);
    // Showing the screen sends exactly one request before any reply arrives.
    EXPECT_EQ(sent(takeEvents()), (std::vector<std::string>{"cmd 10169 00000000"}));
    msg::retCardDrawing r = ranking(12);
    r.set_myscore(321);
    r.set_startime(uint32_t(now));
    r.set_timelast(3600);
    s->setActivityData(r);
    // The first reply with rows reloads the table once.
    EXPECT_EQ(s->reloads(), 1);
    EXPECT_EQ(s->numberOfCellsInTableView(nullptr), 12u);
    EXPECT_EQ(txt(s->getLayout()->getTxt_myscore()), "我的积分：321");
    // Index 11 is the top row of a table filled from the bottom: the reply's first row.
    for (unsigned index = 0; index < 12; ++index) {
        UI_cardactive_cell* row = dynamic_cast<UI_cardactive_cell*>(
            s->createCellAt(nullptr, index)->getChildByTag(zuz1000::kRowCellTag));
        ASSERT_NE(nullptr, row);
        EXPECT_FALSE(visible(row->getMc_backsquare()));
        s->setCellData(row, index);
        // Example: index 0 gives pos 11, so the row reads "第14名", "玩家11" and "989分".
        const int pos = 11 - int(index);
        EXPECT_EQ(txt(row->getTxt_rank()), "第" + std::to_string(pos + 3) + "名");
        EXPECT_EQ(txt(row->getTxt_name()), "玩家" + std::to_string(pos));
        EXPECT_EQ(txt(row->getTxt_score()), std::to_string(1000 - pos) + "分");
    }
    // A name longer than 36 bytes is cut at a whole character, wherever byte 36 falls in one;
    // an empty one stays empty.
    std::string dragons;
    for (int i = 0; i < 20; ++i)
        dragons += "龙";
    const struct {
        std::string name, shown;
    } names[] = {{dragons, dragons.substr(0, 36)},
                 {"A" + dragons, "A" + dragons.substr(0, 33)},
                 {"AB" + dragons, "AB" + dragons.substr(0, 33)},
                 {"ABC" + dragons, "ABC" + dragons.substr(0, 33)},
                 {dragons.substr(0, 33) + "ab\xF0\x9F\x90\x89", dragons.substr(0, 33) + "ab"}};
    // A stand-alone row, outside the table, used only to read texts back.
    UI_cardactive_cell* row = UI_cardactive_cell::create();
    for (const auto& n : names) {
        r.mutable_rankdata(11)->set_name(n.name);
        // Row 10 is read at index 1, which checks that an empty name stays empty.
        r.mutable_rankdata(10)->set_name("");
        r.set_myscore(400);
        s->setActivityData(r);
        s->setCellData(row, 0);
        EXPECT_EQ(txt(row->getTxt_name()), n.shown) << n.name;
    }
    // Replies with the same 12 rows only refresh the table, so the reload count stays at 1.
    EXPECT_EQ(s->reloads(), 1);
    s->setCellData(row, 1);
    EXPECT_EQ(txt(row->getTxt_name()), "");
    s->setActivityData(ranking(3));
    // A reply with a different row count (3) reloads.
    EXPECT_EQ(s->reloads(), 2);
}

TEST_F(CardTest, CountDownsAndTheFreeDrawFlagBothWays)
{
    CardActive* s = showCard();
    ASSERT_NE(nullptr, s);
    msg::retCardDrawing r = ranking(1);
    r.set_startime(uint32_t(now - 10));
    r.set_timelast(3600);
    r.set_freestartime(uint32_t(now - 5)); // already free
    s->setActivityData(r);
    UI_cardactive_mc_freebuy* free = s->getLayout()->getMc_freebuy();
    // A free start time in the past enables the free button before any tick.
    EXPECT_TRUE(free->getBtn_random_stonebuy1()->isEnabled());
    tick(s);
    EXPECT_EQ(txt(free->getTxt_button()), "免费召唤");
    EXPECT_EQ(others()->cardDrawCanGet, 1);
    // The window ends 3590 seconds from now, and the tick has taken one more second off, leaving
    // 3589, which is 00:59:49.
    EXPECT_EQ(txt(s->getLayout()->getTxt_timeleft()), "00:59:49");
    // A free draw taken: nothing changes before the next tick, then the count-down and the flag.
    s->setFreeStartTime(uint32_t(now + 90));
    EXPECT_TRUE(free->getBtn_random_stonebuy1()->isEnabled());
    EXPECT_EQ(txt(free->getTxt_button()), "免费召唤");
    tick(s);
    EXPECT_FALSE(free->getBtn_random_stonebuy1()->isEnabled());
    EXPECT_EQ(txt(free->getTxt_button()), "00:01:29");
    EXPECT_EQ(others()->cardDrawCanGet, 0);
    // The event over: "活动已结束" on every tick and the switch off.
    r.set_startime(uint32_t(now - 7200));
    s->setActivityData(r);
    others()->dailyTaskMap.at(6)->state = 1;
    tick(s);
    EXPECT_EQ(txt(s->getLayout()->getTxt_timeleft()), "活动已结束");
    tick(s);
    // A second tick keeps the end text, so the end state is not a one-off.
    EXPECT_EQ(txt(s->getLayout()->getTxt_timeleft()), "活动已结束");
}

TEST_F(CardTest, TheDrawsGateAndPrice)
{
    CardActive* s = showCard();
    ASSERT_NE(nullptr, s);
    struct Case {
        uint32_t level, charge, gold;
        std::vector<std::string> paid, free;
    } cases[] = {
        {4, 0, 1000, {"reminder 23"}, {"reminder 23"}},
        {4, 10, 1000, {"cmd 10103 030001000700"}, {"cmd 10170 0000000000"}},
        {5, 0, 299, {"reminder 1"}, {"cmd 10170 0000000000"}},
        {5, 0, 300, {"cmd 10103 030001000700"}, {"cmd 10170 0000000000"}},
    };
    for (const Case& c : cases) {
        base()->level = c.level;
        vip(c.charge);
        base()->gold = c.gold;
        takeEvents();
        // The paid area is touched by name, and the free area through its own accessor.
        touch(s, s->getLayout()->getUIChildByName("mc_stonebuy"));
        EXPECT_EQ(takeEvents(), c.paid) << c.level << "/" << c.charge << "/" << c.gold;
        touch(s, s->getLayout()->getMc_freebuy());
        EXPECT_EQ(takeEvents(), c.free) << c.level << "/" << c.charge;
    }
}

TEST_F(CardTest, ARealTapOnTheFreeDrawButtonDrawsOnce)
{
    CardActive* s = showCard();
    ASSERT_NE(nullptr, s);
    frames(30); // the screen's scale-in
    base()->level = 5;
    takeEvents();
    // The touch ends on the button and on the area that holds it: the area alone draws.
    tapOn(s->getLayout()->getMc_freebuy()->getBtn_random_stonebuy1());
    EXPECT_EQ(sent(takeEvents()), std::vector<std::string>{"cmd 10170 0000000000"});
}

TEST_F(CardTest, RulesTextsAndThePopUp)
{
    CardActive* s = showCard();
    ASSERT_NE(nullptr, s);
    msg::retClickQuestionMark rules;
    // Six rank bands; only the first two get items, and the fourth band (21~50) is left empty on
    // purpose.
    const int ranks[6][2] = {{1, 1}, {2, 5}, {6, 20}, {21, 50}, {51, 100}, {101, 200}};
    for (const auto& band : ranks) {
        msg::RankScoreGift* g = rules.add_scoregift();
        g->set_minrank(uint32_t(band[0]));
        g->set_maxrank(uint32_t(band[1]));
    }
    auto add = [](google::protobuf::RepeatedPtrField<msg::comm_item_data>* items, int type, int id, int num) {
        msg::comm_item_data* i = items->Add();
        i->set_itemtype(uint32_t(type));
        i->set_itemid(uint32_t(id));
        i->set_itemnum(uint32_t(num));
    };
    add(rules.mutable_scoregift(0)->mutable_item(), 2, 3001, 1);
    add(rules.mutable_scoregift(0)->mutable_item(), 2, 3002, 2);
    add(rules.mutable_scoregift(0)->mutable_item(), 1, 1001, 1);
    // An item id that has no table row is dropped from both texts.
    add(rules.mutable_scoregift(1)->mutable_item(), 2, 99999, 1); // no table row: left out
    add(rules.mutable_scoregift(1)->mutable_item(), 2, 3004, 3);
    rules.set_minpoint(100);
    add(rules.mutable_item(), 2, 3005, 1);
    s->updateTipsContent(rules);
    UI_cardactive_tips* tips = s->getTips();
    // The tips line lists each item with its count and a trailing space, while the reward box line
    // below joins the bare names.
    EXPECT_EQ(txt(tips->getTxt_change0()), "·第1名：体力药水*1 精力药水*2 后羿*1 ");
    EXPECT_EQ(txt(s->getLayout()->getMc_rewardbox()->getTxt_reward1()), "第1名：体力药水精力药水后羿");
    EXPECT_EQ(txt(tips->getTxt_change1()), "·第2~5名：金币袋*3 ");
    EXPECT_EQ(txt(s->getLayout()->getMc_rewardbox()->getTxt_reward2()), "2~5名：金币袋");
    // An empty band still gets its heading, ending at the colon.
    EXPECT_EQ(txt(tips->getTxt_change3()), "·第21~50名：");
    // The score line comes from minpoint and the top-level items.
    EXPECT_EQ(txt(tips->getTxt_change4()), "·100分以上：钻石袋*1 ");
    // One band later: the other lines keep their texts.
    rules.mutable_scoregift()->DeleteSubrange(1, 5);
    s->updateTipsContent(rules);
    EXPECT_EQ(txt(tips->getTxt_change1()), "·第2~5名：金币袋*3 ");
    // The pop-up: the rules button toggles it, its close and the ranking area hide it.
    EXPECT_FALSE(tips->isVisible());
    touch(s, s->getLayout()->getUIChildByName("btn_tips"));
    EXPECT_TRUE(tips->isVisible());
    // A second tap on the same button hides the pop-up again.
    touch(s, s->getLayout()->getUIChildByName("btn_tips"));
    EXPECT_FALSE(tips->isVisible());
    touch(s, s->getLayout()->getUIChildByName("btn_tips"));
    touch(s, tips->getUIChildByName("btn_tipsclose"));
    EXPECT_FALSE(tips->isVisible());
    // The featured hero opens its star detail; back goes to the hub.
    msg::retCardDrawing r;
    r.mutable_item()->set_itemtype(1);
    r.mutable_item()->set_itemid(1001);
    s->setActivityData(r);
    standIn({"ui_heroStarDetail", "ui_otherlist2"});
    takeEvents();
    touch(s, s->getLayout()->getMc_hero_head());
    touch(s, s->getLayout()->getUIChildByName("btn_back"));
    EXPECT_EQ(screensOnly(takeEvents()),
              (std::vector<std::string>{"show ui_heroStarDetail", "param ui_heroStarDetail int=0 u32=0 u64=1001 str=",
                                        "hide ui_cardactive", "show ui_otherlist2"}));
}

TEST_F(CardTest, TheTimerGoesWithTheScreen)
{
    CardActive* s = showCard();
    ASSERT_NE(nullptr, s);
    // Keeps the id, since the screen object may already be released when it is checked.
    const unsigned long long id = s->timerId();
    EXPECT_TRUE(INS_Timer::checkTimer(id));
    ui()->remove("ui_cardactive");
    frames(10); // the delayed release
    EXPECT_FALSE(INS_Timer::checkTimer(id));
    // Further updates after removal must run with no timer firing into a released screen.
    for (int i = 0; i < 180; ++i)
        INS_TimerManager::getInstance()->update();
}

} // namespace
