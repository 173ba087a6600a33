// The two screens around the first battle: the move-step guide page and the end of the
// tutorial with its four steps.
#include "BattleBeginGuideComponent.h"
#include "BattleScreenFixture.h"
#include "FirstExitBattleComponent.h"
#include "GlobalFunc.h"
#include "INS_Animation.h"
#include "UI_battle_firstguide.h"

using namespace battletest;
using namespace cocos2d;

namespace {

// Subscribes itself to "onStartBattle" on construction and counts each post. The destructor
// removes all its observers, so a notification posted after the fixture is gone never reaches a
// destroyed object.
class StartCounter : public CCObject {
public:
    StartCounter()
    {
        CCNotificationCenter::sharedNotificationCenter()->addObserver(this, callfuncO_selector(StartCounter::onStart),
                                                                      "onStartBattle", nullptr);
    }
    ~StartCounter() override { CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    void onStart(CCObject*) { ++starts; }
    int starts = 0;
};

// An empty subclass, used only to carry a UI name other than the tap area's into the touch
// handler.
class NamedSprite : public zuz1000::INS_UISprite {};

class GuidePageTest : public BattleScreenTest {
protected:
    BattleBeginGuideComponent* showPage()
    {
        ui()->show("ui_battle_firstguide", 0, nullptr, true);
        return screen<BattleBeginGuideComponent>("ui_battle_firstguide");
    }
    // Built with each fixture instance, so `starts` is zero at the start of every test.
    StartCounter counter;
};

TEST_F(GuidePageTest, TheTapFliesTheMoveIconToTheBarThenTheFightStarts)
{
    BattleBeginGuideComponent* page = showPage();
    ASSERT_NE(nullptr, page);
    UI_battle_firstguide* guide = page->getGuideUI();
    ASSERT_NE(nullptr, guide);
    // The background sits at z -2, the loop animation at -1 above it, and the front animation at 3
    // over the page.
    EXPECT_EQ(-2, guide->getMc_back()->getZOrder());
    ASSERT_NE(nullptr, page->getLoopNode());
    EXPECT_EQ(guide, page->getLoopNode()->getParent());
    EXPECT_EQ(-1, page->getLoopNode()->getZOrder());
    CCNode* front = nullptr;
    CCObject* child = nullptr;
    // Takes the `AnimateNode` child of the guide. If there were several, the last one in child
    // order would win.
    CCARRAY_FOREACH(guide->getChildren(), child)
    {
        if (dynamic_cast<AnimateNode*>(child) != nullptr)
            front = static_cast<CCNode*>(child);
    }
    ASSERT_NE(nullptr, front);
    EXPECT_EQ(3, front->getZOrder());
    EXPECT_TRUE(front->getPosition().equals(guide->getMc_gravityPoint()->getPosition()));

    // Only the tap area counts.
    NamedSprite other;
    other.setUIName("mc_back");
    // A touch end from a node named `mc_back` is ignored, so the loop node survives.
    page->onTouchEndCompoment(&other, nullptr, nullptr);
    EXPECT_NE(nullptr, page->getLoopNode());

    // The real tap drops the loop node, hides the background and the three texts, and keeps the
    // front animation in the guide.
    tapOn(guide->getChildContainerByName("mc_touch"));
    EXPECT_EQ(nullptr, page->getLoopNode());
    EXPECT_EQ(guide, front->getParent());
    for (CCNode* hidden : {static_cast<CCNode*>(guide->getMc_back()), static_cast<CCNode*>(guide->getMc_txt_0()),
                           static_cast<CCNode*>(guide->getMc_txt_1()), static_cast<CCNode*>(guide->getMc_txt_2())})
        EXPECT_FALSE(hidden->isVisible());
    // The start notification and the page's close both come between 0.9 s and 1.1 s after the tap.
    wait(0.9f);
    EXPECT_EQ(0, counter.starts);
    EXPECT_TRUE(shownNow("ui_battle_firstguide"));
    wait(0.2f);
    EXPECT_EQ(1, counter.starts);
    EXPECT_FALSE(shownNow("ui_battle_firstguide"));
    // The move icon ends at (58, 61) at scale 0.66.
    EXPECT_TRUE(guide->getMc_move()->getPosition().equals(CCPoint(58, 61)));
    EXPECT_FLOAT_EQ(0.66f, guide->getMc_move()->getScale());
}

class FirstExitTest : public BattleScreenTest {
protected:
    // Registers the exit screen, resets the counter and routes entry to the main screens into it.
    // It also names the player, since the name label later reads this name.
    void SetUp() override
    {
        BattleScreenTest::SetUp();
        UICompomentCreater::registerScreen<FirstExitBattleComponent>("ui_firstExitBattle");
        entered = 0;
        setMainScreensHandler([] { ++entered; });
        MainCharacter::instance()->getPlayerBaseInfo()->name = "新英雄";
    }
    void TearDown() override
    {
        // Clears the handler before the base teardown, so the lambda cannot count in a later test.
        setMainScreensHandler(nullptr);
        BattleScreenTest::TearDown();
    }
    FirstExitBattleComponent* showExit()
    {
        ui()->show("ui_firstExitBattle", 0, nullptr, true);
        return screen<FirstExitBattleComponent>("ui_firstExitBattle");
    }
    void tapAnywhere() { scene->tap(320, 600); }
    // Static so that the capture-less lambda in `SetUp` can reach it. It is reset in `SetUp`.
    static int entered;
};
int FirstExitTest::entered = 0;

TEST_F(FirstExitTest, FourStepsFromTheEndOfTheBattleToTheMainScene)
{
    FirstExitBattleComponent* exit = showExit();
    ASSERT_NE(nullptr, exit);
    EXPECT_EQ(1, exit->getStep());
    // Taps during step 1 are ignored.
    tapAnywhere();
    EXPECT_EQ(1, exit->getStep());
    // The end plays 2 s; then the hint and a tap area over the window.
    wait(2.1f);
    EXPECT_EQ(2, exit->getStep());
    ASSERT_NE(nullptr, exit->getHandAnim());
    EXPECT_TRUE(exit->getHandAnim()->getPosition().equals(CCPoint(320, 180)));
    // The step 2 tap removes the hand, opens `ui_3to1` and moves to step 3. Later taps leave step
    // 3 unchanged.
    tapAnywhere();
    EXPECT_EQ(3, exit->getStep());
    EXPECT_EQ(nullptr, exit->getHandAnim());
    EXPECT_TRUE(shownNow("ui_3to1"));
    tapAnywhere();
    EXPECT_EQ(3, exit->getStep());

    // Shown again once the character exists: the name flies in.
    exit = showExit();
    ASSERT_NE(nullptr, exit->getNameLabel());
    zuz1000::INS_Label* name = exit->getNameLabel();
    EXPECT_EQ(std::string("新英雄"), name->getString());
    EXPECT_FLOAT_EQ(35, name->getFontSize());
    EXPECT_TRUE(name->getDimensions().equals(CCSize(300, 50)));
    EXPECT_EQ(kCCTextAlignmentCenter, name->getHorizontalAlignment());
    EXPECT_EQ(255, name->getColor().r);
    EXPECT_EQ(0, name->getColor().g);
    EXPECT_FLOAT_EQ(-80, name->getPositionY());
    // At 1.6 s the component is at step 4, but the main scene has not been entered yet.
    wait(1.6f);
    EXPECT_EQ(4, exit->getStep());
    EXPECT_EQ(0, entered);
    wait(1.0f);
    EXPECT_LT(name->getOpacity(), 255);
    // The entry effect's end: into the main scene, once.
    wait(1.0f);
    EXPECT_EQ(1, entered);
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_firstExitBattle"));
}

TEST_F(FirstExitTest, WithoutItsEffectFilesEachStepGoesOnAsIfItsSequenceHadEnded)
{
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::vector<std::string> paths = files->getSearchPaths();
    // An empty directory named after the process id becomes the only search path, so no effect
    // file can be found.
    const std::string bare = std::filesystem::temp_directory_path().string() + "/kav_first_exit_" +
                             std::to_string(::getpid());
    std::filesystem::create_directories(bare);
    files->setSearchPaths({bare});
    FirstExitBattleComponent* exit = showExit();
    // With no effect file, step 1 ends at once into step 2 and logs the skipped file.
    EXPECT_EQ(2, exit->getStep());
    EXPECT_TRUE(logHas("no effect from ccb/qianqiyindao_2.ccbi; its step goes on"));
    tapAnywhere();
    EXPECT_EQ(3, exit->getStep());
    // Showing again goes straight through to the main scene. The search paths are restored and the
    // directory removed before the final check.
    showExit();
    files->setSearchPaths(paths);
    std::filesystem::remove_all(bare);
    EXPECT_EQ(1, entered);
}

} // namespace
