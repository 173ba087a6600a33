/*
 * Checks CCImage decoding of PNG, JPEG and WebP into 8-bit pixel buffers, with premultiplied alpha
 * where a format carries alpha. A JPEG named *.rgba.jpg is merged with a partner *.alpha.jpg into
 * one RGBA image when loaded through initWithImageFile, while the thread-safe loader never looks
 * for that partner. CCTextureCache::formatForPath chooses the decoder from the path's extensions,
 * and createImage returns null on any decode failure. Broken files, short buffers and an oversized
 * WebP header must all fail cleanly, and saved PNG and JPEG files must read back.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCFileUtils.h"
#include "CCImage.h"
#include "log_capture.h"
#include "CCTextureCache.h"
#include "RenderFixture.h"

using namespace cocos2d;

namespace {

// Row-major offset: pixel (3, 1) of a 4-wide RGBA image starts at (1 * 4 + 3) * 4 = 28.
const unsigned char* pixel(CCImage* img, int x, int y)
{
    return img->getData() + ((size_t)y * img->getWidth() + x) * img->getBytesPerPixel();
}

// JPEG is lossy even at quality 100.
void expectNear(const unsigned char* p, int r, int g, int b)
{
    // A tolerance of 3 per channel absorbs JPEG rounding while still catching a wrong colour.
    EXPECT_NEAR(p[0], r, 3);
    EXPECT_NEAR(p[1], g, 3);
    EXPECT_NEAR(p[2], b, 3);
}

} // namespace

TEST(CCImageTest, PngIsPremultipliedRGBA)
{
    CCImage* img = new CCImage();
    ASSERT_TRUE(img->initWithImageFile(renderFixture("red_green.png").c_str(), CCImage::kFmtPng));
    EXPECT_EQ(4, img->getWidth());
    EXPECT_EQ(2, img->getHeight());
    EXPECT_TRUE(img->hasAlpha());
    EXPECT_TRUE(img->isPremultipliedAlpha());
    const unsigned char* top = pixel(img, 0, 0);
    EXPECT_EQ(255, top[0]);
    EXPECT_EQ(255, top[3]);
    const unsigned char* bottom = pixel(img, 3, 1);
    EXPECT_EQ(0, bottom[0]);
    // The bottom-right pixel is green at alpha 128, so premultiplying keeps red at 0 and green at
    // 128.
    EXPECT_EQ(128, bottom[1]); // 255 * 128 / 255
    EXPECT_EQ(128, bottom[3]);
    img->release();
}

TEST(CCImageTest, WebpDecodesWithAndWithoutAlpha)
{
    CCImage* img = CCTextureCache::createImage(renderFixture("red_green.webp").c_str());
    ASSERT_NE(nullptr, img) << "libwebp runtime missing?";
    EXPECT_EQ(4, img->getWidth());
    EXPECT_TRUE(img->hasAlpha());
    EXPECT_TRUE(img->isPremultipliedAlpha());
    // Pixel (2, 1) is half-transparent green, premultiplied the same way as in the PNG test.
    EXPECT_EQ(128, pixel(img, 2, 1)[1]);
    EXPECT_EQ(128, pixel(img, 2, 1)[3]);
    img->release();
    img = CCTextureCache::createImage(renderFixture("blue.webp").c_str());
    ASSERT_NE(nullptr, img);
    // The WebP without alpha decodes to 3 bytes per pixel rather than being padded to RGBA.
    EXPECT_EQ(3, img->getBytesPerPixel());
    EXPECT_FALSE(img->hasAlpha());
    EXPECT_EQ(255, pixel(img, 1, 1)[2]);
    img->release();
    // A truncated WebP makes createImage return null instead of a partial image.
    EXPECT_EQ(nullptr, CCTextureCache::createImage(renderFixture("truncated.webp").c_str()));
}

TEST(CCImageTest, ColourAlphaPairMergesIntoPremultipliedRGBA)
{
    CCImage* img = new CCImage();
    // icon.rgba.jpg has a partner icon.alpha.jpg, whose pixels become the alpha of the merged
    // image.
    ASSERT_TRUE(img->initWithImageFile(renderFixture("icon.rgba.jpg").c_str(), CCImage::kFmtJpg));
    EXPECT_EQ(16, img->getWidth());
    EXPECT_EQ(8, img->getHeight());
    // The colour JPEG alone would give 3 bytes per pixel; 4 shows the partner's alpha was merged
    // in.
    EXPECT_EQ(4, img->getBytesPerPixel());
    EXPECT_TRUE(img->hasAlpha());
    EXPECT_TRUE(img->isPremultipliedAlpha());
    expectNear(pixel(img, 2, 3), 200, 100, 50);
    EXPECT_NEAR(pixel(img, 2, 3)[3], 255, 3);
    // Column 13 lies where the partner is black, so the merged pixel is transparent.
    EXPECT_NEAR(pixel(img, 13, 3)[3], 0, 3);
    img->release();
}

TEST(CCImageTest, ColourImageWithoutPartnerIsRGB)
{
    CCImage* img = new CCImage();
    // lonely.rgba.jpg has no partner file, so it loads as plain RGB and is not premultiplied.
    ASSERT_TRUE(img->initWithImageFile(renderFixture("lonely.rgba.jpg").c_str(), CCImage::kFmtJpg));
    EXPECT_EQ(3, img->getBytesPerPixel());
    EXPECT_FALSE(img->hasAlpha());
    EXPECT_FALSE(img->isPremultipliedAlpha());
    expectNear(pixel(img, 4, 4), 10, 200, 30);
    img->release();
}

TEST(CCImageTest, ThreadSafeLoadNeverLooksForPartner)
{
    // Neither a fresh image nor one that loaded a pair before looks beside the path.
    for (bool reused : { false, true }) {
        CCImage* img = new CCImage();
        if (reused) {
            ASSERT_TRUE(img->initWithImageFile(renderFixture("icon.rgba.jpg").c_str(), CCImage::kFmtJpg));
        }
        ASSERT_TRUE(img->initWithImageFileThreadSafe(renderFixture("icon.rgba.jpg").c_str(), CCImage::kFmtJpg)) << reused;
        EXPECT_EQ(3, img->getBytesPerPixel()) << reused;
        EXPECT_FALSE(img->hasAlpha()) << reused;
        // The thread-safe path records no file path, so nothing later can derive a partner name
        // from it.
        EXPECT_TRUE(img->getFilePath().empty()) << reused;
        img->release();
    }
}

TEST(CCImageTest, PartnerNameIsTakenUpToFirstColourSuffix)
{
    EXPECT_EQ("a/b.alpha.jpg", CCImage::alphaPartnerName("a/b.rgba.jpg"));
    // Only the first ".rgba.jpg" counts; everything after it is dropped.
    EXPECT_EQ("a/b.alpha.jpg", CCImage::alphaPartnerName("a/b.rgba.jpg.rgba.jpg"));
    // A path without the ".rgba.jpg" suffix has no partner and yields an empty string.
    EXPECT_EQ("", CCImage::alphaPartnerName("a/b.jpg"));
}

TEST(CCImageTest, BadInputFailsWithoutCrash)
{
    struct Case {
        const char* file;
        CCImage::EImageFormat format;
    } cases[] = {
        { "truncated.png", CCImage::kFmtPng },
        { "truncated.jpg", CCImage::kFmtJpg },
        { "cut_scan.jpg", CCImage::kFmtJpg },
        { "odd.rgba.jpg", CCImage::kFmtJpg },  // partner of another size
        { "missing.png", CCImage::kFmtPng },
        { "red_green.png", CCImage::kFmtJpg }, // PNG bytes read as JPEG
    };
    // Each failing file goes into a fresh CCImage so one decoder error cannot leave state for the
    // next case.
    for (const Case& c : cases) {
        CCImage* img = new CCImage();
        EXPECT_FALSE(img->initWithImageFile(renderFixture(c.file).c_str(), c.format)) << c.file;
        img->release();
    }
    CCImage* img = new CCImage();
    EXPECT_FALSE(img->initWithImageData(nullptr, 10, CCImage::kFmtPng));
    unsigned char few[8] = { 0 };
    EXPECT_FALSE(img->initWithImageData(few, 0, CCImage::kFmtPng));
    // Raw data at 2 x 2 with 8 bits per component needs 2 * 2 * 4 = 16 bytes, so 8 bytes are
    // refused.
    EXPECT_FALSE(img->initWithImageData(few, sizeof(few), CCImage::kFmtRawData, 2, 2, 8)); // needs 16 bytes
    unsigned char raw[16] = { 1, 2, 3, 4 };
    EXPECT_TRUE(img->initWithImageData(raw, sizeof(raw), CCImage::kFmtRawData, 2, 2, 8));
    EXPECT_TRUE(img->hasAlpha());
    // Byte 2 of the buffer is the caller's third byte, so the raw bytes are stored as passed.
    EXPECT_EQ(3, img->getData()[2]);
    img->release();
}

TEST(CCImageTest, WebpSizeIsRefusedBeforeDecoding)
{
    // A lossless header claiming 16384 x 16384 and no picture: decoding would
    // set aside 1 GiB for it before finding the data missing.
    unsigned char webp[36] = { 'R', 'I', 'F', 'F', 28, 0, 0, 0, 'W', 'E', 'B', 'P',
                               'V', 'P', '8', 'L', 16, 0, 0, 0, 0x2f };
    // Width and height are each stored as size minus one in 14-bit fields, so 16383 means 16384
    // pixels.
    const unsigned bits = 16383u | 16383u << 14; // width - 1, height - 1
    // The packed fields are written little-endian into bytes 21 to 24 of the buffer.
    for (int i = 0; i < 4; ++i)
        webp[21 + i] = (unsigned char)(bits >> (8 * i));
    // The log capture sees only lines logged during this test; exactly one shows the size check
    // refused the header and no other error was logged.
    kavtest::LogCapture log;
    CCImage* img = new CCImage();
    EXPECT_FALSE(img->initWithImageData(webp, sizeof(webp), CCImage::kFmtWebp));
    img->release();
    ASSERT_EQ(1u, kavtest::LogCapture::lines().size());
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("bad size 16384x16384"));
}

TEST(CCImageTest, CreateImagePicksFormatBySearchOrder)
{
    // ".png" is searched before ".jpg" anywhere in the path, so "real.png.jpg" counts as PNG.
    EXPECT_EQ(CCImage::kFmtPng, CCTextureCache::formatForPath("x/real.png.jpg"));
    // Matching ignores case, so "A.JPEG" is read as JPEG.
    EXPECT_EQ(CCImage::kFmtJpg, CCTextureCache::formatForPath("X/A.JPEG"));
    // ".jpg" is searched before ".webp", so "a.jpg.webp" is read as JPEG.
    EXPECT_EQ(CCImage::kFmtJpg, CCTextureCache::formatForPath("a.jpg.webp"));
    EXPECT_EQ(CCImage::kFmtUnKnown, CCTextureCache::formatForPath("a.bmp"));
    // The PNG named ".png.jpg" decodes only because ".png" is searched first.
    CCImage* img = CCTextureCache::createImage(renderFixture("real.png.jpg").c_str());
    ASSERT_NE(nullptr, img);
    EXPECT_EQ(4, img->getWidth());
    img->release();
    // An empty path gives null rather than trying a decoder.
    EXPECT_EQ(nullptr, CCTextureCache::createImage(""));
    EXPECT_EQ(nullptr, CCTextureCache::createImage(renderFixture("truncated.png").c_str()));
}

TEST(CCImageTest, SavedPngReadsBack)
{
    CCImage* img = new CCImage();
    ASSERT_TRUE(img->initWithImageFile(renderFixture("icon.rgba.jpg").c_str(), CCImage::kFmtJpg));
    std::string out = testing::TempDir() + "render_saved.png";
    // The merged RGBA image is written as PNG, so its alpha must survive the round trip.
    ASSERT_TRUE(img->saveToFile(out.c_str(), false));
    CCImage* back = new CCImage();
    ASSERT_TRUE(back->initWithImageFile(out.c_str(), CCImage::kFmtPng));
    EXPECT_EQ(16, back->getWidth());
    EXPECT_TRUE(back->hasAlpha());
    // Pixel (13, 1) is in the transparent area, so an alpha near 0 shows the PNG kept the merged
    // alpha.
    EXPECT_NEAR(pixel(back, 13, 1)[3], 0, 3);
    back->release();
    std::string jpg = testing::TempDir() + "render_saved.jpg";
    ASSERT_TRUE(img->saveToFile(jpg.c_str()));
    CCImage* again = new CCImage();
    ASSERT_TRUE(again->initWithImageFile(jpg.c_str(), CCImage::kFmtJpg));
    expectNear(pixel(again, 2, 2), 200, 100, 50);
    again->release();
    // Saving into a missing directory returns false for both formats rather than throwing.
    EXPECT_FALSE(img->saveToFile("/nonexistent-dir/x.jpg"));
    EXPECT_FALSE(img->saveToFile("/nonexistent-dir/x.png"));
    img->release();
}
