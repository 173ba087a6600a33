// Draws small scenes with an offscreen GL ES 2 context and checks pixels at known points.
// Every test skips when no context can be made.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "CCEGLView.h"
#include "CCGLProgram.h"
#include "CCImage.h"
#include "CCLabelTTF.h"
#include "CCDrawNode.h"
#include "CCLayerColor.h"
#include "CCProgressTimer.h"
#include "CCRenderTexture.h"
#include "CCSprite.h"
#include "CCTextureCache.h"
#include "ccGLStateCache.h"
#include "ccShaders.h"
#include "gl_test_frame.h"

using namespace cocos2d;

namespace {

// Size of the test window; at() treats design points as pixels of a frame this size.
const int kW = 160;
const int kH = 120;

std::string fixture(const char* name)
{
    return std::string(KAV_TEST_FIXTURES) + "/render/" + name;
}

// Made once on the first call; if creation fails the null is kept too, so every test skips without
// retrying.
CCEGLView* view()
{
    static CCEGLView* v = CCEGLView::create(kW, kH, "render test");
    return v;
}

// Clips its children to a rectangle in points with the GL scissor test.
class ClipNode : public CCNode {
public:
    CCRect clip;
    // The scissor test is enabled before the children draw and disabled after them, so only the
    // children are cut and siblings drawn later are not; the box is set through the view in design
    // points.
    virtual void visit()
    {
        glEnable(GL_SCISSOR_TEST);
        view()->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
        CCNode::visit();
        glDisable(GL_SCISSOR_TEST);
    }
};

class RenderGLTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!view())
            GTEST_SKIP() << "no GL ES 2 context";
        kavtest::resetGLFrame(kW, kH);
    }

    void TearDown() override
    {
        // Any GL error left by a test fails it here; the texture cache is then emptied so textures
        // do not carry over into the next test.
        if (view()) {
            EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
        }
        CCTextureCache::sharedTextureCache()->removeAllTextures();
    }

    // Pixel at design point (x, y), origin bottom-left.
    const unsigned char* at(int x, int y)
    {
        // The grabbed frame stores the top row first with 4 bytes per pixel, so y is flipped:
        // design y 0 reads row 119.
        return &m_frame[((size_t)(kH - 1 - y) * kW + x) * 4];
    }

    void grab() { kavtest::grabFrame(view(), m_frame, kW, kH); }

    std::vector<unsigned char> m_frame;
};

// Alpha is ignored; each colour channel may be off by tol.
void expectColour(const unsigned char* p, int r, int g, int b, int tol = 4)
{
    EXPECT_NEAR(p[0], r, tol);
    EXPECT_NEAR(p[1], g, tol);
    EXPECT_NEAR(p[2], b, tol);
}

// Anchor (0, 0) makes the position the sprite's lower-left corner; a missing file gives nullptr.
CCNode* spriteAt(const char* file, float x, float y, float scale)
{
    CCSprite* s = CCSprite::create(fixture(file).c_str());
    if (!s)
        return nullptr;
    s->setAnchorPoint(CCPoint(0, 0));
    s->setPosition(CCPoint(x, y));
    s->setScale(scale);
    return s;
}

TEST_F(RenderGLTest, SmallSceneHasItsColoursAtKnownPoints)
{
    CCNode* root = CCNode::create();
    // Red covers the whole frame, so any point not drawn over reads red.
    root->addChild(CCLayerColor::create(ccc4(255, 0, 0, 255), kW, kH));
    CCNode* png = spriteAt("blue8.png", 10, 10, 2);
    // The expectations have this sprite's left half opaque at (200, 100, 50) and its right half
    // transparent.
    CCNode* pair = spriteAt("icon.rgba.jpg", 40, 10, 2);
    ASSERT_NE(nullptr, png);
    ASSERT_NE(nullptr, pair);
    root->addChild(png);
    root->addChild(pair);
    // The label is optional: when it cannot be made, only its ink check is skipped.
    CCLabelTTF* label = CCLabelTTF::create("中", "Arial", 30);
    if (label) {
        label->setAnchorPoint(CCPoint(0, 0));
        label->setPosition(CCPoint(100, 60));
        root->addChild(label);
    }
    ClipNode* clip = new ClipNode();
    clip->init();
    clip->autorelease();
    // The green layer is 40 × 40, but the scissor box keeps only x 80 to 90 and y 10 to 20, so
    // (85, 15) is green and (100, 30) stays red.
    clip->clip = CCRect(80, 10, 10, 10);
    CCLayerColor* green = CCLayerColor::create(ccc4(0, 255, 0, 255), 40, 40);
    green->setPosition(CCPoint(80, 10));
    clip->addChild(green);
    root->addChild(clip);
    // A sprite after the clipped one must not be clipped.
    root->addChild(spriteAt("blue8.png", 130, 10, 1));

    // Drawing happens during visit itself; grab reads the frame back afterwards.
    root->visit();
    grab();
    expectColour(at(2, 100), 255, 0, 0);
    expectColour(at(15, 15), 0, 0, 255);
    expectColour(at(45, 15), 200, 100, 50, 6); // opaque half of the JPEG pair
    expectColour(at(65, 15), 255, 0, 0, 6);    // transparent half shows the layer
    expectColour(at(85, 15), 0, 255, 0);       // inside the clip
    expectColour(at(100, 30), 255, 0, 0);      // green layer outside the clip
    expectColour(at(133, 13), 0, 0, 255);
    if (label) {
        // Counts pixels with green above 200 in the label's box; the red background has green 0,
        // so they can only come from the label.
        int ink = 0;
        for (int y = 60; y < 95; ++y)
            for (int x = 100; x < 135; ++x)
                ink += at(x, y)[1] > 200;
        EXPECT_GT(ink, 20);
    }
}

TEST_F(RenderGLTest, ConsecutiveSpritesOfOneTextureDrawWithOneCall)
{
    CCNode* root = CCNode::create();
    // Fifty sprites of one texture, in a 10 × 5 grid 10 points apart, are drawn back to back; the
    // counter is reset first so it counts only this visit.
    for (int i = 0; i < 50; ++i)
        root->addChild(spriteAt("blue8.png", (float)(i % 10) * 10, (float)(i / 10) * 10, 1));
    ccGLResetDrawCalls();
    root->visit();
    grab();
    EXPECT_EQ(1u, ccGLDrawCalls());

    CCNode* mixed = CCNode::create();
    mixed->addChild(spriteAt("blue8.png", 0, 0, 1));
    mixed->addChild(spriteAt("red_green.png", 20, 0, 1));
    mixed->addChild(spriteAt("blue8.png", 40, 0, 1));
    ccGLResetDrawCalls();
    mixed->visit();
    grab();
    // Blue, red_green, blue: the texture changes twice, so the sprites take three draws even
    // though the first and last share a texture.
    EXPECT_EQ(3u, ccGLDrawCalls());
    expectColour(at(42, 2), 0, 0, 255);
}

TEST_F(RenderGLTest, GrayEffectDrawsGrey)
{
    CCSprite* s = static_cast<CCSprite*>(spriteAt("red_green.png", 0, 0, 10));
    ASSERT_NE(nullptr, s);
    // At scale 10 each source pixel covers 10 × 10 points; the grey effect turns the red pixel
    // into its luminance, and turning the effect off restores full red.
    s->setEffect(kShaderEffectGray);
    s->visit();
    grab();
    expectColour(at(5, 15), 76, 76, 76, 3); // top row red: 0.299 × 255
    s->setEffect(kShaderEffectNone);
    s->visit();
    grab();
    expectColour(at(5, 15), 255, 0, 0);
}

// Relinking, re-initialising or resetting a program leaves no GL program object behind.
TEST_F(RenderGLTest, RebuiltProgramDeletesItsPredecessor)
{
    CCGLProgram* p = new CCGLProgram();
    ASSERT_TRUE(p->initWithVertexShaderByteArray(ccPositionColor_vert, ccPositionColor_frag));
    p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    std::set<GLuint> made;
    // Unary plus turns each captureless lambda into a plain function pointer, so the braced list
    // deduces as a single std::initializer_list type.
    auto rebuilds = { +[](CCGLProgram* q) { q->link(); },
                      +[](CCGLProgram* q) { q->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color); },
                      +[](CCGLProgram* q) { q->reset(); },
                      +[](CCGLProgram* q) { q->initWithVertexShaderByteArray(ccPositionColor_vert, ccPositionColor_frag); } };
    // Each rebuild must leave a non-zero program; every id seen is recorded so the replaced ones
    // can be checked afterwards.
    for (auto rebuild : rebuilds) {
        rebuild(p);
        GLuint id = p->getProgram();
        ASSERT_NE(0u, id);
        made.insert(id);
    }
    const GLuint current = p->getProgram();
    for (GLuint id : made) {
        if (id != current) {
            // Every recorded id other than the current one must no longer name a GL program.
            EXPECT_FALSE(glIsProgram(id)) << "program " << id << " leaked";
        }
    }
    p->release();
}

// A texture given new pixels lets go of the GL texture that held the old ones.
TEST_F(RenderGLTest, ReinitialisedTextureDeletesItsOldGLTexture)
{
    unsigned char red[4] = { 255, 0, 0, 255 };
    unsigned char blue[4] = { 0, 0, 255, 255 };
    CCTexture2D* t = new CCTexture2D("reinit");
    ASSERT_TRUE(t->initWithData(red, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1)));
    const GLuint first = t->getName();
    ASSERT_NE(0u, first);
    ASSERT_TRUE(t->initWithData(blue, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1)));
    const GLuint second = t->getName();
    ASSERT_NE(0u, second);
    // When the second init reuses the same name there is no old texture left to check.
    if (second != first) {
        EXPECT_FALSE(glIsTexture(first));
    }
    t->release();
}

// A texture made while there is no context keeps its image and draws it once there is one,
// whether the image has alpha or not.
TEST_F(RenderGLTest, TextureMadeWithoutAContextDrawsItsImageLater)
{
    const struct {
        const char* file;
        CCImage::EImageFormat format;
    } cases[] = { { "blue8.png", CCImage::kFmtPng }, { "plain.jpg", CCImage::kFmtJpg } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        kavtest::resetGLFrame(kW, kH);
        CCImage* img = new CCImage();
        ASSERT_TRUE(img->initWithImageFile(fixture(c.file).c_str(), c.format));
        const unsigned char* first = img->getData(); // the top-left pixel
        // Images with fewer than three bytes per pixel are greyscale, so the first byte serves as
        // red, green and blue.
        const bool grey = img->getBytesPerPixel() < 3;
        const int r = first[0], g = grey ? first[0] : first[1], b = grey ? first[0] : first[2];
        // The context flag is turned back on before the ASSERT, because a failing ASSERT returns
        // from the test and would leave it off.
        ccGLSetHasContext(false);
        CCTexture2D* t = new CCTexture2D(c.file);
        const bool made = t->initWithImage(img);
        ccGLSetHasContext(true);
        img->release();
        ASSERT_TRUE(made);
        // The sprite is drawn from the origin at scale 2, so its top-left pixel lands at design y
        // 2 × height − 1.
        const int high = (int)t->getPixelsHigh() * 2;
        CCSprite* s = CCSprite::createWithTexture(t);
        t->release();
        ASSERT_NE(nullptr, s);
        s->setAnchorPoint(CCPoint(0, 0));
        s->setScale(2);
        s->visit();
        grab();
        expectColour(at(0, high - 1), r, g, b, 8);
    }
}

TEST_F(RenderGLTest, RenderTextureReadsBackTopRowFirstAndSavesPng)
{
    CCRenderTexture* rt = CCRenderTexture::create(32, 32);
    ASSERT_NE(nullptr, rt);
    CCLayerColor* green = CCLayerColor::create(ccc4(0, 255, 0, 255), 16, 16);
    // Clears to blue, then draws a 16 × 16 green square at the lower left of the 32 × 32 target.
    rt->beginWithClear(0, 0, 1, 1);
    green->visit();
    rt->end();
    CCImage* img = rt->newCCImage();
    ASSERT_NE(nullptr, img);
    ASSERT_EQ(32, img->getWidth());
    auto px = [&](CCImage* i, int x, int row) { return i->getData() + ((size_t)row * i->getWidth() + x) * 4; };
    // newCCImage rows run top first with 4 bytes per pixel, so design y 4 is row 31 − 4 = 27,
    // inside the green square, while row 2 at x 20 is in the blue.
    expectColour(px(img, 4, 31 - 4), 0, 255, 0); // bottom-left quarter, last rows
    expectColour(px(img, 20, 2), 0, 0, 255);
    img->release();

    std::string out = testing::TempDir() + "render_rt.png";
    ASSERT_TRUE(rt->saveToFile(out.c_str()));
    CCImage* back = new CCImage();
    ASSERT_TRUE(back->initWithImageFile(out.c_str(), CCImage::kFmtPng));
    // The saved PNG must read back in the same orientation, with green at row 27.
    expectColour(px(back, 4, 27), 0, 255, 0);
    back->release();

    // The render texture's own sprite shows the content upright on screen.
    rt->setPosition(CCPoint(16, 16));
    rt->visit();
    grab();
    // At (16, 16) the sprite covers 0 to 32 on screen, green at its lower left and blue at its
    // upper right.
    expectColour(at(4, 4), 0, 255, 0);
    expectColour(at(28, 28), 0, 0, 255);
}

TEST_F(RenderGLTest, ScreenshotWritesLastFramePng)
{
    CCLayerColor* layer = CCLayerColor::create(ccc4(10, 200, 30, 255), kW, kH / 2);
    layer->visit();
    // Keeping the last frame is switched on only around this swap, so saveLastFrame has exactly
    // this frame to write.
    view()->setKeepLastFrame(true);
    view()->swapBuffers();
    view()->setKeepLastFrame(false);
    std::string out = testing::TempDir() + "render_shot.png";
    // Any old file is removed first, so a stale screenshot cannot pass.
    std::remove(out.c_str());
    ASSERT_TRUE(view()->saveLastFrame(out.c_str()));
    CCImage* img = new CCImage();
    ASSERT_TRUE(img->initWithImageFile(out.c_str(), CCImage::kFmtPng));
    EXPECT_EQ(kW, img->getWidth());
    EXPECT_EQ(kH, img->getHeight());
    // Rows run top first: row kH − 5 is near the bottom, inside the 60-point layer, and row 5 near
    // the top, outside it; the byte step comes from the image, so RGB and RGBA files both work.
    const unsigned char* bottom = img->getData() + ((size_t)(kH - 5) * kW + 5) * img->getBytesPerPixel();
    expectColour(bottom, 10, 200, 30);
    const unsigned char* top = img->getData() + ((size_t)5 * kW + 5) * img->getBytesPerPixel();
    expectColour(top, 0, 0, 0);
    img->release();
    // An empty path makes saveLastFrame fail.
    EXPECT_FALSE(view()->saveLastFrame(""));
}

TEST_F(RenderGLTest, SegmentsAndProgressBarDrawWhereExpected)
{
    CCDrawNode* lines = CCDrawNode::create();
    // A 2-point yellow segment runs along y 50 from x 10 to 150; 10 points above it the frame
    // stays black.
    lines->drawSegment(CCPoint(10, 50), CCPoint(150, 50), 2, ccc4f(1, 1, 0, 1));
    lines->visit();
    CCSprite* s = static_cast<CCSprite*>(spriteAt("blue8.png", 0, 0, 1));
    ASSERT_NE(nullptr, s);
    CCProgressTimer* bar = CCProgressTimer::create(s);
    bar->setType(kCCProgressTimerTypeBar);
    // A midpoint on the left edge and a change in x only make the bar grow rightward, so 50
    // percent shows the left half.
    bar->setMidpoint(CCPoint(0, 0.5f));
    bar->setBarChangeRate(CCPoint(1, 0));
    bar->setPercentage(50);
    bar->setAnchorPoint(CCPoint(0, 0));
    bar->setPosition(CCPoint(20, 80));
    bar->setScale(4); // 32 x 32 on screen, left half shown
    bar->visit();
    grab();
    expectColour(at(80, 50), 255, 255, 0);
    expectColour(at(80, 60), 0, 0, 0);
    // The 32-point bar starts at (20, 80) and shows x 20 to 36: (25, 90) is blue and (48, 90), in
    // the hidden half, black.
    expectColour(at(25, 90), 0, 0, 255);
    expectColour(at(48, 90), 0, 0, 0);
}

TEST_F(RenderGLTest, ClippingSplitsABatchOfOneTexture)
{
    // Same texture, program and blend throughout: only the scissor box tells them apart.
    CCNode* root = CCNode::create();
    root->addChild(spriteAt("blue8.png", 0, 0, 4)); // 32 x 32, unclipped
    ClipNode* clip = new ClipNode();
    clip->init();
    clip->autorelease();
    // The 8 × 8 box keeps only the lower-left corner of the clipped 32-point sprite at x 40 to 72,
    // so (44, 4) is blue and (60, 20) black.
    clip->clip = CCRect(40, 0, 8, 8);
    clip->addChild(spriteAt("blue8.png", 40, 0, 4));
    root->addChild(clip);
    root->addChild(spriteAt("blue8.png", 80, 0, 4)); // unclipped again
    ccGLResetDrawCalls();
    root->visit();
    grab();
    expectColour(at(20, 20), 0, 0, 255);
    expectColour(at(44, 4), 0, 0, 255);
    expectColour(at(60, 20), 0, 0, 0); // cut by the scissor box
    expectColour(at(100, 20), 0, 0, 255);
    // One draw before the clip, one inside it and one after it.
    EXPECT_EQ(3u, ccGLDrawCalls());
}

} // namespace
