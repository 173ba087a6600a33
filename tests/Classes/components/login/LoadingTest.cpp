// The waiting screen: its two faces by the timed-out flag, the retry by login phase, and a
// layout or animation that cannot be read.
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "LoadingComponent.h"
#include "LoginFixture.h"
#include "UI_loading.h"

using namespace logintest;

namespace {

// Shows the waiting screen and reads its label and retry button.
class LoadingTest : public LoginScreenTest {
protected:
    LoadingComponent* showLoading()
    {
        ui()->showAlert("ui_loading", 10000, nullptr);
        return screen<LoadingComponent>("ui_loading");
    }
    static std::string text(LoadingComponent* s) { return s->getLayout()->getTxt_loading()->getString(); }
    static bool retryShown(LoadingComponent* s) { return s->getLayout()->getMc_again()->isVisible(); }
};

TEST_F(LoadingTest, FacesFollowTheTimedOutFlag)
{
    LoadingComponent* s = showLoading();
    ASSERT_NE(nullptr, s);
    // A fresh show starts in the waiting face with the retry button hidden.
    EXPECT_EQ(LoadingComponent::kWaitingText, text(s));
    EXPECT_FALSE(retryShown(s));
    zuz1000::INS_Animation* anim = s->getAnimation();
    ASSERT_NE(nullptr, anim) << "comic_loading.xml's skill_t";
    EXPECT_TRUE(anim->isVisible());
    EXPECT_TRUE(anim->isPlaying());
    // The animation is a child of the layout itself.
    EXPECT_EQ(s->getLayout(), anim->getParent());

    // The watchdog gives up: the shown screen redraws itself.
    GameState::instance()->setTimeout(true);
    EXPECT_EQ(LoadingComponent::kFailedText, text(s));
    EXPECT_TRUE(retryShown(s));
    EXPECT_FALSE(anim->isVisible());
    EXPECT_FALSE(anim->isPlaying());

    // Waiting again replays the one animation from its start.
    GameState::instance()->setTimeout(false);
    // The same animation object is replayed, not a new one.
    EXPECT_EQ(anim, s->getAnimation());
    EXPECT_TRUE(anim->isVisible());
    EXPECT_TRUE(anim->isPlaying());

    // Hiding returns to the waiting face for the next show.
    GameState::instance()->setTimeout(true);
    // The hide restores the waiting face even though the flag is still set.
    ui()->hide("ui_loading");
    EXPECT_EQ(LoadingComponent::kWaitingText, text(s));
    EXPECT_FALSE(retryShown(s));
}

TEST_F(LoadingTest, RetryConnectsAgainFromThePhaseReached)
{
    struct Case {
        GameState::State phase;
        std::vector<std::string> tasks;
    };
    // Only STATE_NONE and STATE_FLDONE queue a task. In the other phases the retry still clears
    // the flag and restores the waiting face.
    const Case cases[] = {
        {GameState::STATE_NONE, {"connect_to_flserver"}},
        {GameState::STATE_FLSERVER, {}},
        {GameState::STATE_FLDONE, {"connect_to_gateway"}},
        {GameState::STATE_GATEWAY, {}},
        {GameState::STATE_GAME, {}},
    };
    LoadingComponent* s = showLoading();
    ASSERT_NE(nullptr, s);
    for (const Case& c : cases) {
        // The fixture's task runner appends to tasks, so the list is cleared before each case.
        tasks.clear();
        GameState::instance()->setState(c.phase);
        // Setting the flag shows the retry button, so the tap can reach it.
        GameState::instance()->setTimeout(true);
        tapOn(s->getLayout()->getMc_again());
        EXPECT_EQ(c.tasks, tasks) << GameState::stateName(c.phase);
        EXPECT_FALSE(GameState::instance()->isTimeout());
        EXPECT_EQ(LoadingComponent::kWaitingText, text(s));
        EXPECT_FALSE(retryShown(s));
    }
}

TEST_F(LoadingTest, RetryOnlyFromTheFailedFace)
{
    LoadingComponent* s = showLoading();
    ASSERT_NE(nullptr, s);
    // The button is hidden in the waiting face; even a touch reported on it does nothing.
    s->onTouchEndCompoment(s->getLayout()->getMc_again(), nullptr, nullptr);
    EXPECT_TRUE(tasks.empty());
}

TEST_F(LoadingTest, TwoRetriesQueueOneTask)
{
    LoadingComponent* s = showLoading();
    ASSERT_NE(nullptr, s);
    for (int i = 0; i < 2; ++i) {
        GameState::instance()->setTimeout(true);
        tapOn(s->getLayout()->getMc_again());
    }
    // tasks records every run request, but the idle worker never runs and holds a single pending
    // entry under that name.
    EXPECT_EQ(2u, tasks.size());
    EXPECT_EQ(1u, worker.pendingCount());
    EXPECT_TRUE(worker.isPending("connect_to_flserver"));
}

TEST_F(LoadingTest, WithoutItsAnimationTheScreenStillWorks)
{
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::vector<std::string> paths = files->getSearchPaths();
    // A bundle with the layouts but no animation files.
    const std::string bare = std::filesystem::temp_directory_path().string() + "/kav_login_bare_" +
                             std::to_string(::getpid());
    // The bundle holds only the loading layout and its two pictures.
    std::filesystem::create_directories(bare + "/uis");
    for (const char* f : {"UI_loading_640x960.xml", "kav_login_ui.png", "kav_sample_ui.png"})
        std::filesystem::copy_file(std::string(KAV_SOURCE_DIR + "/Resources/uis/") + f, bare + "/uis/" + f,
                                   std::filesystem::copy_options::overwrite_existing);
    files->setSearchPaths({bare});
    // The cached assets are dropped, so an animation loaded by an earlier test is not reused.
    zuz1000::INS_AnimationAssetsCache::sharedDirector()->removeAssets("comic_loading.xml");
    LoadingComponent* s = showLoading();
    files->setSearchPaths(paths);
    std::filesystem::remove_all(bare);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(nullptr, s->getAnimation());
    EXPECT_TRUE(logHas("[LoadingComponent::playAnimation]no loading animation"));
    // In STATE_NONE the retry queues connect_to_flserver, as in the phase table.
    GameState::instance()->setState(GameState::STATE_NONE);
    GameState::instance()->setTimeout(true);
    EXPECT_EQ(LoadingComponent::kFailedText, text(s));
    tapOn(s->getLayout()->getMc_again());
    EXPECT_EQ(std::vector<std::string>{"connect_to_flserver"}, tasks);
}

} // namespace
