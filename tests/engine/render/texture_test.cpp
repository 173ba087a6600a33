/*
 * Checks CCTexture2D bookkeeping and CCTextureCache entries without a GL context. Each new texture
 * takes the next value of the global counter s_ccTextureID as its id and joins a live list in
 * creation order, leaving it when released. Without a context a texture keeps its size and pending
 * pixels but gets no GL name. Cache tests start from an empty cache, because textures left by
 * other tests would change the counts checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCImage.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "RenderFixture.h"

using namespace cocos2d;

namespace {

// Collects the ids of all live textures in the live list's order.
std::vector<uint64_t> liveIds()
{
    std::vector<uint64_t> ids;
    for (CCTexture2D* t : CCTexture2D::liveTextures())
        ids.push_back(t->getID());
    return ids;
}

} // namespace

TEST(CCTexture2DTest, IdsCountUpAndLiveListKeepsOrder)
{
    const uint64_t before = s_ccTextureID;
    const size_t liveBefore = CCTexture2D::liveTextures().size();
    CCTexture2D* a = new CCTexture2D("a");
    CCTexture2D* b = new CCTexture2D("b");
    CCTexture2D* c = new CCTexture2D("c");
    // Ids are the counter after incrementing, so three new textures take before + 1 to before + 3.
    EXPECT_EQ(before + 1, a->getID());
    EXPECT_EQ(before + 2, b->getID());
    EXPECT_EQ(before + 3, c->getID());
    EXPECT_EQ(before + 3, s_ccTextureID);
    EXPECT_EQ("b", b->getTextureName());
    b->release();
    std::vector<uint64_t> ids = liveIds();
    // Releasing b removes it from the middle of the list while a and c keep their creation order.
    ASSERT_EQ(liveBefore + 2, ids.size());
    EXPECT_EQ(a->getID(), ids[liveBefore]);
    EXPECT_EQ(c->getID(), ids[liveBefore + 1]);
    CCTexture2D::traceUsingTexture();
    a->release();
    c->release();
    EXPECT_EQ(liveBefore, CCTexture2D::liveTextures().size());
}

TEST(CCTexture2DTest, KeepsSizeWithoutGLContext)
{
    CCImage* img = new CCImage();
    ASSERT_TRUE(img->initWithImageFile(renderFixture("icon.rgba.jpg").c_str(), CCImage::kFmtJpg));
    CCTexture2D* t = new CCTexture2D("icon");
    ASSERT_TRUE(t->initWithImage(img));
    EXPECT_EQ(16u, t->getPixelsWide());
    EXPECT_EQ(8u, t->getPixelsHigh());
    EXPECT_FLOAT_EQ(16.0f, t->getContentSize().width);
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    EXPECT_EQ(0u, t->getName()); // nothing uploaded without a context
    // The texture keeps its own copy, so its 16 x 8 x 4 = 512 pending bytes remain after the image
    // is released.
    img->release();                // the texture keeps the image until a context takes it
    EXPECT_EQ(16u * 8u * 4u, t->pendingPixels().size());
    t->release();
}

TEST(CCTextureCacheTest, AddFindAndRemove)
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    cache->removeAllTextures();
    const std::string path = renderFixture("red_green.png");
    CCTexture2D* t = cache->addImage(path.c_str());
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(path, t->getTextureName());
    EXPECT_EQ(t, cache->addImage(path.c_str()));
    EXPECT_EQ(t, cache->textureForKey(path.c_str()));
    // A file that fails to decode is not cached and returns null.
    EXPECT_EQ(nullptr, cache->addImage(renderFixture("truncated.png").c_str()));
    EXPECT_EQ(nullptr, cache->addImage(""));

    // A texture held elsewhere survives removeUnusedTextures.
    CCTexture2D* pair = cache->addImage(renderFixture("icon.rgba.jpg").c_str());
    ASSERT_NE(nullptr, pair);
    EXPECT_TRUE(pair->hasPremultipliedAlpha());
    pair->retain();
    // The red-green texture is held only by the cache, so it is dropped; the retained pair
    // survives.
    cache->removeUnusedTextures();
    EXPECT_EQ(nullptr, cache->textureForKey(path.c_str()));
    EXPECT_EQ(pair, cache->textureForKey(renderFixture("icon.rgba.jpg").c_str()));
    cache->removeTexture(pair);
    // The red-green texture is already gone, so removing the pair empties the cache.
    EXPECT_EQ(0u, cache->count());
    pair->release();

    cache->addImage(path.c_str());
    cache->removeTextureForKey(path.c_str());
    EXPECT_EQ(0u, cache->count());
}

TEST(CCTextureCacheTest, SplitLoadingReplacesEntryUnderFullPath)
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    cache->removeAllTextures();
    const std::string path = renderFixture("blue8.png");
    CCImage* img = CCTextureCache::createImage(path.c_str());
    ASSERT_NE(nullptr, img);
    CCTexture2D* first = cache->addImageWithData(path.c_str(), img);
    ASSERT_NE(nullptr, first);
    // A retain count of 1 means the cache holds the only reference and nothing is pending
    // autorelease.
    EXPECT_EQ(1u, first->retainCount());
    first->retain();
    CCTexture2D* second = cache->addImageWithData(path.c_str(), img);
    EXPECT_NE(first, second);
    EXPECT_EQ(second, cache->textureForKey(path.c_str()));
    // The count is back to the test's own retain, so the cache released the texture it replaced.
    EXPECT_EQ(1u, first->retainCount()); // the cache let go of the replaced one
    first->release();
    // A null image is refused without touching the cache entry.
    EXPECT_EQ(nullptr, cache->addImageWithData(path.c_str(), nullptr));
    img->release();
    cache->removeAllTextures();
}

TEST(CCTextureCacheTest, PvrWithoutFileOrWithBadDataIsRefused)
{
    unsigned char* data = nullptr;
    int size = 0;
    EXPECT_FALSE(CCTextureCache::readPVRData(renderFixture("missing.pvr").c_str(), data, size));
    // On failure the out pointer stays null, so the caller has nothing to free.
    EXPECT_EQ(nullptr, data);
    unsigned char junk[64] = { 0 };
    CCTexture2D* t = new CCTexture2D("junk");
    // All-zero bytes fail the PVR header check.
    EXPECT_FALSE(t->initWithPVRFileData(junk, sizeof(junk)));
    EXPECT_FALSE(t->initWithPVRFileData(nullptr, 10));
    t->release();
}
