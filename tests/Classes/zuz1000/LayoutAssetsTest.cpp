// Reading layout files into attribute sets and frames, and the layout cache.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CCAutoreleasePool.h"
#include "CCSpriteFrame.h"
#include "CCTextureCache.h"
#include "INS_UIAssetsCache.h"
#include "log_capture.h"

using namespace cocos2d;

namespace {

// Fixture folder for every test here; the texture path test shows that layout.xml in it lists
// a.png and b.png.
const std::string kDir = std::string(KAV_TEST_FIXTURES) + "/ui";

// Each test reads layout.xml through the shared cache, so TearDown drops that entry and drains the
// autorelease pool. Without the removal, a later test would get the already parsed object instead
// of reading the file again.
class LayoutAssetsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        cache()->removeUIAssets("layout.xml");
        CCPoolManager::sharedPoolManager()->pop();
    }
    // The cache is one shared instance, so entries added in one test stay visible to the next
    // until they are removed.
    INS_UIAssetsCache* cache() { return INS_UIAssetsCache::sharedDirector(); }
};

TEST_F(LayoutAssetsTest, AttributeSetsWithTheirDefaults)
{
    kavtest::LogCapture log;
    // Reads the file, builds both the frame map and the attribute map, and keeps the result under
    // the file name.
    INS_UIAssets* assets = cache()->createUIAssets(kDir, "layout.xml");
    ASSERT_NE(nullptr, assets);
    // Size and position come from the layout element; WidgetTest sees the same 640 x 960 at (3, 4)
    // on its root node.
    EXPECT_EQ(640, assets->getWidth());
    EXPECT_EQ(960, assets->getHeight());
    EXPECT_EQ(3, assets->getX());
    EXPECT_EQ(4, assets->getY());

    INS_UIAttributeMap* map = assets->getUIAttributeMap();
    const INS_UIAttribute& img = map->getUIAttribute("uiConfig_1");
    EXPECT_EQ("Image", img.kind);
    EXPECT_EQ("img_a", img.name);
    EXPECT_FLOAT_EQ(10, img.x);
    EXPECT_FLOAT_EQ(20, img.y);
    EXPECT_FLOAT_EQ(1, img.alpha);
    EXPECT_EQ("fa", img.assetsID);

    const INS_UIAttribute& color = map->getUIAttribute("uiConfig_3");
    EXPECT_EQ(0x80FF0000u, color.color);
    EXPECT_FLOAT_EQ(0, color.scaleX); // missing reads as 0
    EXPECT_FLOAT_EQ(0, color.alpha);
    EXPECT_FALSE(color.isEmpty); // only 1 counts
    EXPECT_TRUE(color.text.empty());

    // A set can hold child sets, each read with its own name, position and frame id, while the
    // parent here has isEmpty set.
    const INS_UIAttribute& big = map->getUIAttribute("uiConfig_4");
    EXPECT_TRUE(big.isEmpty);
    ASSERT_EQ(2u, big.children.size());
    EXPECT_EQ("part1", big.children[0].name);
    EXPECT_FLOAT_EQ(1, big.children[0].x);
    EXPECT_EQ("fa", big.children[0].assetsID);
    EXPECT_FLOAT_EQ(2, big.children[1].y);

    const INS_UIAttribute& label = map->getUIAttribute("uiConfig_5"); // the later set of a key wins
    EXPECT_EQ("txt_info", label.name);
    EXPECT_EQ("\xE4\xBD\xA0\xE5\xA5\xBD & more", label.text); // entities expanded
    EXPECT_EQ(20, label.fontSize);
    EXPECT_EQ("center", label.textAlign);

    const INS_UIAttribute& box = map->getUIAttribute("uiConfig_7");
    EXPECT_FLOAT_EQ(2, box.scaleX);
    EXPECT_FLOAT_EQ(0.5f, box.scaleY);
    EXPECT_FLOAT_EQ(0.5f, box.alpha);

    // Numbers that are not finite read as 0, each with a log line.
    const INS_UIAttribute& nan = map->getUIAttribute("uiConfig_8");
    EXPECT_FLOAT_EQ(0, nan.x);
    EXPECT_FLOAT_EQ(0, nan.scaleX);
    EXPECT_FLOAT_EQ(0, nan.scaleY);
    EXPECT_EQ(3, kavtest::LogCapture::countContaining("not a finite number")); // "1e400" is no number at all
    // The set without a key is left out and logged.
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("without attributeName"));

    EXPECT_TRUE(map->getUIAttribute("uiConfig_99").name.empty()); // a missing key gives an empty set
}

TEST_F(LayoutAssetsTest, FramesAreNumberedByTheImageList)
{
    INS_UIAssets* assets = cache()->createUIAssets(kDir, "layout.xml");
    ASSERT_NE(nullptr, assets);
    INS_UISpriteFrameMap* frames = assets->getUISpriteFrameMap();
    // addImage gives back the cached texture for a path already loaded, so comparing pointers
    // tells which listed file a frame draws from.
    CCTexture2D* a = CCTextureCache::sharedTextureCache()->addImage((kDir + "/a.png").c_str());
    CCTexture2D* b = CCTextureCache::sharedTextureCache()->addImage((kDir + "/b.png").c_str());
    ASSERT_TRUE(a && b);

    CCSpriteFrame* fa = frames->getSpriteFrame("fa");
    ASSERT_NE(nullptr, fa);
    EXPECT_EQ(a, fa->getTexture());
    EXPECT_FLOAT_EQ(32, fa->getRect().size.width); // the first frame of a name stays
    ASSERT_NE(nullptr, frames->getSpriteFrame("fb"));
    EXPECT_EQ(b, frames->getSpriteFrame("fb")->getTexture()); // the empty name still counts as number 2
    // Names that give no frame return null rather than a placeholder; together with fa, fb and
    // frot, the map holds just the three frames counted below.
    EXPECT_EQ(nullptr, frames->getSpriteFrame("f0"));
    EXPECT_EQ(nullptr, frames->getSpriteFrame("f2"));
    EXPECT_EQ(nullptr, frames->getSpriteFrame("f4"));

    CCSpriteFrame* rot = frames->getSpriteFrame("frot");
    ASSERT_NE(nullptr, rot);
    EXPECT_TRUE(rot->isRotated());
    EXPECT_FLOAT_EQ(24, rot->getOriginalSize().width);
    EXPECT_FLOAT_EQ(16, rot->getOriginalSize().height);
    EXPECT_EQ(3u, frames->size());
}

TEST_F(LayoutAssetsTest, CacheKeysByFileNameAndKeepsTheFirstEntry)
{
    INS_UIAssets* first = cache()->createUIAssets(kDir, "layout.xml");
    ASSERT_NE(nullptr, first);
    // A second create does not read the file again but returns the cached object.
    EXPECT_EQ(first, cache()->createUIAssets(kDir, "layout.xml"));
    EXPECT_EQ(first, cache()->createUIAssets("other", "layout.xml")); // the folder is not part of the key

    // A separate hand-built object goes under a key that is already cached, and addUIAssets leaves
    // the first entry in place.
    INS_UIAssets* other = INS_UIAssets::create(INS_UISpriteFrameMap::create(), INS_UIAttributeMap::create(), 0, 0,
                                               1, 1);
    cache()->addUIAssets("layout.xml", other);
    EXPECT_EQ(first, cache()->getUIAssets("layout.xml"));

    // Removing a key that was never cached leaves other entries alone.
    cache()->removeUIAssets("not_cached.xml");
    EXPECT_EQ(first, cache()->getUIAssets("layout.xml"));
    // The extra reference keeps the first object alive after the cache lets go of it, so the fresh
    // read below cannot reuse its address and make the comparison meaningless; the release at the
    // end balances it.
    first->retain();
    cache()->removeUIAssets("layout.xml");
    EXPECT_EQ(nullptr, cache()->getUIAssets("layout.xml"));
    INS_UIAssets* again = cache()->createUIAssets(kDir, "layout.xml");
    EXPECT_NE(first, again); // read again after removal
    first->release();
}

TEST_F(LayoutAssetsTest, BrokenFilesGiveNullAndALogLineNamingTheFile)
{
    struct Case {
        const char* text;
        const char* log;
    };
    // Each broken text gives null and exactly one log line that names the file and the reason.
    // Empty text counts as no XML document, and a root with only one of the two elements is
    // refused.
    const Case cases[] = {
        {"not xml at all <", "not an XML document"},
        {"<root/>", "lacks the layout or texture element"},
        {"<root><layout/></root>", "lacks the layout or texture element"},
        {"", "not an XML document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        kavtest::LogCapture log;
        // parseUIAssets works on text already in memory, with its byte length; the file name
        // passed here is the one the log line must name.
        EXPECT_EQ(nullptr, cache()->parseUIAssets(c.text, std::string(c.text).size(), kDir, "broken.xml"));
        EXPECT_EQ(1, kavtest::LogCapture::countContaining("broken.xml"));
        EXPECT_EQ(1, kavtest::LogCapture::countContaining(c.log));
    }
    kavtest::LogCapture log;
    EXPECT_EQ(nullptr, cache()->createUIAssets(kDir, "missing.xml"));
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("missing.xml: cannot be read"));
    EXPECT_EQ(nullptr, cache()->getUIAssets("missing.xml")); // failures are not cached

    // A texture element without its list: no frames, but the sets are there.
    const char* noImages = "<r><l width='5'><Label attributeName='uiConfig_1' name='t'/></l><t><f name='x'/></t></r>";
    // Parsing succeeds with elements named r, l, t and f, so the layout and texture elements need
    // not carry those names.
    INS_UIAssets* a = cache()->parseUIAssets(noImages, strlen(noImages), kDir, "noimages.xml");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(0u, a->getUISpriteFrameMap()->size());
    EXPECT_EQ("t", a->getUIAttributeMap()->getUIAttribute("uiConfig_1").name);
}

TEST_F(LayoutAssetsTest, TexturePathListIsReadAgainEachTime)
{
    // Each listed image comes back as the folder, a slash and the file name, in the order the file
    // lists them.
    const std::vector<std::string> expected = {kDir + "/a.png", kDir + "/b.png"};
    EXPECT_EQ(expected, cache()->getTexturePathList(kDir, "layout.xml"));
    // Reading the list does not put the layout into the cache.
    EXPECT_EQ(nullptr, cache()->getUIAssets("layout.xml"));
    EXPECT_TRUE(cache()->getTexturePathList(kDir, "missing.xml").empty());
}

} // namespace
