// The monthly sign-in: the grid of a month, the day looks around today, a tap by the server's
// flags down to 10177's bytes, the lock, the repaint after a claim and bad month data.
#include "EventScreenFixture.h"

#include <algorithm>

#include "DailySigninComponent.h"
#include "FubenManager.h"
#include "INS_TableView.h"
#include "UI_sign.h"
#include "UI_sign_explain.h"
#include "UI_sign_gift_cell.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;
using eventtest::txt;
using eventtest::visible;

namespace {

class DailySigninTest : public eventtest::EventScreenTest {
protected:
    void SetUp() override
    {
        EventScreenTest::SetUp();
        // Pins the fixture clock to one fixed local time, so every case sees the same month and
        // the same hour.
        now = localTime(2026, 6, 10, 9);
    }
    // A month of n days; day d's reward is item 3000 + d, VIP bonus of level 3 on days 5 and 9.
    static msg::sign_award_data_list month(int n)
    {
        msg::sign_award_data_list m;
        for (int d = 1; d <= n; ++d) {
            msg::sign_award_data* day = m.add_itemlist();
            day->set_day(uint32_t(d));
            // Only days 5 and 9 carry a VIP bonus, at level 3.
            day->set_vip(d == 5 || d == 9 ? 3 : 0);
            day->mutable_reward()->set_itemtype(2);
            day->mutable_reward()->set_itemid(uint32_t(3000 + d));
            day->mutable_reward()->set_itemnum(1);
        }
        return m;
    }
    // Feeds the screen a signed count of 4 and the given today. It returns null without feeding
    // anything when the shown screen is not a DailySigninComponent.
    DailySigninComponent* showSignin(int days, int today, const msg::sign_award_data_list* data = nullptr)
    {
        ui()->show("ui_dailysignin", 0, nullptr, true);
        DailySigninComponent* s = screen<DailySigninComponent>("ui_dailysignin");
        if (s)
            s->updateSignStateData(4, uint32_t(today), data ? *data : month(days));
        return s;
    }
    // Visible backgrounds are concatenated, so an expected single word such as "red" also proves
    // that every other background is hidden. The stamp is reported only together with grey.
    static std::string look(UI_sign_gift_cell* c)
    {
        if (!c)
            return "none";
        std::string out;
        if (visible(c->getMc_img_backgrey()))
            out += visible(c->getMc_img_get()) ? "grey+stamp" : "grey";
        if (visible(c->getMc_img_backpurple()))
            out += "purple";
        if (visible(c->getMc_img_backred()))
            out += "red";
        if (visible(c->getMc_img_backyellow()))
            out += "yellow";
        return out;
    }
    // Strips the "param …" events so the cases compare only the screens shown and the commands
    // sent.
    static std::vector<std::string> dropParams(std::vector<std::string> events)
    {
        events.erase(std::remove_if(events.begin(), events.end(), [](const std::string& e) { return e.compare(0, 6, "param ") == 0; }),
                     events.end());
        return events;
    }
};

TEST_F(DailySigninTest, AskedOnShowTitledByTheServerMonthAndRemovedOnHide)
{
    DailySigninComponent* s = showSignin(30, 5);
    ASSERT_NE(nullptr, s);
    // Showing the screen sends the month request 10176 by itself.
    EXPECT_EQ(sent(takeEvents()), std::vector<std::string>{"cmd 10176 000000000000000000000000"});
    EXPECT_EQ(txt(s->getLayout()->getTxt_month()), "6月签到奖励");
    EXPECT_TRUE(visible(s->getLayout()->getTxt_month()));
    EXPECT_EQ(txt(s->getLayout()->getTxt_day()), "本月已签到4天");
    ui()->hide("ui_dailysignin");
    // Two frames let the deferred removal finish before the screen's absence is checked.
    frames(2);
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_dailysignin"));
}

TEST_F(DailySigninTest, RowsOfTwentyEightAndThirtyOneDays)
{
    struct Case {
        int days;
        std::vector<bool> lastRowShown;
    } cases[] = {{28, {false, false, false}}, {31, {true, true, true}}};
    for (const Case& c : cases) {
        DailySigninComponent* s = showSignin(c.days, 5);
        EXPECT_EQ(s->numberOfCellsInTableView(nullptr), 8u) << c.days;
        extension::CCTableViewCell* last = s->createCellAt(nullptr, 7);
        // A freshly created row is filled by updateCellAt, just as the table would do with row 7.
        s->updateCellAt(last, 7, 0);
        ASSERT_EQ(last->getChildrenCount(), 3u); // 31 cells at most, not 32
        for (unsigned k = 0; k < 3; ++k)
            EXPECT_EQ(last->getChildren()->objectAtIndex(k) != nullptr &&
                          static_cast<CCNode*>(last->getChildren()->objectAtIndex(k))->isVisible(),
                      c.lastRowShown[k])
                << c.days << " day " << 29 + k;
        ui()->hide("ui_dailysignin");
        frames(2);
    }
}

TEST_F(DailySigninTest, LooksAroundTodayAndAfterTheServersFlags)
{
    msg::sign_award_data_list m = month(30);
    DailySigninComponent* s = showSignin(30, 5, &m);
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(look(s->cellOfDay(d)), "grey+stamp") << d; // past days, signed or not
    EXPECT_EQ(look(s->cellOfDay(5)), "purple");
    EXPECT_EQ(look(s->cellOfDay(6)), "yellow");
    // Day 5's VIP badge shows level 3 only; day 6 has no bonus, so its level-3 badge stays hidden.
    EXPECT_TRUE(visible(s->cellOfDay(5)->getMc_img_viplevel()->getMc_img_vip3()));
    EXPECT_FALSE(visible(s->cellOfDay(5)->getMc_img_viplevel()->getMc_img_vip1()));
    EXPECT_FALSE(visible(s->cellOfDay(6)->getMc_img_viplevel()->getMc_img_vip3()));
    // Reward taken, VIP bonus open: red; with the bonus taken too: grey.
    m.mutable_itemlist(4)->set_isget_general(true);
    // itemlist index 4 holds day 5, which is today here.
    s->updateSignStateData(5, 5, m);
    EXPECT_EQ(look(s->cellOfDay(5)), "red");
    m.mutable_itemlist(4)->set_isget_vip(true);
    s->updateSignStateData(5, 5, m);
    EXPECT_EQ(look(s->cellOfDay(5)), "grey+stamp");
}

TEST_F(DailySigninTest, TodaysTapByTheFlagsAToD)
{
    // The fields are declared in the order a, c, b, d but set as a = isget_general, b =
    // canget_general, c = isget_vip, d = canget_vip, matching the initialisers in that order.
    struct Case {
        bool a, c, b, d;
        int vip;
        std::vector<std::string> events;
    } cases[] = {
        {true, true, false, false, 3, {"show ui_itemtips"}},
        {true, false, false, true, 3, {"cmd 10177 05000000000100"}},
        {true, false, false, false, 3, {"show ui_choisebox"}},
        {true, false, false, false, 0, {"show ui_itemtips"}},
        {false, true, true, true, 3, {}},
        {false, false, true, true, 3, {"cmd 10177 05000000000101"}},
        {false, false, true, false, 3, {"cmd 10177 05000000000001"}},
        {false, false, false, true, 3, {"cmd 10177 05000000000100"}},
        {false, false, false, false, 3, {"show ui_itemtips"}},
    };
    for (const Case& c : cases) {
        msg::sign_award_data_list m = month(30);
        msg::sign_award_data* day = m.mutable_itemlist(4);
        day->set_isget_general(c.a);
        day->set_canget_general(c.b);
        day->set_isget_vip(c.c);
        day->set_canget_vip(c.d);
        // With VIP 0 on today, a taken reward with nothing else open shows the item tips instead
        // of the choice box (compare the third and fourth cases).
        day->set_vip(uint32_t(c.vip));
        DailySigninComponent* s = showSignin(30, 5, &m);
        takeEvents();
        // A tap on today's cell is a touch on its VIP level image.
        touch(s, s->cellOfDay(5)->getMc_img_viplevel());
        EXPECT_EQ(dropParams(takeEvents()), c.events) << c.a << c.c << c.b << c.d << " vip " << c.vip;
        // Every screen a case may have opened is hidden, and two frames pass, so the next case
        // shows a fresh component.
        ui()->hide("ui_choisebox");
        ui()->hide("ui_itemtips");
        ui()->hide("ui_dailysignin");
        frames(2);
        takeEvents();
    }
}

TEST_F(DailySigninTest, TipsOfOtherDaysTheVipBoxAndTheLock)
{
    msg::sign_award_data_list m = month(30);
    m.mutable_itemlist(4)->set_isget_general(true);
    DailySigninComponent* s = showSignin(30, 5, &m);
    takeEvents();
    touch(s, s->cellOfDay(7)->getMc_img_viplevel());
    // u64=3007 is day 7's item id, 3000 + 7, from month().
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_itemtips", "param ui_itemtips int=2 u32=0 u64=3007 str="}));
    touch(s, s->cellOfDay(5)->getMc_img_viplevel());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_choisebox", "param ui_choisebox int=18 u32=0 u64=3 str="}));
    // Locked while campaign section 5 has no status: reminder 36, nothing sent.
    m.mutable_itemlist(4)->set_isget_general(false);
    m.mutable_itemlist(4)->set_canget_general(true);
    // Today's general reward becomes claimable again before the lock is set, so the only thing
    // that blocks the claim is the lock.
    s->updateSignStateData(4, 5, m);
    others()->signAwardState = 1;
    takeEvents();
    touch(s, s->cellOfDay(5)->getMc_img_viplevel());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"reminder 36"});
    // The rules panel opens and any touch on it closes it.
    touch(s, s->getLayout()->getChildContainerByName("mc_rule"));
    EXPECT_TRUE(visible(s->getRules()));
    touch(s, s->getRules()->getUIChildByName("UI_sign_explain_touch"));
    EXPECT_FALSE(visible(s->getRules()));
}

TEST_F(DailySigninTest, AClaimRepaintsTheCellShowingThatDay)
{
    msg::sign_award_data_list m = month(31);
    m.mutable_itemlist(4)->set_isget_general(true);
    DailySigninComponent* s = showSignin(31, 5, &m);
    // Scroll to the end and back: the rows are reused for other days.
    INS_TableView* table = s->getTable();
    // Scrolling to the end and back makes the table reuse its row objects for other days, so
    // cellOfDay must find whichever cell currently shows day 5.
    table->setContentOffset(table->maxContainerOffset(), false);
    table->setContentOffset(table->minContainerOffset(), false);
    UI_sign_gift_cell* fifth = s->cellOfDay(5);
    ASSERT_NE(nullptr, fifth);
    EXPECT_EQ(look(fifth), "red");
    struct Case {
        uint8_t ordinary, vip;
        std::string look;
    } cases[] = {
        {1, 1, "grey+stamp"},
        {0, 1, "purple"}, // a grant of the bonus alone: purple until the next show
        {1, 0, "red"},
    };
    for (const Case& c : cases) {
        // The arguments are the day, then the ordinary flag, then the VIP flag.
        s->updateSignState(5, c.ordinary, c.vip);
        EXPECT_EQ(look(s->cellOfDay(5)), c.look) << int(c.ordinary) << int(c.vip);
    }
    // Other cells are left alone; days outside the month change nothing.
    EXPECT_EQ(look(s->cellOfDay(6)), "yellow");
    // Days 0 and 32 lie outside the month and are ignored, so day 5 keeps the red it got from the
    // last case.
    s->updateSignState(0, 1, 1);
    s->updateSignState(32, 1, 1);
    EXPECT_EQ(look(s->cellOfDay(5)), "red");
}

TEST_F(DailySigninTest, BadMonthsAreLoggedAndTheRestDrawn)
{
    kavtest::LogCapture logs;
    // A 33-day month and a today of 40 are each logged once; the table still draws its eight rows,
    // and day 1 shows as a past day.
    DailySigninComponent* s = showSignin(33, 40);
    EXPECT_EQ(s->numberOfCellsInTableView(nullptr), 8u);
    EXPECT_EQ(logs.countContaining("a month of 33 days"), 1);
    EXPECT_EQ(logs.countContaining("today 40 is not a day"), 1);
    EXPECT_EQ(look(s->cellOfDay(1)), "grey+stamp");
}

} // namespace
