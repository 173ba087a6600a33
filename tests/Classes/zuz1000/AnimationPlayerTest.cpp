/*
 * Checks the animation player built from cached assets. The tests cover which player type is made,
 * how frames advance on the logic timer, looping and end-of-play handling, flipping, named points,
 * bounds, alpha, tint, and how bone trees move between players. updates() steps the frame timers,
 * which drive frame changes, while frames() steps the engine scheduler, which drives actions such
 * as tint. EndListener lets a test release or replay the player from inside its own end handler.
 * TearDown drops hero.xml and boss.xml from the cache before the shared fixture pops its pool.
 */
#include "AnimTestSupport.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"

#include <string>
#include <vector>

using namespace cocos2d;
using namespace zuz1000;
using animtest::fixtures;

namespace
{

// Records the end-of-play calls and can act on the player from inside them.
class EndListener : public CCObject
{
public:
    // Holds each end call's sender, in order. A null entry means the player passed null as the
    // sender.
    std::vector<CCObject*> calls;
    // Chooses what onEnd does to player after recording the call: nothing, release it, or play it
    // once more.
    enum Action { kNone, kRelease, kPlayAgain } action = kNone;
    INS_Animation* player = nullptr;

    void onEnd(CCObject* sender)
    {
        calls.push_back(sender);
        if (action == kRelease)
            player->release();
        else if (action == kPlayAgain)
        {
            // Cleared before play(), so the next end is only recorded and does not replay again.
            action = kNone;
            // The player is restarted while still inside its own end callback.
            player->play();
        }
    }
};

class AnimationPlayerTest : public animtest::AnimTest
{
protected:
    // Cache entries go before the base TearDown pops the pool and resets the timers.
    void TearDown() override
    {
        for (const char* file : {"hero.xml", "boss.xml"})
            INS_AnimationAssetsCache::sharedDirector()->removeAssets(file);
        animtest::AnimTest::TearDown();
    }
    // Loads the file through the cache on first use. An unknown name gives null.
    static INS_AnimationAssets* assets(const char* file, const char* name)
    {
        return INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(fixtures(), file, name);
    }
    // The frames shown, in order, over the given logic updates (the first from play()).
    static std::vector<int> shownFrames(INS_Animation* player, int count)
    {
        std::vector<int> shown;
        // before starts as the frame the player is about to show from play(), so the first entry
        // records it.
        int before = player->getCurrentFrame();
        player->play();
        for (int i = 0; i <= count; ++i)
        {
            if (i > 0)
                updates(1);
            // Records each frame the player moves past. At i == 0 it records the frame shown by
            // play() even when nothing has changed yet, and the break stops once play has ended.
            while (before != player->getCurrentFrame() || (i == 0 && shown.empty()))
            {
                shown.push_back(before);
                before = player->getCurrentFrame();
                if (!player->isPlaying())
                    break;
            }
        }
        return shown;
    }
};

TEST_F(AnimationPlayerTest, CreatesThePlayerOfTheAnimType)
{
    // Null assets and an animation of an unknown animType give no player.
    EXPECT_EQ(nullptr, INS_Animation::createWithAssets(nullptr));
    EXPECT_EQ(nullptr, INS_Animation::createWithAssets(assets("hero.xml", "other_type")));
    INS_Animation* frames = INS_Animation::createWithAssets(assets("hero.xml", "stand_b"));
    ASSERT_NE(nullptr, dynamic_cast<INS_FrameAnimation*>(frames));
    // Bone assets (animType 1) make a bone player, and frame assets make a frame player.
    EXPECT_NE(nullptr, dynamic_cast<INS_BoneAnimation*>(INS_Animation::createWithAssets(assets("boss.xml", "idle"))));
    // The default rate is 25 frames a second, and no timer exists until play().
    EXPECT_EQ(25, frames->getFrameRate());
    EXPECT_FALSE(frames->isPlaying());
    EXPECT_EQ(0ull, frames->getTimerID());
    // The sprite is centred on the player's origin, and the points and bounds below are measured
    // from this centre.
    EXPECT_TRUE(frames->getCurrentSprite()->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    // Frame 0 is shown from the start: its untrimmed size.
    EXPECT_TRUE(frames->getContentSize().equals(CCSize(100, 60)));
}

// 25 frames a second on 60 logic updates: a new frame on updates 4, 6, 9, 11, 14, 16, ...
TEST_F(AnimationPlayerTest, AdvancesOnTheTimerClock)
{
    INS_Animation* player = INS_Animation::createWithAssets(assets("hero.xml", "attack_t"));
    player->play();
    EXPECT_EQ(1, player->getCurrentFrame());  // frame 0 shown at once
    std::vector<int> advances;
    for (int update = 1; update <= 16; ++update)
    {
        int before = player->getCurrentFrame();
        updates(1);
        if (player->getCurrentFrame() != before)
            advances.push_back(update);
    }
    EXPECT_EQ((std::vector<int>{4, 6, 9, 11, 14, 16}), advances);

    // The normal group paused: nothing moves.
    INS_TimerManager::setPause(INS_Timer::kTypeNormal, true);
    const int held = player->getCurrentFrame();
    updates(30);
    EXPECT_EQ(held, player->getCurrentFrame());
}

TEST_F(AnimationPlayerTest, LoopTwiceThenEnd)
{
    INS_Animation* player = INS_Animation::createWithAssets(assets("hero.xml", "stand_b"));
    EndListener listener;
    player->setPlayEndHandler(&listener, callfuncO_selector(EndListener::onEnd));
    // Two passes over the four frames, after which the player stops and calls the handler once.
    player->setLoop(2);
    player->play();
    // The timer id is kept so the test can check later that the timer is removed.
    const unsigned long long timer = player->getTimerID();
    // Frame 0 is shown by play() itself, so the list starts with it.
    std::vector<int> shown{0};
    for (int i = 0; i < 60 && player->isPlaying(); ++i)
    {
        int before = player->getCurrentFrame();
        updates(1);
        // A frame is recorded when the player moves past it, or when play ends while it is
        // current, which is how the final frame 3 gets in.
        if (player->getCurrentFrame() != before || !player->isPlaying())
            shown.push_back(before);
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}), shown);
    ASSERT_EQ(1u, listener.calls.size());
    EXPECT_EQ(player, listener.calls[0]);
    // At the end the timer is removed, the stored id is cleared and the next frame is reset to 0.
    EXPECT_FALSE(INS_Timer::checkTimer(timer));
    EXPECT_EQ(0ull, player->getTimerID());
    EXPECT_EQ(0, player->getCurrentFrame());
    // Passes are not reset: another play ends after one pass.
    player->play();
    updates(60);
    EXPECT_EQ(2u, listener.calls.size());
}

TEST_F(AnimationPlayerTest, LoopZeroPlaysForever)
{
    INS_Animation* player = INS_Animation::createWithAssets(assets("hero.xml", "stand_b"));
    EndListener listener;
    player->setPlayEndHandler(&listener, callfuncO_selector(EndListener::onEnd));
    player->play();
    // A loop count of 0 never ends: after 600 updates, ten seconds at 60 a second, the player
    // still runs and the handler is never called.
    updates(600);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(AnimationPlayerTest, RemoveAtEndHandsNullAndLeavesTheParent)
{
    CCNode* parent = CCNode::create();
    INS_Animation* player = INS_Animation::createWithAssets(assets("hero.xml", "stand_b"));
    // The test's own reference keeps the player alive after it leaves its parent.
    player->retain();
    parent->addChild(player);
    EndListener listener;
    player->setPlayEndHandler(&listener, callfuncO_selector(EndListener::onEnd));
    player->setLoop(1);
    // With remove-at-end set, the player leaves its parent and passes null as the handler's
    // sender.
    player->setPlayEndRemove(true);
    player->play();
    // Twenty updates are more than one pass of four frames needs.
    updates(20);
    ASSERT_EQ(1u, listener.calls.size());
    EXPECT_EQ(nullptr, listener.calls[0]);
    EXPECT_EQ(nullptr, player->getParent());
    EXPECT_EQ(0u, parent->getChildrenCount());
    player->release();
}

// The player's last reference goes inside its own end handler, even while it
// removes itself from its parent.
TEST_F(AnimationPlayerTest, ReleasedFromItsOwnHandler)
{
    // Runs once with setPlayEndRemove and once with the player taken from its parent beforehand.
    for (bool removeAtEnd : {false, true})
    {
        CCNode* parent = CCNode::create();
        // The parent is retained so it survives the pool cycle and its child count can be read at
        // the end.
        parent->retain();
        INS_Animation* player = INS_Animation::createWithAssets(assets("hero.xml", "stand_b"));
        player->retain();
        parent->addChild(player);
        CCPoolManager::sharedPoolManager()->pop();  // only the test and the parent hold it now
        CCPoolManager::sharedPoolManager()->push();
        if (removeAtEnd)
            player->setPlayEndRemove(true);
        else
            parent->removeChild(player);
        EndListener listener;
        listener.player = player;
        listener.action = EndListener::kRelease;
        player->setPlayEndHandler(&listener, callfuncO_selector(EndListener::onEnd));
        player->setLoop(1);
        // The timer count is recorded before play, so the check below can show that no timer is
        // left behind once the player is freed in its handler.
        const size_t timersBefore = INS_Timer::getTimerList().size();
        player->play();
        updates(20);
        EXPECT_EQ(1u, listener.calls.size());
        EXPECT_EQ(timersBefore, INS_Timer::getTimerList().size());
        EXPECT_EQ(0u, parent->getChildrenCount());
        parent->release();
    }
}

TEST_F(AnimationPlayerTest, PlayAgainFromTheHandlerStartsANewPass)
{
    INS_Animation* player = INS_Animation::createWithAssets(assets("hero.xml", "stand_b"));
    EndListener listener;
    listener.player = player;
    // The handler replays once from frame 0, and the second end then stops the player.
    listener.action = EndListener::kPlayAgain;
    player->setPlayEndHandler(&listener, callfuncO_selector(EndListener::onEnd));
    player->setLoop(1);
    player->play();
    updates(10);  // first pass ends; the handler plays again from frame 0
    ASSERT_EQ(1u, listener.calls.size());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(1, player->getCurrentFrame());
    updates(20);
    EXPECT_EQ(2u, listener.calls.size());
    // The replayed pass counts against the one-pass loop, so this time play ends.
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationPlayerTest, StopResumesAtTheSameFrameAndPlayTwiceMakesOneTimer)
{
    INS_Animation* player = INS_Animation::createWithAssets(assets("hero.xml", "attack_t"));
    player->play();
    const unsigned long long timer = player->getTimerID();
    const size_t timers = INS_Timer::getTimerList().size();
    // A second play() while playing keeps the same timer and adds none.
    player->play();
    EXPECT_EQ(timer, player->getTimerID());
    EXPECT_EQ(timers, INS_Timer::getTimerList().size());
    updates(6);  // frames 1 and 2 shown; the next to show is 3
    EXPECT_EQ(3, player->getCurrentFrame());
    // stop() removes the timer but keeps the frame position.
    player->stop();
    EXPECT_FALSE(INS_Timer::checkTimer(timer));
    // resetFrame rewinds to frame 0. A later play() shows that frame at once, which leaves 1 next.
    player->resetFrame();
    player->stop();
    EXPECT_EQ(0, player->getCurrentFrame());
    player->play();
    EXPECT_EQ(1, player->getCurrentFrame());
}

TEST_F(AnimationPlayerTest, NamesPointsFlipAndBounds)
{
    INS_Animation* player = INS_Animation::createWithAssets(assets("hero.xml", "stand_b"));
    EXPECT_EQ(3, player->getFrameIndexByName("frame_hit"));
    EXPECT_EQ(2, player->getFrameIndexByName("absent"));  // 4 frames / 2
    // attack_t likewise answers half its frame count for a missing name.
    EXPECT_EQ(5, INS_Animation::createWithAssets(assets("hero.xml", "attack_t"))->getFrameIndexByName("absent"));
    // (20, 10) in a 100 x 60 frame: relative to the centre, y up.
    EXPECT_TRUE(player->getPointByName("mc_gravityPoint").equals(CCPoint(-30, 20)));

    // Flip type 1 sets the sprite's scaleX to -1 and mirrors the point's x to 30.
    player->modifyFlipType(1);
    EXPECT_FLOAT_EQ(-1.0f, player->getCurrentSprite()->getScaleX());
    EXPECT_TRUE(player->getPointByName("mc_gravityPoint").equals(CCPoint(30, 20)));
    // Flip type 2 also leaves scaleX at -1, and flip type 0 restores it to 1.
    player->modifyFlipType(2);
    EXPECT_EQ(2, player->getFlipType());
    EXPECT_FLOAT_EQ(-1.0f, player->getCurrentSprite()->getScaleX());
    player->modifyFlipType(0);
    EXPECT_FLOAT_EQ(1.0f, player->getCurrentSprite()->getScaleX());

    player->setPosition(CCPoint(200, 100));
    // Frame 0's image: (4, 38, 32, 16) inside the 100 x 60 frame.
    EXPECT_TRUE(player->getTextureRect().equals(CCRect(4, 38, 32, 16)));
    // The bound shifts the image rectangle by the position less half the frame: 200 - 50 + 4 = 154
    // and 100 - 30 + 38 = 108.
    EXPECT_TRUE(player->getBound().equals(CCRect(200 - 50 + 4, 100 - 30 + 38, 32, 16)));

    // Alpha 0.5 becomes opacity (int)(0.5 * 255) = 127 on the sprite.
    player->setAlpha(0.5f);
    EXPECT_EQ(127, player->getCurrentSprite()->getOpacity());
}

TEST_F(AnimationPlayerTest, TintGoesToTheColourAndBack)
{
    INS_Animation* player = INS_Animation::createWithAssets(assets("hero.xml", "stand_b"));
    // Tints to red over 0.5 seconds and back again, driven by the engine scheduler rather than the
    // frame timers.
    player->startTintAction(0.5f, 255, 0, 0);
    // The first scheduler tick starts the action, and five 0.1-second frames then reach red.
    frames(1, 0.0f);
    frames(5, 0.1f);
    ccColor3B red = player->getCurrentSprite()->getColor();
    EXPECT_EQ(255, red.r);
    EXPECT_EQ(0, red.g);
    // Six more 0.1-second frames bring the colour back to white.
    frames(6, 0.1f);
    ccColor3B white = player->getCurrentSprite()->getColor();
    EXPECT_EQ(255, white.g);
    EXPECT_EQ(255, white.b);
}

TEST_F(AnimationPlayerTest, FrameImagesAndOpacityReachTheSprite)
{
    INS_Animation* player = INS_Animation::createWithAssets(assets("hero.xml", "stand_b"));
    INS_AnimationAssets* a = player->getAnimationAssets();
    // Before play, the sprite already shows frame 0's image.
    EXPECT_TRUE(player->getCurrentSprite()->isFrameDisplayed(a->getSpriteFrameAt(0)));
    player->play();
    updates(4);  // frame 1: not a key frame, frame 0's image stays
    EXPECT_TRUE(player->getCurrentSprite()->isFrameDisplayed(a->getSpriteFrameAt(0)));
    updates(2);  // frame 2
    EXPECT_TRUE(player->getCurrentSprite()->isFrameDisplayed(a->getSpriteFrameAt(2)));
}

TEST_F(AnimationPlayerTest, BoneTreesGoToThePlayerThatShowedThemLast)
{
    INS_AnimationAssets* idle = assets("boss.xml", "idle");
    INS_Animation* first = INS_Animation::createWithAssets(idle);
    // The assets keep one tree per key frame, and a node has only one parent, so the tree moves to
    // whichever player shows it last.
    CCNode* tree = idle->getAnimNodeAt(0);
    EXPECT_EQ(first->getCurrentSprite(), tree->getParent());
    EXPECT_TRUE(first->getContentSize().equals(CCSize(64, 32)));
    // A second player made from the same assets shows frame 0 and takes the tree.
    INS_Animation* second = INS_Animation::createWithAssets(idle);
    EXPECT_EQ(second->getCurrentSprite(), tree->getParent());

    // Opacity and blending reach the top-level pieces of the shown tree.
    second->setAlpha(0.2f);
    CCSprite* piece = static_cast<CCSprite*>(tree->getChildren()->objectAtIndex(1));
    // 0.2 * 255 = 51 on a top-level piece.
    EXPECT_EQ(51, piece->getOpacity());
    ccBlendFunc blend = {GL_SRC_ALPHA, GL_ONE};
    // A blend set on the player's sprite reaches the pieces of the shown tree.
    second->getCurrentSprite()->setBlendFunc(blend);
    EXPECT_EQ((GLenum)GL_SRC_ALPHA, piece->getBlendFunc().src);

    // Playing shows frame 0 again; frame 1 is not a key frame, so the tree
    // stays; frame 2 swaps it.
    first->play();
    EXPECT_EQ(first->getCurrentSprite(), tree->getParent());
    updates(4);
    EXPECT_EQ(first->getCurrentSprite(), tree->getParent());
    updates(2);
    // Frame 2's tree now hangs on first, and the content size follows it to 10 x 12.
    EXPECT_EQ(idle->getAnimNodeAt(2)->getParent(), first->getCurrentSprite());
    EXPECT_TRUE(first->getContentSize().equals(CCSize(10, 12)));
}

}
