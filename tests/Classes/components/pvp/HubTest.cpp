// The PvP hub: the level gates of its three entries and the arena request it sends.
#include "PVPWholeComponent.h"
#include "PvpScreenFixture.h"
#include "UI_pvpwhole.h"

using namespace pvptest;

namespace {

// Fixture for the hub: the arena and plunder screens are registered as FakeScreen, so taps that
// open them record events without building the real screens.
class Hub : public PvpScreenTest {
protected:
    void SetUp() override
    {
        PvpScreenTest::SetUp();
        for (const char* name : {"ui_athletics", "ui_pvp"})
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
    }
    PVPWholeComponent* open(uint32_t level)
    {
        // The level is set before the show, so the entry labels are written from it.
        setLevel(level);
        UIManager::sharedDirector()->show("ui_pvpWhole", 0, nullptr, true);
        settle();
        // Clears the show's own events, so each tap is compared alone.
        takeEvents();
        return screen<PVPWholeComponent>("ui_pvpWhole");
    }
    void tap(cocos2d::CCNode* entry)
    {
        // settle() lets the shows and hides a tap queues run before the log is read.
        tapOn(entry);
        settle();
    }
};

// The battle tab's request, sent before the arena screen is shown when no arena screen carries a
// parameter.
const std::string kArenaFirst = "cmd 10162 01000000000000000000";

TEST_F(Hub, LevelGatesLabelsRemindersAndRequests)
{
    struct Case {
        uint32_t level;
        const char* plunder;
        const char* arena;
        const char* war;
        std::vector<std::string> plunderTap, arenaTap, warTap;
    };
    const std::vector<std::string> toPlunder{"show ui_pvp", "hide ui_pvpWhole"};
    const std::vector<std::string> toArena{kArenaFirst, "show ui_athletics", "hide ui_pvpWhole"};
    const std::vector<std::string> war{"cmd 10142 "};
    // Gates open at 18 for plunder, 22 for the arena and 26 for war, tested on each side: level 25
    // still locks war. Each locked entry gives its own reminder: 104 for plunder, 106 for the
    // arena, 105 for war.
    const Case cases[] = {
        {17, "18级开放", "22级开放", "26级开放", {"reminder 104"}, {"reminder 106"}, {"reminder 105"}},
        {18, "点击进入", "22级开放", "26级开放", toPlunder, {"reminder 106"}, {"reminder 105"}},
        {22, "点击进入", "点击进入", "26级开放", toPlunder, toArena, {"reminder 105"}},
        {25, "点击进入", "点击进入", "26级开放", toPlunder, toArena, {"reminder 105"}},
        {26, "点击进入", "点击进入", "点击进入", toPlunder, toArena, war},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Every case starts on a fresh hub and with no arena screen created.
        UIManager::sharedDirector()->remove("ui_athletics");
        UIManager::sharedDirector()->remove("ui_pvpWhole");
        PVPWholeComponent* hub = open(c.level);
        ASSERT_NE(nullptr, hub);
        UI_pvpwhole* l = hub->getLayout();
        EXPECT_EQ(std::string(l->getMc_lveduo()->getTxt_info()->getString()), c.plunder);
        EXPECT_EQ(std::string(l->getMc_jjc()->getTxt_info()->getString()), c.arena);
        EXPECT_EQ(std::string(l->getMc_alliance()->getTxt_info()->getString()), c.war);
        // War is tapped first because it leaves the hub shown. The plunder tap then hides the hub,
        // so the hub is opened again before the arena tap.
        tap(l->getMc_alliance());
        EXPECT_EQ(takeEvents(), c.warTap) << "the hub stays until the camp reply";
        EXPECT_TRUE(UIManager::sharedDirector()->isShow("ui_pvpWhole"));
        tap(l->getMc_lveduo());
        EXPECT_EQ(takeEvents(), c.plunderTap);
        hub = open(c.level);
        tap(hub->getLayout()->getMc_jjc());
        EXPECT_EQ(takeEvents(), c.arenaTap);
    }
}

TEST_F(Hub, TheArenaRequestFollowsTheArenaScreensParameter)
{
    // No arena screen exists yet, so the first tap sends the battle tab's request.
    PVPWholeComponent* hub = open(30);
    tap(hub->getLayout()->getMc_jjc());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{kArenaFirst, "show ui_athletics", "hide ui_pvpWhole"}));
    // Shown by the hub without a parameter: the next tap asks for nothing.
    hub = open(30);
    tap(hub->getLayout()->getMc_jjc());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_athletics", "hide ui_pvpWhole"}));
    // Back from an arena battle on a tab: the screen holds that tab as its parameter.
    UIComponentPara* tab = new UIComponentPara();
    tab->setIntParam(0x10003); // only the low 16 bits go out
    UIManager::sharedDirector()->show("ui_athletics", 0, tab, true);
    hub = open(30);
    tap(hub->getLayout()->getMc_jjc());
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"cmd 10162 03000000000000000000", "show ui_athletics", "hide ui_pvpWhole"}));
    // The hub's show passes no parameter, so the one set above is gone afterwards.
    EXPECT_EQ(screen<UICompoment>("ui_athletics")->getComponentParam(), nullptr) << "the show replaced it";
}

TEST_F(Hub, CloseHidesTheHub)
{
    // Level 10 is below every gate, and close still works.
    PVPWholeComponent* hub = open(10);
    tapOn(hub->getLayout()->getChildContainerByName("mc_close"));
    settle();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"hide ui_pvpWhole"}));
}

} // namespace
