// One structural test over every generated layout class: each element built,
// named as its layout says, of its kind and class; each read operation returns
// it; the file chosen by the window height; a reload after disposeUIAssets;
// and one missing key giving one "wrong ui assets." line and one null member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "INS_UIAssetsCache.h"
#include "layout_test_env.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

// Maps a layout kind code to the widget class an element of that kind must derive from, checked by
// dynamic_cast; kContainer and kCommon only need to be some INS_UIObject.
bool hasKind(CCNode* node, unsigned char kind)
{
    switch (kind) {
    case uigen::kImage: return dynamic_cast<INS_Image*>(node) != nullptr;
    case uigen::kColorImage: return dynamic_cast<INS_ColorImage*>(node) != nullptr;
    case uigen::kLabel: return dynamic_cast<INS_Label*>(node) != nullptr;
    case uigen::kImageLabel: return dynamic_cast<INS_ImageLabel*>(node) != nullptr;
    case uigen::kTextInput: return dynamic_cast<INS_TextInput*>(node) != nullptr;
    case uigen::kButton: return dynamic_cast<INS_Button*>(node) != nullptr;
    case uigen::kControlButton: return dynamic_cast<INS_ControlButton*>(node) != nullptr;
    case uigen::kLoader: return dynamic_cast<INS_UILoader*>(node) != nullptr;
    case uigen::kContainer:
    case uigen::kCommon: return dynamic_cast<INS_UIObject*>(node) != nullptr;
    }
    // A kind missing from the switch returns false, so an unknown kind fails the EXPECT_TRUE in
    // the test instead of passing it.
    return false;
}

// A root without a pair has one file at every height. A paired root takes the 960 variant only at
// exactly 960 and the 1136 variant otherwise, so "UI_hero" at 1024 gives "UI_hero_640x1136.xml".
std::string expectedFile(const uigen::RootInfo& r, float height)
{
    if (!r.pair)
        return std::string(r.name) + ".xml";
    return std::string(r.name) + (height == 960.0f ? "_640x960.xml" : "_640x1136.xml");
}

// Runs once per root descriptor; TearDown pops the autorelease pool so the nodes a case created
// are released before the next case.
class ManifestTest : public ::testing::TestWithParam<const uigen::RootInfo*> {
protected:
    void SetUp() override { kavtest::useLayoutBundles(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

TEST_P(ManifestTest, EveryElementBuiltNamedAndReadable)
{
    const uigen::RootInfo& r = *GetParam();
    // 1024 is neither layout height, so this pass checks that an unmatched height falls back to
    // the 1136 file.
    for (float height : {960.0f, 1136.0f, 1024.0f}) {
        SCOPED_TRACE(std::string(r.name) + " at height " + std::to_string((int)height));
        kavtest::WindowSize window(height);
        const std::string file = expectedFile(r, height);
        // fileName() is read while the WindowSize is in scope, so it must choose the same file as
        // expectedFile for that height.
        EXPECT_EQ(file, r.fileName());
        kavtest::LogCapture log;
        CCNode* root = r.make();
        ASSERT_NE(nullptr, root);
        // A complete layout file must produce no "wrong ui assets." line; the second test shows
        // one such line per missing key.
        EXPECT_EQ(0, kavtest::LogCapture::count("wrong ui assets."));
        INS_UINode* node = dynamic_cast<INS_UINode*>(root);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(file, node->getUIFileName());
        ASSERT_NE(nullptr, node->getUIAssets()) << file;
        if (r.hasCreate) {
            // rfind with position 0 returns 0 only when the UI name starts with the root name and
            // an underscore, e.g. "UI_bag_3" for "UI_bag"; any other result fails.
            EXPECT_EQ(0u, node->getUIName().rfind(std::string(r.name) + "_", 0));
        }
        // instanceNodes returns one entry per descriptor instance, in the same order, so nodes[i]
        // and nodes[in.parent] index it like r.instances.
        std::vector<CCNode*> nodes = uigen::instanceNodes(r, root);
        for (int i = 0; i < r.instanceCount; ++i) {
            const uigen::InstanceInfo& in = r.instances[i];
            SCOPED_TRACE(std::string(in.name) + " uiConfig_" + std::to_string(in.key));
            CCNode* n = nodes[i];
            ASSERT_NE(nullptr, n);
            INS_UISprite* w = dynamic_cast<INS_UISprite*>(n);
            ASSERT_NE(nullptr, w);
            EXPECT_EQ(in.name, w->getUIName());
            EXPECT_TRUE(hasKind(n, in.kind));
            // The class is optional in the descriptor; where it is given, the dynamic type must
            // equal it exactly, and a subclass fails.
            if (in.type) {
                EXPECT_TRUE(typeid(*n) == *in.type) << in.className;
            }
            // Common-library elements must not be touchable and must hold the very assets object
            // cached for the common library at this height, compared by pointer.
            if (in.kind == uigen::kCommon) {
                EXPECT_FALSE(w->isTouchable());
                const char* lib = height == 960.0f ? "UI_commonUI_960.xml" : "UI_commonUI_1136.xml";
                EXPECT_EQ(INS_UIAssetsCache::sharedDirector()->getUIAssets(lib),
                          dynamic_cast<INS_UIObject*>(n)->getUIAssets());
            }
            if (in.getter) {
                // A negative parent index means the getter is called on the root; otherwise it is
                // called on the parent instance's node built in this pass.
                CCNode* owner = in.parent < 0 ? root : nodes[in.parent];
                EXPECT_EQ(n, in.getter(owner)) << in.getterName;
            }
        }
        INS_UIAssets* assets = node->getUIAssets();
        if (r.dispose) {
            // Held before the cache lets go: the cache may hold the only reference (assets
            // loaded before this case's pool), and a freed address can be reused by the next load.
            assets->retain();
            r.dispose();
            // After dispose the cache must hold no entry under this root's file.
            EXPECT_EQ(nullptr, INS_UIAssetsCache::sharedDirector()->getUIAssets(file));
            CCNode* again = r.make();
            EXPECT_NE(assets, dynamic_cast<INS_UINode*>(again)->getUIAssets()); // read again
            assets->release();
        }
        // Drops the file after each height so the next height or root loads it anew; an unpaired
        // root uses the same file at all three heights.
        INS_UIAssetsCache::sharedDirector()->removeUIAssets(file);
        // Releases the nodes made at this height before the next pass; TearDown pops once more
        // after the loop.
        CCPoolManager::sharedPoolManager()->pop();
    }
}

TEST_P(ManifestTest, OneMissingKeyGivesOneLogLineAndOneNullMember)
{
    const uigen::RootInfo& r = *GetParam();
    // leaf is the index of the first widget instance, i.e. neither a container nor a common
    // element; the loop condition stops at the first match.
    int leaf = -1;
    for (int i = 0; i < r.instanceCount && leaf < 0; ++i)
        if (r.instances[i].kind != uigen::kContainer && r.instances[i].kind != uigen::kCommon)
            leaf = i;
    // Roots made only of containers and common elements have no key whose loss leaves a single
    // null member.
    if (leaf < 0)
        GTEST_SKIP() << "no widget element";
    // At 960 a paired root's fileName() names its 960 variant, which is the file edited below.
    kavtest::WindowSize window(960);
    const std::string file = r.fileName();
    // The key is removed from the assets object obtained from the cache under this file, which
    // make() is expected to read.
    INS_UIAssets* assets = INS_UIAssetsCache::sharedDirector()->createUIAssets("uis", file);
    ASSERT_NE(nullptr, assets);
    // The attribute name is "uiConfig_" followed by the key, e.g. key 7 gives "uiConfig_7";
    // removeUIAttribute must report that it was present.
    ASSERT_TRUE(assets->getUIAttributeMap()->removeUIAttribute("uiConfig_" + std::to_string(r.instances[leaf].key)));
    kavtest::LogCapture log;
    CCNode* root = r.make();
    EXPECT_EQ(1, kavtest::LogCapture::count("wrong ui assets."));
    std::vector<CCNode*> nodes = uigen::instanceNodes(r, root);
    for (int i = 0; i < r.instanceCount; ++i)
        EXPECT_EQ(i == leaf, nodes[i] == nullptr) << r.instances[i].name;
    // Discards the edited assets so later cases load the complete file.
    INS_UIAssetsCache::sharedDirector()->removeUIAssets(file);
}

// gtest requires each parameter name to be unique and made of letters, digits and underscores, so
// root names must meet that rule.
std::string rootName(const ::testing::TestParamInfo<const uigen::RootInfo*>& info)
{
    return info.param->name;
}

// Decoration libraries build no elements of their own; LayoutFormsTest checks their pieces.
std::vector<const uigen::RootInfo*> layoutRoots()
{
    std::vector<const uigen::RootInfo*> roots;
    for (const uigen::RootInfo* r : kavtest::allRoots())
        if (!r->library)
            roots.push_back(r);
    return roots;
}

// Instantiates the suite once for each non-library root.
INSTANTIATE_TEST_SUITE_P(Layouts, ManifestTest, ::testing::ValuesIn(layoutRoots()), rootName);

} // namespace
