/*
 * Checks the text layout and rasteriser behind TTF labels and the parser and cache for bitmap-font
 * files. TextRaster resolves every requested font name to one fallback font, decodes UTF-8 with
 * replacement characters, breaks lines at a width limit and renders into a fixed-size RGBA bitmap
 * with alignment. Tests that need glyphs skip when resolveFont finds no fallback font.
 * FNTConfigLoadFile caches parsed fonts by path until the director purges cached data.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "CCBMFontConfiguration.h"
#include "CCDirector.h"
#include "CCTextRaster.h"
#include "RenderFixture.h"

using namespace cocos2d;

namespace {

bool haveFallbackFont()
{
    // An empty resolution for "Arial" means no fallback font is installed, since every name maps
    // to the same one.
    return !TextRaster::resolveFont("Arial").empty();
}

} // namespace

TEST(TextRasterTest, MissingFontsFallBackToCJKFont)
{
    if (!haveFallbackFont())
        GTEST_SKIP() << "fallback font not installed";
    // The empty name maps to the fallback font too.
    for (const char* name : { "Arial", "Helvetica", "fonts/FZDaHei-B02S.TTF", "" })
        EXPECT_EQ(TextRaster::kFallbackFont, TextRaster::resolveFont(name)) << name;
}

TEST(TextRasterTest, DecodeUtf8ReplacesMalformedBytes)
{
    EXPECT_EQ(U"中a", TextRaster::decodeUtf8("\xE4\xB8\xAD" "a"));
    // A byte that cannot start a sequence becomes U+FFFD and decoding carries on with the next
    // byte.
    EXPECT_EQ(U"\uFFFDa", TextRaster::decodeUtf8("\xFF" "a"));
    // A sequence cut short at the end of input gives a single U+FFFD, not one per byte.
    EXPECT_EQ(std::u32string(U"\uFFFD"), TextRaster::decodeUtf8("\xE4"));
}

TEST(TextRasterTest, ChineseTextWrapsAtWidth)
{
    if (!haveFallbackFont())
        GTEST_SKIP() << "fallback font not installed";
    const std::string text = "恭喜获得十连抽奖励，请前往背包查看";
    TextRaster::Layout one;
    ASSERT_TRUE(TextRaster::layout(text, "Arial", 20, 0, one));
    ASSERT_EQ(1u, one.lines.size());
    // Integer average of the glyph widths; the single unlimited line holds all 17 characters.
    const int charWidth = one.width / (int)one.lines[0].text.size();
    EXPECT_GT(charWidth, 10);

    TextRaster::Layout wrapped;
    // The limit holds five average-width characters plus 2 pixels of slack, so 17 characters need
    // four lines.
    ASSERT_TRUE(TextRaster::layout(text, "Arial", 20, charWidth * 5 + 2, wrapped));
    ASSERT_EQ(4u, wrapped.lines.size());
    std::u32string joined;
    for (const TextRaster::Line& l : wrapped.lines) {
        EXPECT_LE(l.width, charWidth * 5 + 2);
        joined += l.text;
    }
    EXPECT_EQ(TextRaster::decodeUtf8(text), joined); // no character lost or doubled
    // Total height is exactly the line count times the line height, with no extra spacing.
    EXPECT_EQ(wrapped.lineHeight * 4, wrapped.height);
}

TEST(TextRasterTest, ClosingPunctuationNeverStartsALine)
{
    if (!haveFallbackFont())
        GTEST_SKIP() << "fallback font not installed";
    TextRaster::Layout one;
    ASSERT_TRUE(TextRaster::layout("中", "Arial", 20, 0, one));
    const int cw = one.width;
    TextRaster::Layout l;
    // Four characters fit; the comma would open the second line, so "四" goes along.
    ASSERT_TRUE(TextRaster::layout("一二三四，五", "Arial", 20, cw * 4 + 1, l));
    ASSERT_EQ(2u, l.lines.size());
    EXPECT_EQ(U"一二三", l.lines[0].text);
    EXPECT_EQ(U"四，五", l.lines[1].text);
}

TEST(TextRasterTest, LatinWrapsAtSpacesAndKeepsNewlines)
{
    if (!haveFallbackFont())
        GTEST_SKIP() << "fallback font not installed";
    TextRaster::Layout l;
    // With no width limit, only the explicit newline breaks the line.
    ASSERT_TRUE(TextRaster::layout("hello world\nab", "Helvetica", 20, 0, l));
    ASSERT_EQ(2u, l.lines.size());
    TextRaster::Layout narrow;
    TextRaster::Layout words;
    ASSERT_TRUE(TextRaster::layout("hello\nworld", "Helvetica", 20, 0, words));
    // words.width is the wider of "hello" and "world", so "hello world" cannot fit on one line and
    // breaks at the space.
    ASSERT_TRUE(TextRaster::layout("hello world", "Helvetica", 20, words.width + 2, narrow));
    ASSERT_EQ(2u, narrow.lines.size());
    EXPECT_EQ(U"hello", narrow.lines[0].text);
    // The space at the break is kept on neither line.
    EXPECT_EQ(U"world", narrow.lines[1].text);
}

TEST(TextRasterTest, RenderHonoursDimensionsAndAlignment)
{
    if (!haveFallbackFont())
        GTEST_SKIP() << "fallback font not installed";
    TextRaster::Bitmap left, right;
    // Both bitmaps are 100 x 40; alignment 0 keeps the glyph at the left, 2 at the right.
    ASSERT_TRUE(TextRaster::render("中", "Arial", 20, 100, 40, 0, 0, left));
    ASSERT_TRUE(TextRaster::render("中", "Arial", 20, 100, 40, 2, 0, right));
    EXPECT_EQ(100, left.width);
    EXPECT_EQ(40, left.height);
    auto inkColumns = [](const TextRaster::Bitmap& b, int from, int to) {
        int ink = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = from; x < to; ++x)
                ink += b.pixels[((size_t)y * b.width + x) * 4 + 3] > 0;
        return ink;
    };
    EXPECT_GT(inkColumns(left, 0, 30), 0);
    EXPECT_EQ(0, inkColumns(left, 70, 100));
    EXPECT_EQ(0, inkColumns(right, 0, 30));
    EXPECT_GT(inkColumns(right, 70, 100), 0);
}

TEST(BMFontConfigurationTest, ParsesTextFontFile)
{
    CCBMFontConfiguration* c = FNTConfigLoadFile(renderFixture("digits.fnt").c_str());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(16, c->getCommonHeight());
    EXPECT_EQ(renderFixture("digits.png"), c->getAtlasName());
    const ccBMFontDef* one = c->fontDef('1');
    ASSERT_NE(nullptr, one);
    EXPECT_FLOAT_EQ(8.0f, one->rect.origin.x);
    EXPECT_EQ(1, one->xOffset);
    EXPECT_EQ(10, one->xAdvance);
    EXPECT_EQ(-2, c->kerningAmount('1', '2'));
    EXPECT_EQ(0, c->kerningAmount('2', '1'));
    EXPECT_EQ(nullptr, c->fontDef('9'));
    EXPECT_EQ(nullptr, FNTConfigLoadFile(renderFixture("missing.fnt").c_str()));
    CCBMFontConfiguration* bad = new CCBMFontConfiguration();
    // A char line alone is refused: the parser needs a common line and a page.
    EXPECT_FALSE(bad->initWithString("char id=1 x=0\n", "x.fnt")); // no common line, no page
    bad->release();
}

TEST(BMFontConfigurationTest, TheEnginesPurgeDropsCachedFonts)
{
    const std::string path = testing::TempDir() + "purge_test.fnt";
    // Writes a one-glyph font file whose only change between calls is the line height.
    auto writeFont = [&](int lineHeight) {
        std::ofstream(path) << "common lineHeight=" << lineHeight << " base=13 pages=1\n"
                            << "page id=0 file=\"digits.png\"\nchar id=48 x=0 y=0 width=8 height=16\n";
    };
    writeFont(16);
    CCBMFontConfiguration* first = FNTConfigLoadFile(path.c_str());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(16, first->getCommonHeight());
    writeFont(20);
    // The file now says 20, but the cached configuration from the first load is returned.
    EXPECT_EQ(16, FNTConfigLoadFile(path.c_str())->getCommonHeight()); // cached
    // Purging the director's cached data drops cached font configurations, so the next load
    // reparses the file.
    CCDirector::sharedDirector()->purgeCachedData();
    CCBMFontConfiguration* second = FNTConfigLoadFile(path.c_str());
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(20, second->getCommonHeight());
    std::remove(path.c_str());
}
