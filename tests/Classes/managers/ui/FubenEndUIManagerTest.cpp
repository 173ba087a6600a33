// The post-battle queue against the real screen manager with logging fake screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FubenEndUIManager.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "fake_screens.h"
#include "ui_test_scene.h"

using kavtest::FakeScreen;
using kavtest::FakeScreenHooks;
using kavtest::UITestScene;

namespace {

// The queue and the screen manager are shared instances that outlive each test, so set-up
// registers the fake screens by name, empties the fake log and forces the queue back to idle
// before anything is queued.
class FubenEndQueueTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : { "ui_battleDialog", "ui_newitem_shine", "ui_role_levelup", "ui_discovery_open",
                                  "ui_sunshine_begin" })
            UICompomentCreater::registerScreen<FakeScreen>(name);
        // ui_dailysignin gets the list variant of the fake screen; the other five names get the
        // plain one.
        UICompomentCreater::registerScreen<kavtest::FakeListScreen>("ui_dailysignin");
        FakeScreenHooks::reset();
        // A queue left SHOWING or HELD by an earlier test would keep showComponentInfo from
        // starting, as the held and on-show cases below show.
        queue()->setState(FUBENENDUI_IDLE);
    }
    void TearDown() override
    {
        FakeScreenHooks::reset();
        // The creators are unregistered so a later fixture starts from its own registrations only.
        UICompomentCreater::clearCreators();
    }

    static FubenEndUIManager* queue() { return FubenEndUIManager::instance(); }

    // Only the name and the int parameter are set; the other parameters keep their defaults, which
    // is why the carried uint32 parameter reads 0 further down.
    static ComponentInfo info(const char* name, int i = 0)
    {
        ComponentInfo c;
        c.name = name;
        c.intParam = i;
        return c;
    }

    // The screens shown so far, in order.
    static std::vector<std::string> shown()
    {
        // Log entries read "screen:event", for example "ui_battleDialog:onShow" gives
        // "ui_battleDialog"; only onShow entries count, so hides and updates never appear in the
        // result.
        std::vector<std::string> out;
        for (const std::string& e : FakeScreenHooks::log()) {
            const size_t colon = e.find(':');
            if (e.compare(colon + 1, std::string::npos, "onShow") == 0)
                out.push_back(e.substr(0, colon));
        }
        return out;
    }

    // The queued screen on show closes, as it would when the player taps it away.
    static void close(const std::string& name)
    {
        // The hide alone is not relied on to advance the queue; showNextComponent is called after
        // it to pop the next entry.
        UIManager::sharedDirector()->hide(name);
        queue()->showNextComponent();
    }

    UITestScene m_scene;
};

TEST_F(FubenEndQueueTest, ScreensComeOneAtATimeInKeyOrder)
{
    // Entries are added as signin, battle, level-up, but the first shown is the battle dialog:
    // order follows the key, not the order of adding.
    queue()->addComponentInfo(FubenEndUIManager::kKeyDailySignin, info("ui_dailysignin"));
    queue()->addComponentInfo(FubenEndUIManager::kKeyBattleDialog, info("ui_battleDialog"));
    queue()->addComponentInfo(FubenEndUIManager::kKeyRoleLevelup, info("ui_role_levelup"));
    queue()->showComponentInfo();
    EXPECT_EQ(std::vector<std::string>{ "ui_battleDialog" }, shown());
    EXPECT_EQ(FUBENENDUI_SHOWING, queue()->getState());
    EXPECT_EQ("ui_battleDialog", UIManager::sharedDirector()->getCurrentComponentName());

    // While a queued screen is on show, a second start adds nothing.
    queue()->showComponentInfo(); // on show: nothing more
    EXPECT_EQ(1u, shown().size());

    // Each close shows the next by key: battle dialog, then level-up, then daily sign-in.
    close("ui_battleDialog");
    close("ui_role_levelup");
    EXPECT_EQ((std::vector<std::string>{ "ui_battleDialog", "ui_role_levelup", "ui_dailysignin" }), shown());
    // Closing the last screen with nothing queued returns the queue to idle, and no screen was
    // shown twice.
    close("ui_dailysignin");
    EXPECT_EQ(FUBENENDUI_IDLE, queue()->getState());
    EXPECT_EQ(0u, queue()->queued());
    EXPECT_EQ(3u, shown().size());
}

TEST_F(FubenEndQueueTest, ASecondEntryUnderAKeyIsDroppedAndParamsAreCarried)
{
    ComponentInfo first = info("ui_newitem_shine", 7);
    // A value above 32 bits checks that the 64-bit parameter reaches the screen whole.
    first.uint64Param = 1ull << 40;
    first.stringParam = "a_b";
    first.boolParam = true;
    queue()->addComponentInfo(FubenEndUIManager::kKeyNewItemShine, first);
    // A second entry under the same key, with 99, is dropped: the 7 of the first entry is what the
    // screen receives.
    queue()->addComponentInfo(FubenEndUIManager::kKeyNewItemShine, info("ui_newitem_shine", 99));
    EXPECT_EQ(1u, queue()->queued());
    queue()->showComponentInfo();
    UICompoment* screen = UIManager::sharedDirector()->getUICompomentPtrByName("ui_newitem_shine");
    ASSERT_NE(nullptr, screen);
    UIComponentPara* para = screen->getComponentParam();
    ASSERT_NE(nullptr, para);
    EXPECT_EQ(7, para->getIntParam());
    EXPECT_EQ(1ull << 40, para->getUInt64Param());
    EXPECT_EQ("a_b", para->getStringParam());
    EXPECT_TRUE(para->getBoolParam());
    EXPECT_EQ(0u, para->getUInt32Param());
}

TEST_F(FubenEndQueueTest, HeldQueueWaitsForTheDiscoveryReply)
{
    queue()->addComponentInfo(FubenEndUIManager::kKeySunshine, info("ui_sunshine_begin"));
    // HELD blocks the start even though an entry is waiting.
    queue()->setState(FUBENENDUI_HELD); // a discovery request is on its way
    queue()->showComponentInfo();
    EXPECT_TRUE(shown().empty());
    // The reply queues the discovery screen and releases the queue.
    queue()->addComponentInfo(FubenEndUIManager::kKeyDiscovery, info("ui_discovery_open"));
    // The discovery entry, added later, is shown before the sunshine entry queued first, since
    // showNextComponent picks by key.
    queue()->showNextComponent();
    EXPECT_EQ(std::vector<std::string>{ "ui_discovery_open" }, shown());
    close("ui_discovery_open");
    EXPECT_EQ((std::vector<std::string>{ "ui_discovery_open", "ui_sunshine_begin" }), shown());
    close("ui_sunshine_begin");
    EXPECT_EQ(FUBENENDUI_IDLE, queue()->getState());
}

TEST_F(FubenEndQueueTest, NextWhenIdleOrEmptyShowsNothing)
{
    queue()->addComponentInfo(FubenEndUIManager::kKeyRoleLevelup, info("ui_role_levelup"));
    // In IDLE, showNextComponent starts nothing even with an entry waiting.
    queue()->showNextComponent(); // idle: a screen not shown from the queue does not start it
    EXPECT_TRUE(shown().empty());
    queue()->showComponentInfo();
    close("ui_role_levelup");
    // SHOWING is forced with an empty queue so that showNextComponent must fall back to idle by
    // itself.
    queue()->setState(FUBENENDUI_SHOWING);
    queue()->showNextComponent(); // empty queue: back to idle
    EXPECT_EQ(FUBENENDUI_IDLE, queue()->getState());
    EXPECT_EQ(1u, shown().size());
}

} // namespace
