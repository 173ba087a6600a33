// The event screens' kit: the end watcher around its record, the count-down's stop at zero,
// the reward slot and its tip, the drag filter.
#include "EventScreenFixture.h"

#include "CCScrollView.h"
#include "EventKit.h"
#include "INS_UIContainer.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

class EventKitTest : public eventtest::EventScreenTest {};

TEST_F(EventKitTest, TheEndWatcherRemovesAtTheFirstTickFromTheEndAndNeverBeforeARecord)
{
    struct Case {
        bool record;
        uint64_t end;
        uint64_t tick;
        bool removed;
    } cases[] = {
        {false, 0, 1000, false},   // nothing known yet: an end of 0 means nothing
        {true, 1000, 999, false},  // before the end
        {true, 1000, 1000, true},  // at it
        {true, 1000, 1500, true},  // a tick that missed the exact second
    };
    for (const Case& c : cases) {
        ui()->show("ui_active_expend", 0, nullptr, true);
        ASSERT_NE(nullptr, ui()->getUICompomentPtrByName("ui_active_expend"));
        eventkit::EndWatcher watcher("ui_active_expend");
        if (c.record)
            watcher.setEnd(c.end);
        EXPECT_EQ(watcher.tick(c.tick), c.removed) << c.end << " at " << c.tick;
        EXPECT_EQ(ui()->getUICompomentPtrByName("ui_active_expend") == nullptr, c.removed);
        // Once removed it does not act again.
        if (c.removed) {
            EXPECT_FALSE(watcher.tick(c.tick + 1));
        }
        frames(2);
    }
}

TEST_F(EventKitTest, TheCountDownStopsAtZero)
{
    EXPECT_EQ(eventkit::countDown(100000, 100000 - 90061), "25:01:01"); // hours past a day
    EXPECT_EQ(eventkit::countDown(100, 100), "00:00:00");
    EXPECT_EQ(eventkit::countDown(100, 250), "00:00:00");
}

TEST_F(EventKitTest, ARewardSlotKeepsWhatItsTipShows)
{
    INS_UIContainer* slot = INS_UIContainer::create();
    eventkit::fillRewardSlot(slot, 2, 3001, 5);
    EXPECT_TRUE(eventkit::showRewardTip(slot));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_itemtips", "param ui_itemtips int=2 u32=0 u64=3001 str="}));
    EXPECT_EQ(ui()->getUICompomentPtrByName("ui_itemtips")->getZOrder(), 499);
    // No reward: no tip.
    eventkit::fillRewardSlot(slot, 2, 3001, 0);
    EXPECT_FALSE(eventkit::showRewardTip(slot));
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(EventKitTest, TheDragFilter)
{
    extension::CCScrollView* view = extension::CCScrollView::create(CCSize(100, 100));
    eventkit::DragFilter filter;
    filter.begin(view);
    EXPECT_FALSE(filter.dragged(view));
    view->setContentOffset(CCPoint(0, -30), false);
    EXPECT_TRUE(filter.dragged(view));
    filter.begin(view);
    EXPECT_FALSE(filter.dragged(view));
    EXPECT_FALSE(filter.dragged(nullptr));
}

} // namespace
