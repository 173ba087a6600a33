// The spinning draws: the roll's pace and stop slot frame by frame with an injected random
// source, the recharge lucky wheel (claims, spin button, step on show, a spin end to end, a
// hide mid-spin, the count-down) and the magic box (the buy's tests in order, the roll to the
// server's prize and its claim, a close mid-roll, bad prize strings and missing boxes).
#include "EventScreenFixture.h"

#include <deque>

#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "INS_UIWidgets.h"
#include "MagicActiveComponent.h"
#include "RollDriver.h"
#include "TrunplateComponent.h"
#include "UI_active_magicbox.h"
#include "UI_turnplate.h"

using namespace cocos2d;
using namespace zuz1000;
using eventtest::txt;
using eventtest::visible;

namespace {

// Hands out the numbers a test gives, then zeros.
class ScriptedRandom : public eventkit::RandomSource {
public:
    unsigned next() override
    {
        if (values.empty())
            return 0;
        const unsigned v = values.front();
        values.pop_front();
        return v;
    }
    std::deque<unsigned> values;
};

class DrawTest : public eventtest::EventScreenTest {
protected:
    void SetUp() override
    {
        EventScreenTest::SetUp();
        eventkit::setRollRandom(&random);
    }
    void TearDown() override
    {
        eventkit::setRollRandom(nullptr);
        EventScreenTest::TearDown();
    }
    // One logic frame of the frame timers.
    static void frame() { INS_TimerManager::getInstance()->update(); }
    // Frames until the roll stops (at most a bound); the number run.
    template <class Rolling>
    static int framesUntilStopped(Rolling rolling)
    {
        int n = 0;
        while (rolling() && n < 5000) {
            frame();
            ++n;
        }
        return n;
    }
    // Frames until a frame timer fires once more (or is gone).
    static void untilFired(unsigned long long id)
    {
        INS_Timer* t = INS_Timer::getTimerByID(id);
        const int before = t ? t->getFiredCount() : 0;
        for (int i = 0; i < 200; ++i) {
            frame();
            t = INS_Timer::getTimerByID(id);
            if (!t || t->getFiredCount() != before)
                return;
        }
    }
    ScriptedRandom random;
};

// ---- the roll ----

class RollDriverTest : public DrawTest {};

TEST_F(RollDriverTest, PaceOfTheSlotsAndTheFiringsOfTheShortestAndLongestRolls)
{
    // Firings between slot m - 1 and slot m, m = 2 to 33.
    const int gaps[] = {1, 1, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9, 11, 12,
                        14, 15, 17, 19, 21, 23, 25, 27, 30, 32, 35, 37, 40, 43, 46, 49};
    for (int n : {24, 33}) {
        SCOPED_TRACE("N " + std::to_string(n));
        std::vector<int> shownAt; // the firing of each slot
        int ends = 0;
        eventkit::RollDriver* roll = nullptr;
        eventkit::RollDriver driver([&](int) { shownAt.push_back(roll->firings()); }, [&] { ++ends; });
        roll = &driver;
        random.values = {unsigned(n - 24)};
        driver.start(10, 0);
        ASSERT_EQ(driver.total(), n);
        framesUntilStopped([&] { return driver.rolling(); });
        EXPECT_EQ(driver.firings(), n == 24 ? 211 : 550);
        ASSERT_EQ(int(shownAt.size()), n);
        EXPECT_EQ(shownAt.front(), 1);
        EXPECT_EQ(shownAt.back(), driver.firings()); // the end comes in the firing of the last slot
        for (int m = 2; m <= n; ++m)
            EXPECT_EQ(shownAt[size_t(m - 1)] - shownAt[size_t(m - 2)], gaps[m - 2]) << "slot " << m;
        EXPECT_EQ(ends, 1);
        for (int i = 0; i < 100; ++i)
            frame();
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(RollDriverTest, EveryRollStopsOnItsSlot)
{
    for (unsigned r = 1; r <= 8; ++r)
        for (int n = 24; n <= 33; ++n) {
            std::vector<int> slots;
            eventkit::RollDriver roll([&](int s) { slots.push_back(s); }, nullptr);
            random.values = {unsigned(n - 24) + 10u * r}; // taken modulo the range
            roll.start(10, eventkit::lastSlotOf(r));
            ASSERT_EQ(roll.total(), n);
            framesUntilStopped([&] { return roll.rolling(); });
            ASSERT_EQ(int(slots.size()), n);
            EXPECT_EQ(slots.back(), int(r) - 1) << "r " << r << " N " << n;
            for (size_t i = 1; i < slots.size(); ++i)
                EXPECT_EQ(slots[i], (slots[i - 1] + 1) % 8);
            if (r == 3 && (n == 24 || n == 27)) {
                EXPECT_EQ(roll.startOffset(), n == 24 ? 11 : 8);
                EXPECT_EQ(slots.front(), n == 24 ? 3 : 0);
            }
        }
    // Numbers off the ring count round it: 0 is the eighth slot, 9 the first.
    EXPECT_EQ(eventkit::lastSlotOf(0), 7);
    EXPECT_EQ(eventkit::lastSlotOf(9), 0);
    EXPECT_EQ(eventkit::lastSlotOf(0xFFFFFFFFu), 6);
}

TEST_F(RollDriverTest, FinishNowEndsOnceOnTheLastSlotAndAFreedDriverLeavesNoTimer)
{
    std::vector<int> slots;
    int ends = 0;
    eventkit::RollDriver roll([&](int s) { slots.push_back(s); }, [&] { ++ends; });
    random.values = {0};
    roll.start(3, 4);
    for (int i = 0; i < 10; ++i)
        frame();
    roll.finishNow();
    EXPECT_FALSE(roll.rolling());
    EXPECT_EQ(slots.back(), 4);
    EXPECT_EQ(ends, 1);
    roll.finishNow();
    for (int i = 0; i < 300; ++i)
        frame();
    EXPECT_EQ(ends, 1);

    // Freed mid-roll: its timer goes with it, and the frames after touch nothing.
    size_t before = INS_Timer::getTimerList().size();
    {
        eventkit::RollDriver gone([&](int) { ++ends; }, [&] { ++ends; });
        gone.start(3, 0);
        frame();
        EXPECT_EQ(INS_Timer::getTimerList().size(), before + 1);
    }
    EXPECT_EQ(INS_Timer::getTimerList().size(), before);
    const int seen = ends;
    for (int i = 0; i < 300; ++i)
        frame();
    EXPECT_EQ(ends, seen);
}

// ---- the lucky wheel ----

class WheelTest : public DrawTest {
protected:
    static massive::RetChargeLuckyDialInfo& dial() { return others()->chargeLuckyDial; }
    // Three steps of eight items 2001.. with conditions 10, 30, 100 and results 1, 3, 8.
    void sampleDial()
    {
        dial().Clear();
        dial().set_starttime(uint32_t(localTime(2014, 12, 1, 0, 0)));
        dial().set_endtime(uint32_t(localTime(2014, 12, 7, 23, 59)));
        dial().set_dayconsume(6);
        dial().set_dayitems("2_3001_5");
        const uint32_t consume[3] = {10, 30, 100}, result[3] = {1, 3, 8};
        for (int s = 0; s < 3; ++s) {
            massive::lucky_dial_info* step = dial().add_rewards();
            step->set_step(uint32_t(s + 1));
            step->set_consume(consume[s]);
            step->set_result(result[s]);
            for (int j = 0; j < 8; ++j) {
                msg::comm_item_data* item = step->add_info()->mutable_item();
                item->set_itemtype(2);
                item->set_itemid(s == 0 ? 3001 : 3002);
                item->set_itemnum(uint32_t(j + 1));
            }
        }
    }
    TrunplateComponent* showWheel()
    {
        ui()->show("ui_trun_plate", 0, nullptr, true);
        TrunplateComponent* s = screen<TrunplateComponent>("ui_trun_plate");
        if (s)
            s->updateTrunplateData();
        return s;
    }
    static CCNode* touchCell(TrunplateComponent* s, int n)
    {
        UI_turnplate_mc_item_group* g = s->getLayout()->getMc_item_group();
        CCNode* cells[8] = {g->getMc_touch1(), g->getMc_touch2(), g->getMc_touch3(), g->getMc_touch4(),
                            g->getMc_touch5(), g->getMc_touch6(), g->getMc_touch7(), g->getMc_touch8()};
        return cells[n - 1];
    }
    static bool spinEnabled(TrunplateComponent* s)
    {
        return s->getLayout()->getButton_exchange()->getBtn_buy()->isEnabled() &&
               s->getLayout()->getButton_exchange()->isTouchable();
    }
    static INS_UISprite* named(TrunplateComponent* s, const char* name)
    {
        return s->getLayout()->getUIChildByName(name);
    }
};

TEST_F(WheelTest, DailyGiftClaimSpinButtonAndConditionText)
{
    sampleDial();
    TrunplateComponent* s = showWheel();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(txt(s->getLayout()->getTxt_time()), "12月1日~12月7日");
    struct Claim {
        uint32_t dayconsume, got;
        bool enabled;
    } claims[] = {{0, 0, false}, {6, 0, true}, {6, 1, false}};
    for (const Claim& c : claims) {
        dial().set_dayconsume(c.dayconsume);
        dial().set_getdayreward(c.got);
        s->updateTrunplateData();
        EXPECT_EQ(s->getLayout()->getMc_get()->getBtn_whole()->isEnabled(), c.enabled) << c.dayconsume << "/" << c.got;
        EXPECT_EQ(s->getLayout()->getMc_get()->isTouchable(), c.enabled);
    }
    // Step 2 needs 30: 29 is short, 30 is enough; the text is the same.
    touch(s, named(s, "mc_silver"));
    for (uint32_t day : {29u, 30u}) {
        dial().set_dayconsume(day);
        s->updateTrunplateData();
        EXPECT_EQ(spinEnabled(s), day == 30) << day;
        EXPECT_EQ(txt(s->getLayout()->getTxt_money()), "当日充值30元可开启（每日仅一次）");
    }
    // Spun today with result 5: the highlight on touch cell 5, the button off however much was recharged.
    dial().set_dayconsume(1000);
    dial().mutable_rewards(1)->set_getflag(1);
    dial().mutable_rewards(1)->set_result(5);
    s->updateTrunplateData();
    CCNode* light = s->getLayout()->getMc_img_color();
    EXPECT_EQ(light->getParent(), touchCell(s, 5));
    EXPECT_TRUE(light->isVisible());
    EXPECT_EQ(txt(s->getLayout()->getTxt_money()), "今日已抽取");
    EXPECT_FALSE(spinEnabled(s));
    // The step on show survives the reply; the next show draws step 1 again.
    EXPECT_EQ(s->currentStep(), 2);
    EXPECT_TRUE(visible(s->getLayout()->getMc_img_arrow2()));
    EXPECT_FALSE(visible(s->getLayout()->getMc_img_arrow1()));
    ui()->hide("ui_trun_plate");
    ui()->show("ui_trun_plate", 0, nullptr, true);
    EXPECT_EQ(s->currentStep(), 1);
    EXPECT_TRUE(visible(s->getLayout()->getMc_img_arrow1()));
}

TEST_F(WheelTest, ARealTapOnTheDailyGiftButtonClaimsOnce)
{
    sampleDial();
    TrunplateComponent* s = showWheel();
    ASSERT_NE(nullptr, s);
    frames(30); // the screen's scale-in
    takeEvents();
    // The touch ends on the button and on the area that holds it: the area alone claims.
    tapOn(s->getLayout()->getMc_get()->getBtn_whole());
    EXPECT_EQ(sent(takeEvents()), std::vector<std::string>{"msg massive.ReqDayChargeReward "});
}

TEST_F(WheelTest, ASpinStopsOnTheServersSlotIgnoresTouchesAndEndsOnceWithItsStep)
{
    sampleDial();
    dial().set_dayconsume(50);
    TrunplateComponent* s = showWheel();
    ASSERT_NE(nullptr, s);
    touch(s, named(s, "mc_silver"));
    takeEvents();
    touch(s, s->getLayout()->getButton_exchange());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_choisebox", "param ui_choisebox int=34 u32=0 u64=0 str="}));

    random.values = {3}; // N 27
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onStartRollTurnplate");
    ASSERT_TRUE(s->rolling());
    EXPECT_EQ(s->roll().total(), 27);
    for (int i = 0; i < 5 && s->roll().firings() < 1; ++i)
        frame();
    EXPECT_EQ(s->getLayout()->getMc_img_color()->getParent(), touchCell(s, 1)); // offset 8: slot index 0
    // Nothing reacts while it spins, the close button included.
    for (const char* name : {"btn_close", "mc_gold", "mc_get", "mc_charge"})
        touch(s, named(s, name));
    touch(s, s->getLayout()->getMc_item_group()->getMc_item4());
    EXPECT_EQ(s->currentStep(), 2);
    EXPECT_TRUE(shown("ui_trun_plate"));
    // Hidden from outside, it spins to its end and sends it once, with the step it began with.
    ui()->hide("ui_trun_plate");
    takeEvents();
    framesUntilStopped([&] { return s->rolling(); });
    EXPECT_GT(s->roll().firings(), 200);
    EXPECT_EQ(sent(takeEvents()), (std::vector<std::string>{"msg massive.ReqEndLuckyChouJiang 0802"}));
    EXPECT_EQ(s->getLayout()->getMc_img_color()->getParent(), touchCell(s, 3));
    for (int i = 0; i < 100; ++i)
        frame();
    EXPECT_TRUE(sent(takeEvents()).empty());
}

TEST_F(WheelTest, BadRepliesAreDrawnAsFarAsTheyGo)
{
    sampleDial();
    // A ninth cell, a won slot off the ring, a daily gift of the wrong shape.
    msg::comm_item_data* ninth = dial().mutable_rewards(0)->add_info()->mutable_item();
    ninth->set_itemtype(2);
    ninth->set_itemid(3005);
    ninth->set_itemnum(9);
    dial().mutable_rewards(0)->set_getflag(1);
    dial().mutable_rewards(0)->set_result(9);
    dial().set_dayitems("2-3001-5");
    TrunplateComponent* s = showWheel();
    ASSERT_NE(nullptr, s);
    EXPECT_FALSE(s->getLayout()->getMc_img_color()->isVisible());
    EXPECT_EQ(txt(s->getLayout()->getTxt_money()), "今日已抽取");
    EXPECT_EQ(s->getLayout()->getMc_item_group()->getMc_item8()->getUIUInt32Data(), 3001u);
    EXPECT_EQ(s->getLayout()->getMc_item_0()->getUIIntData(), 0);
    // No reply at all: a spin cannot start.
    dial().Clear();
    s->updateTrunplateData();
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onStartRollTurnplate");
    EXPECT_FALSE(s->rolling());
}

TEST_F(WheelTest, TheTimeLeftShowsWithTheDrawingBeforeTheFirstFiring)
{
    sampleDial();
    dial().set_endtime(uint32_t(now + 3661));
    TrunplateComponent* s = showWheel();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(txt(s->getLayout()->getTxt_timer()), "活动剩余时间：01:01:01");
}

TEST_F(WheelTest, TheCountDownRunsToTheEndAndStops)
{
    sampleDial();
    dial().set_endtime(uint32_t(now + 2));
    TrunplateComponent* s = showWheel();
    ASSERT_NE(nullptr, s);
    const unsigned long long timer = s->countDownTimer();
    untilFired(timer);
    EXPECT_EQ(txt(s->getLayout()->getTxt_timer()), "活动剩余时间：00:00:02");
    now += 5; // past the end: the next firing removes the timer and leaves the text
    untilFired(timer);
    EXPECT_EQ(txt(s->getLayout()->getTxt_timer()), "活动剩余时间：00:00:02");
    EXPECT_FALSE(INS_Timer::checkTimer(timer));
}

// ---- the magic box ----

class MagicBoxTest : public DrawTest {
protected:
    static MagicBoxData& data() { return others()->getMagicBoxData(); }
    static massive::magic_box_cell cell(uint32_t type, uint32_t price, uint32_t left, uint32_t freeflag,
                                        const std::string& prizes, uint32_t rt, uint32_t rid, uint32_t rnum)
    {
        massive::magic_box_cell c;
        c.set_type(type);
        c.set_neednum(price);
        c.set_leftnum(left);
        c.set_freeflag(freeflag);
        c.set_itemstr(prizes);
        c.mutable_reward()->set_itemtype(rt);
        c.mutable_reward()->set_itemid(rid);
        c.mutable_reward()->set_itemnum(rnum);
        return c;
    }
    static std::string ring()
    {
        return "2-3001-1;2-3001-2;2-3001-3;2-3001-4;2-3001-5;2-3001-6;2-3001-7;1-1001-1";
    }
    void sampleBoxes()
    {
        data().starttime = uint32_t(localTime(2014, 12, 1, 9, 5));
        data().timelast = 7 * 86400;
        data().boxlist = {cell(1, 5000, 3, 0, ring(), 2, 3001, 5), cell(2, 100, 2, 0, ring(), 1, 1001, 1),
                          cell(2, 300, 1, 1, ring(), 2, 3001, 1)};
    }
    MagicActiveComponent* showBox()
    {
        ui()->show("ui_active_magicbox", 0, nullptr, true);
        return screen<MagicActiveComponent>("ui_active_magicbox");
    }
    static INS_UISprite* named(MagicActiveComponent* s, const char* name)
    {
        return s->getLayout()->getUIChildByName(name);
    }
    static CCNode* anchor(MagicActiveComponent* s, int i)
    {
        UI_active_magicbox_mc_item_group* g = s->getLayout()->getMc_item_group();
        CCNode* a[8] = {g->getMc_touch0(), g->getMc_touch1(), g->getMc_touch2(), g->getMc_touch3(),
                        g->getMc_touch4(), g->getMc_touch5(), g->getMc_touch6(), g->getMc_touch7()};
        return a[i];
    }
};

TEST_F(MagicBoxTest, TheBuyTestsInOrder)
{
    sampleBoxes();
    base()->money = 4999;
    base()->gold = 100;
    MagicActiveComponent* s = showBox();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(txt(s->getLayout()->getTxt_timer()), "12月01日09:05~12月08日09:05");
    struct Case {
        int box;
        uint32_t left;
        std::vector<std::string> events;
    } cases[] = {
        {0, 3, {"reminder 26"}}, // coins 5000 > 4999
        {0, 0, {"reminder 80"}}, // no draws left, whatever the coins
        {1, 2, {"show ui_choisebox", "param ui_choisebox int=28 u32=0 u64=0 str=是否花费100钻石抽取"}}, // equal price
    };
    const char* tabs[] = {"mc_bronze", "mc_silver", "mc_gold"};
    for (const Case& c : cases) {
        data().boxlist[size_t(c.box)].set_leftnum(c.left);
        touch(s, named(s, tabs[c.box]));
        takeEvents();
        touch(s, named(s, "button_exchange"));
        EXPECT_EQ(screensOnly(takeEvents()), c.events) << c.box << " " << c.left;
        EXPECT_FALSE(s->roll().rolling());
    }
    base()->gold = 99;
    touch(s, named(s, "button_exchange"));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"reminder 1"}));
    EXPECT_EQ(txt(s->getLayout()->getTxt_money()), "需要钻石100");
    EXPECT_EQ(txt(s->getLayout()->getTxt_today()), "今日剩余2次");
    // Free with no draws left: the roll starts at once, no confirmation.
    data().boxlist[2].set_leftnum(0);
    touch(s, named(s, "mc_gold"));
    EXPECT_EQ(txt(s->getLayout()->getTxt_money()), "本次免费");
    takeEvents();
    touch(s, named(s, "button_exchange"));
    EXPECT_TRUE(s->roll().rolling());
    EXPECT_TRUE(screensOnly(takeEvents()).empty());
}

TEST_F(MagicBoxTest, TheRollStopsOnThePrizeAndClaimsItsBox)
{
    sampleBoxes();
    MagicActiveComponent* s = showBox();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(s->targetSlot(), 5); // bronze's reward is the fifth entry
    for (unsigned extra = 0; extra < 3; ++extra) {
        random.values = {extra};
        s->startRoll();
        EXPECT_EQ(s->roll().total(), 24 + int(extra));
        // Tabs wait for the roll.
        touch(s, named(s, "mc_silver"));
        EXPECT_EQ(s->selectedBox(), 0);
        takeEvents();
        framesUntilStopped([&] { return s->roll().rolling(); });
        if (extra == 0) {
            EXPECT_EQ(s->roll().firings(), 211);
        }
        EXPECT_EQ(s->getLayout()->getMc_img_color()->getParent(), anchor(s, 4));
        EXPECT_EQ(sent(takeEvents()), (std::vector<std::string>{"msg massive.ReqGetMagicBoxReward 0801"}));
    }
    // Gold (the third box) claims as step 3; after the roll a tab hides the highlight.
    touch(s, named(s, "mc_gold"));
    EXPECT_EQ(s->targetSlot(), 1);
    s->startRoll();
    framesUntilStopped([&] { return s->roll().rolling(); });
    EXPECT_EQ(s->getLayout()->getMc_img_color()->getParent(), anchor(s, 0));
    EXPECT_EQ(sent(takeEvents()), (std::vector<std::string>{"msg massive.ReqGetMagicBoxReward 0803"}));
    touch(s, named(s, "mc_silver"));
    EXPECT_EQ(s->selectedBox(), 1);
    EXPECT_FALSE(s->getLayout()->getMc_img_color()->isVisible());
    // The hero in slot 7 opens its tip.
    takeEvents();
    touch(s, s->getLayout()->getMc_item_group()->getMc_item_7());
    EXPECT_EQ(screensOnly(takeEvents()),
              (std::vector<std::string>{"show ui_itemtips", "param ui_itemtips int=1 u32=0 u64=1001 str="}));
}

TEST_F(MagicBoxTest, BadBoxesAreLoggedAndTheRestDrawn)
{
    // Fewer than three boxes; a short prize string; a reward on no slot.
    data().boxlist = {cell(2, 10, 5, 0, "2-3001-1;2-3002-2;2-3003", 2, 2001, 1),
                      cell(2, 10, 5, 0, ring(), 2, 3001, 3)};
    base()->gold = 1000;
    MagicActiveComponent* s = showBox();
    ASSERT_NE(nullptr, s);
    std::array<MagicActiveComponent::Prize, 8> prizes;
    EXPECT_FALSE(MagicActiveComponent::readPrizes("2-3001-1;2-3002-2;2-3003", prizes));
    EXPECT_EQ(prizes[1].id, 3002);
    EXPECT_EQ(prizes[2].id, 0);
    EXPECT_EQ(prizes[7].type, 0);
    EXPECT_TRUE(MagicActiveComponent::readPrizes(ring() + ";", prizes));
    EXPECT_FALSE(MagicActiveComponent::readPrizes(ring() + ";2-1-1", prizes));
    EXPECT_EQ(prizes[7].id, 1001);
    EXPECT_EQ(s->targetSlot(), 0);
    EXPECT_EQ(s->getLayout()->getMc_item_group()->getMc_item_1()->getUIUInt32Data(), 3002u);
    // The roll runs, claims and shows no won slot.
    s->startRoll();
    takeEvents();
    framesUntilStopped([&] { return s->roll().rolling(); });
    EXPECT_EQ(sent(takeEvents()), (std::vector<std::string>{"msg massive.ReqGetMagicBoxReward 0801"}));
    EXPECT_FALSE(s->getLayout()->getMc_img_color()->isVisible());
    // The gold tab has no box: nothing changes.
    touch(s, named(s, "mc_gold"));
    EXPECT_EQ(s->selectedBox(), 0);
    touch(s, named(s, "mc_silver"));
    EXPECT_EQ(s->selectedBox(), 1);
    EXPECT_EQ(s->targetSlot(), 3);
}

TEST_F(MagicBoxTest, ClosingMidRollClaimsAtOnceAndFreesTheScreen)
{
    sampleBoxes();
    MagicActiveComponent* s = showBox();
    ASSERT_NE(nullptr, s);
    s->startRoll();
    for (int i = 0; i < 30; ++i)
        frame();
    takeEvents();
    touch(s, named(s, "mc_return"));
    EXPECT_EQ(sent(takeEvents()), (std::vector<std::string>{"msg massive.ReqGetMagicBoxReward 0801"}));
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_active_magicbox"));
    frames(10); // the delayed release
    for (int i = 0; i < 600; ++i)
        frame();
    EXPECT_TRUE(sent(takeEvents()).empty());
}

} // namespace
