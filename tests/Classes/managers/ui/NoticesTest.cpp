// Toasts, the notice banner and the ticker, on a headless running scene with a fake clock
// (engine frames of a fixed length).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "CCMediaText.h"
#include "CCLabelTTFExtend.h"
#include "INS_Label.h"
#include "ScrollDownNotifyManager.h"
#include "ScrollMessageManager.h"
#include "ScrollUpNotifyManager.h"
#include "UI_alert.h"
#include "config.h"
#include "log_capture.h"
#include "marquee_queue.h"
#include "ui_test_scene.h"

using namespace cocos2d;
using kavtest::UITestScene;

namespace {

// A frame of no length first (the engine's timers and actions take their first frame to
// start), then half-second frames, which keep the clock exact.
void seconds(float s)
{
    // seconds(s) steps one zero-length frame and then round(s × 2) half-second frames:
    // seconds(1.5f) is 1 + 3 frames with 1.5 s on the clock, and a value between half-seconds
    // rounds to the nearest one.
    UITestScene::step(1, 0);
    UITestScene::step((int)(s * 2 + 0.5f), 0.5f);
}

// The toast manager, the banner and the ticker are shared instances that outlive each test; set-up
// empties their queues and screens and attaches them to this test's scene.
class NoticesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The search path points at the source Resources folder so the notice layouts load;
        // tear-down clears it again.
        CCFileUtils::sharedFileUtils()->setSearchPaths({ std::string(KAV_SOURCE_DIR) + "/Resources/" });
        ScrollMessageManager* toasts = ScrollMessageManager::sharedDirector();
        toasts->init(m_scene.scene());
        // The toast layer is added to this scene by hand only when it has no parent.
        if (!toasts->getToastLayer()->getParent()) // a layer of an earlier test's scene
            m_scene.scene()->addChild(toasts->getToastLayer());
        // showAll is repeated until the queue is empty, run once more, and the toast nodes it made
        // are removed, so toastTexts starts empty.
        while (!toasts->getQueue().empty()) // what earlier tests of this process left
            toasts->showAll();
        toasts->showAll();
        toasts->getToastLayer()->removeAllChildrenWithCleanup(true);
        // Both marquees are reset through their common NotifyMarquee base: detached, emptied of
        // the showing notice, unstopped, and their queues popped to empty.
        for (NotifyMarquee* m : { (NotifyMarquee*)ScrollDownNotifyManager::sharedDirector(),
                                  (NotifyMarquee*)ScrollUpNotifyManager::sharedDirector() }) {
            m->removeFromParentAndCleanup(true);
            m->clearShowing();
            m->setStopped(false);
            while (!m->queueEmpty())
                m->popFront();
        }
        // init runs after the detach so each marquee is attached to this test's scene.
        ScrollDownNotifyManager::sharedDirector()->init(m_scene.scene());
        ScrollUpNotifyManager::sharedDirector()->init(m_scene.scene());
    }
    void TearDown() override { CCFileUtils::sharedFileUtils()->setSearchPaths({}); }

    static std::vector<std::string> toastTexts()
    {
        std::vector<std::string> out;
        CCArray* c = ScrollMessageManager::sharedDirector()->getToastLayer()->getChildren();
        // Children are read in child order; a layer with no children array gives an empty list.
        for (unsigned int i = 0; c && i < c->count(); ++i)
            out.push_back(static_cast<ScrollMessage*>(c->objectAtIndex(i))->getMessage());
        return out;
    }

    // The first label of the banner's running notice ("" when none runs).
    static std::string bannerText(int label = 1)
    {
        // The banner's running notice is the node tagged kTextTag; its first child holds one label
        // per text run of the markup, so index 1 is the word after the "公告: " run made by cell().
        // Any missing node or a child of another type gives "".
        CCNode* text = ScrollDownNotifyManager::sharedDirector()->getChildByTag(ScrollDownNotifyManager::kTextTag);
        if (!text || text->getChildrenCount() == 0)
            return "";
        CCNode* p = static_cast<CCNode*>(text->getChildren()->objectAtIndex(0));
        if ((int)p->getChildrenCount() <= label)
            return "";
        CCLabelTTFExtend* l = dynamic_cast<CCLabelTTFExtend*>(static_cast<CCNode*>(p->getChildren()->objectAtIndex(label)));
        return l ? l->getString() : "";
    }

    static NotifyCell cell(int priority, const std::string& word)
    {
        NotifyCell c;
        c.priority = priority;
        c.text = "<p><text>公告: </text><text>" + word + "</text></p>";
        return c;
    }

    UITestScene m_scene;
};

// Needs the toast layer not yet made, so it skips when an earlier test of this process built it.
TEST(ToastsBeforeInit, ShowAndQueueWaitForTheLayer)
{
    ScrollMessageManager* toasts = ScrollMessageManager::sharedDirector();
    if (toasts->getToastLayer())
        GTEST_SKIP() << "another test of this process made the layer";
    toasts->show("x");
    toasts->addMessage("queued");
    toasts->startQueue();
    // Before the layer exists the queue does not start and the message stays waiting.
    EXPECT_FALSE(toasts->isQueueRunning());
    EXPECT_EQ(std::vector<std::string>{ "queued" }, toasts->getQueue());
}

TEST_F(NoticesTest, ToastShowsItsTextInWhiteAtTheCentreAndGoesAfterTwoSeconds)
{
    // Red is asked for here, yet the label is expected to come out white.
    ScrollMessageManager::sharedDirector()->show("体力不足", 0xFFFF0000);
    ASSERT_EQ(std::vector<std::string>{ "体力不足" }, toastTexts());
    CCNode* toast = static_cast<CCNode*>(ScrollMessageManager::sharedDirector()->getToastLayer()->getChildren()->objectAtIndex(0));
    EXPECT_FLOAT_EQ(320, toast->getPositionX());
    EXPECT_FLOAT_EQ(480, toast->getPositionY());
    UI_alert* panel = dynamic_cast<UI_alert*>(static_cast<CCNode*>(toast->getChildren()->objectAtIndex(0)));
    ASSERT_NE(nullptr, panel);
    zuz1000::INS_Label* label = panel->getChildLabelByName("message");
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("体力不足", std::string(label->getString()));
    EXPECT_EQ(255, label->getColor().g); // white, whatever colour was asked for
    seconds(1.5f);
    // After 1.5 s the toast has risen more than 90 of its 100 points; at 2 s it has gone.
    EXPECT_GT(toast->getPositionY(), 480 + 90); // most of the 100-point rise is done
    EXPECT_EQ(1u, toastTexts().size());
    seconds(0.5f);
    EXPECT_TRUE(toastTexts().empty());
}

TEST_F(NoticesTest, QueuedTextsComeOnePerSecondAndTheScheduleEndsItself)
{
    ScrollMessageManager* toasts = ScrollMessageManager::sharedDirector();
    for (const char* t : { "a", "b", "c" })
        toasts->addMessage(t);
    toasts->startQueue();
    // The first queued text shows at once, then one more each second: a at 0 s, b at 1 s, c at 2
    // s.
    EXPECT_EQ(std::vector<std::string>{ "a" }, toastTexts());
    seconds(1);
    EXPECT_EQ((std::vector<std::string>{ "a", "b" }), toastTexts());
    seconds(1);
    EXPECT_EQ((std::vector<std::string>{ "b", "c" }), toastTexts()); // "a" ended at 2 s
    EXPECT_TRUE(toasts->isQueueRunning());
    // At 3 s the queue is empty, so the schedule stops itself.
    seconds(1); // one second after the third: nothing left, the schedule stops
    EXPECT_FALSE(toasts->isQueueRunning());
    // A text added after the stop is not shown by the stopped schedule; it waits until showAll.
    toasts->addMessage("late");
    seconds(2);
    EXPECT_EQ(std::vector<std::string>{ "late" }, toasts->getQueue());
    toasts->showAll();
    EXPECT_TRUE(toasts->getQueue().empty());
}

TEST_F(NoticesTest, RemindersAreBoundedByTheirCount)
{
    // The reminder table is swapped for three entries, 1, 2 and 5, and put back at the end.
    auto& reminders = config::remindstring().string;
    const auto saved = reminders;
    reminders.clear();
    reminders[Dod::VarType(1)].detail = "一";
    reminders[Dod::VarType(2)].detail = "二";
    reminders[Dod::VarType(5)].detail = "五";
    ScrollMessageManager* toasts = ScrollMessageManager::sharedDirector();
    // showReminder(n) shows only for n up to the entry count of 3: 2 gives "二", 3 has no entry and
    // gives an empty toast, and 4 and 5 give nothing, even though 5 has an entry.
    toasts->showReminder(2);
    toasts->showReminder(3); // within the count, no entry: an empty toast
    toasts->showReminder(4); // above the count: nothing
    toasts->showReminder(5);
    EXPECT_EQ((std::vector<std::string>{ "二", "" }), toastTexts());
    // The lookup of the missing 3 must not insert an entry, so the size stays 3.
    EXPECT_EQ(3u, reminders.size()); // the configuration is not changed by lookups
    reminders = saved;
}

TEST_F(NoticesTest, BannerShowsTheMostUrgentNextAndReusesOnePanel)
{
    ScrollDownNotifyManager* banner = ScrollDownNotifyManager::sharedDirector();
    NotifyCell first = cell(0, "first");
    // Adding does not show; the banner's poll takes the notice within 2 s.
    banner->addDownNotifyToQueue(first);
    EXPECT_EQ("", bannerText()); // the poll picks it up
    seconds(2);
    EXPECT_EQ("first", bannerText());
    EXPECT_TRUE(banner->isPlaying());
    // Queued while busy: type 5 (priority 0), 100 and 102.
    for (NotifyCell c : { cell(0, "five"), cell(100, "hundred"), cell(102, "world") })
        banner->addDownNotifyToQueue(c);
    std::vector<std::string> order;
    // Each notice gets 4 s, and the most urgent waiting one comes next: 102, then 100, then 0.
    for (int i = 0; i < 3; ++i) {
        seconds(4);
        order.push_back(bannerText());
    }
    EXPECT_EQ((std::vector<std::string>{ "world", "hundred", "five" }), order);
    // After the last notice the text node is removed and the one panel stays, hidden, as the
    // banner's only child.
    seconds(4);
    EXPECT_FALSE(banner->isPlaying());
    EXPECT_EQ(nullptr, banner->getChildByTag(ScrollDownNotifyManager::kTextTag));
    CCNode* panel = banner->getChildByTag(ScrollDownNotifyManager::kPanelTag);
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(1u, banner->getChildrenCount()); // one panel served every notice
}

TEST_F(NoticesTest, BannerTextRisesIntoThePanelThenHolds)
{
    ScrollDownNotifyManager* banner = ScrollDownNotifyManager::sharedDirector();
    NotifyCell c = cell(100, "x");
    banner->addDownNotifyToQueue(c);
    // play() starts the notice at once instead of waiting for the poll.
    banner->play();
    CCNode* text = banner->getChildByTag(ScrollDownNotifyManager::kTextTag);
    ASSERT_NE(nullptr, text);
    // The text starts 48 below the 960 top, rises to 28 below within a second, and stays there 2.5
    // s later.
    EXPECT_FLOAT_EQ(960 - 48, text->getPositionY());
    EXPECT_FLOAT_EQ(635, text->getContentSize().width);
    seconds(1);
    EXPECT_FLOAT_EQ(960 - 28, text->getPositionY());
    CCNode* panel = banner->getChildByTag(ScrollDownNotifyManager::kPanelTag);
    ASSERT_NE(nullptr, panel);
    EXPECT_FLOAT_EQ(5, panel->getPositionX());
    EXPECT_FLOAT_EQ(960 - 25, panel->getPositionY());
    seconds(2.5f);
    EXPECT_FLOAT_EQ(960 - 28, text->getPositionY());
}

TEST_F(NoticesTest, AFloodOfNoticesKeepsAFewHundredWaitingTheOldestGoingFirstWithOneLogLinePerBurst)
{
    // Of 5000 notices, only index 10 has priority 100; the queue must never exceed kMaxQueued, and
    // the whole burst writes one log line.
    kavtest::LogCapture log;
    ScrollDownNotifyManager* banner = ScrollDownNotifyManager::sharedDirector();
    const size_t cap = NotifyMarquee::kMaxQueued;
    const int flood = 5000;
    for (int i = 0; i < flood; ++i) {
        NotifyCell c = cell(i == 10 ? 100 : 0, i == 10 ? "urgent" : std::to_string(i));
        banner->addDownNotifyToQueue(c);
        ASSERT_LE(banner->queueSize(), cap);
    }
    EXPECT_EQ(cap, banner->queueSize());
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("are dropped"));

    // The urgent notice outlived the flood; of the others the newest stayed.
    std::vector<NotifyCell> kept = kavtest::drainMarquee(banner);
    ASSERT_EQ(cap, kept.size());
    EXPECT_EQ(cell(100, "urgent").text, kept[0].text);
    std::vector<std::string> texts, newest;
    for (size_t i = 1; i < kept.size(); ++i)
        texts.push_back(kept[i].text);
    for (int i = flood - (int)cap + 1; i < flood; ++i)
        newest.push_back(cell(0, std::to_string(i)).text);
    std::sort(texts.begin(), texts.end());
    std::sort(newest.begin(), newest.end());
    EXPECT_EQ(newest, texts);

    // A later flood, after the queue drained, is a burst of its own.
    for (int i = 0; i < (int)cap + 5; ++i) {
        NotifyCell c = cell(0, "again");
        banner->addDownNotifyToQueue(c);
    }
    EXPECT_EQ(2, kavtest::LogCapture::countContaining("are dropped"));
    // A newcomer less urgent than every waiting cell is the one left out.
    for (int i = 0; i < (int)cap; ++i) {
        NotifyCell c = cell(100, "high");
        banner->addDownNotifyToQueue(c);
    }
    NotifyCell low = cell(-1, "low");
    banner->addDownNotifyToQueue(low);
    kept = kavtest::drainMarquee(banner);
    EXPECT_EQ(cap, kept.size());
    for (const NotifyCell& c : kept)
        EXPECT_EQ(100, c.priority);
}

TEST_F(NoticesTest, StoppedBannerKeepsItsQueueUntilLetGo)
{
    ScrollDownNotifyManager* banner = ScrollDownNotifyManager::sharedDirector();
    // "a" plays and "b" waits; stop plus clearShowing removes every child of the banner.
    NotifyCell a = cell(0, "a"), b = cell(0, "b");
    banner->addDownNotifyToQueue(a);
    banner->play();
    banner->addDownNotifyToQueue(b);
    banner->setStopped(true);
    banner->clearShowing();
    EXPECT_EQ(0u, banner->getChildrenCount());
    // Six seconds of polling while stopped show nothing, and "b" stays queued.
    seconds(6); // the poll honours the stop
    EXPECT_EQ(0u, banner->getChildrenCount());
    EXPECT_EQ(1u, banner->queueSize());
    banner->setStopped(false);
    seconds(2);
    EXPECT_EQ("b", bannerText());
}

TEST_F(NoticesTest, TickerStepsLeftUntilItsTextHasPassed)
{
    ScrollUpNotifyManager* ticker = ScrollUpNotifyManager::sharedDirector();
    NotifyCell c;
    c.text = "abc";
    // The ticker shows at once, with no poll: the label starts at x 511 and moves 12 left per
    // half-second frame.
    ticker->addUpNotifyToQueue(c);
    CCNode* label = ticker->getChildByTag(ScrollUpNotifyManager::kLabelTag);
    ASSERT_NE(nullptr, label);
    EXPECT_FLOAT_EQ(511, label->getPositionX());
    seconds(0.5f);
    EXPECT_FLOAT_EQ(499, label->getPositionX());
    const float width = label->getContentSize().width;
    // The label leaves once x is below 129 − width. For a width of 36: (511 − 93) / 12 = 34.8
    // gives 34, plus 1, so 35 steps, or 17.5 s.
    const int steps = (int)((511 - (129 - width)) / 12) + 1;
    seconds(0.5f * steps);
    EXPECT_EQ(nullptr, ticker->getChildByTag(ScrollUpNotifyManager::kLabelTag));
    EXPECT_FALSE(ticker->isPlaying());
    // When it ends, the label is removed, playing stops and the panel is hidden.
    EXPECT_FALSE(ticker->getChildByTag(ScrollUpNotifyManager::kPanelTag)->isVisible());
}

} // namespace
