// The daily task hub: its order, marks and texts, the claim and each kind's jump and request,
// the level gate, the drag filter and a table row naming a screen the game does not have.
#include "EventScreenFixture.h"

#include <algorithm>
#include <ctime>

#include "CCScrollView.h"
#include "DailyTaskComponent.h"
#include "RewardManager.h"
#include "UI_others_cell.h"
#include "UI_otherslist2.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;
using eventtest::txt;
using eventtest::visible;

namespace {

class DailyTaskTest : public eventtest::EventScreenTest {
protected:
    void SetUp() override
    {
        EventScreenTest::SetUp();
        now = localTime(2026, 6, 10, 9);
    }
    DailyTaskComponent* showHub()
    {
        ui()->show("ui_otherlist2", 0, nullptr, true);
        return screen<DailyTaskComponent>("ui_otherlist2");
    }
    static std::vector<UI_others_cell*> cells(DailyTaskComponent* hub)
    {
        std::vector<UI_others_cell*> out;
        CCArray* children = hub->getContainer()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            out.push_back(dynamic_cast<UI_others_cell*>(children->objectAtIndex(i)));
        return out;
    }
    static std::vector<int> order(DailyTaskComponent* hub)
    {
        std::vector<int> ids;
        for (UI_others_cell* c : cells(hub))
            ids.push_back(c->getUIIntData());
        return ids;
    }
    static UI_others_cell* cellOf(DailyTaskComponent* hub, int id)
    {
        for (UI_others_cell* c : cells(hub))
            if (c->getUIIntData() == id)
                return c;
        return nullptr;
    }
    static UI_others_cell_mc_bar* bar(UI_others_cell* c) { return c->getMc_others_cell()->getMc_bar(); }
    static void openAllEvents()
    {
        for (int kind = 6; kind <= 17; ++kind)
            others()->setActivityOpen(kind, 1);
    }
    void tapRow(DailyTaskComponent* hub, int id)
    {
        UI_others_cell* c = cellOf(hub, id);
        ASSERT_NE(nullptr, c) << id;
        hub->onTouchBeginCompoment(bar(c)->getMc_show(), nullptr, nullptr);
        touch(hub, bar(c)->getMc_show());
    }
};

TEST_F(DailyTaskTest, RowsSortedByTheirKeysThenIdsAndPlacedFromTheTop)
{
    // Daily tasks 1, 2, 3, 16, 17 are listed at state 0 (hidden at 2); events only when open.
    others()->setActivityOpen(7, 1); // task 6: state 1, claim key 70
    others()->setActivityOpen(9, 1); // task 8: never pending, show key 1
    task(3)->state = 1;              // done: claim key 80
    DailyTaskComponent* hub = showHub();
    ASSERT_NE(nullptr, hub);
    EXPECT_EQ(order(hub), (std::vector<int>{3, 6, 1, 2, 8, 16, 17}));
    // Equal keys (tasks 1 and 2, then 16 and 17) by ascending id; a task at its hidden state leaves.
    task(2)->state = 2;
    hub->update();
    EXPECT_EQ(order(hub), (std::vector<int>{3, 6, 1, 8, 16, 17}));

    const std::vector<UI_others_cell*> rows = cells(hub);
    const float h = rows[0]->getContentSize().height;
    const float H = 7 * (h + 15) + 15; // one row more than listed
    const CCSize area = hub->getLayout()->getMc_touch()->getContentSize();
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_FLOAT_EQ(rows[k]->getPositionX(), 20);
        EXPECT_FLOAT_EQ(rows[k]->getPositionY(), H - 10 - float(k + 1) * (h + 15)) << k;
    }
    EXPECT_FLOAT_EQ(hub->getContainer()->getContentSize().height, H);
    EXPECT_FLOAT_EQ(hub->getScrollView()->getContentOffset().y, area.height - H);
}

TEST_F(DailyTaskTest, AnEmptyListLeavesTheContentHeightAtZero)
{
    for (dailyTaskData& t : others()->dailyTaskList)
        t.state = uint8_t(t.row->hideState);
    DailyTaskComponent* hub = showHub();
    const CCSize area = hub->getLayout()->getMc_touch()->getContentSize();
    EXPECT_TRUE(cells(hub).empty());
    EXPECT_FLOAT_EQ(hub->getContainer()->getContentSize().width, area.width);
    EXPECT_FLOAT_EQ(hub->getContainer()->getContentSize().height, 0);
    EXPECT_FLOAT_EQ(hub->getScrollView()->getContentOffset().y, area.height);
}

TEST_F(DailyTaskTest, TitlesMarksAndButtonsByState)
{
    task(1)->finish_counter = 3;
    task(3)->state = 1;
    DailyTaskComponent* hub = showHub();
    // Two numbers in the progress column: the count and the target follow the title.
    EXPECT_EQ(txt(bar(cellOf(hub, 1))->getTxt_name()), "任务1 (3/5)");
    EXPECT_EQ(txt(bar(cellOf(hub, 2))->getTxt_name()), "任务2");
    EXPECT_EQ(txt(bar(cellOf(hub, 1))->getTxt_info()), "说明1");
    EXPECT_EQ(txt(bar(cellOf(hub, 1))->getTxt_reward()), "奖励1");
    // Unfinished: no button; finished: "领取", the highlighted bar and the claimable mark.
    UI_others_cell* open = cellOf(hub, 1);
    EXPECT_FALSE(visible(bar(open)->getMc_show()));
    EXPECT_FALSE(visible(open->getMc_others_cell()->getMc_fuben_info()));
    UI_others_cell* done = cellOf(hub, 3);
    EXPECT_TRUE(visible(bar(done)->getMc_show()));
    EXPECT_EQ(txt(bar(done)->getMc_show()->getTxt_button()), "领取");
    EXPECT_TRUE(visible(bar(done)->getMc_bar2()));
    EXPECT_FALSE(visible(bar(done)->getMc_fubennormal()));
    EXPECT_TRUE(visible(done->getMc_others_cell()->getMc_fuben_info()));
}

TEST_F(DailyTaskTest, PendingTestPerKindAtTwoHours)
{
    openAllEvents();
    struct Case {
        int hour;
        int id;
        bool pending;
    } cases[] = {
        {12, 4, true},  // the meal at noon
        {14, 4, false}, // and after it
        {14, 5, true},  // sign-in notice with no lock
        {14, 6, true},  // card drawing's free draw
        {14, 7, true},  // the general activity's claim
        {14, 9, false}, // open events that are never pending
        {14, 12, false},
    };
    others()->dailySignGet = 1;
    others()->cardDrawCanGet = 1;
    RewardManager::instance()->canget = 1;
    for (const Case& c : cases) {
        now = localTime(2026, 6, 10, c.hour);
        DailyTaskComponent* hub = showHub();
        UI_others_cell* row = cellOf(hub, c.id);
        ASSERT_NE(nullptr, row) << c.id;
        EXPECT_EQ(visible(row->getMc_others_cell()->getMc_fuben_info()), c.pending) << c.id << " at " << c.hour;
        EXPECT_EQ(txt(bar(row)->getMc_show()->getTxt_button()) == "领取", c.pending) << c.id;
    }
}

TEST_F(DailyTaskTest, EachKindOpensItsScreenAndSendsItsRequest)
{
    openAllEvents();
    struct Case {
        int id;
        std::vector<std::string> events;
    } cases[] = {
        {4, {"show ui_lunch", "hide ui_otherlist2"}},
        {5, {"show ui_dailysignin", "hide ui_otherlist2", "cmd 10176 000000000000000000000000"}},
        {6, {"show ui_cardactive", "cmd 10169 00000000", "hide ui_otherlist2", "cmd 10168 00000000"}},
        {7, {"show ui_commonactive", "hide ui_otherlist2", "cmd 10173 0000000000000000000000000000000000000000"}},
        {8, {}}, // no jump, no request: the hub stays
        {9, {"show ui_serveropen", "hide ui_otherlist2", "cmd 10179 000000000000000000000000000000000000000000000000"}},
        {10, {"show ui_active_fox", "hide ui_otherlist2", "cmd 10199 0000"}},
        {11, {"show ui_stargift", "hide ui_otherlist2"}},
        {12, {"show ui_active_angel", "hide ui_otherlist2", "msg massive.ReqAngelDiamondInfo "}},
        {13, {"show ui_active_expend", "hide ui_otherlist2", "msg massive.ReqDiamondConsumeInfo "}},
        {14, {"show ui_active_magicbox", "hide ui_otherlist2", "msg massive.ReqMagicBoxInfo "}},
        {15, {"show ui_active_god", "hide ui_otherlist2", "msg massive.ReqMobaiNiubility "}},
        // The wheel asks for its data itself, on show; the hub sends nothing.
        {18, {"show ui_trun_plate", "msg massive.ReqChargeLuckyDialInfo ", "hide ui_otherlist2"}},
        {1, {"show ui_fuben_new", "hide ui_otherlist2"}},
    };
    for (const Case& c : cases) {
        DailyTaskComponent* hub = showHub();
        takeEvents();
        tapRow(hub, c.id);
        std::vector<std::string> got = takeEvents();
        got.erase(std::remove_if(got.begin(), got.end(), [](const std::string& e) { return e.compare(0, 6, "param ") == 0; }),
                  got.end());
        // The sign-in stand-in asks for its month on show; the real controller does so too.
        got.erase(std::remove(got.begin(), got.end(), "cmd 10176 000000000000000000000000"), got.end());
        std::vector<std::string> want = c.events;
        want.erase(std::remove(want.begin(), want.end(), "cmd 10176 000000000000000000000000"), want.end());
        EXPECT_EQ(got, want) << "task " << c.id;
    }
}

TEST_F(DailyTaskTest, TheLevelGateOfTheEventKinds)
{
    openAllEvents();
    struct Case {
        unsigned level;
        int id;
        std::vector<std::string> events;
    } cases[] = {
        {19, 6, {"reminder 37"}},
        {20, 6, {"show ui_cardactive", "cmd 10169 00000000", "hide ui_otherlist2", "cmd 10168 00000000"}},
        {19, 11, {"reminder 37"}},
        {19, 9, {"show ui_serveropen", "hide ui_otherlist2", "cmd 10179 000000000000000000000000000000000000000000000000"}},
    };
    for (const Case& c : cases) {
        base()->level = c.level;
        DailyTaskComponent* hub = showHub();
        takeEvents();
        tapRow(hub, c.id);
        std::vector<std::string> got = takeEvents();
        got.erase(std::remove_if(got.begin(), got.end(), [](const std::string& e) { return e.compare(0, 6, "param ") == 0; }),
                  got.end());
        EXPECT_EQ(got, c.events) << c.level << " " << c.id;
    }
}

TEST_F(DailyTaskTest, AFinishedTaskIsClaimedAndADragPressesNothing)
{
    task(3)->state = 1;
    DailyTaskComponent* hub = showHub();
    takeEvents();
    tapRow(hub, 3);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"cmd 10196 03000000"});

    // A touch that began before the list moved ends on a button: nothing.
    UI_others_cell* c = cellOf(hub, 3);
    hub->onTouchBeginCompoment(bar(c)->getMc_show(), nullptr, nullptr);
    CCPoint offset = hub->getScrollView()->getContentOffset();
    hub->getScrollView()->setContentOffset(CCPoint(offset.x, offset.y + 40), false);
    touch(hub, bar(c)->getMc_show());
    EXPECT_TRUE(takeEvents().empty());
    // The close button works regardless.
    touch(hub, hub->getLayout()->getUIChildByName("btn_close"));
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"hide ui_otherlist2"});
}

TEST_F(DailyTaskTest, AnUnknownScreenOrZOrderInTheTable)
{
    kavtest::LogCapture logs;
    DailyTaskComponent* hub = showHub();
    takeEvents();
    // A screen the game does not have: as with no jump, the hub stays.
    tapRow(hub, 16);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(shown("ui_otherlist2"));
    EXPECT_EQ(logs.countContaining("names the unknown screen \"ui_no_such_screen\""), 1);
    // A z-order that is no number reads as 0.
    tapRow(hub, 17);
    std::vector<std::string> got = screensOnly(takeEvents());
    got.erase(std::remove_if(got.begin(), got.end(), [](const std::string& e) { return e.compare(0, 6, "param ") == 0; }),
              got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"show ui_hero", "hide ui_otherlist2"}));
    EXPECT_EQ(logs.countContaining("task 17 has the z-order \"high\", 0 taken"), 1);
    // Ids without rows do nothing.
    DailyTaskComponent::showDailyTaskUI(0);
    DailyTaskComponent::showDailyTaskUI(777);
    EXPECT_TRUE(takeEvents().empty());
}

} // namespace
