/*
 * Checks how animation description files are read into cached maps of named animations: frame
 * animations with key-frame images, trimmed rectangles and named points, and bone animations built
 * as node trees. Most tests ask the shared cache for a file through the fixture folder, so this
 * fixture removes those cache entries in TearDown before the base fixture pops its autorelease
 * pool and resets the timers. The expectations rest on the hero.xml and boss.xml fixtures and on
 * inline XML given to createWithData. Failures are checked through the captured log lines. The
 * last test calls the free element helpers on a tinyxml2 tree directly.
 */
#include "AnimTestSupport.h"
#include "INS_AnimationAssets.h"
#include "INS_Texture2D.h"

#include <tinyxml2.h>

#include <string>

using namespace cocos2d;
using namespace zuz1000;
using animtest::fixtures;
using animtest::logHas;

namespace
{

// Adds cache cleanup to the shared fixture, so no test sees a file loaded by another.
class AnimationAssetsTest : public animtest::AnimTest
{
protected:
    // Cache entries are removed before the base TearDown pops the pool and resets the timers.
    // missing.xml is never cached, and removing it leaves the others alone.
    void TearDown() override
    {
        for (const char* file : {"hero.xml", "boss.xml", "missing.xml"})
            INS_AnimationAssetsCache::sharedDirector()->removeAssets(file);
        animtest::AnimTest::TearDown();
    }
    // Looks up one named animation in hero.xml under the fixture folder. The file is loaded and
    // cached on first use, and an unknown name answers null.
    static INS_AnimationAssets* hero(const char* name)
    {
        return INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(fixtures(), "hero.xml", name);
    }
};

TEST_F(AnimationAssetsTest, FrameAnimationFramesRectanglesAndNames)
{
    INS_AnimationAssets* stand = hero("stand_b");
    ASSERT_NE(nullptr, stand);
    // stand_b has four frames. animType 0 marks a frame animation, while the bone animation in
    // boss.xml reports 1.
    EXPECT_EQ(4, stand->getTotalFrame());
    EXPECT_EQ(0, stand->getAnimType());
    // Key frames carry images; "TRUE" is not a key frame.
    EXPECT_NE(nullptr, stand->getSpriteFrameAt(0));
    EXPECT_EQ(nullptr, stand->getSpriteFrameAt(1));
    EXPECT_NE(nullptr, stand->getSpriteFrameAt(2));
    EXPECT_EQ(nullptr, stand->getSpriteFrameAt(3));
    // Frame animations carry no node trees, so even a key frame answers null here.
    EXPECT_EQ(nullptr, stand->getAnimNodeAt(0));
    // Every frame has a rectangle: (offsetX, originalHeight - height - offsetY, width, height).
    EXPECT_TRUE(stand->getSpriteRectAt(0).equals(CCRect(4, 60 - 16 - 6, 32, 16)));
    EXPECT_TRUE(stand->getSpriteRectAt(1).equals(CCRect(1, 60 - 10 - 2, 30, 10)));
    // An index past the last frame gives an empty rectangle rather than failing.
    EXPECT_TRUE(stand->getSpriteRectAt(9).equals(CCRect(0, 0, 0, 0)));
    EXPECT_EQ(3, stand->getFrameIndexByName("frame_hit"));
    // An unknown frame name answers index 0, which is also a real frame index.
    EXPECT_EQ(0, stand->getFrameIndexByName("nothing"));

    INS_AnimationAssets* attack = hero("attack_t");
    ASSERT_NE(nullptr, attack);
    // attack_t's named frame lies at index 8.
    EXPECT_EQ(8, attack->getFrameIndexByName("frame_attack"));
    EXPECT_EQ(nullptr, attack->getSpriteFrameAt(8));  // "1" is not "true"
}

TEST_F(AnimationAssetsTest, FailedImageRenumbersTheLaterOnes)
{
    // Loads hero.xml directly rather than through hero(). The image that fails to load is logged
    // and left out, and the images after it are numbered one lower, so two textures remain.
    INS_AnimationAssetsMap* map = INS_AnimationAssetsCache::sharedDirector()->createAnimationAssetsMap(fixtures(),
                                                                                                       "hero.xml");
    ASSERT_TRUE(map->isLoaded());
    ASSERT_EQ(2u, map->getTextureIds().size());
    EXPECT_TRUE(logHas("none.png not loaded"));
    INS_AnimationAssets* stand = hero("stand_b");
    // textureID 1 is sheet.png (64 wide), 2 is dot.png (16 wide).
    EXPECT_EQ(64u, stand->getSpriteFrameAt(0)->getTexture()->getPixelsWide());
    EXPECT_EQ(16u, stand->getSpriteFrameAt(2)->getTexture()->getPixelsWide());
    // getOriginalTextureAt counts from zero over the loaded images. Index 1 is the second image,
    // dot.png, while -1 and 2 fall outside the two loaded textures and give null.
    EXPECT_EQ(16u, stand->getOriginalTextureAt(1)->getPixelsWide());
    EXPECT_EQ(nullptr, stand->getOriginalTextureAt(-1));
    EXPECT_EQ(nullptr, stand->getOriginalTextureAt(2));
}

TEST_F(AnimationAssetsTest, DuplicateNameKeepsTheFirstAndNamelessIsLeftOut)
{
    // Going through hero() first puts hero.xml in the cache, so the plain lookup below can find
    // it.
    EXPECT_EQ(4, hero("stand_b")->getTotalFrame());
    INS_AnimationAssetsMap* map = INS_AnimationAssetsCache::sharedDirector()->getAnimationAssetsMap("hero.xml");
    ASSERT_NE(nullptr, map);
    // Four named animations are kept. The repeated name adds no second entry, and its first
    // definition stays, which is why stand_b still has 4 frames.
    EXPECT_EQ(4u, map->getAssetsNames().size());
    EXPECT_TRUE(logHas("without a name"));
}

TEST_F(AnimationAssetsTest, NamedPoints)
{
    INS_AnimationAssets* stand = hero("stand_b");
    // Missing points are the centre, mirrored or not.
    EXPECT_TRUE(stand->getPointByName("mc_headPoint", 0).equals(CCPoint(50, 30)));
    EXPECT_TRUE(stand->getPointByName("mc_headPoint", 1).equals(CCPoint(50, 30)));
    EXPECT_TRUE(stand->getPointByName("anything", 0).equals(CCPoint(50, 30)));
    // Coordinates are cut to whole numbers; flip type 1 mirrors x.
    EXPECT_TRUE(stand->getPointByName("mc_shootPoint", 0).equals(CCPoint(10, 5)));
    // Mirroring maps x to width - x, so 100 - 10 = 90, and y is unchanged.
    EXPECT_TRUE(stand->getPointByName("mc_shootPoint", 1).equals(CCPoint(90, 5)));
    // Flip type 2 leaves the point as written.
    EXPECT_TRUE(stand->getPointByName("mc_gravityPoint", 2).equals(CCPoint(20, 10)));
}

TEST_F(AnimationAssetsTest, BoneFramesBuildSharedTrees)
{
    // boss.xml holds bone animations, whose frames become node trees when the file loads.
    INS_AnimationAssets* idle =
        INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(fixtures(), "boss.xml", "idle");
    ASSERT_NE(nullptr, idle);
    EXPECT_EQ(1, idle->getAnimType());
    EXPECT_EQ(3, idle->getTotalFrame());
    EXPECT_EQ(1, idle->getFrameIndexByName("start"));
    // A bone frame's rectangle can have a negative origin. Its 64 x 32 size also becomes the
    // tree's content size.
    EXPECT_TRUE(idle->getSpriteRectAt(0).equals(CCRect(-5, -6, 64, 32)));
    // Bone animations carry no sprite frames.
    EXPECT_EQ(nullptr, idle->getSpriteFrameAt(0));
    EXPECT_EQ(nullptr, idle->getAnimNodeAt(1));  // keyFrame 0

    CCNode* tree = idle->getAnimNodeAt(0);
    ASSERT_NE(nullptr, tree);
    EXPECT_TRUE(tree->getContentSize().equals(CCSize(64, 32)));
    ASSERT_EQ(2u, tree->getChildrenCount());

    // The first top-level piece is a container node. It is read through CCNodeRGBA because its
    // opacity comes from an alpha value.
    CCNodeRGBA* container = dynamic_cast<CCNodeRGBA*>(tree->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, container);
    EXPECT_EQ(127, container->getOpacity());  // (int)(0.5 * 255)
    EXPECT_TRUE(container->getAnchorPoint().equals(CCPointZero));
    // The "g" element is skipped with its child: one image piece is left.
    ASSERT_EQ(1u, container->getChildrenCount());
    // The remaining image piece uses additive blending (GL_ONE, GL_ONE), is flipped vertically and
    // keeps full opacity.
    CCSprite* additive = dynamic_cast<CCSprite*>(container->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, additive);
    EXPECT_EQ((GLenum)GL_ONE, additive->getBlendFunc().src);
    EXPECT_EQ((GLenum)GL_ONE, additive->getBlendFunc().dst);
    EXPECT_TRUE(additive->isFlipY());
    EXPECT_EQ(255, additive->getOpacity());
    // No "tID": image 1.
    EXPECT_EQ(64u, additive->getTexture()->getPixelsWide());

    // The second top-level piece is drawn from a rotated region and keeps a non-additive blend.
    CCSprite* rotated = dynamic_cast<CCSprite*>(tree->getChildren()->objectAtIndex(1));
    ASSERT_NE(nullptr, rotated);
    EXPECT_TRUE(rotated->isTextureRectRotated());
    EXPECT_NE((GLenum)GL_ONE, rotated->getBlendFunc().dst);

    // A piece whose image is not there still stands, empty, with its children.
    CCNode* third = idle->getAnimNodeAt(2);
    ASSERT_NE(nullptr, third);
    ASSERT_EQ(1u, third->getChildrenCount());
    CCSprite* empty = dynamic_cast<CCSprite*>(third->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, empty);
    // The sprite has no texture, yet its child is still attached, and the missing image is logged.
    EXPECT_EQ(nullptr, empty->getTexture());
    EXPECT_EQ(1u, empty->getChildrenCount());
    EXPECT_TRUE(logHas("bone image names no loaded image"));
}

TEST_F(AnimationAssetsTest, MissingTextureOfAKeyFrameIsLogged)
{
    // bad_texture's key frames name texture indexes 8 and -1, both outside the loaded images. Each
    // one is logged, and its frame gets no image.
    INS_AnimationAssets* bad = hero("bad_texture");
    ASSERT_NE(nullptr, bad);
    EXPECT_EQ(nullptr, bad->getSpriteFrameAt(0));
    EXPECT_EQ(nullptr, bad->getSpriteFrameAt(1));
    EXPECT_TRUE(logHas("[createSpriteFrameWithXML]original texture has not found, index=8"));
    EXPECT_TRUE(logHas("[createSpriteFrameWithXML]original texture has not found, index=-1"));
}

TEST_F(AnimationAssetsTest, CacheIsKeyedByFileNameAlone)
{
    INS_AnimationAssetsCache* cache = INS_AnimationAssetsCache::sharedDirector();
    INS_AnimationAssetsMap* first = cache->createAnimationAssetsMap(fixtures(), "hero.xml");
    // The texture count is recorded so the check below can show that the second request reads no
    // images again.
    const size_t textures = first->getTextureIds().size();
    // Another folder: answered from the first file, nothing read again.
    EXPECT_EQ(first, cache->createAnimationAssetsMap("elsewhere", "hero.xml"));
    EXPECT_NE(nullptr, cache->getAnimationAssets("elsewhere", "hero.xml", "stand_b"));
    EXPECT_EQ(nullptr, cache->getAnimationAssets("elsewhere", "hero.xml", "no_such"));
    EXPECT_EQ(textures, first->getTextureIds().size());

    // Removing a name that was never cached leaves the other entries in place.
    cache->removeAssets("never_loaded.xml");
    EXPECT_EQ(first, cache->getAnimationAssetsMap("hero.xml"));
    // Pushing under a name that is already held keeps the existing map. The map parsed from the
    // 13-byte inline text is not stored.
    cache->pushAnimationAssetsMap("hero.xml", INS_AnimationAssetsMap::createWithData(fixtures(), "x", "<a image=''/>", 13));
    EXPECT_EQ(first, cache->getAnimationAssetsMap("hero.xml"));
    // A null map is not stored, so the lookup still finds nothing.
    cache->pushAnimationAssetsMap("null.xml", nullptr);
    EXPECT_EQ(nullptr, cache->getAnimationAssetsMap("null.xml"));
}

TEST_F(AnimationAssetsTest, RemovingAFileReleasesItsTexturesButNotAnimationsInUse)
{
    INS_AnimationAssetsCache* cache = INS_AnimationAssetsCache::sharedDirector();
    INS_AnimationAssetsMap* map = cache->createAnimationAssetsMap(fixtures(), "boss.xml");
    std::vector<unsigned long long> ids = map->getTextureIds();
    ASSERT_EQ(1u, ids.size());
    INS_AnimationAssets* idle = map->getAssets("idle");
    // The retain is the test's own reference, so idle survives the pool cycle and the file's
    // removal.
    idle->retain();
    // Popping and pushing the pool drains the objects autoreleased during loading, so only real
    // references remain.
    CCPoolManager::sharedPoolManager()->pop();
    CCPoolManager::sharedPoolManager()->push();
    ASSERT_NE(nullptr, INS_Texture2D::getTextureByID(ids[0]));

    // Removing the file drops its map and frees its textures by ID.
    cache->removeAssets("boss.xml");
    EXPECT_EQ(nullptr, cache->getAnimationAssetsMap("boss.xml"));
    EXPECT_EQ(nullptr, INS_Texture2D::getTextureByID(ids[0]));
    // The animation outlives its file while someone holds it.
    EXPECT_EQ(3, idle->getTotalFrame());
    EXPECT_NE(nullptr, idle->getAnimNodeAt(0));
    // With its textures freed, the animation has no original texture to return.
    EXPECT_EQ(nullptr, idle->getOriginalTextureAt(0));
    // Returns the reference taken above.
    idle->release();
}

// Broken files log a line and answer nothing; none of them is cached.
TEST_F(AnimationAssetsTest, MalformedFilesGiveEmptyMaps)
{
    // Each case pairs a broken text with the log fragment it must produce.
    struct Case
    {
        const char* text;
        const char* log;
    };
    // The cases are empty input, unclosed elements, a document holding only a comment, and a root
    // without the image attribute.
    const Case cases[] = {
        {"", "is empty"},
        {"<animations image='sheet.png'><animation name='a'>", "is not valid XML"},
        {"<!-- nothing -->", "no root element"},
        {"<animations><animation name='a'/></animations>", "has no image list"},
    };
    for (const Case& c : cases)
    {
        // The log is cleared for each case, so every fragment is matched only against that case's
        // output.
        animtest::clearLog();
        // createWithData parses the bytes without going through the cache. A map still comes back;
        // it is just not loaded.
        INS_AnimationAssetsMap* map = INS_AnimationAssetsMap::createWithData(fixtures(), "case", c.text, strlen(c.text));
        EXPECT_FALSE(map->isLoaded()) << c.text;
        EXPECT_EQ(nullptr, map->getAssets("a")) << c.text;
        EXPECT_TRUE(logHas(c.log)) << c.text;
    }
    INS_AnimationAssetsCache* cache = INS_AnimationAssetsCache::sharedDirector();
    // An unreadable file gives no animation, and its failed map is not cached.
    EXPECT_EQ(nullptr, cache->getAnimationAssets(fixtures(), "missing.xml", "a"));
    EXPECT_EQ(nullptr, cache->getAnimationAssetsMap("missing.xml"));
    EXPECT_TRUE(logHas("cannot read"));
}

TEST_F(AnimationAssetsTest, OddValuesStayInRange)
{
    // Builds a bone animation whose first key frame nests 80 levels of elements. A second key
    // frame holds pieces with alpha values out of range.
    std::string deep = "<a image='sheet.png'><b name='deep' animType='1'><f keyFrame='1'>";
    for (int i = 0; i < 80; ++i)
        deep += "<n>";
    for (int i = 0; i < 80; ++i)
        deep += "</n>";
    deep += "</f><f keyFrame='1'><n al='1e30'/><n al='-4'/><n al='nan'/></f></b>"
            "<c name='points' mc_headPoint='{1e30,-1e30}' width='-5'><f isKeyFrame='true' textureID='-2147483648'/></c></a>";
    INS_AnimationAssetsMap* map = INS_AnimationAssetsMap::createWithData(fixtures(), "deep", deep.data(), deep.size());
    ASSERT_TRUE(map->isLoaded());
    INS_AnimationAssets* bones = map->getAssets("deep");
    ASSERT_NE(nullptr, bones);
    // The over-deep nesting is logged, yet the file as a whole still loads.
    EXPECT_TRUE(logHas("nested deeper than"));
    // Frame 1, the second key frame, holds the three alpha pieces.
    CCArray* pieces = bones->getAnimNodeAt(1)->getChildren();
    ASSERT_EQ(3u, pieces->count());
    // Alpha is kept in range: 1e30 gives full opacity 255, while -4 and nan give 0.
    EXPECT_EQ(255, static_cast<CCNodeRGBA*>(pieces->objectAtIndex(0))->getOpacity());
    EXPECT_EQ(0, static_cast<CCNodeRGBA*>(pieces->objectAtIndex(1))->getOpacity());
    EXPECT_EQ(0, static_cast<CCNodeRGBA*>(pieces->objectAtIndex(2))->getOpacity());
    INS_AnimationAssets* points = map->getAssets("points");
    ASSERT_NE(nullptr, points);
    // A texture ID at the int minimum names no loaded image, so the key frame gets no sprite
    // frame.
    EXPECT_EQ(nullptr, points->getSpriteFrameAt(0));
    // The extreme point coordinate comes back unchanged as a float.
    EXPECT_FLOAT_EQ(1e30f, points->getPointByName("mc_headPoint", 0).x);
}

// Only element children are counted or indexed, so the text and comment nodes are skipped.
TEST(AnimationXmlElements, CountAndIndex)
{
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(tinyxml2::XML_SUCCESS, doc.Parse("<r><a/>text<b/><!-- c --><c/></r>"));
    tinyxml2::XMLElement* root = doc.FirstChildElement();
    // Three elements a, b and c are counted despite the text and comment between them. A null
    // parent counts as zero.
    EXPECT_EQ(3, getXMLElementsCount(root));
    EXPECT_EQ(0, getXMLElementsCount(nullptr));
    // Index 1 is the second element, b. An index past the end, a negative index or a null parent
    // gives null.
    EXPECT_STREQ("b", getXMLElementAt(root, 1)->Name());
    EXPECT_EQ(nullptr, getXMLElementAt(root, 3));
    EXPECT_EQ(nullptr, getXMLElementAt(root, -1));
    EXPECT_EQ(nullptr, getXMLElementAt(nullptr, 0));
}

}
