// Bullets: a tracking bullet's steps and arrival, one whose target goes or stands on its
// start, a straight bullet flying past its point until its distance is done or aimed at
// its own start, pausing in flight, and the rotations.
#include "Bullet.h"
#include "FightSupport.h"

#include <memory>

using namespace fighttest;

namespace {

// A target standing still on a point.
class PointTarget : public AttackTarget {
public:
    // A target fixed at one point; tests move it by assigning point. Destroying it makes a bullet
    // that tracks it go at its next step, as the moving-target test shows.
    explicit PointTarget(cocos2d::CCPoint p) : point(p) {}
    void addHP(int) override {}
    cocos2d::CCPoint getPositionPoint() override { return point; }
    cocos2d::CCPoint getHurtPoint() override { return point; }
    cocos2d::CCPoint getShootTargetPoint() override { return point; }
    cocos2d::CCPoint point;
};

// Counts arrival callbacks. It is created with new in SetUp and released in TearDown.
class Arrivals : public cocos2d::CCObject {
public:
    int count = 0;
    void onArrive() { ++count; }
};

class BulletTest : public FightFixture {
protected:
    // The holder sits on the fixture's layers, so the bullets have a parent and
    // countChildren(holder) shows whether a bullet has been removed.
    void SetUp() override
    {
        FightFixture::SetUp();
        holder = cocos2d::CCNode::create();
        layers->addChild(holder);
        arrivals = new Arrivals();
    }
    void TearDown() override
    {
        arrivals->release();
        FightFixture::TearDown();
    }
    // The handler is set before shootObject because a target standing on the start is reached
    // inside shootObject itself.
    TrackingBullet* track(cocos2d::CCPoint from, AttackTarget* target)
    {
        TrackingBullet* bullet = TrackingBullet::create();
        holder->addChild(bullet);
        bullet->setBulletToObjectHandler(arrivals, bullet_selector(Arrivals::onArrive));
        bullet->shootObject(from, target->getAttackTargetID());
        return bullet;
    }
    cocos2d::CCNode* holder = nullptr;
    Arrivals* arrivals = nullptr;
};

TEST_F(BulletTest, TrackingBulletArrivesOnTickTenAndIsRemoved)
{
    PointTarget target(cocos2d::CCPoint(90, 0));
    TrackingBullet* bullet = track(cocos2d::CCPointZero, &target);
    EXPECT_FLOAT_EQ(1.0f, bullet->getBulletX());  // tick 0 moves it 1 point
    EXPECT_FLOAT_EQ(0.0f, bullet->getBulletY());
    tick(1);  // the timer's first run never fires
    EXPECT_FLOAT_EQ(1.0f, bullet->getBulletX());
    tick(1);
    // From here each tick adds 9 points. After seven more ticks x is 82, 8 short of the target at
    // 90, so the next step arrives.
    EXPECT_FLOAT_EQ(19.0f, bullet->getBulletX());
    tick(7);
    EXPECT_FLOAT_EQ(82.0f, bullet->getBulletX());
    EXPECT_EQ(0, arrivals->count);
    EXPECT_EQ(1, countChildren(holder));
    tick(1);
    // Arrival fires the handler once and removes the bullet, and later ticks do not fire it again.
    EXPECT_EQ(1, arrivals->count);
    EXPECT_EQ(0, countChildren(holder));
    tick(5);
    EXPECT_EQ(1, arrivals->count);
}

TEST_F(BulletTest, TrackingBulletFollowsAMovingTargetAndIsRemovedWhenItGoes)
{
    std::unique_ptr<PointTarget> target(new PointTarget(cocos2d::CCPoint(0, 200)));
    TrackingBullet* bullet = track(cocos2d::CCPointZero, target.get());
    tick(5);
    EXPECT_FLOAT_EQ(0.0f, bullet->getBulletX());
    // The flight is straight up the y axis towards (0, 200), and x stays 0.
    EXPECT_FLOAT_EQ(46.0f, bullet->getBulletY());
    target->point = cocos2d::CCPoint(-100, 200);  // the path bends towards it
    tick(1);
    EXPECT_LT(bullet->getBulletX(), 0.0f);
    // The target is destroyed while the bullet is in flight; the bullet stays until its next step,
    // then goes without arriving.
    target.reset();
    EXPECT_EQ(1, countChildren(holder));
    tick(1);
    EXPECT_EQ(0, countChildren(holder));
    EXPECT_EQ(0, arrivals->count);
}

TEST_F(BulletTest, ATargetOnTheStartIsReachedAtTheFirstStep)
{
    PointTarget target(cocos2d::CCPoint(30, 40));
    TrackingBullet* bullet = TrackingBullet::create();
    holder->addChild(bullet);
    bullet->setBulletToObjectHandler(arrivals, bullet_selector(Arrivals::onArrive));
    bullet->shootObject(cocos2d::CCPoint(30, 40), target.getAttackTargetID());
    EXPECT_EQ(1, arrivals->count);
    EXPECT_EQ(0, countChildren(holder));
    // A target that is not registered: nothing happens at all.
    TrackingBullet* idle = TrackingBullet::create();
    holder->addChild(idle);
    // With an unregistered id, no timer is started (its id stays 0) and no arrival is counted.
    idle->shootObject(cocos2d::CCPointZero, 987654321ULL);
    EXPECT_EQ(0u, idle->getBulletTimerID());
    EXPECT_EQ(1, arrivals->count);
}

TEST_F(BulletTest, LineBulletFliesPastItsPointAndGoesAfterItsDistance)
{
    LineBullet* bullet = LineBullet::create();
    holder->addChild(bullet);
    // The bullet aims through (100, 0) with a range of 300. It does not stop at that point but
    // keeps its direction until the distance is used up.
    bullet->shoot(cocos2d::CCPointZero, cocos2d::CCPoint(100, 0), 300.0f);
    // The +1 acts on the empty y axis too.
    EXPECT_FLOAT_EQ(1.0f, bullet->getBulletX());
    EXPECT_FLOAT_EQ(1.0f, bullet->getBulletY());
    EXPECT_NEAR(1.41421f, bullet->getTravelled(), 1e-4);
    // Two ticks take x from 1 to 21 while y stays 1, because the direction has no y part.
    tick(2);
    EXPECT_FLOAT_EQ(21.0f, bullet->getBulletX());
    EXPECT_FLOAT_EQ(1.0f, bullet->getBulletY());
    tick(27);
    // At x 291 the next 10-point step would pass 300 of travel, so the bullet is removed on that
    // tick.
    EXPECT_FLOAT_EQ(291.0f, bullet->getBulletX());
    EXPECT_EQ(1, countChildren(holder));
    tick(1);
    EXPECT_EQ(0, countChildren(holder));
    // Aimed at its own start: removed at once, without dividing by a zero length.
    LineBullet* nowhere = LineBullet::create();
    holder->addChild(nowhere);
    nowhere->shoot(cocos2d::CCPoint(5, 5), cocos2d::CCPoint(5, 5), 300.0f);
    EXPECT_EQ(0, countChildren(holder));
}

TEST_F(BulletTest, APausedBulletResumesOnTheSamePath)
{
    PointTarget target(cocos2d::CCPoint(0, 900));
    TrackingBullet* bullet = track(cocos2d::CCPointZero, &target);
    tick(4);
    const float y = bullet->getBulletY();
    // Pausing the bullet timer type freezes the flight, so twenty ticks leave y unchanged.
    zuz1000::INS_TimerManager::setPause(zuz1000::INS_Timer::kTypeBullet, true);
    tick(20);
    EXPECT_FLOAT_EQ(y, bullet->getBulletY());
    zuz1000::INS_TimerManager::setPause(zuz1000::INS_Timer::kTypeBullet, false);
    tick(1);
    // After resuming, a single tick advances the same 9-point step, continuing the path from where
    // it stopped.
    EXPECT_FLOAT_EQ(y + 9.0f, bullet->getBulletY());
}

TEST_F(BulletTest, RotationPointsAlongTheFlight)
{
    // Start minus target.
    struct Case {
        // Each case gives start minus target and the expected rotation in degrees.
        float dx, dy, degrees;
    } cases[] = {{-90, 0, 0}, {90, 0, 180}, {0, -90, 270}, {0, 90, 90}, {-50, -50, 315}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.degrees, Bullet::bulletRotation(c.dx, c.dy), 1e-3) << c.dx << "," << c.dy;
    PointTarget target(cocos2d::CCPoint(0, 100));
    // A target 100 points straight above the start gives a difference of (0, -100), so the
    // tracking bullet turns to 270, like the (0, -90) case.
    EXPECT_NEAR(270.0f, track(cocos2d::CCPointZero, &target)->getRotation(), 1e-3);
}

} // namespace
