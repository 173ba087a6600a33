/*
 * Checks three parts of the engine against fixture files and hand-built data: the PVR texture
 * reader, the sprite-frame cache reading plist sheets, and the vertices that CCProgressTimer
 * computes for bar and radial fills. PVR headers are built in memory by pvr3 on top of put32, so
 * each refused case differs from the accepted one in a single field. Sprite-frame and texture
 * tests share process-wide caches, so each test clears what it loaded before it returns.
 * Progress-timer tests make their sprite from a blank texture, so no image file is needed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CCProgressTimer.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "CCTexturePVR.h"
#include "RenderFixture.h"

using namespace cocos2d;

namespace {

// Writes x little-endian into v[at..at+3]; the caller must size v so that at + 4 <= v.size().
void put32(std::vector<unsigned char>& v, size_t at, uint32_t x)
{
    // Byte i takes bits 8*i to 8*i+7, so 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        v[at + i] = (unsigned char)(x >> (8 * i));
}

// A version-3 PVR header (52 bytes) with the given 64-bit pixel format, then pixel bytes.
std::vector<unsigned char> pvr3(uint64_t format, uint32_t w, uint32_t h, size_t pixelBytes)
{
    // Pixel bytes are filled with 0x7f so a test can tell copied pixel data from the zeroed
    // header.
    std::vector<unsigned char> v(52 + pixelBytes, 0x7f);
    // Only the header is cleared; every header field the tests do not set stays zero.
    std::memset(v.data(), 0, 52);
    put32(v, 0, 0x03525650);
    put32(v, 8, (uint32_t)format);
    put32(v, 12, (uint32_t)(format >> 32));
    // Height goes at offset 24 and width at offset 28, in that order.
    put32(v, 24, h);
    put32(v, 28, w);
    put32(v, 32, 1);
    put32(v, 36, 1);
    put32(v, 40, 1);
    put32(v, 44, 1);
    return v;
}

// Builds a w-by-h sprite over a texture with no pixel data, then releases the texture reference
// taken by new once the sprite has been made from it.
CCSprite* spriteOf(unsigned w, unsigned h)
{
    CCTexture2D* t = new CCTexture2D("progress");
    t->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, w, h, CCSize((float)w, (float)h));
    CCSprite* s = CCSprite::createWithTexture(t);
    t->release();
    return s;
}

} // namespace

TEST(CCTexturePVRTest, UncompressedDataLoadsCompressedIsRefused)
{
    const uint64_t rgba8888 = 0x0808080861626772ULL;
    // Accepted case: 4 x 2 pixels at 4 bytes each is exactly the 32 pixel bytes supplied.
    std::vector<unsigned char> ok = pvr3(rgba8888, 4, 2, 4 * 2 * 4);
    CCTexture2D* t = new CCTexture2D("pvr");
    ASSERT_TRUE(t->initWithPVRFileData(ok.data(), (int)ok.size()));
    EXPECT_EQ(4u, t->getPixelsWide());
    EXPECT_EQ(2u, t->getPixelsHigh());
    // The first pending byte is the 0x7f fill, so the pixels were read from just after the 52-byte
    // header.
    EXPECT_EQ(0x7f, t->pendingPixels()[0]);
    t->release();

    // Each case names its fault so a failing expectation prints which input was wrongly accepted.
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
    } bad[] = {
        { "short pixel data", pvr3(rgba8888, 4, 2, 8) },
        { "PVRTC 4bpp", pvr3(2, 4, 4, 64) },
        { "zero size", pvr3(rgba8888, 0, 2, 64) },
        { "header only", std::vector<unsigned char>(20, 0) },
    };
    // Every bad input goes through a fresh CCTexturePVR so one case's state cannot affect the
    // next.
    for (Case& c : bad) {
        CCTexturePVR* p = new CCTexturePVR();
        EXPECT_FALSE(p->initWithContentsData(c.data.data(), (int)c.data.size())) << c.what;
        p->release();
    }
}

TEST(CCTexturePVRTest, CczFileLoadsThroughSplitAndDirectPaths)
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    cache->removeAllTextures();
    const std::string ccz = renderFixture("quad.pvr.ccz");
    unsigned char* data = nullptr;
    int size = 0;
    // The 68 bytes are the 52-byte header plus 16 pixel bytes, which at 4 bytes per pixel is a 2 x
    // 2 image.
    ASSERT_TRUE(CCTextureCache::readPVRData(ccz.c_str(), data, size)); // any thread, no GL
    EXPECT_EQ(52 + 16, size);
    CCTexture2D* t = cache->addPVRImageWithData(ccz.c_str(), data, size);
    // The read buffer is freed before pendingPixels is checked, so those checks show the texture
    // holds its own copy.
    delete[] data;
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(2u, t->getPixelsWide());
    EXPECT_EQ(ccz, t->getTextureName());
    EXPECT_EQ(2u, t->retainCount()); // the cache's and the pending autorelease
    EXPECT_EQ(t, cache->addImage(ccz.c_str())); // cached under the full path
    ASSERT_EQ(16u, t->pendingPixels().size());
    // Byte 5 is the green channel of the second pixel: pixel 1 starts at byte 4 and green is its
    // byte 1.
    EXPECT_EQ(255, t->pendingPixels()[4 + 1]); // second pixel green
    // The premultiplied flag is process-wide, so it is set back to false afterwards for the tests
    // that follow.
    CCTexture2D::PVRImagesHavePremultipliedAlpha(true);
    CCTexture2D* plain = cache->addImage(renderFixture("quad.pvr").c_str());
    ASSERT_NE(nullptr, plain);
    EXPECT_TRUE(plain->hasPremultipliedAlpha());
    CCTexture2D::PVRImagesHavePremultipliedAlpha(false);
    cache->removeAllTextures();
}

TEST(CCSpriteFrameCacheTest, LoadsSheetWithRotatedFrame)
{
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(renderFixture("sheet.plist").c_str());
    CCSpriteFrame* top = cache->spriteFrameByName("top.png");
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, top->getTexture());
    EXPECT_EQ(renderFixture("red_green.png"), top->getTexture()->getTextureName());
    CCSpriteFrame* turned = cache->spriteFrameByName("turned.png");
    ASSERT_NE(nullptr, turned);
    // The fixture's frame "turned.png" is stored rotated with offset (1, -1) and an untrimmed
    // height of 4.
    EXPECT_TRUE(turned->isRotated());
    EXPECT_FLOAT_EQ(1, turned->getOffset().x);
    EXPECT_FLOAT_EQ(-1, turned->getOffset().y);
    EXPECT_FLOAT_EQ(4, turned->getOriginalSize().height);
    EXPECT_EQ(nullptr, cache->spriteFrameByName("none.png"));
    cache->removeSpriteFrames();
    EXPECT_EQ(nullptr, cache->spriteFrameByName("top.png"));
    // A missing plist adds no frames and does not throw; the texture cache is emptied afterwards
    // for later tests.
    cache->addSpriteFramesWithFile(renderFixture("missing.plist").c_str()); // logged, nothing added
    CCTextureCache::sharedTextureCache()->removeAllTextures();
}

// Format 3 takes the rect size from spriteSize and answers to its aliases.
TEST(CCSpriteFrameCacheTest, LoadsFormat3SheetWithAliases)
{
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(renderFixture("sheet3.plist").c_str());
    CCSpriteFrame* turned = cache->spriteFrameByName("turned.png");
    ASSERT_NE(nullptr, turned);
    // Both names look up the same frame object, not two copies.
    EXPECT_EQ(turned, cache->spriteFrameByName("other.png"));
    const CCRect& r = turned->getRect();
    EXPECT_FLOAT_EQ(1, r.origin.x);
    EXPECT_FLOAT_EQ(1, r.size.width);
    EXPECT_FLOAT_EQ(2, r.size.height);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_FLOAT_EQ(-1, turned->getOffset().y);
    EXPECT_FLOAT_EQ(4, turned->getOriginalSize().height);
    // Removing the frame by its alias also removes it under its primary name.
    cache->removeSpriteFrameByName("other.png");
    EXPECT_EQ(nullptr, cache->spriteFrameByName("turned.png"));
    cache->removeSpriteFrames();
    CCTextureCache::sharedTextureCache()->removeAllTextures();
}

TEST(CCProgressTimerTest, BarFillsUpwardFromBottomEdge)
{
    CCProgressTimer* bar = CCProgressTimer::create(spriteOf(20, 10));
    ASSERT_NE(nullptr, bar);
    bar->setType(kCCProgressTimerTypeBar);
    // Midpoint (0.5, 0) with change rate (0, 1) grows the bar upward from the bottom edge and
    // keeps it at full width.
    bar->setMidpoint(CCPoint(0.5f, 0));
    bar->setBarChangeRate(CCPoint(0, 1));
    bar->setPercentage(50);
    // Alpha points are in the sprite's 0..1 texture space, so 50% on a 20 x 10 sprite reaches y =
    // 0.5 whatever its pixel size.
    const std::vector<CCPoint>& p = bar->getAlphaPoints();
    ASSERT_EQ(4u, p.size());
    EXPECT_FLOAT_EQ(0, p[1].x); // bottom-left
    EXPECT_FLOAT_EQ(0, p[1].y);
    EXPECT_FLOAT_EQ(1, p[2].x); // top-right: full width, half height
    EXPECT_FLOAT_EQ(0.5f, p[2].y);
    bar->setPercentage(150); // clamped
    EXPECT_FLOAT_EQ(100, bar->getPercentage());
    bar->setPercentage(0);
    // At 0% the timer keeps no vertices at all, not a zero-area quad.
    EXPECT_TRUE(bar->getAlphaPoints().empty());
}

TEST(CCProgressTimerTest, RadialSweepsClockwiseFromTop)
{
    CCProgressTimer* radial = CCProgressTimer::create(spriteOf(10, 10));
    ASSERT_NE(nullptr, radial);
    // At 25% the sweep runs from 12 o'clock to 3 o'clock, so it passes only the top-right corner.
    radial->setPercentage(25);
    const std::vector<CCPoint>& p = radial->getAlphaPoints();
    // Midpoint, 12 o'clock, the top-right corner, 3 o'clock.
    ASSERT_EQ(4u, p.size());
    EXPECT_FLOAT_EQ(0.5f, p[1].x);
    EXPECT_FLOAT_EQ(1, p[1].y);
    EXPECT_FLOAT_EQ(1, p[2].x);
    EXPECT_FLOAT_EQ(1, p[2].y);
    EXPECT_NEAR(1, p[3].x, 1e-5);
    EXPECT_NEAR(0.5f, p[3].y, 1e-5);
    radial->setReverseDirection(true);
    // Reversed, the sweep runs counter-clockwise, so the first corner it reaches is the top-left
    // one at x = 0.
    EXPECT_FLOAT_EQ(0, radial->getAlphaPoints()[2].x); // top-left corner first
    radial->setPercentage(100);
    EXPECT_EQ(7u, radial->getAlphaPoints().size()); // mid, top, 4 corners, top again
}
