// The new-player guide on a fixture table (tests/fixtures/guide/newPlayerGuide.txt), with
// the real screen manager and logging fake screens. Each test leaves pending only the
// steps it looks at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BGMManager.h"
#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "CommonDefine.h"
#include "GuideManager.h"
#include "MainCharacter.h"
#include "NewPlayerGuideComponentParam.h"
#include "ScreenManagerHooks.h"
#include "Table_Manager.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "fake_screens.h"
#include "log_capture.h"
#include "ui_test_scene.h"

using namespace cocos2d;
using kavtest::FakeScreenHooks;

namespace {

// If the file cannot be read, the result is an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Table_Manager is shared by all tests, so the static flag makes the tables parse only once per
// process. The sound rows 4, 6 and 21 are the ones the guide's steps play.
void loadTablesOnce()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    Table_Manager* tables = Table_Manager::sharedDirector();
    tables->parseTXTData("newPlayerGuide.txt", readFile(KAV_TEST_FIXTURES + "/guide/newPlayerGuide.txt"));
    tables->parseTXTData("sound.txt", "id\tspare2\tfileName\tspare4\nint\tint\tstring\tstring\nsounds\t\t\t\n"
                                      "4\t0\tui_button.mp3\tbutton\n6\t0\tui_popup.mp3\tpopup\n"
                                      "21\t0\tui_levelup.mp3\tlevel\n");
}

// Each of these names is registered as a FakeScreen, so showing and hiding them is logged rather
// than drawn.
const char* const kPlainScreens[] = {"ui_hero", "ui_charge", "ui_pvpAllianceBattle", "ui_mainUI", "ui_playerInfo",
                                     "ui_mainbutton", "ui_newPlayerGuide", "ui_fuben_new"};

class GuideTest : public ::testing::Test
{
protected:
    // The window height chooses the guide's screen variant: 960 gives variant 0 and 1136 gives
    // variant 1.
    explicit GuideTest(float height = 960) : m_height(height) {}

    // The writable path moves to a fresh temporary folder and the user defaults are purged, so the
    // saved progress starts empty. The guide is then rebuilt, its table loaded, and the save for
    // account "acc" in zone 1 read. That save is stored under the key guide_acc_zone_1.
    void SetUp() override
    {
        loadTablesOnce();
        char tmpl[] = "/tmp/kav_guide_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        m_dir = tmpl;
        CCFileUtils::sharedFileUtils()->setWritablePath(m_dir + "/");
        CCUserDefault::purgeSharedUserDefault();
        m_scene.reset(new kavtest::UITestScene(m_height));
        for (const char* name : kPlainScreens)
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
        installScreenManagerHooks();
        FakeScreenHooks::reset();
        sounds().clear();
        BGMManager::setEffectListener([](const std::string& path) { sounds().push_back(path); });
        MainCharacter::instance()->set_level(1);
        GuideManager::destroyInstance();
        guide = GuideManager::instance();
        guide->loadTable();
        guide->loadSaveData("acc", 1);
    }

    // The UI hooks are removed before the scene is dropped, and the guide and the character are
    // destroyed, so the next test builds fresh ones.
    void TearDown() override
    {
        UIManager* ui = UIManager::sharedDirector();
        ui->setShowHook(nullptr);
        ui->setHideHook(nullptr);
        ui->setPayResultHook(nullptr);
        m_scene.reset();
        UICompomentCreater::clearCreators();
        BGMManager::setEffectListener(nullptr);
        GuideManager::destroyInstance();
        MainCharacter::destroyInstance();
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::sharedFileUtils()->setWritablePath("");
        ASSERT_EQ(0, system(("rm -rf '" + m_dir + "'").c_str()));
    }

    // The list is a function-local static so the capture-less listener lambda in SetUp can append
    // to it.
    static std::vector<std::string>& sounds()
    {
        static std::vector<std::string> s_sounds;
        return s_sounds;
    }

    // Every step but these is marked done, so nothing else takes the events.
    void only(const std::vector<int>& ids)
    {
        for (const guideInfo& step : guide->getSteps()) {
            bool keep = false;
            for (int id : ids)
                keep = keep || id == step.id;
            // Marking every other step done keeps it from taking events or being shown.
            guide->findStep(step.id)->done = !keep;
        }
    }

    // The reference points at the live step, so reads see changes made by later triggers.
    const guideInfo& step(int id) { return *guide->findStep(id); }
    std::string stored(const std::string& key = "guide_acc_zone_1")
    {
        return CCUserDefault::sharedUserDefault()->getStringForKey(key.c_str(), "<none>");
    }
    // Returns 0 when the overlay is absent or hidden, -1 when it is visible but carries no guide
    // parameter, and otherwise the guide id it shows.
    int guideShownFor()
    {
        UICompoment* overlay = UIManager::sharedDirector()->getUICompomentPtrByName("ui_newPlayerGuide");
        if (overlay == nullptr || !overlay->isVisible())
            return 0;
        NewPlayerGuideComponentParam* para = dynamic_cast<NewPlayerGuideComponentParam*>(overlay->getComponentParam());
        return para != nullptr ? para->getGuideID() : -1;
    }
    int shows(const std::string& screen)
    {
        int n = 0;
        // Counts the onShow events that the fake screen logged for that name.
        for (const std::string& e : FakeScreenHooks::eventsOf(screen))
            n += e == "onShow";
        return n;
    }

    GuideManager* guide = nullptr;

private:
    float m_height;
    std::string m_dir;
    std::unique_ptr<kavtest::UITestScene> m_scene;
};

// A 1136-high window switches the guide to variant 1, which has its own rows.
class GuideTest1136 : public GuideTest
{
protected:
    GuideTest1136() : GuideTest(1136) {}
};

std::vector<int> idsOf(const std::vector<guideInfo>& steps)
{
    std::vector<int> ids;
    for (const guideInfo& s : steps)
        ids.push_back(s.id);
    return ids;
}

TEST_F(GuideTest, TheTableGivesTheStepsOfItsVariantAndRowsItCannotUseAreSkipped)
{
    kavtest::LogCapture log;
    // Two loads run under the capture, so each skipped row and the unknown action are logged
    // exactly twice.
    guide->loadTable();
    const std::vector<int> expected = {3, 5, 7, 10, 11, 20, 30, 31, 40, 41, 42, 50, 51, 60, 70, 80, 90, 110};
    EXPECT_EQ(expected, idsOf(guide->getSteps()));
    guide->loadTable();
    EXPECT_EQ(expected, idsOf(guide->getSteps())) << "a second load replaces the steps";
    EXPECT_EQ(0, guide->getScreenVariant());
    for (int bad : {100, 101, 102, 103, 104, 105})
        EXPECT_EQ(2, log.countContaining("step " + std::to_string(bad) + " skipped")) << bad;

    EXPECT_EQ(10, step(11).preId);
    EXPECT_EQ("ui_charge", step(10).showUI);
    EXPECT_EQ(4, step(20).levelCap);
    // Step 90's row has a code-18 item, and only its type-13 condition is kept.
    ASSERT_EQ(1u, step(90).conditions.size()) << "a code-18 item is not stored";
    EXPECT_EQ(13, step(90).conditions[0].type);
    EXPECT_EQ("ui_pvpAllianceBattle", step(110).hideUI);
    ASSERT_EQ(2u, step(110).actions.size());
    EXPECT_EQ(2, log.countContaining("action \"dance\" is not known"));
    EXPECT_EQ(2, step(42).conditions[0].type);
    EXPECT_EQ(2u, step(42).conditions[0].args.size());
}

TEST_F(GuideTest, ProgressIsStoredInTableOrderPerAccountAndZone)
{
    // A stored string lists step ids, each followed by an underscore. Entries such as x or 0 that
    // match no step are dropped when it is read back.
    CCUserDefault::sharedUserDefault()->setStringForKey("guide_other_zone_2", "7_3_x_0_");
    guide->saveData(5); // the first account's progress
    EXPECT_EQ("5_", stored());

    guide->loadSaveData("other", 2);
    EXPECT_EQ("guide_other_zone_2", guide->getSaveKey());
    EXPECT_TRUE(step(3).done);
    EXPECT_FALSE(step(5).done) << "the first account's progress stays its own";
    EXPECT_TRUE(step(7).done);
    EXPECT_EQ(0, guide->getCurrentGuideId());
    guide->saveData(5);
    // Saving rewrites the done steps in table order, so the stored 7 and 3 plus the new 5 become
    // 3_5_7_.
    EXPECT_EQ("3_5_7_", stored("guide_other_zone_2"));
    EXPECT_EQ(5, guide->getCurrentGuideId());
    // The first account's key still holds only its own progress.
    EXPECT_EQ("5_", stored());

    // The same account again (a reconnection) keeps what is in memory.
    guide->findStep(10)->done = true;
    guide->loadSaveData("other", 2);
    EXPECT_TRUE(step(10).done);

    // The table loaded again keeps the progress read before: the next save adds to it.
    guide->loadTable();
    EXPECT_TRUE(step(3).done && step(5).done && step(7).done);
    guide->saveData(11);
    EXPECT_EQ("3_5_7_11_", stored("guide_other_zone_2"));
    guide->saveData(999);
    // Saving an id that no step has leaves both the current id and the stored text unchanged.
    EXPECT_EQ(11, guide->getCurrentGuideId()) << "an id no step has changes nothing";
}

TEST_F(GuideTest, FlushMakesLaterStepsPendingAndEarlierOnesDone)
{
    guide->saveData(50);
    guide->triggerUserCreate();
    ASSERT_TRUE(step(10).conditions[0].met);
    // Flushing to 0 clears the stored text, marks every step pending and resets every condition. A
    // step counts as met only when it has no conditions.
    guide->flushGuideData(0);
    EXPECT_EQ("", stored());
    for (const guideInfo& s : guide->getSteps()) {
        EXPECT_FALSE(s.done) << s.id;
        EXPECT_EQ(s.conditions.empty(), s.met) << s.id;
        for (const guideCondition& c : s.conditions)
            EXPECT_FALSE(c.met) << s.id;
    }
    guide->flushGuideData(10);
    // Steps up to and including 10 in table order are marked done and saved.
    EXPECT_EQ("3_5_7_10_", stored());
    EXPECT_EQ(50, guide->getCurrentGuideId()) << "a flush names no current step";
}

TEST_F(GuideTest, ACreatedCharacterMeetsAStepThatThenWaitsForItsScreen)
{
    only({10, 11});
    UIManager* ui = UIManager::sharedDirector();
    guide->triggerUserCreate();
    EXPECT_TRUE(step(10).met);
    // Step 11 needs step 10 done first, so it stays unmet.
    EXPECT_FALSE(step(11).met) << "its prerequisite is not done";
    EXPECT_EQ(0, guideShownFor());

    ui->show("ui_hero", 0, nullptr, true);
    EXPECT_EQ(0, guideShownFor());
    ui->show("ui_charge", 0, nullptr, true);
    // The overlay appears only when step 10's own screen, ui_charge, is shown.
    EXPECT_EQ(10, guideShownFor());
    EXPECT_TRUE(step(10).done);
    // Every step that only() marked done is saved too, so the saved text starts with the ones
    // before 20.
    EXPECT_EQ("3_5_7_10_20_", stored().substr(0, 12)) << "the others were marked done";
    EXPECT_EQ(10, guide->getCurrentGuideId());
    EXPECT_EQ(std::vector<std::string>{"sound/ui_button.mp3"}, sounds()) << "sound moment 1: the guide plays it";

    // Step 11 may now take the event; its sound belongs to the overlay's tap.
    guide->triggerUserCreate();
    ui->hide("ui_charge");
    ui->show("ui_charge", 0, nullptr, true);
    EXPECT_EQ(11, guideShownFor());
    EXPECT_EQ(1u, sounds().size());
}

TEST_F(GuideTest, NoSoundWhenTheSettingIsOff)
{
    only({10});
    CCUserDefault::sharedUserDefault()->setBoolForKey(SOUND_ON_OFF_KEY, false);
    guide->triggerUserCreate();
    UIManager::sharedDirector()->show("ui_charge", 0, nullptr, true);
    EXPECT_EQ(10, guideShownFor());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(GuideTest, ALevelAboveTheCapKeepsAStepFromRunning)
{
    only({20});
    MainCharacter::instance()->set_level(5); // reports level 5 to the guide
    // Level 5 is above step 20's cap of 4, so its condition stays unmet.
    EXPECT_FALSE(step(20).conditions[0].met);
    EXPECT_FALSE(step(20).done);

    MainCharacter::instance()->set_level(4);
    // With the character at the cap of 4, a level-up event runs the step.
    guide->triggerLevelUp(5);
    EXPECT_TRUE(step(20).done) << "at the cap the step runs";
}

struct EventCase
{
    const char* name;
    std::vector<int> steps;
    std::function<void(GuideManager*)> event;
    std::vector<int> done; // afterwards
};

TEST_F(GuideTest, EventsMarkTheFirstEligibleStepOrAll)
{
    msg::heroinfo hero;
    hero.set_dwbaseid(1001);
    const std::vector<EventCase> cases = {
        {"a hero marks only the first of two steps", {30, 31}, [&](GuideManager* g) { g->triggerHeroCardAdd(hero); }, {30}},
        {"and the next one the second", {31}, [&](GuideManager* g) { g->triggerHeroCardAdd(hero); }, {31}},
        {"stage 0 state 0 marks one step's zero conditions", {40, 41, 42},
         [](GuideManager* g) { g->triggerFubenFinish(0, 0); }, {40}},
        {"a cleared stage marks its conditions only", {42}, [](GuideManager* g) { g->triggerFubenFinish(101, 1); }, {}},
        {"a step without its arguments never matches", {80},
         [&](GuideManager* g) {
             msg::heroinfo none;
             g->triggerHeroCardAdd(none);
             g->triggerGetDiamond(1 << 30);
             g->triggerFubenFinish(5, 1);
             g->triggerFubenFinish(0, 0);
         },
         {}},
        {"a code-18 item does not block", {90}, [](GuideManager* g) { g->triggerBattleStarAdd(1, 2); }, {90}},
    };
    // The cases share one guide. only() resets which steps are done, but conditions met in an
    // earlier case stay met.
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        only(c.steps);
        c.event(guide);
        std::vector<int> done;
        for (int id : c.steps) {
            if (step(id).done)
                done.push_back(id);
        }
        EXPECT_EQ(c.done, done);
    }
    for (const guideCondition& c : step(80).conditions)
        EXPECT_FALSE(c.met);
    EXPECT_TRUE(step(42).conditions[0].met);
    EXPECT_FALSE(step(42).conditions[1].met);
    // Each event goes to the first eligible step, so step 42 needs a second stage-0 finish after
    // step 41 takes the first one.
    only({41, 42});
    guide->triggerFubenFinish(0, 0);
    EXPECT_TRUE(step(41).done);
    EXPECT_FALSE(step(42).done);
    guide->triggerFubenFinish(0, 0);
    EXPECT_TRUE(step(42).done);
}

TEST_F(GuideTest, OpenActionsTakeTheirArgumentsInEveryForm)
{
    UIManager* ui = UIManager::sharedDirector();
    ui->show("ui_mainUI", -100, nullptr, true);
    only({50});
    // Step 50 opens ui_hero with the default arguments: z-order 0, no parameter, and it becomes
    // the current screen.
    guide->triggerBattleStarAdd(0, 0);
    UICompoment* hero = ui->getUICompomentPtrByName("ui_hero");
    ASSERT_NE(nullptr, hero);
    EXPECT_TRUE(hero->isVisible());
    EXPECT_EQ(0, hero->getZOrder());
    EXPECT_EQ(nullptr, hero->getComponentParam());
    EXPECT_EQ("ui_hero", ui->getCurrentComponentName());

    ui->remove("ui_hero");
    kavtest::UITestScene::step(6);
    ui->show("ui_mainUI", -100, nullptr, true);
    only({51});
    // Step 51 gives z-order 10 and a text parameter. Its history flag of 0 leaves ui_mainUI as the
    // current screen.
    guide->triggerBattleStarAdd(0, 0);
    hero = ui->getUICompomentPtrByName("ui_hero");
    ASSERT_NE(nullptr, hero);
    EXPECT_EQ(10, hero->getZOrder());
    ASSERT_NE(nullptr, hero->getComponentParam());
    EXPECT_EQ("文本", hero->getComponentParam()->getStringParam());
    EXPECT_EQ("ui_mainUI", ui->getCurrentComponentName()) << "history flag 0";
}

TEST_F(GuideTest, CloseAllReturnsToTheMainScreens)
{
    UIManager* ui = UIManager::sharedDirector();
    for (const char* name : {"ui_hero", "ui_charge", "ui_mainbutton"})
        ui->show(name, 0, nullptr, true);
    only({60});
    guide->triggerBattleStarAdd(0, 0);
    for (const char* name : kPlainScreens) {
        const std::string n = name;
        // Afterwards only ui_mainbutton, ui_playerInfo and ui_mainUI are shown, including
        // ui_playerInfo, which was never opened before.
        EXPECT_EQ(n == "ui_mainbutton" || n == "ui_playerInfo" || n == "ui_mainUI", ui->isShow(n)) << n;
    }
    EXPECT_EQ("ui_mainUI", ui->getCurrentComponentName());
}

TEST_F(GuideTest, AStepThatShowsItsOwnScreenRunsOnce)
{
    only({70});
    UIManager::sharedDirector()->show("ui_fuben_new", 0, nullptr, true);
    // The step's own show of its screen does not start it a second time: the step ends done and
    // not running.
    EXPECT_EQ(2, shows("ui_fuben_new")) << "the player's show and the step's own";
    EXPECT_TRUE(step(70).done);
    EXPECT_FALSE(step(70).running);
}

TEST_F(GuideTest, AHiddenScreenRunsItsStepAndUnknownActionsAreIgnored)
{
    UIManager* ui = UIManager::sharedDirector();
    ui->show("ui_charge", 0, nullptr, true);
    ui->show("ui_pvpAllianceBattle", 0, nullptr, true);
    only({110});
    ui->hide("ui_hero"); // no screen of that name: nothing
    EXPECT_FALSE(step(110).done);
    ui->hide("ui_pvpAllianceBattle");
    // Running step 110 leaves ui_charge hidden, even though it was shown before the event.
    EXPECT_FALSE(ui->isShow("ui_charge"));
    EXPECT_EQ(110, guideShownFor());
    EXPECT_TRUE(step(110).done);
    EXPECT_TRUE(sounds().empty()) << "sound moment 2 is the overlay's";
}

TEST_F(GuideTest1136, TheTallWindowTakesItsOwnRows)
{
    EXPECT_EQ(1, guide->getScreenVariant());
    // The tall window keeps only step 10 from the fixture table.
    EXPECT_EQ(std::vector<int>{10}, idsOf(guide->getSteps()));
    guide->triggerUserCreate();
    UIManager::sharedDirector()->show("ui_charge", 0, nullptr, true);
    EXPECT_EQ(10, guideShownFor());
    // In this variant, step 10 plays row 21's sound instead of row 4's.
    EXPECT_EQ(std::vector<std::string>{"sound/ui_levelup.mp3"}, sounds());
}

} // namespace
