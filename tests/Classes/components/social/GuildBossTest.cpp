// The guild boss: the buttons by status and boss, the start, speed-up and fight taps against the
// energy, the refill's cost, limit and diamond check, the ranking, the count-down turning the wait
// into the fight, the queued players' figures lowering the health bar, and the clamped bar; the
// real controller on its generated layout, on the fixed server clock and a seeded random.
#include <algorithm>
#include <random>

#include "CorporateBossComponent.h"
#include "FubenManager.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "RandomUtil.h"
#include "SocialScreenFixture.h"
#include "UI_choisebox.h"
#include "UI_corporate_boss.h"

using namespace socialtest;
using namespace zuz1000;
using namespace cocos2d;

namespace {

// A fixture that resets the boss and player messages held by the shared FubenManager before each
// test, then opens the real boss screen on them.
class GuildBoss : public SocialScreenTest {
protected:
    void SetUp() override
    {
        // Defaults: the boss at 640000 of 1000000 with no next time, the player at the start
        // status with 80 energy, 1000 diamonds in the gold field, and VIP 6.
        SocialScreenTest::SetUp();
        FubenManager::instance()->getWorldBossInfo().Clear();
        FubenManager::instance()->getWorldBossUserInfo().Clear();
        boss(640000, 1000000, 0);
        user(boss::WORLD_BOSS_BEGIN, 80, 0, 0);
        me()->getPlayerBaseInfo()->gold = 1000;
        vip(6);
    }
    void TearDown() override
    {
        // Hides the screen and clears both messages, because FubenManager keeps them from one test
        // to the next.
        UIManager::sharedDirector()->hide(CorporateBossComponent::kName);
        FubenManager::instance()->getWorldBossInfo().Clear();
        FubenManager::instance()->getWorldBossUserInfo().Clear();
        SocialScreenTest::TearDown();
    }
    static boss::RetWorldBossInfo& info() { return FubenManager::instance()->getWorldBossInfo(); }
    static boss::UserInfo& state() { return FubenManager::instance()->getWorldBossUserInfo(); }
    // Also fixes the map id at 10000, which the fight request carries in its payload.
    static void boss(uint64_t cur, uint64_t total, uint32_t next)
    {
        info().set_bosscurhp(cur);
        info().set_bosstotalhp(total);
        info().set_nexttime(next);
        info().set_mapid(10000);
    }
    // Sets the player's status, energy, wait end time and the number of refills already bought.
    static void user(boss::WorldBossStatus status, uint32_t energy, uint32_t wait, uint32_t bought)
    {
        state().set_status(status);
        state().set_enegy(energy);
        state().set_waittime(wait);
        state().set_buynum(bought);
    }
    // VIP levels by the sample table's charge totals (level 6: ten refills a day).
    void vip(int level)
    {
        static const uint32_t charged[] = {0, 10, 50, 100, 200, 500, 1000};
        msg::vip_get_step step;
        step.set_charge_num(charged[level]);
        me()->set_charge_info(step);
        ASSERT_EQ(level, me()->getCurrentVipLevel());
    }
    CorporateBossComponent* open()
    {
        UIManager::sharedDirector()->show(CorporateBossComponent::kName, 0, nullptr, true);
        settle();
        return screen<CorporateBossComponent>(CorporateBossComponent::kName);
    }
    // A missing label reads as "?", so a comparison fails instead of dereferencing null.
    static std::string text(INS_Label* l) { return l ? std::string(l->getString()) : "?"; }
    // Joins the names of all visible action buttons. If two showed at once, the result would match
    // no single name.
    static std::string shownButton(CorporateBossComponent* s)
    {
        UI_corporate_boss* f = s->getLayout();
        std::string out;
        if (f->getBtn_start()->isVisible())
            out += "start";
        if (f->getBtn_speedup()->isVisible())
            out += "speedup";
        if (f->getBtn_fight()->isVisible())
            out += "fight";
        return out;
    }
    // A bare container named like a button, so onTouchEndCompoment can be driven by name without a
    // real touch or layout widget.
    static INS_UISprite* named(const char* name)
    {
        INS_UISprite* w = INS_UIContainer::create();
        w->setUIName(name);
        return w;
    }
    // Keeps only events that start with one of the listed prefixes; rfind from position 0 acts as
    // a starts-with test.
    std::vector<std::string> actions()
    {
        std::vector<std::string> out;
        for (const std::string& e : takeEvents())
            if (e.rfind("reminder", 0) == 0 || e.rfind("show ", 0) == 0 || e.rfind("hide ", 0) == 0 ||
                e.rfind("proto", 0) == 0 || e.rfind("cmd", 0) == 0)
                out.push_back(e);
        return out;
    }
    static float healthScale(CorporateBossComponent* s)
    {
        return s->getLayout()->getMc_red_bar()->getMc_img_red_bar()->getScaleX();
    }
    // A seed whose second draw (the move time) is 0, as the figure takes its x first.
    static unsigned seedForZeroMoveTime()
    {
        // Tries seeds from 1 upward and returns the first whose second mt19937 output is a
        // multiple of 60. The first output is drawn and ignored.
        for (unsigned seed = 1;; ++seed) {
            std::mt19937 e(seed);
            e();
            if (e() % 60u == 0)
                return seed;
        }
    }
};

TEST_F(GuildBoss, ButtonsByStatusAndBoss)
{
    // A next time one day after kNow, which lies in the future on the fixed clock.
    const uint32_t next = kNow + 86400;
    struct Case {
        uint64_t cur;
        uint32_t next;
        boss::WorldBossStatus status;
        const char* button;
        bool tip;
        std::vector<std::string> start; // a tap on the start button
    } cases[] = {
        {640000, 0, boss::WORLD_BOSS_BEGIN, "start", false, {"proto boss.ReqWorldBossBegin "}},
        {640000, 0, boss::WORLD_BOSS_WAIT, "speedup", false, {}},
        {640000, 0, boss::WORLD_BOSS_BATTLE, "fight", false, {}},
        {0, 0, boss::WORLD_BOSS_BATTLE, "start", true, {"reminder 138"}},
        {640000, next, boss::WORLD_BOSS_WAIT, "start", true, {"reminder 138"}},
    };
    // A beaten boss, or a waiting player whose boss comes back later, shows the start button with
    // the tip. A start tap then only posts reminder 138.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cur) + " " + std::to_string(c.next) + " " + std::to_string(c.status));
        boss(c.cur, 1000000, c.next);
        user(c.status, 80, kNow + 20, 0);
        CorporateBossComponent* s = open();
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(std::string(c.button), shownButton(s));
        EXPECT_EQ(c.tip, s->getLayout()->getTxt_tip()->isVisible());
        if (c.tip) {
            // The tip gives the next time in local time: the month (tm_mon is 0-based, hence + 1),
            // the day and the hour.
            const time_t at = time_t(c.next);
            struct tm local {};
            localtime_r(&at, &local);
            EXPECT_EQ("战神来袭，将于" + std::to_string(local.tm_mon + 1) + "月" + std::to_string(local.tm_mday) + "日" +
                          std::to_string(local.tm_hour) + "点到来",
                      text(s->getLayout()->getTxt_tip()));
            // While the tip shows, the bar is drawn full as 100/100, whatever the current health.
            EXPECT_EQ("100/100", text(s->getLayout()->getMc_red_bar()->getTxt_red()));
            EXPECT_FLOAT_EQ(1.0f, healthScale(s));
            EXPECT_EQ("", text(s->getLayout()->getTxt_timer())) << "no count-down";
        } else {
            EXPECT_EQ("640000/1000000", text(s->getLayout()->getMc_red_bar()->getTxt_red()));
            // Otherwise the bar is 640000 / 1000000 = 0.64 of its width.
            EXPECT_FLOAT_EQ(0.64f, healthScale(s));
        }
        // Only a wait without the tip counts as waiting. Then the player's figure exists and the
        // timer shows 20, the seconds from kNow to the wait's end.
        const bool waiting = c.status == boss::WORLD_BOSS_WAIT && !c.tip;
        EXPECT_EQ(waiting, s->isWaiting());
        EXPECT_EQ(waiting, s->getSelfFigure() != nullptr);
        EXPECT_EQ(waiting ? "20" : "", text(s->getLayout()->getTxt_timer()));
        takeEvents();
        // The start tap goes in every case, but its effect is checked only where start is the
        // shown button.
        s->onTouchEndCompoment(named("btn_start"), nullptr, nullptr);
        if (c.button == std::string("start")) {
            EXPECT_EQ(c.start, actions());
        }
        UIManager::sharedDirector()->hide(CorporateBossComponent::kName);
        settle();
        EXPECT_EQ(nullptr, s->getSelfFigure()) << "hiding removes the player's figure";
    }
}

TEST_F(GuildBoss, FightAndSpeedUpByEnergy)
{
    boss(640000, 1000000, 0);
    struct Case {
        boss::WorldBossStatus status;
        uint32_t energy;
        const char* button;
        std::vector<std::string> expected;
    } cases[] = {
        // The fight entry: 10088 with the boss's map 10000 (10 27 00 00), no sweep, count 0.
        {boss::WORLD_BOSS_BATTLE, 10, "btn_fight", {"cmd 10088 102700000000000000", "hide ui_corporate_boss"}},
        {boss::WORLD_BOSS_BATTLE, 9, "btn_fight", {"show ui_choisebox"}},
        {boss::WORLD_BOSS_WAIT, 5, "btn_speedup", {"proto boss.ReqSpeedUpOrBuy type: 0"}},
        {boss::WORLD_BOSS_WAIT, 4, "btn_speedup", {"show ui_choisebox"}},
    };
    // Fighting needs 10 energy and speeding up needs 5. One less opens the choice box instead of
    // sending.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.energy));
        user(c.status, c.energy, kNow + 20, 0);
        CorporateBossComponent* s = open();
        ASSERT_NE(nullptr, s);
        // Energy shows against 100, and the blue bar scales the same way; for example, 10 energy
        // gives 0.1.
        EXPECT_EQ(std::to_string(c.energy) + "/100", text(s->getLayout()->getTxt_blue()));
        EXPECT_FLOAT_EQ(c.energy / 100.0f, s->getLayout()->getMc_img_bluebar()->getScaleX());
        takeEvents();
        s->onTouchEndCompoment(named(c.button), nullptr, nullptr);
        EXPECT_EQ(c.expected, actions());
        // Also hides the choice box, which the short-energy cases leave open.
        UIManager::sharedDirector()->hide("ui_choisebox");
        UIManager::sharedDirector()->hide(CorporateBossComponent::kName);
        settle();
    }
}

TEST_F(GuildBoss, EnergyRefill)
{
    // Energy 3 is under the fight's 10, so each fight tap takes the refill path.
    struct Case {
        int vipLevel;
        uint32_t bought, gold;
        std::vector<std::string> expected;
        const char* question;
    } cases[] = {
        {6, 0, 1000, {"show ui_choisebox"}, "是否花费40钻回满能量"},
        {6, 6, 1000, {"show ui_choisebox"}, "是否花费280钻回满能量"},
        {6, 7, 1000, {"show ui_choisebox"}, "是否花费300钻回满能量"},
        {6, 9, 300, {"show ui_choisebox"}, "是否花费300钻回满能量"}, // the price equal to the diamonds
        {6, 9, 299, {"show ui_needalter"}, nullptr},
        {6, 10, 1000, {"reminder 139"}, nullptr},
        {4, 3, 1000, {"reminder 139"}, nullptr},
        {0, 0, 1000, {"reminder 139"}, nullptr}, // no refills at all below VIP 2
    };
    // The asked price climbs with the refills bought, from 40 at none to 280 after six, and stays
    // at 300 from seven on. A price equal to the diamonds still asks; one diamond short opens
    // ui_needalter. VIP 6 allows ten refills and VIP 4 at most three.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vipLevel) + " " + std::to_string(c.bought) + " " + std::to_string(c.gold));
        vip(c.vipLevel);
        // The gold field is the diamond count that the price is checked against.
        me()->getPlayerBaseInfo()->gold = c.gold;
        user(boss::WORLD_BOSS_BATTLE, 3, 0, c.bought);
        CorporateBossComponent* s = open();
        ASSERT_NE(nullptr, s);
        takeEvents();
        s->onTouchEndCompoment(named("btn_fight"), nullptr, nullptr);
        settle();
        EXPECT_EQ(c.expected, actions());
        if (c.question) {
            auto* box = screen<ChoiceBoxComponent>("ui_choisebox");
            ASSERT_NE(nullptr, box);
            EXPECT_EQ("购买能量", text(box->getLayout()->getTxt_title()));
            EXPECT_EQ(c.question, text(box->getLayout()->getTxt_detail()));
            // Confirming sends the buy request as type 1, where the speed-up is type 0.
            tapOn(box->getLayout()->getMc_ok());
            settle();
            const std::vector<std::string> sent = actions();
            EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), "proto boss.ReqSpeedUpOrBuy type: 1"));
        }
        UIManager* ui = UIManager::sharedDirector();
        // Any of the three screens may be open after a case, so all of them are hidden.
        for (const char* name : {"ui_choisebox", "ui_needalter", CorporateBossComponent::kName})
            ui->hide(name);
        settle();
    }
}

TEST_F(GuildBoss, RankingShowsTheFirstFive)
{
    // Two names fill two slots and hide the rest; seven names show only the first five.
    for (int n : {2, 7}) {
        SCOPED_TRACE(n);
        info().clear_hurtsort();
        for (int i = 0; i < n; ++i)
            info().add_hurtsort()->set_username("勇士" + std::to_string(i));
        CorporateBossComponent* s = open();
        ASSERT_NE(nullptr, s);
        UI_corporate_boss_mc_name* names = s->getLayout()->getMc_name();
        INS_Label* labels[] = {names->getTxt_name_0(), names->getTxt_name_1(), names->getTxt_name_2(),
                               names->getTxt_name_3(), names->getTxt_name_4()};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(i < n, labels[i]->isVisible()) << i;
            if (i < n) {
                // Each slot reads the 1-based rank, a space and the name.
                EXPECT_EQ(std::to_string(i + 1) + " 勇士" + std::to_string(i), text(labels[i]));
            }
        }
        UIManager::sharedDirector()->hide(CorporateBossComponent::kName);
        settle();
    }
}

TEST_F(GuildBoss, CountDownTurnsTheWaitIntoTheFight)
{
    // The test owns the clock value and the lambda reads it by reference, so setting the variable
    // moves server time.
    time_t clock = kNow;
    GameTime::instance()->setClock([&clock] { return clock; });
    user(boss::WORLD_BOSS_WAIT, 80, kNow + 2, 0);
    CorporateBossComponent* s = open();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ("speedup", shownButton(s));
    EXPECT_EQ("2", text(s->getLayout()->getTxt_timer()));
    ASSERT_NE(nullptr, s->getSelfFigure());
    clock = kNow + 1;
    // Sixty-two frames let the screen's per-second update run against the new clock.
    kavtest::UITestScene::step(62);
    EXPECT_EQ("1", text(s->getLayout()->getTxt_timer()));
    clock = kNow + 2;
    kavtest::UITestScene::step(62);
    EXPECT_EQ("0", text(s->getLayout()->getTxt_timer()));
    // The screen sets the status to battle itself once the count-down reaches 0.
    EXPECT_EQ(boss::WORLD_BOSS_BATTLE, state().status()) << "without a server reply";
    EXPECT_EQ("fight", shownButton(s));
    EXPECT_EQ(nullptr, s->getSelfFigure());
    EXPECT_FALSE(s->isWaiting());
    clock = kNow + 5;
    kavtest::UITestScene::step(62);
    // After the switch the timer no longer updates, even with the clock three seconds further on.
    EXPECT_EQ("0", text(s->getLayout()->getTxt_timer())) << "the count-down stopped";
}

TEST_F(GuildBoss, QueuedFiguresLowerTheHealth)
{
    time_t clock = kNow;
    GameTime::instance()->setClock([&clock] { return clock; });
    // The seed gives the figure a move time of 0, so it arrives on the next frame.
    RandomUtil::sharedDirector()->seed(seedForZeroMoveTime());
    boss(640000, 1000000, 0);
    // Two queued players: one whose wait ends a second after kNow with 100000 damage, and one
    // ending ten minutes later with 5000.
    boss::WaitTimeInfo* ahead = info().add_waitlist();
    ahead->set_hurt(100000);
    ahead->set_waittime(kNow + 1);
    boss::WaitTimeInfo* later = info().add_waitlist();
    later->set_hurt(5000);
    later->set_waittime(kNow + 600);
    user(boss::WORLD_BOSS_WAIT, 80, kNow + 900, 0);
    CorporateBossComponent* s = open();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(0u, s->getFigures()->count());
    clock = kNow + 1;
    kavtest::UITestScene::step(61); // the once-a-second walk: the first player's wait has ended
    // The ended wait is zeroed so that player is not sent again, while the later one is left as it
    // was.
    EXPECT_EQ(0u, info().waitlist(0).waittime()) << "sent off once";
    EXPECT_EQ(kNow + 600, info().waitlist(1).waittime());
    kavtest::UITestScene::step(2); // a move time of 0 arrives on the next frame
    EXPECT_EQ(0u, s->getFigures()->count());
    // 640000 − 100000 = 540000, drawn as 0.54 of the bar.
    EXPECT_EQ(540000u, info().bosscurhp());
    EXPECT_EQ("540000/1000000", text(s->getLayout()->getMc_red_bar()->getTxt_red()));
    EXPECT_FLOAT_EQ(0.54f, healthScale(s));

    // A damage above what is left floors the health at 0; hiding sends every figure away.
    info().mutable_waitlist(1)->set_hurt(900000);
    s->moveSprite(1);
    ASSERT_EQ(1u, s->getFigures()->count());
    s->moveSpriteComplete(static_cast<CCNode*>(s->getFigures()->objectAtIndex(0)));
    // 540000 − 900000 would drop below zero. The health stops at 0 instead of wrapping the
    // unsigned value.
    EXPECT_EQ(0u, info().bosscurhp());
    // One more figure is still on its way when the screen hides.
    s->moveSprite(1);
    UIManager::sharedDirector()->hide(CorporateBossComponent::kName);
    settle();
    EXPECT_EQ(0u, s->getFigures()->count());
}

TEST_F(GuildBoss, HealthNeverDrawsWiderThanFull)
{
    // The current health is twice the total.
    boss(2000, 1000, 0);
    CorporateBossComponent* s = open();
    ASSERT_NE(nullptr, s);
    // The bar's scale is capped at 1.0, while the text still shows the raw 2000/1000.
    EXPECT_FLOAT_EQ(1.0f, healthScale(s));
    EXPECT_EQ("2000/1000", text(s->getLayout()->getMc_red_bar()->getTxt_red()));
}

} // namespace
