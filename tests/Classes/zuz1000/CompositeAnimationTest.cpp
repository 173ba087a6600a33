/*
 * Checks a composite animation that keeps one player per named animation of a map, builds each
 * player on first request and shows one at a time. Switching to another name hides and stops the
 * old part. Frame rate and alpha reach every part already built, and a rate set early is also
 * given to parts built later. Queries go to the current part and answer empty before the first
 * play. SetUp loads hero.xml into the cache before creating the composite, and TearDown removes
 * it.
 */
#include "AnimTestSupport.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_CompositeAnimation.h"

using namespace cocos2d;
using namespace zuz1000;

namespace
{

class CompositeAnimationTest : public animtest::AnimTest
{
protected:
    void SetUp() override
    {
        animtest::AnimTest::SetUp();
        map = INS_AnimationAssetsCache::sharedDirector()->createAnimationAssetsMap(animtest::fixtures(), "hero.xml");
        // The composite is made from the map but builds no parts yet.
        composite = INS_CompositeAnimation::create(map);
    }
    void TearDown() override
    {
        INS_AnimationAssetsCache::sharedDirector()->removeAssets("hero.xml");
        animtest::AnimTest::TearDown();
    }
    INS_AnimationAssetsMap* map = nullptr;
    INS_CompositeAnimation* composite = nullptr;
};

TEST_F(CompositeAnimationTest, NothingBeforeTheFirstPlay)
{
    // With no current part, the queries answer null, the zero point or the zero size.
    EXPECT_EQ(nullptr, composite->getCurrentAnimation());
    EXPECT_EQ(nullptr, composite->getCurrentSprite());
    EXPECT_TRUE(composite->getPointByName("mc_gravityPoint").equals(CCPointZero));
    EXPECT_TRUE(composite->getContentSize().equals(CCSizeZero));
    composite->setFlipType(1);
    composite->resetFrame();
    composite->startTintAction(0.1f, 1, 2, 3);
    // The flip type set before any play is kept.
    EXPECT_EQ(1, composite->getFlipType());
    EXPECT_EQ(0u, composite->getPartCount());
    // The map answers, whether a part was built or not.
    EXPECT_TRUE(composite->hasAnimation("attack_t"));
    EXPECT_FALSE(composite->hasAnimation("fly"));
}

TEST_F(CompositeAnimationTest, PartsAreBuiltOnceAndSwitchedByHiding)
{
    // Each part becomes a child of the composite.
    composite->playAnimation("stand_b", 0);
    INS_Animation* a = composite->getCurrentAnimation();
    ASSERT_NE(nullptr, a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(composite, a->getParent());

    // Playing another name hides the old part, stops it and clears its timer.
    composite->playAnimation("attack_t", 0);
    INS_Animation* b = composite->getCurrentAnimation();
    ASSERT_NE(a, b);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(0ull, a->getTimerID());

    // Replaying stand_b reuses its part, and flip 1 shows as scaleX -1 on its sprite.
    composite->playAnimation("stand_b", 1);
    EXPECT_EQ(a, composite->getCurrentAnimation());
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(b->isPlaying());
    // Two parts and two children: the reused name made no second part.
    EXPECT_EQ(2u, composite->getPartCount());
    EXPECT_EQ(2u, composite->getChildrenCount());
    EXPECT_FLOAT_EQ(-1.0f, a->getCurrentSprite()->getScaleX());
    EXPECT_TRUE(composite->getContentSize().equals(a->getContentSize()));
    EXPECT_EQ(a->getCurrentSprite(), composite->getCurrentSprite());
}

TEST_F(CompositeAnimationTest, PlayingThePlayingPartNeitherStopsNorRewinds)
{
    composite->playAnimation("attack_t", 0);
    INS_Animation* part = composite->getCurrentAnimation();
    const unsigned long long timer = part->getTimerID();
    updates(6);
    const int frame = part->getCurrentFrame();
    ASSERT_GT(frame, 1);
    // The composite's rate reaches the running part and its live timer.
    composite->setFrameRate(12);
    // The same name again keeps the timer and the frame, and only the flip changes.
    composite->playAnimation("attack_t", 1);
    EXPECT_EQ(timer, part->getTimerID());
    EXPECT_EQ(frame, part->getCurrentFrame());
    EXPECT_EQ(12, part->getFrameRate());
    EXPECT_EQ(12, INS_Timer::getTimerByID(timer)->getFrameRate());
    EXPECT_EQ(1, part->getFlipType());
}

TEST_F(CompositeAnimationTest, RateAndAlphaReachEveryPart)
{
    composite->setFrameRate(12);
    // A rate set before any part existed is given to the part built now.
    composite->playAnimation("stand_b", 0);
    EXPECT_EQ(12, composite->getCurrentAnimation()->getFrameRate());
    // getAnimation builds a part without showing or playing it.
    INS_Animation* hidden = composite->getAnimation("attack_t");
    ASSERT_NE(nullptr, hidden);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hidden->isPlaying());
    composite->setFrameRate(30);
    composite->setAlpha(0.5f);
    EXPECT_EQ(30, hidden->getFrameRate());
    // Alpha reaches hidden parts too: 0.5 gives 127.
    EXPECT_EQ(127, hidden->getCurrentSprite()->getOpacity());
    EXPECT_EQ(127, composite->getCurrentSprite()->getOpacity());
}

TEST_F(CompositeAnimationTest, UnknownNameKeepsTheCurrentPart)
{
    composite->playAnimation("stand_b", 0);
    INS_Animation* current = composite->getCurrentAnimation();
    EXPECT_EQ(nullptr, composite->getAnimation("fly"));
    // An unknown name is ignored: no part is built and the current part keeps playing.
    composite->playAnimation("fly", 0);
    EXPECT_EQ(current, composite->getCurrentAnimation());
    EXPECT_TRUE(current->isPlaying());
    EXPECT_EQ(1u, composite->getPartCount());

    // A composite without a map plays nothing and knows no names.
    INS_CompositeAnimation* empty = INS_CompositeAnimation::create(nullptr);
    empty->playAnimation("stand_b", 0);
    EXPECT_EQ(nullptr, empty->getCurrentAnimation());
    EXPECT_FALSE(empty->hasAnimation("stand_b"));
}

TEST_F(CompositeAnimationTest, PointsAndTintFollowTheCurrentPart)
{
    composite->playAnimation("stand_b", 0);
    // The same point as in the player test: (20, 10) in a 100 x 60 frame gives (-30, 20) from the
    // centre.
    EXPECT_TRUE(composite->getPointByName("mc_gravityPoint").equals(CCPoint(-30, 20)));
    composite->resetFrame();
    EXPECT_EQ(0, composite->getCurrentAnimation()->getCurrentFrame());
    composite->startTintAction(0.2f, 0, 0, 255);
    // Tints to blue over 0.2 seconds. After the starting tick and two 0.1-second frames, red is 0
    // and blue is 255.
    frames(1, 0.0f);
    frames(2, 0.1f);
    EXPECT_EQ(0, composite->getCurrentSprite()->getColor().r);
    EXPECT_EQ(255, composite->getCurrentSprite()->getColor().b);
}

}
