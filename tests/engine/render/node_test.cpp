/*
 * Checks how nodes turn textures, frames and fonts into what they draw: sprite quads under
 * trimming, rotation and flips, colour and blend under premultiplied alpha, swapping shader
 * programs for effects, bitmap-font glyph placement, TTF label sizing and batch-node membership.
 * Blank textures are made by blankTexture without any pixel data or GL context, and each test
 * releases its texture reference at the end. Tests that load files through the shared texture
 * cache empty it before returning so later tests start from an empty cache.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCGLProgram.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCShaderCache.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrame.h"
#include "CCTextRaster.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "RenderFixture.h"

using namespace cocos2d;

namespace {

// The caller owns the reference taken by new and must release it.
CCTexture2D* blankTexture(unsigned w, unsigned h)
{
    CCTexture2D* t = new CCTexture2D("blank");
    t->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, w, h, CCSize((float)w, (float)h));
    return t;
}

} // namespace

TEST(CCSpriteTest, TrimmedRotatedFrameGeometry)
{
    CCTexture2D* tex = blankTexture(128, 128);
    CCSpriteFrame* frame =
        CCSpriteFrame::createWithTexture(tex, CCRect(10, 20, 30, 40), true, CCPoint(2, 3), CCSize(50, 60));
    CCSprite* s = CCSprite::createWithSpriteFrame(frame);
    ASSERT_NE(nullptr, s);
    EXPECT_FLOAT_EQ(50, s->getContentSize().width); // untrimmed size
    EXPECT_FLOAT_EQ(60, s->getContentSize().height);
    const ccV3F_C4B_T2F_Quad& q = s->getQuad();
    // The trimmed rect is centred in the original and then shifted: x = 2 + (50 - 30) / 2 = 12, y
    // = 3 + (60 - 40) / 2 = 13.
    EXPECT_FLOAT_EQ(12, q.bl.vertices.x); // offset + (50 - 30) / 2
    EXPECT_FLOAT_EQ(13, q.bl.vertices.y);
    // The top-right corner is bottom-left plus the trimmed size: 12 + 30 = 42 and 13 + 40 = 53.
    EXPECT_FLOAT_EQ(42, q.tr.vertices.x);
    EXPECT_FLOAT_EQ(53, q.tr.vertices.y);
    // Rotated: the frame lies turned in the atlas, 40 wide and 30 high there.
    EXPECT_FLOAT_EQ(10 / 128.f, q.bl.texCoords.u);
    EXPECT_FLOAT_EQ(20 / 128.f, q.bl.texCoords.v);
    // Because the frame is rotated, u spans the rect's height (10 + 40 = 50) and v spans its width
    // (20 + 30 = 50).
    EXPECT_FLOAT_EQ(50 / 128.f, q.tr.texCoords.u);
    EXPECT_FLOAT_EQ(50 / 128.f, q.tr.texCoords.v);
    EXPECT_TRUE(s->isFrameDisplayed(frame));
    tex->release();
}

TEST(CCSpriteTest, FlipsSwapTextureCoordinatesAndMirrorOffset)
{
    CCTexture2D* tex = blankTexture(64, 32);
    CCSpriteFrame* frame =
        CCSpriteFrame::createWithTexture(tex, CCRect(0, 0, 16, 16), false, CCPoint(4, 0), CCSize(32, 16));
    CCSprite* s = CCSprite::createWithSpriteFrame(frame);
    ASSERT_NE(nullptr, s);
    // Unflipped: 4 + (32 - 16) / 2 = 12.
    EXPECT_FLOAT_EQ(12, s->getQuad().bl.vertices.x);
    s->setFlipX(true);
    // Flipping X negates the offset, so x becomes -4 + 8 = 4.
    EXPECT_FLOAT_EQ(4, s->getQuad().bl.vertices.x); // offset mirrored: -4 + 8
    // Flipping X swaps left and right texture coordinates, so the left edge samples u = 16 / 64
    // and the right edge u = 0.
    EXPECT_FLOAT_EQ(16 / 64.f, s->getQuad().bl.texCoords.u);
    EXPECT_FLOAT_EQ(0, s->getQuad().br.texCoords.u);
    s->setFlipY(true);
    // Flipping Y swaps top and bottom, so the bottom edge now samples v = 0 and the top v = 16 /
    // 32.
    EXPECT_FLOAT_EQ(0, s->getQuad().bl.texCoords.v);
    EXPECT_FLOAT_EQ(16 / 32.f, s->getQuad().tl.texCoords.v);
    tex->release();
}

TEST(CCSpriteTest, ColourOpacityAndBlendFollowPremultipliedAlpha)
{
    CCSprite* pre = CCSprite::create(renderFixture("red_green.png").c_str());
    ASSERT_NE(nullptr, pre);
    // A premultiplied texture takes GL_ONE as source factor because its colour is already scaled
    // by alpha.
    EXPECT_EQ((GLenum)GL_ONE, pre->getBlendFunc().src);
    pre->setColor(ccc3(255, 128, 0));
    pre->setOpacity(128);
    // Colour is scaled by opacity: 255 * 128 / 255 = 128 and 128 * 128 / 255 = 64.25, stored as
    // 64.
    EXPECT_EQ(128, pre->getQuad().tl.colors.r); // colour scaled by opacity
    EXPECT_EQ(64, pre->getQuad().tl.colors.g);
    EXPECT_EQ(128, pre->getQuad().tl.colors.a);

    CCSprite* straight = CCSprite::create(renderFixture("lonely.rgba.jpg").c_str());
    ASSERT_NE(nullptr, straight);
    // The JPEG without a partner is not premultiplied, so it blends with GL_SRC_ALPHA.
    EXPECT_EQ((GLenum)GL_SRC_ALPHA, straight->getBlendFunc().src);
    straight->setOpacity(128);
    // Without premultiplied alpha, opacity goes only into the alpha channel and red stays 255.
    EXPECT_EQ(255, straight->getQuad().tl.colors.r);
    EXPECT_EQ(nullptr, CCSprite::create(renderFixture("missing.png").c_str()));
    CCTextureCache::sharedTextureCache()->removeAllTextures();
}

TEST(CCNodeEffectTest, GrayProgramBuiltOnceAndOwnProgramRestored)
{
    CCTexture2D* tex = blankTexture(4, 4);
    CCSprite* s = CCSprite::createWithTexture(tex);
    ASSERT_NE(nullptr, s);
    CCGLProgram* own = s->getShaderProgram();
    ASSERT_NE(nullptr, own);

    s->setEffect(kShaderEffectGray);
    // The gray program is cached under "GrayEffect", so the sprite's program can be compared with
    // the cache entry.
    CCGLProgram* gray = CCShaderCache::sharedShaderCache()->programForKey("GrayEffect");
    ASSERT_NE(nullptr, gray);
    EXPECT_EQ(gray, s->getShaderProgram());
    s->setEffect(kShaderEffectNone);
    s->setEffect(kShaderEffectGray);
    EXPECT_EQ(gray, CCShaderCache::sharedShaderCache()->programForKey("GrayEffect")); // not rebuilt
    s->setEffect(kShaderEffectNone);
    // Going back to no effect restores the program the sprite had before its first effect.
    EXPECT_EQ(own, s->getShaderProgram());

    // No program is registered for highlight: the node keeps drawing with its own.
    s->setEffect(kShaderEffectHighlight);
    EXPECT_EQ(own, s->getShaderProgram());
    // The effect is recorded even though it changed no program.
    EXPECT_EQ(kShaderEffectHighlight, s->getEffect());
    // Gray after highlight still restores the sprite's own program afterwards, so the highlight
    // step saved the right program.
    s->setEffect(kShaderEffectGray);
    EXPECT_EQ(gray, s->getShaderProgram());
    s->setEffect(kShaderEffectNone);
    EXPECT_EQ(own, s->getShaderProgram());
    EXPECT_EQ(kShaderEffectNone, s->getEffect());
    tex->release();
}

TEST(CCNodeEffectTest, RegisteredHighlightProgramIsUsedThenOwnRestored)
{
    CCTexture2D* tex = blankTexture(4, 4);
    CCSprite* s = CCSprite::createWithTexture(tex);
    CCGLProgram* own = s->getShaderProgram();
    CCGLProgram* hl = new CCGLProgram();
    // The highlight program is looked up by this exact key; registering it here is what makes
    // kShaderEffectHighlight take effect.
    CCShaderCache::sharedShaderCache()->addProgram(hl, "ShaderPositionTextureColorHightlight");
    hl->release();
    s->setEffect(kShaderEffectHighlight);
    EXPECT_EQ(hl, s->getShaderProgram());
    s->setEffect(kShaderEffectGray); // straight from one effect to another keeps the first saved program
    s->setEffect(kShaderEffectNone);
    EXPECT_EQ(own, s->getShaderProgram());
    // Effect values above 4 change no program.
    s->setEffect((ShaderEffect)7); // above 4: no program change
    EXPECT_EQ(own, s->getShaderProgram());
    tex->release();
}

TEST(CCLabelBMFontTest, CharGapChangesAdvance)
{
    CCLabelBMFont* label = CCLabelBMFont::create("012", renderFixture("digits.fnt").c_str());
    ASSERT_NE(nullptr, label);
    // A glyph sprite's tag is its index in the string, so the lambda reads the x position of the
    // i-th glyph.
    auto glyphX = [&](int i) { return label->getChildByTag(i)->getPosition().x; };
    // Gap never set: each advance is the font's minus 4.
    EXPECT_FLOAT_EQ(4, glyphX(0));
    // With no gap, the advance is the font's 10 minus 4 = 6; glyph '1' adds its xOffset of 1; the
    // 4 is the first glyph's own x position.
    EXPECT_FLOAT_EQ(6 + 1 + 4, glyphX(1));
    EXPECT_FLOAT_EQ(12 - 2 + 4, glyphX(2)); // kerning 1→2 is -2
    // Width sums both advances and the kerning (6 + 6 - 2), then adds the 8-pixel width of the
    // last glyph.
    EXPECT_FLOAT_EQ(6 + 6 - 2 + 8, label->getContentSize().width);
    // A gap of 6 gives an advance of 10 + (6 - 4) = 12, so glyph 1 sits at 12 + 1 + 4 and glyph 2
    // at 24 - 2 + 4.
    label->setCharGap(6);
    EXPECT_FLOAT_EQ(12 + 1 + 4, glyphX(1));
    EXPECT_FLOAT_EQ(24 - 2 + 4, glyphX(2));
    label->setCharGap(2.5f); // 2.5 - 4 = -1.5, cut to -1
    // The truncated gap of -1 gives an advance of 9.
    EXPECT_FLOAT_EQ(9 + 1 + 4, glyphX(1));
    label->setString("1");
    EXPECT_TRUE(label->getChildByTag(0)->isVisible());
    // After a shorter string, glyph sprites beyond its length stay as children but are hidden.
    EXPECT_FALSE(label->getChildByTag(2)->isVisible());
    EXPECT_EQ(nullptr, CCLabelBMFont::create("1", renderFixture("missing.fnt").c_str()));
    CCTextureCache::sharedTextureCache()->removeAllTextures();
}

TEST(CCLabelTTFTest, SizesAndNamesItsTexture)
{
    // Without the fallback font no label can be rasterised, so the test is skipped rather than
    // failed.
    if (TextRaster::resolveFont("Arial").empty())
        GTEST_SKIP() << "fallback font not installed";
    CCLabelTTF* label = CCLabelTTF::create("中文", "Arial", 20);
    ASSERT_NE(nullptr, label);
    EXPECT_GT(label->getContentSize().width, 30);
    EXPECT_GT(label->getContentSize().height, 15);
    ASSERT_NE(nullptr, label->getTexture());
    // The label's texture is named "CCLabelTTF:" followed by its text.
    EXPECT_EQ("CCLabelTTF:中文", label->getTexture()->getTextureName());

    CCLabelTTF* boxed = CCLabelTTF::create("恭喜获得十连抽奖励请前往背包查看", "fonts/FZDaHei-B02S.TTF", 20,
                                           CCSize(100, 0), kCCTextAlignmentCenter);
    ASSERT_NE(nullptr, boxed);
    // With dimensions 100 x 0 the width is fixed at 100 and the height grows to fit the wrapped
    // lines.
    EXPECT_FLOAT_EQ(100, boxed->getContentSize().width);
    EXPECT_GT(boxed->getContentSize().height, label->getContentSize().height * 2); // wrapped
    boxed->setString("");
    // An empty string keeps the fixed width instead of shrinking to zero.
    EXPECT_FLOAT_EQ(100, boxed->getContentSize().width);
    EXPECT_STREQ("", boxed->getString());
}

TEST(CCSpriteBatchNodeTest, HoldsSpritesOfItsTexture)
{
    CCSpriteBatchNode* batch = CCSpriteBatchNode::create(renderFixture("blue8.png").c_str(), 29);
    ASSERT_NE(nullptr, batch);
    // The capacity passed to create is reported unchanged.
    EXPECT_EQ(29u, batch->getCapacity());
    ASSERT_NE(nullptr, batch->getTexture());
    CCSprite* drop = CCSprite::createWithTexture(batch->getTexture());
    batch->addChild(drop, 1, 7);
    EXPECT_EQ(drop, batch->getChildByTag(7));
    EXPECT_EQ(batch, drop->getBatchNode());
    // Adding a child that is not a sprite is refused, so the child count stays 1.
    batch->addChild(CCNode::create()); // not a sprite: refused
    EXPECT_EQ(1u, batch->getChildrenCount());
    EXPECT_EQ(nullptr, CCSpriteBatchNode::create(renderFixture("missing.png").c_str(), 29));
    CCTextureCache::sharedTextureCache()->removeAllTextures();
}

// A sprite that outlives its place in a batch node never points at it.
TEST(CCSpriteBatchNodeTest, SpriteForgetsBatchItLeftOrThatIsGone)
{
    CCSpriteBatchNode* batch = new CCSpriteBatchNode();
    ASSERT_TRUE(batch->initWithFile(renderFixture("blue8.png").c_str(), 0));
    CCSprite* drop = CCSprite::createWithTexture(batch->getTexture());
    // The extra retain keeps the sprite alive after removal and after the batch node is freed.
    drop->retain();
    batch->addChild(drop);
    drop->removeFromParent();
    EXPECT_EQ(nullptr, drop->getBatchNode());
    batch->addChild(drop);
    // Releasing the last reference frees the batch node while the sprite still lives.
    batch->release();
    EXPECT_EQ(nullptr, drop->getBatchNode());
    drop->release();
    CCTextureCache::sharedTextureCache()->removeAllTextures();
}
