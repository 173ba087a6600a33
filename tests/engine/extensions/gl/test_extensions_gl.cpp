// Scroll-view clipping and particle drawing with an offscreen GL ES 2 context;
// every test skips when no context can be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCEGLView.h"
#include "CCLayerColor.h"
#include "CCRenderBatch.h"
#include "CCSprite.h"
#include "CCTextureCache.h"
#include "cocos-ext.h"
#include "cocos2d.h"
#include "gl_test_frame.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// The offscreen frame is 160x120; the test reads it at these sizes.
const int kW = 160;
const int kH = 120;

CCEGLView* view()
{
    // The view is made only once for the whole process; when no context can be made it stays null
    // and every test skips.
    static CCEGLView* v = [] {
        CCEGLView* created = CCEGLView::create(kW, kH, "extensions test");
        if (created) CCDirector::sharedDirector()->setOpenGLView(created);
        return created;
    }();
    return v;
}

std::string fixture(const char* name)
{
    // KAV_TEST_FIXTURES is set at build time; the extension images sit in its ext folder.
    return std::string(KAV_TEST_FIXTURES) + "/ext/" + name;
}

class ExtensionsGLTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!view()) GTEST_SKIP() << "no GL ES 2 context";
        // Scissoring is left off but with a 1x1 box, so code that turns scissoring on must set its
        // own box or it would clip almost everything.
        glDisable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1); // a box left over from earlier drawing
        kavtest::resetGLFrame(kW, kH);
    }

    void grab() { kavtest::grabFrame(view(), m_frame, kW, kH); }

    // Green channel at design point (x, y), origin bottom-left.
    int green(int x, int y) const { return m_frame[((size_t)(kH - 1 - y) * kW + x) * 4 + 1]; }
    int red(int x, int y) const { return m_frame[((size_t)(kH - 1 - y) * kW + x) * 4]; }

    std::vector<unsigned char> m_frame;
};

// Sets a scissor box for its children, as clipping widgets of the game do.
class ClipNode : public CCNode {
public:
    CCRect clip;
    void visit() override
    {
        // Draws queued before this node are flushed before scissoring starts, so they are not
        // clipped; the second flush draws the children while the box still holds.
        CCRenderBatch::flush();
        glEnable(GL_SCISSOR_TEST);
        view()->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
        CCNode::visit();
        CCRenderBatch::flush();
        glDisable(GL_SCISSOR_TEST);
    }
};

CCScrollView* greenScrollView(float x, float y)
{
    // A 40x40 view over a 150x110 green layer, offset by (-10, -10), so green fills the whole
    // view.
    CCScrollView* v = CCScrollView::create(CCSize(40, 40));
    v->setPosition(CCPoint(x, y));
    CCLayerColor* content = CCLayerColor::create(ccc4(0, 255, 0, 255), 150, 110);
    v->setContainer(content);
    v->setContentSize(CCSize(150, 110));
    v->setContentOffset(CCPoint(-10, -10));
    return v;
}

TEST_F(ExtensionsGLTest, ScrollViewClipsItsContentToTheView)
{
    CCNode* root = CCNode::create();
    CCSprite* before = CCSprite::create(fixture("nine.png").c_str());
    ASSERT_NE(nullptr, before);
    before->setAnchorPoint(CCPoint(0, 0));
    before->setPosition(CCPoint(100, 80)); // drawn before the view, outside its box
    root->addChild(before);
    root->addChild(greenScrollView(20, 20));
    root->visit();
    grab();
    // The view at (20, 20) covers points 20 to 59 on both axes, so (30, 30) and (59, 59) are
    // inside and the three points checked after them are outside.
    EXPECT_GT(green(30, 30), 200);
    EXPECT_GT(green(59, 59), 200);
    EXPECT_LT(green(70, 30), 20) << "right of the view";
    EXPECT_LT(green(30, 70), 20) << "above the view";
    EXPECT_LT(green(10, 10), 20) << "below and left of the view";
    // nine.png sits at (100, 80), well outside the view's box; the red check shows it was drawn
    // unclipped.
    EXPECT_GT(red(110, 90), 150) << "a sprite queued before the view is not clipped";
    GLboolean on = glIsEnabled(GL_SCISSOR_TEST);
    EXPECT_FALSE(on) << "scissoring is off again after the view";
}

TEST_F(ExtensionsGLTest, NestedScrollViewClipsToTheIntersection)
{
    ClipNode* clip = new ClipNode();
    clip->init();
    clip->autorelease();
    // The outer box keeps x from 0 to 39, so the view's visible area shrinks to x 20 to 39.
    clip->clip = CCRect(0, 0, 40, 120); // the left 40 points
    clip->addChild(greenScrollView(20, 20));
    CCLayerColor* after = CCLayerColor::create(ccc4(0, 255, 0, 255), 160, 10);
    after->setPosition(CCPoint(0, 100));
    // The band covers y 100 to 109 across the whole width, but only its part left of x 40 may
    // show.
    clip->addChild(after); // still under the outer clip
    clip->visit();
    grab();
    EXPECT_GT(green(30, 30), 200);
    EXPECT_LT(green(50, 30), 20) << "inside the view but outside the outer box";
    EXPECT_GT(green(20, 105), 200);
    // Green at (20, 105) and none at (100, 105) show that the outer box, not the view's box or no
    // box, is in force after the view.
    EXPECT_LT(green(100, 105), 20) << "the outer box is restored after the view";
}

TEST_F(ExtensionsGLTest, ParticlesDrawTheirQuads)
{
    CCParticleSystemQuad* s = CCParticleSystemQuad::createWithTotalParticles(4);
    ASSERT_NE(nullptr, s);
    s->setTexture(CCTextureCache::sharedTextureCache()->addImage(fixture("nine.png").c_str()));
    // With an emission rate of 0, nothing is emitted on its own; only the addParticle call below
    // makes a particle.
    s->setEmissionRate(0);
    s->setDuration(kCCParticleDurationInfinity);
    s->setLife(5);
    s->setPositionType(kCCPositionTypeGrouped);
    s->setStartSize(20);
    // The end size equal to the start keeps the quad 20 points wide, so it covers 40 to 60 around
    // (50, 50) on x, which leaves 75 outside.
    s->setEndSize(kCCParticleStartSizeEqualToEndSize);
    ccColor4F white = {1, 1, 1, 1};
    s->setStartColor(white);
    s->setEndColor(white);
    s->setPosition(CCPoint(50, 50));
    s->addParticle();
    // One update lays out the particle's quad before it is drawn.
    s->update(0.1f);
    s->visit();
    grab();
    EXPECT_GT(red(50, 50), 150) << "the particle's quad covers its position";
    EXPECT_LT(red(75, 50), 20);
}

} // namespace
