// The one-second node stepped through the engine's scheduler: attached once,
// started once, gated by the role and the phase. Its ticks are counted by the
// purchase clean-up it drives (payCount goes up by one a tick while a
// purchase is pending).
#include "GlobalTimerCounterManager.h"
#include "HandlerFixture.h"
#include "OthersManager.h"

using namespace handlertest;

namespace {

class TimerNode : public HandlerFixture {
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        timers()->reset();
        OthersManager::destroyInstance();
        me()->setPayResult(1);
        me()->setPayFinishFlag(1);
        GameState::instance()->setState(GameState::STATE_GAME);
    }
    void TearDown() override
    {
        timers()->reset();
        OthersManager::destroyInstance();
        HandlerFixture::TearDown();
    }
    static GlobalTimerCounterManager* timers() { return GlobalTimerCounterManager::sharedDirector(); }
    static uint32_t ticks() { return OthersManager::instance()->payCount; }
    // Whole seconds, one engine frame each; the first frame after the tick
    // was scheduled only starts its clock.
    static void seconds(int n) { kavtest::UITestScene::step(n, 1.0f); }
    static void prime() { kavtest::UITestScene::step(1, 0.0f); }
};

TEST_F(TimerNode, AttachedOnceAndTickingOnceASecond)
{
    timers()->init(scene->scene());
    cocos2d::CCNode* node = timers()->getTimerNode();
    ASSERT_NE(node, nullptr);
    cocos2d::CCNode* other = cocos2d::CCNode::create();
    timers()->init(other);
    EXPECT_EQ(timers()->getTimerNode(), node);
    EXPECT_EQ(node->getParent(), scene->scene());

    seconds(2);
    EXPECT_EQ(ticks(), 0u); // not started before the game entry
    timers()->resumeTimerCounter();
    timers()->resumeTimerCounter(); // a reconnection
    prime();
    seconds(3);
    EXPECT_EQ(ticks(), 3u);
}

TEST_F(TimerNode, StartedBeforeItIsAttached)
{
    timers()->resumeTimerCounter();
    EXPECT_TRUE(timers()->isStarted());
    timers()->init(scene->scene());
    prime();
    seconds(2);
    EXPECT_EQ(ticks(), 2u);
}

TEST_F(TimerNode, NoTickOutsideTheGameOrWithoutARole)
{
    timers()->init(scene->scene());
    timers()->resumeTimerCounter();
    GameState::instance()->setState(GameState::STATE_GATEWAY);
    seconds(2);
    EXPECT_EQ(ticks(), 0u);
    GameState::instance()->setState(GameState::STATE_GAME);
    me()->roleNotCreated = 1;
    seconds(2);
    EXPECT_EQ(ticks(), 0u);
    me()->roleNotCreated = 0;
    seconds(1);
    EXPECT_EQ(ticks(), 1u);
}

} // namespace
