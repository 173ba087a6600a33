/*
 * Tests the extended particle system, the sprite with a colour level and the custom actions,
 * capturing log output to check refusals. The fixture pushes an autorelease pool and starts a log
 * capture before each particle test, then drops both afterwards, so the system and textures made
 * with autorelease die with the test. Particle tests call updateQuadWithParticle directly on a
 * value-initialised particle and read back the system's first quad, checking texture cells, frame
 * timing and corner positions. Free-standing tests cover the per-pixel colour-level rule, the
 * light and level actions on a sprite, the shake action, and that copies keep their class and
 * parameters.
 */
#include "ActionExtention.h"
#include "CCBPParticleSystemExt.h"
#include "CCSpriteExtend.h"
#include "cocos2d.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;

namespace
{

// Asks the capture for the number of log lines containing the text; any count above zero counts as
// found.
bool logHas(const std::string& text)
{
    return kavtest::LogCapture::countContaining(text) > 0;
}

// A texture of the given size (plain white), not in the texture cache.
CCTexture2D* makeTexture(int width, int height)
{
    // Four bytes per pixel (RGBA). The size_t cast keeps width * height * 4 from overflowing int,
    // and filling every byte with 255 gives opaque white.
    unsigned char* pixels = new unsigned char[(size_t)width * height * 4];
    std::fill(pixels, pixels + (size_t)width * height * 4, 255);
    CCImage* image = new CCImage();
    image->initWithRGBAPixels(pixels, width, height, true);
    CCTexture2D* texture = new CCTexture2D("test");
    texture->initWithImage(image);
    // The image is released as soon as the texture is built from it. The caller gets an
    // autoreleased texture that lives until the enclosing pool is popped, so callers must run
    // inside a pushed pool.
    image->release();
    texture->autorelease();
    return texture;
}

class ParticleExtTest : public ::testing::Test
{
protected:
    // The pool is pushed before create, so the autoreleased system belongs to this test's pool and
    // is freed by the pop in TearDown.
    void SetUp() override
    {
        CCPoolManager::sharedPoolManager()->push();
        log.reset(new kavtest::LogCapture());
        system = CCBPParticleSystemExt::create();
        ASSERT_NE(nullptr, system);
    }
    void TearDown() override
    {
        // The log capture is dropped before the pool is popped, undoing SetUp in reverse order.
        log.reset();
        CCPoolManager::sharedPoolManager()->pop();
    }
    // Writes one particle's quad as the system's first.
    const ccV3F_C4B_T2F_Quad& quadFor(tCCParticle& p, CCPoint position, float dt)
    {
        system->updateQuadWithParticle(&p, position, dt);
        // The reference points into the system's quad buffer, so a later call overwrites what an
        // earlier reference shows; tests below reuse one reference for that reason.
        return system->getQuads()[0];
    }
    // Not retained here; it belongs to the pool pushed in SetUp and is only valid until TearDown.
    CCBPParticleSystemExt* system = nullptr;
    std::unique_ptr<kavtest::LogCapture> log;
};

TEST_F(ParticleExtTest, DefaultsAndClamps)
{
    // A fresh system has a 1x1 split, a 1 s interval, one frame and a centred anchor.
    EXPECT_EQ(1, system->getSplitX());
    EXPECT_EQ(1, system->getSplitY());
    EXPECT_FLOAT_EQ(1.0f, system->getIntervalTime());
    EXPECT_EQ(1, system->getFrameCount());
    EXPECT_TRUE(system->getParticleAnthorPoint().equals(CCPoint(0.5f, 0.5f)));
    system->setParticleAnthorPoint(CCPoint(1.5f, -0.2f));
    // Each anchor component is clamped to [0, 1] on its own, so (1.5, -0.2) becomes (1, 0).
    EXPECT_TRUE(system->getParticleAnthorPoint().equals(CCPoint(1, 0)));

    struct RateCase
    {
        float rate;
        float stored;
        bool enabled;
    };
    // Each case gives the rate passed in, the value kept after clamping to [0, 1], and whether
    // life stage 1 ends up enabled. Only a rate strictly between 0 and 1 enables the stage; 1, 0,
    // negatives and rates above 1 leave it off.
    for (const RateCase& c : {RateCase{0.5f, 0.5f, true}, RateCase{1.0f, 1.0f, false}, RateCase{-3.0f, 0.0f, false},
                              RateCase{0.0f, 0.0f, false}, RateCase{7.0f, 1.0f, false}})
    {
        system->setKeyRatelife2(c.rate);
        EXPECT_FLOAT_EQ(c.stored, system->getKeyRatelife2()) << c.rate;
        EXPECT_EQ(c.enabled, system->getLifeStage(1)->enabled) << c.rate;
    }
    system->setLife4_SizeX(3);
    system->setLife4_ColorVar(ccc4f(0.1f, 0.2f, 0.3f, 0.4f));
    // The Life4 setters write stage index 3, just as setKeyRatelife2 drives index 1, so setter
    // names count from one above getLifeStage's index.
    EXPECT_FLOAT_EQ(3, system->getLifeStage(3)->sizeX);
    EXPECT_FLOAT_EQ(0.4f, system->getLifeStage(3)->colorVar.a);
}

TEST_F(ParticleExtTest, SplitCutsTheTextureIntoCells)
{
    // A 256x128 texture split 4 across and 2 down gives 8 cells of 64x64. Cells are numbered row
    // by row: cell 5 is row 1, column 1, at (64, 64), and cell 3 is row 0, column 3, at (192, 0).
    system->setTexture(makeTexture(256, 128));
    system->setSplitX(4);
    system->setSplitY(2);
    EXPECT_EQ(8, system->getFrameCount());
    EXPECT_TRUE(system->getCellRect().size.equals(CCSize(64, 64)));
    ASSERT_EQ(8u, system->getCellOrigins().size());
    EXPECT_TRUE(system->getCellOrigins()[5].equals(CCPoint(64, 64)));
    EXPECT_TRUE(system->getCellOrigins()[3].equals(CCPoint(192, 0)));

    // Splits below 1 (and absurd ones) are refused.
    for (int bad : {0, -3, CCBPParticleSystemExt::kMaxSplit + 1})
        system->setSplitX(bad);
    // All three bad values leave the split at 4 and the frame count at 8. The kMaxSplit + 1 value
    // is refused too, but only the log lines for 0 and -3 are checked.
    EXPECT_EQ(4, system->getSplitX());
    EXPECT_EQ(8, system->getFrameCount());
    EXPECT_TRUE(logHas("splitX 0 refused"));
    EXPECT_TRUE(logHas("splitX -3 refused"));

    // A new texture re-cuts with the same split.
    system->setTexture(makeTexture(128, 64));
    // The new 128x64 texture, cut with the kept 4x2 split, gives 32x32 cells.
    EXPECT_TRUE(system->getCellRect().size.equals(CCSize(32, 32)));
}

// Interval 0.1 s and 0.04 s frames: each cell for three frames, in order, wrapping.
TEST_F(ParticleExtTest, CellsAdvanceOnTheIntervalClock)
{
    system->setTexture(makeTexture(256, 128));
    system->setSplitX(4);
    system->setSplitY(2);
    system->setIntervalTime(0.1f);
    tCCParticle p = tCCParticle();
    std::vector<int> cells;
    // The expected run shows cell 1 from the first call onwards, then a step on every third call,
    // because two 0.04 s frames (0.08 s) stay under 0.1 s. It wraps from cell 7 back to 0 after
    // all 8 cells.
    for (int frame = 0; frame < 27; ++frame)
    {
        quadFor(p, CCPointZero, 0.04f);
        cells.push_back(p.frameIndex);
    }
    const std::vector<int> expected{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 0, 0, 0, 1, 1, 1};
    EXPECT_EQ(expected, cells);

    // Cell 5's texture coordinates.
    p = tCCParticle();
    // Starting from cell 4 with a zero timer, one call steps to cell 5, just as the first call in
    // the run above stepped from 0 to 1.
    p.frameIndex = 4;
    p.frameTimer = 0.0f;
    const ccV3F_C4B_T2F_Quad& quad = quadFor(p, CCPointZero, 0.04f);
    ASSERT_EQ(5, p.frameIndex);
    // Cell 5 is column 1, row 1 of the 4x2 grid, so u spans 0.25 to 0.5 and v spans 0.5 to 1. tl
    // carries the smaller v, so v grows downward.
    EXPECT_FLOAT_EQ(0.25f, quad.tl.texCoords.u);
    EXPECT_FLOAT_EQ(0.5f, quad.tl.texCoords.v);
    EXPECT_FLOAT_EQ(0.5f, quad.br.texCoords.u);
    EXPECT_FLOAT_EQ(1.0f, quad.br.texCoords.v);
    EXPECT_FLOAT_EQ(0.25f, quad.bl.texCoords.u);
    EXPECT_FLOAT_EQ(1.0f, quad.bl.texCoords.v);

    // Random mode stays within the cells.
    system->setRandomFrameMode(true);
    // The fixed seed makes the random cell picks repeat from run to run. Each 0.2 s step passes
    // the interval, and every pick must stay within 0..7.
    srand(5);
    for (int i = 0; i < 50; ++i)
    {
        quadFor(p, CCPointZero, 0.2f);
        EXPECT_GE(p.frameIndex, 0);
        EXPECT_LT(p.frameIndex, 8);
    }
}

TEST_F(ParticleExtTest, QuadCornersFollowAnchorSizeAndRotation)
{
    tCCParticle p = tCCParticle();
    p.size = 20;
    system->setParticleAnthorPoint(CCPoint(0, 0));
    // Square particles use size for both sides. Anchor (0, 0) puts the position at the bottom-left
    // corner, so the quad spans (100, 50) to (120, 70).
    const ccV3F_C4B_T2F_Quad& q = quadFor(p, CCPoint(100, 50), 0);
    EXPECT_FLOAT_EQ(100, q.bl.vertices.x);
    EXPECT_FLOAT_EQ(50, q.bl.vertices.y);
    EXPECT_FLOAT_EQ(120, q.tr.vertices.x);
    EXPECT_FLOAT_EQ(70, q.tr.vertices.y);

    // Rectangular particles: width and height apart.
    system->setUseRectParticle(true);
    system->setParticleAnthorPoint(CCPoint(0.5f, 0.5f));
    p.sizeX = 20;
    p.sizeY = 10;
    // With rect particles, sizeX and sizeY give width and height. The centred anchor gives
    // half-extents of 10 and 5 about (100, 50), so the corners run 90..110 by 45..55. q is read
    // again because this call overwrote quad 0.
    quadFor(p, CCPoint(100, 50), 0);
    EXPECT_FLOAT_EQ(90, q.bl.vertices.x);
    EXPECT_FLOAT_EQ(45, q.bl.vertices.y);
    EXPECT_FLOAT_EQ(110, q.tr.vertices.x);
    EXPECT_FLOAT_EQ(55, q.tr.vertices.y);

    // Turned by 90 degrees (clockwise) about its centre.
    p.rotation = 90;
    quadFor(p, CCPoint(100, 50), 0);
    // A clockwise turn maps (x, y) to (y, -x). So bl's offset (-10, -5) lands at (95, 60) and tr's
    // offset (10, 5) at (105, 40), and bl is no longer the lower-left vertex.
    EXPECT_NEAR(95, q.bl.vertices.x, 1e-3);
    EXPECT_NEAR(60, q.bl.vertices.y, 1e-3);
    EXPECT_NEAR(105, q.tr.vertices.x, 1e-3);
    EXPECT_NEAR(40, q.tr.vertices.y, 1e-3);
    // Off-centre anchors turn with the particle: anchor (0, 0) puts the centre at (+5, -10).
    system->setParticleAnthorPoint(CCPoint(0, 0));
    quadFor(p, CCPoint(100, 50), 0);
    // With anchor (0, 0), the position is the turned bl corner, and the unturned centre offset
    // (10, 5) rotates to the expected offset.
    const float cx = (q.bl.vertices.x + q.tr.vertices.x) / 2;
    const float cy = (q.bl.vertices.y + q.tr.vertices.y) / 2;
    EXPECT_NEAR(105, cx, 1e-3);
    EXPECT_NEAR(40, cy, 1e-3);
}

TEST_F(ParticleExtTest, ActiveSwitchesEmission)
{
    EXPECT_TRUE(system->isActive());
    system->setActive(false);
    EXPECT_FALSE(system->isActive());
    // A second setActive(false) is harmless. onExit after onEnter must turn emission off even
    // though it was switched on just before.
    system->setActive(false);
    system->setActive(true);
    EXPECT_TRUE(system->isActive());
    system->onEnter();
    system->onExit();  // leaving the scene stops it
    EXPECT_FALSE(system->isActive());

    // Reversing an "on" action gives an "off" action that is still a CCParticleActive. Applying it
    // at update(1) switches the system off.
    CCFiniteTimeAction* off = CCParticleActive::create(true)->reverse();
    ASSERT_NE(nullptr, dynamic_cast<CCParticleActive*>(off));
    system->setActive(true);
    off->startWithTarget(system);
    off->update(1);
    EXPECT_FALSE(system->isActive());

    CCParticleRotation* turn = CCParticleRotation::create(1.0f, true);
    turn->startWithTarget(system);
    // The rotation action created with true sets rotation-follows-direction, already visible
    // partway through at 0.3.
    turn->update(0.3f);
    EXPECT_TRUE(system->getRotationIsDir());
}

struct LevelCase
{
    // One pixel case: the input RGBA bytes, the level, and the expected RGBA bytes.
    unsigned char in[4];
    float level;
    unsigned char out[4];
};

TEST(CCSpriteExtendLevel, PixelRule)
{
    const ccColor3B light = ccc3(255, 0, 150);
    const LevelCase cases[] = {
        {{100, 200, 50, 255}, 0.5f, {125, 200, 152, 255}},
        {{100, 200, 50, 255}, -0.5f, {100, 100, 50, 255}},
        {{100, 200, 50, 255}, 0.0f, {100, 200, 50, 255}},
        // Alpha multiplies after the cut: 125 * 128 / 255 = 62.7.
        {{100, 200, 50, 128}, 0.5f, {62, 100, 76, 128}},
        {{100, 200, 50, 1}, 0.5f, {0, 0, 0, 1}},
        {{100, 200, 50, 0}, -0.5f, {0, 0, 0, 0}},
        // Levels beyond 1 hold the bytes in range instead of wrapping.
        {{0, 0, 0, 255}, 3.0f, {255, 0, 255, 255}},
        {{255, 255, 255, 255}, -3.0f, {0, 0, 255, 255}},
    };
    // In the alpha cases the colour bytes are scaled by alpha / 255 after the level step and
    // truncated. 200 * 128 / 255 = 100.4 becomes 100, and with alpha 1 every colour byte falls
    // under 1 and becomes 0. Alpha itself is always kept.
    for (const LevelCase& c : cases)
    {
        unsigned char px[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        CCSpriteExtend::applyColorLevel(px, 1, light, c.level);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.out[i], px[i]) << "level " << c.level << " byte " << i;
    }
}

TEST(CCSpriteExtend, LevelZeroShowsTheSourceAndActionsMoveTheValues)
{
    CCPoolManager::sharedPoolManager()->push();
    CCSpriteExtend* sprite = CCSpriteExtend::create();
    ASSERT_NE(nullptr, sprite);
    EXPECT_FLOAT_EQ(0, sprite->getColorLevel());
    CCTexture2D* source = makeTexture(8, 4);
    sprite->setTexture(source);
    // The sprite records the texture it was given as its source, and the texture rect takes that
    // texture's full 8x4 size.
    EXPECT_EQ(source, sprite->getSourceTexture());
    EXPECT_TRUE(sprite->getTextureRect().size.equals(CCSize(8, 4)));
    sprite->setColorLevel(0.5f);
    sprite->setColorLevel(0);
    // Going back to level 0 after 0.5 must show the source texture itself again, not a derived
    // one.
    EXPECT_EQ(source, sprite->getTexture());

    CCLightColorAction* light = CCLightColorAction::create(1.0f, ccc3(200, 100, 0));
    sprite->setLightColor(ccc3(0, 0, 100));
    light->startWithTarget(sprite);
    // The light action interpolates from the light colour at start to its target. Halfway from (0,
    // 0, 100) to (200, 100, 0) is (100, 50, 50).
    light->update(0.5f);
    EXPECT_EQ(100, sprite->getLightColor().r);
    EXPECT_EQ(50, sprite->getLightColor().g);
    EXPECT_EQ(50, sprite->getLightColor().b);
    CCColorLevelAction* level = CCColorLevelAction::create(1.0f, -1.0f);
    sprite->setColorLevel(1.0f);
    level->startWithTarget(sprite);
    level->update(0.25f);
    // The level action runs from the level at start (1) to -1. At 0.25 the level is 1 + 0.25 *
    // (-2) = 0.5, and at 1 it reaches -1.
    EXPECT_FLOAT_EQ(0.5f, sprite->getColorLevel());
    level->update(1.0f);
    EXPECT_FLOAT_EQ(-1.0f, sprite->getColorLevel());

    // Other targets are left alone.
    CCNode* plain = CCNode::create();
    // The test passes as long as these updates on a plain node return without touching a sprite.
    light->startWithTarget(plain);
    light->update(1);
    level->startWithTarget(plain);
    level->update(1);
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(CCShake, MovesAroundTheStartAndReturns)
{
    CCPoolManager::sharedPoolManager()->push();
    {
        kavtest::LogCapture log;
        // A count of 0 makes create return null and log a refusal. The nested scope ends that
        // capture before the rest of the test runs.
        EXPECT_EQ(nullptr, CCShake::create(1.0f, 5, 5, 0));
        EXPECT_TRUE(logHas("count 0 refused"));
    }

    // Seeded so the random shake offsets repeat from run to run.
    srand(11);
    CCNode* node = CCNode::create();
    node->setPosition(CCPoint(100, 100));
    // Strengths 10 and 4 with count 1. Every update keeps the node within ±10 in x and ±4 in y of
    // (100, 100), and over 200 updates x must move beyond 5 at least once.
    CCShake* one = CCShake::create(1.0f, 10, 4, 1);
    one->startWithTarget(node);
    float spread = 0;
    for (int i = 0; i < 200; ++i)
    {
        one->update(0.5f);
        EXPECT_LE(std::fabs(node->getPositionX() - 100), 10.0f);
        EXPECT_LE(std::fabs(node->getPositionY() - 100), 4.0f);
        spread = std::max(spread, std::fabs(node->getPositionX() - 100));
    }
    EXPECT_GT(spread, 5.0f);
    one->stop();
    // stop puts the node back exactly at its start position.
    EXPECT_TRUE(node->getPosition().equals(CCPoint(100, 100)));

    // Many samples gather near the start.
    CCShake* many = CCShake::create(1.0f, 10, 10, 2000);
    many->startWithTarget(node);
    // With 2000 samples and strength 10, the x offset after one update must stay under 1.
    many->update(0.5f);
    EXPECT_LT(std::fabs(node->getPositionX() - 100), 1.0f);
    many->stop();
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(ActionExtention, CopiesKeepClassAndParameters)
{
    CCPoolManager::sharedPoolManager()->push();
    // copy gives a new object owned by the caller; autorelease hands it to the pushed pool so the
    // pop frees it.
    CCShake* shake = static_cast<CCShake*>(CCShake::create(2.0f, 1, 2, 3)->copy()->autorelease());
    EXPECT_FLOAT_EQ(2.0f, shake->getDuration());
    CCParticleActive* active = dynamic_cast<CCParticleActive*>(CCParticleActive::create(true)->copy()->autorelease());
    ASSERT_NE(nullptr, active);
    EXPECT_TRUE(active->isActive());
    CCObject* light = CCLightColorAction::create(0.5f, ccc3(1, 2, 3))->copy()->autorelease();
    EXPECT_NE(nullptr, dynamic_cast<CCLightColorAction*>(light));
    EXPECT_FLOAT_EQ(0.5f, static_cast<CCLightColorAction*>(light)->getDuration());
    EXPECT_NE(nullptr, dynamic_cast<CCColorLevelAction*>(CCColorLevelAction::create(0.5f, 1)->copy()->autorelease()));
    EXPECT_NE(nullptr, dynamic_cast<CCParticleRotation*>(CCParticleRotation::create(0.5f, true)->copy()->autorelease()));

    // A copied shake shakes with the copied strength.
    CCNode* node = CCNode::create();
    shake->startWithTarget(node);
    // The copied shake keeps strengths 1 and 2 on a node at the origin, so x stays within ±1 and y
    // within ±2.
    for (int i = 0; i < 50; ++i)
    {
        shake->update(0.1f);
        EXPECT_LE(std::fabs(node->getPositionX()), 1.0f);
        EXPECT_LE(std::fabs(node->getPositionY()), 2.0f);
    }
    CCPoolManager::sharedPoolManager()->pop();
}

}
