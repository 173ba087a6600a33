// Particle simulation stepped with a fixed dt; no GL context is needed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cocos2d.h"
#include "CCParticleSystemQuad.h"
#include "CCTextureCache.h"

using namespace cocos2d;

namespace {

// Four steps make 1 s, which is half of the 2 s life set in makeSystem.
const float kDt = 0.25f; // exact in binary, so stage times land on step boundaries

ccColor4F color(float r, float g, float b, float a)
{
    ccColor4F c = {r, g, b, a};
    return c;
}

// A system that emits only when asked, with every variance 0.
CCParticleSystemQuad* makeSystem()
{
    // Ten slots. With emission rate 0 and infinite duration, only addParticle creates particles,
    // so each test controls when one is born.
    CCParticleSystemQuad* s = CCParticleSystemQuad::createWithTotalParticles(10);
    s->setEmissionRate(0);
    s->setDuration(kCCParticleDurationInfinity);
    s->setLife(2.0f);
    s->setPositionType(kCCPositionTypeGrouped);
    s->setStartColor(color(1, 0, 0, 1));
    s->setEndColor(color(0, 0, 1, 0));
    s->setStartSize(10);
    s->setEndSize(30);
    s->setStartSizeX(10);
    s->setEndSizeX(30);
    s->setStartSizeY(4);
    // The end-size-equals-start constant keeps sizeY at 4, as the first test checks.
    s->setEndSizeY(kCCParticleStartSizeEqualToEndSize);
    s->setStartSpin(30);
    s->setEndSpin(200);
    s->setAngle(0);
    s->setSpeed(100);
    s->setGravity(CCPoint(0, -500));
    return s;
}

// Tests hold this reference across updates; with a single live particle it stays in slot 0.
tCCParticle& first(CCParticleSystem* s)
{
    return s->getParticles()[0];
}

TEST(ParticleSystem, WithoutStagesKeepsStartRotationAndReachesEndValues)
{
    CCParticleSystemQuad* s = makeSystem();
    ASSERT_TRUE(s->addParticle());
    tCCParticle& p = first(s);
    EXPECT_FLOAT_EQ(2.0f, p.totalLife);
    // Across these tests stage i is target i + 1 and the end target is 5, so with no stage enabled
    // the first target is 5.
    EXPECT_EQ(5, p.targetIndex) << "only the end target applies";
    // 4 × 0.25 s = 1 s, so each value is midway: red 1→0 gives 0.5 and size 10→30 gives 20.
    for (int i = 0; i < 4; ++i) s->update(kDt); // half of the life
    EXPECT_FLOAT_EQ(30.0f, p.rotation) << "the end target's rotation is the start rotation";
    EXPECT_NEAR(0.5f, p.color.r, 1e-5);
    EXPECT_NEAR(0.5f, p.color.b, 1e-5);
    EXPECT_NEAR(0.5f, p.color.a, 1e-5);
    EXPECT_NEAR(20.0f, p.size, 1e-4);
    EXPECT_NEAR(20.0f, p.sizeX, 1e-4);
    EXPECT_NEAR(4.0f, p.sizeY, 1e-5) << "end size -1 keeps the start size";
}

TEST(ParticleSystem, GravityBendsThePathWithoutTheSpeedModel)
{
    CCParticleSystemQuad* s = makeSystem();
    s->addParticle();
    for (int i = 0; i < 4; ++i) s->update(kDt);
    // Speed 100 at angle 0 moves along x only, so the drop below −100 in y after 1 s comes from
    // the −500 gravity.
    EXPECT_LT(first(s).pos.y, -100.0f);
}

TEST(ParticleSystem, SpeedModelMovesInAStraightLineWhateverTheGravity)
{
    CCParticleSystemQuad* s = makeSystem();
    s->setUseParticleSpeedModel(true);
    s->setRadialAccel(40);
    s->setTangentialAccel(70);
    s->addParticle();
    for (int i = 0; i < 4; ++i) s->update(kDt);
    // 100 units per second for 1 s, straight along the emission angle. Gravity, radial and
    // tangential acceleration leave y at 0.
    EXPECT_NEAR(100.0f, first(s).pos.x, 1e-3);
    EXPECT_FLOAT_EQ(0.0f, first(s).pos.y);
}

TEST(ParticleSystem, StageAdvanceTakesEachEnabledTargetInTurn)
{
    CCParticleSystemQuad* s = makeSystem();
    sCCParticleLifeStage* st = s->getLifeStage(0);
    ASSERT_NE(nullptr, st);
    // Stages are indexed 0 to 3, so index 4 gives null.
    EXPECT_EQ(nullptr, s->getLifeStage(4));
    st->enabled = true;
    st->keyRateLife = 0.5f; // reached after 1 s of a 2 s life
    st->sizeX = 50;
    st->sizeY = 8;
    st->spin = 90;
    st->color = color(0, 1, 0, 1);
    s->addParticle();
    tCCParticle& p = first(s);
    // Stage 0 is target 1, and stageTimeLeft is 0.5 × 2 s = 1 s.
    EXPECT_EQ(1, p.targetIndex);
    EXPECT_FLOAT_EQ(1.0f, p.stageTimeLeft);
    // Each delta is the change towards the target per second of stage time. For example, sizeX is
    // (50 − 10) / 1 = 40, rotation is (90 − 30) / 1 = 60 and red is (0 − 1) / 1 = −1.
    EXPECT_FLOAT_EQ(40.0f, p.deltaSizeX);
    EXPECT_FLOAT_EQ(4.0f, p.deltaSizeY);
    EXPECT_FLOAT_EQ(60.0f, p.deltaRotation);
    EXPECT_FLOAT_EQ(-1.0f, p.deltaColor.r);
    EXPECT_FLOAT_EQ(1.0f, p.deltaColor.g);

    // After 0.75 s, sizeX is 10 + 40 × 0.75 = 40.
    for (int i = 0; i < 3; ++i) s->update(kDt);
    EXPECT_EQ(1, p.targetIndex);
    EXPECT_NEAR(40.0f, p.sizeX, 1e-4);
    s->update(kDt); // stage time runs out: on to the end target
    EXPECT_EQ(5, p.targetIndex);
    // The new deltas start from the 0.75 s values: size 40 and rotation 30 + 60 × 0.75 = 75. The
    // switch therefore happens before this step's advance, with 1 s of life left.
    EXPECT_FLOAT_EQ(1.0f, p.stageTimeLeft);
    EXPECT_FLOAT_EQ(-10.0f, p.deltaSizeX) << "from 40 towards the end size 30 in the 1 s left";
    EXPECT_FLOAT_EQ(30.0f - 75.0f, p.deltaRotation) << "back to the start rotation";
}

TEST(ParticleSystem, StagesLaterThanTheLifeLeftAreSkipped)
{
    CCParticleSystemQuad* s = makeSystem();
    s->getLifeStage(2)->enabled = true;
    s->getLifeStage(2)->keyRateLife = 0.75f; // at 0.5 s of life left
    s->getLifeStage(3)->enabled = true;
    s->getLifeStage(3)->keyRateLife = 0.25f; // at 1.5 s left: behind stage 2 in order
    s->addParticle();
    tCCParticle& p = first(s);
    // 0.75 × 2 s = 1.5 s until stage 2, which is target 3.
    EXPECT_EQ(3, p.targetIndex) << "stage 2 comes first in order";
    EXPECT_FLOAT_EQ(1.5f, p.stageTimeLeft);
    // Stage 2 is reached at 1.5 s. Stage 3's time of 0.25 × 2 = 0.5 s has already passed, so it is
    // skipped.
    for (int i = 0; i < 6; ++i) s->update(kDt);
    EXPECT_EQ(5, p.targetIndex) << "stage 3's time has passed; the end target follows";
}

TEST(ParticleSystem, SpeedModelTakesTheStageSpeed)
{
    CCParticleSystemQuad* s = makeSystem();
    s->setUseParticleSpeedModel(true);
    s->getLifeStage(0)->enabled = true;
    s->getLifeStage(0)->keyRateLife = 0.5f;
    s->getLifeStage(0)->speed = 0; // the speed while heading for stage 0
    s->addParticle();
    tCCParticle& p = first(s);
    // Speed 0 while heading for stage 0 gives no movement in 0.75 s.
    for (int i = 0; i < 3; ++i) s->update(kDt);
    EXPECT_FLOAT_EQ(0.0f, p.pos.x);
    s->update(kDt); // the end target gives back the initial velocity
    EXPECT_FLOAT_EQ(100.0f, p.modeA.dir.x);
    // The restored velocity of 100 over the 0.25 s step gives x = 25, so the new target's speed
    // already governs that step.
    EXPECT_FLOAT_EQ(25.0f, p.pos.x);
}

TEST(ParticleSystem, RotationIsDirectionFollowsTheEmissionAngle)
{
    CCParticleSystemQuad* s = makeSystem();
    s->setAngle(90);
    s->setRotationIsDir(true);
    s->addParticle();
    // Emission angle 90 gives rotation −90, and the spin delta is expected to be 0 in this mode.
    EXPECT_NEAR(-90.0f, first(s).rotation, 1e-3);
    EXPECT_FLOAT_EQ(0.0f, first(s).deltaRotation);
}

TEST(ParticleSystem, RadiusModeCirclesTheSource)
{
    CCParticleSystemQuad* s = makeSystem();
    s->setEmitterMode(kCCParticleModeRadius);
    s->setStartRadius(50);
    s->setEndRadius(kCCParticleStartRadiusEqualToEndRadius);
    s->setRotatePerSecond(90);
    s->addParticle();
    for (int i = 0; i < 4; ++i) s->update(kDt);
    const tCCParticle& p = first(s);
    // An end radius equal to the start keeps the distance from the source at 50 while the particle
    // turns 90 degrees in 1 s.
    EXPECT_NEAR(50.0f, std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y), 1e-3);
}

TEST(ParticleSystem, EmissionDurationAndReset)
{
    CCParticleSystemQuad* s = makeSystem();
    s->setEmissionRate(4); // one particle every 0.25 s
    s->setDuration(1.0f);
    // Each 0.26 s step covers one 0.25 s emission interval; 0.78 s × 4 per second = 3.12 gives
    // three particles.
    for (int i = 0; i < 3; ++i) s->update(kDt + 0.01f);
    EXPECT_EQ(3u, s->getParticleCount());
    EXPECT_TRUE(s->isActive());
    // Total elapsed time is 0.78 + 0.75 = 1.53 s, past the 1 s duration.
    for (int i = 0; i < 3; ++i) s->update(kDt);
    EXPECT_FALSE(s->isActive()) << "the duration has passed";
    unsigned int left = s->getParticleCount();
    // Particles live 2 s, so some may still be alive; only further emission is ruled out.
    s->update(kDt);
    EXPECT_LE(s->getParticleCount(), left) << "a stopped system emits no more";

    s->resetSystem();
    EXPECT_TRUE(s->isActive());
    // Half a step is 0.125 s at 4 per second, half a particle, so any count above 0 would be a
    // survivor of the reset.
    s->update(kDt / 2);
    EXPECT_EQ(0u, s->getParticleCount()) << "reset kills the old particles";
}

TEST(ParticleSystem, BadSettingsNeitherCrashNorDivideByZero)
{
    CCParticleSystemQuad* s = makeSystem();
    // Life 0 and size 0 exercise the per-second deltas computed at birth.
    s->setLife(0);
    s->setStartSize(0);
    s->setEndSize(0);
    ASSERT_TRUE(s->addParticle());
    EXPECT_FALSE(std::isnan(first(s).deltaColor.r));
    EXPECT_FALSE(std::isinf(first(s).deltaSizeX));
    s->update(kDt);
    // The particle is dead after one step because its life is 0.
    EXPECT_EQ(0u, s->getParticleCount());

    // A zero-capacity system is still created, but it can neither emit nor take a particle.
    CCParticleSystemQuad* none = CCParticleSystemQuad::createWithTotalParticles(0);
    ASSERT_NE(nullptr, none);
    none->setEmissionRate(100);
    none->update(kDt);
    EXPECT_EQ(0u, none->getParticleCount());
    EXPECT_FALSE(none->addParticle());
}

TEST(ParticleSystem, AutoRemoveLeavesTheParentWhenFinished)
{
    CCNode* parent = CCNode::create();
    CCParticleSystemQuad* s = makeSystem();
    s->setLife(0.5f);
    s->setAutoRemoveOnFinish(true);
    parent->addChild(s);
    s->addParticle();
    s->update(kDt);
    // With life 0.5, the particle still lives after 0.25 s and the system stays a child.
    EXPECT_EQ(s, parent->getChildren()->objectAtIndex(0)) << "still running";
    s->stopSystem();
    // The extra retain keeps s valid after removal drops the parent's reference; it is released at
    // the end.
    s->retain();
    s->update(kDt);
    // At 0.75 s the stopped system has no live particle left, so auto-remove detaches it.
    s->update(kDt);
    EXPECT_EQ(nullptr, s->getParent());
    // getChildren may be null once the last child is gone.
    EXPECT_EQ(0u, parent->getChildren() ? parent->getChildren()->count() : 0u);
    s->release();
}

// Records the arguments of each quad update, then runs the normal update.
struct RecordingSystem : public CCParticleSystemQuad {
    float lastElapsed = -1;
    CCPoint lastPos;
    void updateQuadWithParticle(tCCParticle* p, const CCPoint& pos, float elapsed) override
    {
        lastElapsed = elapsed;
        lastPos = pos;
        CCParticleSystemQuad::updateQuadWithParticle(p, pos, elapsed);
    }
};

TEST(ParticleSystem, QuadUpdateGetsPositionAndElapsedTime)
{
    RecordingSystem* s = new RecordingSystem();
    ASSERT_TRUE(s->initWithTotalParticles(4));
    s->autorelease();
    s->setEmissionRate(0);
    s->setDuration(kCCParticleDurationInfinity);
    s->setLife(2);
    s->setPositionType(kCCPositionTypeGrouped);
    s->setStartSize(20);
    s->setEndSize(kCCParticleStartSizeEqualToEndSize);
    s->setStartColor(color(1, 1, 1, 1));
    s->setEndColor(color(1, 1, 1, 1));
    s->setSourcePosition(CCPoint(100, 50));
    s->addParticle();
    s->update(kDt);
    EXPECT_FLOAT_EQ(kDt, s->lastElapsed);
    EXPECT_FLOAT_EQ(100.0f, s->lastPos.x);
    const ccV3F_C4B_T2F_Quad& q = s->getQuads()[0];
    // Size 20 centred at (100, 50) gives corners spanning 90 to 110 in x and 40 to 60 in y.
    EXPECT_FLOAT_EQ(90.0f, q.bl.vertices.x);
    EXPECT_FLOAT_EQ(40.0f, q.bl.vertices.y);
    EXPECT_FLOAT_EQ(110.0f, q.tr.vertices.x);
    EXPECT_FLOAT_EQ(60.0f, q.tr.vertices.y);
    // Alpha 1.0 becomes 255 in the byte colours.
    EXPECT_EQ(255, q.bl.colors.a);
}

} // namespace

namespace {

// Counts calls to the virtual initTexCoordsWithRect, to show that setTexture goes through it.
struct TexCoordSystem : public CCParticleSystemQuad {
    int calls = 0;
    CCRect lastRect;
    void initTexCoordsWithRect(const CCRect& rect) override
    {
        ++calls;
        lastRect = rect;
        CCParticleSystemQuad::initTexCoordsWithRect(rect);
    }
};

TEST(ParticleSystem, SetTextureGoesThroughTheVirtualTexCoords)
{
    TexCoordSystem* s = new TexCoordSystem();
    ASSERT_TRUE(s->initWithTotalParticles(2));
    s->autorelease();
    std::string file = std::string(KAV_TEST_FIXTURES) + "/ext/nine.png";
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(file.c_str());
    ASSERT_NE(nullptr, tex);
    const int before = s->calls;
    s->setTexture(tex);
    EXPECT_EQ(before + 1, s->calls);
    // The rect is expected to be 30 wide for this fixture image, and every quad, here index 1,
    // spans texture coordinates 0 to 1.
    EXPECT_FLOAT_EQ(30.0f, s->lastRect.size.width);
    EXPECT_EQ(tex, s->getTexture());
    const ccV3F_C4B_T2F_Quad& q = s->getQuads()[1];
    EXPECT_FLOAT_EQ(0.0f, q.tl.texCoords.u);
    EXPECT_FLOAT_EQ(0.0f, q.tl.texCoords.v);
    EXPECT_FLOAT_EQ(1.0f, q.br.texCoords.u);
    EXPECT_FLOAT_EQ(1.0f, q.br.texCoords.v);

    // Additive is reported only while the blend pair is additive; setting the ONE,
    // ONE_MINUS_SRC_ALPHA pair turns it off.
    s->setBlendAdditive(true);
    EXPECT_TRUE(s->isBlendAdditive());
    ccBlendFunc normal = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    s->setBlendFunc(normal);
    EXPECT_FALSE(s->isBlendAdditive());
}

} // namespace
