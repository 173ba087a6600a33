// Draws a composite animation, an extended particle system and a colour-levelled sprite with
// the offscreen GL view, checks pixels at known points and keeps the frame as a screenshot
// ("animation_screenshot.png" in the test's working folder). Skips without a GL context.
#include "CCBPParticleSystemExt.h"
#include "CCEGLView.h"
#include "CCSpriteExtend.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_CompositeAnimation.h"
#include "INS_TimerManager.h"
#include "gl_test_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;
using namespace zuz1000;

namespace
{

const int kW = 160;
const int kH = 120;

CCEGLView* view()
{
    static CCEGLView* v = CCEGLView::create(kW, kH, "animation test");
    return v;
}

std::string fixtures()
{
    return std::string(KAV_TEST_FIXTURES) + "/anim";
}

class AnimationScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!view())
            GTEST_SKIP() << "no GL ES 2 context";
        CCPoolManager::sharedPoolManager()->push();
        INS_TimerManager::initTimer(60);
        kavtest::resetGLFrame(kW, kH);
    }
    void TearDown() override
    {
        if (!view())
            return;
        EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
        INS_TimerManager::removeTimers(1);
        INS_AnimationAssetsCache::sharedDirector()->removeAssets("hero.xml");
        CCPoolManager::sharedPoolManager()->pop();
    }
    const unsigned char* at(int x, int y) { return &m_frame[((size_t)(kH - 1 - y) * kW + x) * 4]; }
    void grab() { kavtest::grabFrame(view(), m_frame, kW, kH); }
    void expectColour(int x, int y, int r, int g, int b, int tol = 6)
    {
        const unsigned char* p = at(x, y);
        EXPECT_NEAR(p[0], r, tol) << "at " << x << "," << y;
        EXPECT_NEAR(p[1], g, tol) << "at " << x << "," << y;
        EXPECT_NEAR(p[2], b, tol) << "at " << x << "," << y;
    }
    std::vector<unsigned char> m_frame;
};

TEST_F(AnimationScreenshotTest, CompositeAnimationAndParticles)
{
    CCNode* root = CCNode::create();

    // The figure: frame 0 of "stand_b" shows the sheet's red quadrant, trimmed inside 100 x 60.
    INS_AnimationAssetsMap* map = INS_AnimationAssetsCache::sharedDirector()->createAnimationAssetsMap(fixtures(),
                                                                                                       "hero.xml");
    INS_CompositeAnimation* figure = INS_CompositeAnimation::create(map);
    figure->setPosition(CCPoint(50, 60));
    figure->playAnimation("stand_b", 0);
    root->addChild(figure);
    // Frame 0's image sits at (4, 38, 32, 16) inside the frame, whose centre is the figure's place.
    ASSERT_TRUE(map->getAssets("stand_b")->getSpriteRectAt(0).equals(CCRect(4, 38, 32, 16)));

    // One particle of 20 x 20 on a 2 x 2 cut of the sheet: its first cell is cell 1, green.
    CCBPParticleSystemExt* particles = CCBPParticleSystemExt::create();
    particles->setTexture(CCTextureCache::sharedTextureCache()->addImage((fixtures() + "/sheet.png").c_str()));
    particles->setSplitX(2);
    particles->setSplitY(2);
    particles->setIntervalTime(10.0f);
    particles->setTotalParticles(1);
    particles->setEmissionRate(100);
    particles->setDuration(kCCParticleDurationInfinity);
    particles->setLife(10);
    particles->setStartSize(20);
    particles->setEndSize(kCCParticleStartSizeEqualToEndSize);
    particles->setStartColor(ccc4f(1, 1, 1, 1));
    particles->setEndColor(ccc4f(1, 1, 1, 1));
    particles->setPositionType(kCCPositionTypeGrouped);
    particles->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    particles->setPosition(CCPoint(120, 60));
    root->addChild(particles);
    particles->update(0.05f);
    particles->update(0.05f);
    ASSERT_EQ(1u, particles->getParticleCount());
    EXPECT_EQ(1, particles->getParticles()[0].frameIndex);

    root->visit();
    grab();
    expectColour(50 - 50 + 4 + 16, 60 - 30 + 38 + 8, 255, 0, 0);  // the figure's image
    expectColour(50 - 50 + 2, 60 + 20, 0, 0, 0);                     // outside it: nothing
    expectColour(120, 60, 0, 255, 0);                                 // the particle's cell
    expectColour(120, 80, 0, 0, 0);

    EXPECT_TRUE(kavtest::saveFrame(m_frame, kW, kH, "animation_screenshot.png"));
}

// Colour level 0.5 toward the light (255, 0, 150): red (255, 0, 0) becomes (255, 0, 127).
TEST_F(AnimationScreenshotTest, ColourLevelledSprite)
{
    CCSpriteExtend* sprite = CCSpriteExtend::create();
    CCTexture2D* source = CCTextureCache::sharedTextureCache()->addImage((fixtures() + "/sheet.png").c_str());
    sprite->setTexture(source);
    sprite->setLightColor(ccc3(255, 0, 150));
    sprite->setColorLevel(0.5f);
    ASSERT_NE(source, sprite->getTexture());
    sprite->setAnchorPoint(CCPointZero);
    sprite->setPosition(CCPoint(10, 10));
    sprite->visit();
    grab();
    expectColour(10 + 16, 10 + 24, 255, 0, 127);  // top-left quadrant (red)
    expectColour(10 + 48, 10 + 8, 255, 255, 255); // bottom-right (white) is above the reference: kept

    // A change is applied when the sprite is next drawn: the last of several wins.
    sprite->setColorLevel(0.25f);
    sprite->setColorLevel(1.0f);
    kavtest::resetGLFrame(kW, kH);
    sprite->visit();
    grab();
    expectColour(10 + 16, 10 + 24, 255, 0, 255);

    sprite->setColorLevel(0);
    EXPECT_EQ(source, sprite->getTexture());
}

}
