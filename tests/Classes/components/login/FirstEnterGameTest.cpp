// The prologue: how it ends (skip, timeline end, both), once, and without its picture files.
#include "FirstEnterGameComponent.h"
#include "LoginFixture.h"

using namespace logintest;

namespace {

class FirstEnterGameTest : public LoginScreenTest {
protected:
    void SetUp() override
    {
        LoginScreenTest::SetUp();
        UICompomentCreater::registerScreen<kavtest::FakeScreen>("ui_login");
        // The counter is static so the captureless lambda can reach it. It is reset here because a
        // static keeps its value from one test to the next.
        battles = 0;
        MainCharacter::setBattleStarter([](int) { ++battles; });
    }
    void TearDown() override
    {
        // Clearing the starter keeps later tests from calling into this fixture's counter.
        MainCharacter::setBattleStarter(nullptr);
        LoginScreenTest::TearDown();
    }
    FirstEnterGameComponent* showPrologue()
    {
        // The login screen is shown first so the test can check that the prologue hides it.
        ui()->show("ui_login", 0, nullptr, true);
        ui()->show("ui_firstEnterGame", 0, nullptr, true);
        return screen<FirstEnterGameComponent>("ui_firstEnterGame");
    }
    static int battles;
};
int FirstEnterGameTest::battles = 0;

TEST_F(FirstEnterGameTest, SkipThenTimelineEndStartsTheTutorialOnce)
{
    FirstEnterGameComponent* s = showPrologue();
    ASSERT_NE(nullptr, s);
    EXPECT_FALSE(ui()->isShow("ui_login"));
    ASSERT_NE(nullptr, s->getPrologue());
    const cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
    // The prologue picture is centred horizontally.
    EXPECT_FLOAT_EQ(win.width / 2, s->getPrologue()->getPositionX());
    // The skip control: the picture's size, at the top right, 100 below the top.
    zuz1000::INS_UIContainer* skip = s->getSkip();
    ASSERT_NE(nullptr, skip);
    EXPECT_FLOAT_EQ(140, skip->getContentSize().width);
    EXPECT_FLOAT_EQ(win.width - 140, skip->getPositionX());
    EXPECT_FLOAT_EQ(win.height - 100, skip->getPositionY());

    // The picture itself takes no tap.
    scene->tap(100, 100);
    EXPECT_EQ(0, battles);

    // The skip removes the screen, so s is retained to keep the later direct callback on s
    // pointing at a live object until the release.
    s->retain();
    tapOn(skip);
    EXPECT_EQ(1, battles);
    // A timeline that ends before the screen is gone starts nothing more.
    s->completedAnimationSequenceNamed(s->getPrologue(), "Default Timeline", false, false);
    EXPECT_EQ(1, battles);
    settle();
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_firstEnterGame"));
    s->release();
}

TEST_F(FirstEnterGameTest, TheTimelineEndEndsThePrologue)
{
    FirstEnterGameComponent* s = showPrologue();
    ASSERT_NE(nullptr, s);
    ASSERT_NE(nullptr, s->getPrologue());
    // 300 frames at 60 per second is 5 s, longer than the 4.5 s timeline.
    scene->step(60 * 5); // the timeline is 4.5 s long
    EXPECT_EQ(1, battles);
    settle();
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_firstEnterGame"));
}

TEST_F(FirstEnterGameTest, WithoutThePrologueFileTheSkipStillWorks)
{
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::vector<std::string> paths = files->getSearchPaths();
    // The empty folder is named after the process id, so test processes running side by side use
    // different folders.
    const std::string bare = std::filesystem::temp_directory_path().string() + "/kav_prologue_bare_" +
                             std::to_string(::getpid());
    std::filesystem::create_directories(bare);
    files->setSearchPaths({bare});
    FirstEnterGameComponent* s = showPrologue();
    // The search paths are restored right after the show and before any ASSERT can leave the test
    // early.
    files->setSearchPaths(paths);
    std::filesystem::remove_all(bare);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(nullptr, s->getPrologue());
    // The component logs each missing file and still builds its skip control.
    EXPECT_TRUE(logHas("no prologue from ccb/qianqiyindao_1.ccbi"));
    EXPECT_TRUE(logHas("no skip picture"));
    ASSERT_NE(nullptr, s->getSkip());
    tapOn(s->getSkip());
    EXPECT_EQ(1, battles);
}

} // namespace
