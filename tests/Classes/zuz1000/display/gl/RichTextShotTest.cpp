// Rich text drawn with the offscreen GL view: Chinese text, an image, and the clip to the
// text's own box. Skips when no GL ES 2 context can be made or the CJK font is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCImage.h"
#include "CCMediaText.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTextRaster.h"
#include "CCTextureCache.h"
#include "gl_test_frame.h"

using namespace cocos2d;

namespace {

const int kW = 320;
const int kH = 120;

CCEGLView* view()
{
    static CCEGLView* v = [] {
        CCEGLView* created = CCEGLView::create(kW, kH, "rich text test");
        if (created)
            CCDirector::sharedDirector()->setOpenGLView(created);
        return created;
    }();
    return v;
}

} // namespace

TEST(RichTextShotTest, ChineseTextAndImageDrawInsideTheBox)
{
    if (!view())
        GTEST_SKIP() << "no GL ES 2 context";
    if (TextRaster::resolveFont("Helvetica").empty())
        GTEST_SKIP() << "no CJK font";
    kavtest::resetGLFrame(kW, kH);

    CCTexture2D* tex =
        CCTextureCache::sharedTextureCache()->addImage((std::string(KAV_TEST_FIXTURES) + "/render/blue8.png").c_str());
    ASSERT_NE(nullptr, tex);
    const CCSize ts = tex->getContentSize();
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        CCSpriteFrame::createWithTexture(tex, CCRect(0, 0, ts.width, ts.height)), "shot_blue.png");

    // A box 300 x 60 at (10, 40): two rows fit; the third row falls outside and is clipped.
    CCMediaText* text = CCMediaText::create(CCSize(300, 60), 0);
    ASSERT_NE(nullptr, text);
    text->setPosition(CCPoint(10, 40));
    text->pareseScript("<p><image src='shot_blue.png' scale='3'/><text color='255,255,255,0'>公告: 恭喜获得</text>"
                       "<br/><text>第二行</text><br/><text>第三行第三行第三行第三行第三行</text></p>");
    text->retain();
    text->visit();

    view()->setKeepLastFrame(true);
    view()->swapBuffers();
    view()->setKeepLastFrame(false);
    const std::string out = testing::TempDir() + "richtext_shot.png";
    std::remove(out.c_str());
    ASSERT_TRUE(view()->saveLastFrame(out.c_str()));
    CCImage* img = new CCImage();
    ASSERT_TRUE(img->initWithImageFile(out.c_str(), CCImage::kFmtPng));
    ASSERT_EQ(kW, img->getWidth());
    // Pixel at design point (x, y), origin bottom-left.
    auto at = [&](int x, int y) {
        return img->getData() + ((size_t)(kH - 1 - y) * kW + x) * img->getBytesPerPixel();
    };
    auto lit = [&](int x0, int y0, int x1, int y1, int minRed, int maxBlue) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += at(x, y)[0] >= minRed && at(x, y)[2] <= maxBlue;
        return count;
    };

    // The image: 24 x 24 at the top-left of the box (top edge at y = 100).
    const unsigned char* blue = at(20, 90);
    EXPECT_LT(blue[0], 10);
    EXPECT_GT(blue[2], 200);
    // Yellow glyphs right of the image on the first row.
    EXPECT_GT(lit(40, 76, 300, 100, 200, 80), 20);
    // Nothing below the box: the third row is clipped away.
    EXPECT_EQ(0, lit(0, 0, kW, 40, 40, 255));
    img->release();
    text->release();
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("shot_blue.png");
}
