// The world map's layout: its class names, the roads and points it has and lacks, the typed
// read of any point through the point-12 classes, the file by window height and a missing
// widget record.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "INS_UIAssetsCache.h"
#include "UI_bigmap.h"
#include "layout_test_env.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;

// The numbered names are aliases of one class per kind, so the casts the map makes are to the
// object's own type.
static_assert(std::is_same<UI_bigmap_mc_point_12, UI_bigmap_mc_point_52>::value, "every point is one class");
static_assert(std::is_same<UI_bigmap_mc_point_65, UI_bigmap_mc_point_0>::value, "every point is one class");
static_assert(std::is_same<UI_bigmap_mc_point_ed_41, UI_bigmap_mc_point_ed>::value, "markers are one class");
static_assert(std::is_same<UI_bigmap_mc_discovery_41, UI_bigmap_mc_discovery_54>::value, "one discovery class");
static_assert(std::is_same<UI_bigmap_mc_discoverytimer_41, UI_bigmap_mc_discoverytimer_2>::value, "one timer class");
static_assert(std::is_same<UI_bigmap_mc_road_1, UI_bigmap_mc_road_50>::value, "every road is one class");
static_assert(!std::is_same<UI_bigmap_mc_road_1, UI_bigmap_mc_point_12>::value, "roads and points stay apart");

namespace {

// Scans every generated root by name and returns nullptr when none is called UI_bigmap, which the
// callers turn into an ASSERT failure.
const uigen::RootInfo* bigmapRoot()
{
    for (const uigen::RootInfo* r : uigenAllRoots())
        if (std::string(r->name) == "UI_bigmap")
            return r;
    return nullptr;
}

using kavtest::keyOf;

class BigMapLayoutTest : public ::testing::Test {
protected:
    // Every test here loads the layout bundles before it creates a map.
    void SetUp() override { kavtest::useLayoutBundles(); }
    // Drops the map's cached assets and pops the autorelease pool, so the maps that create()
    // autoreleased are gone before the next test starts.
    void TearDown() override
    {
        UI_bigmap::disposeUIAssets();
        CCPoolManager::sharedPoolManager()->pop();
    }
};

// The name set starts with the root's own name, so 427 counts that name plus each distinct
// non-empty class name. With 906 distinct keys whose smallest is 1 and largest is 906, the keys
// are exactly 1 to 906 with no gap.
TEST_F(BigMapLayoutTest, FourHundredTwentySevenClassNamesOverKeysOneTo906)
{
    const uigen::RootInfo* r = bigmapRoot();
    ASSERT_NE(nullptr, r);
    std::set<std::string> names{r->name};
    std::set<const std::type_info*> types;
    std::set<int> keys;
    for (int i = 0; i < r->instanceCount; ++i) {
        const uigen::InstanceInfo& in = r->instances[i];
        EXPECT_TRUE(keys.insert(in.key).second) << "key " << in.key << " used twice";
        // Instances with a null or empty class name still use up a key, but they add no name and
        // no type.
        if (in.className && *in.className) {
            names.insert(in.className);
            // Types are collected by type_info address: because the numbered names are aliases,
            // the 427 names come down to 9 types.
            types.insert(in.type);
        }
    }
    EXPECT_EQ(427u, names.size());
    EXPECT_EQ(9u, types.size());  // road, point, its six inner kinds and the snow anchor
    EXPECT_EQ(906u, keys.size());
    EXPECT_EQ(1, *keys.begin());
    EXPECT_EQ(906, *keys.rbegin());
}

TEST_F(BigMapLayoutTest, RoadsAndPointsThatExistAndThatDoNot)
{
    kavtest::WindowSize window(1136);
    UI_bigmap* map = UI_bigmap::create();
    // 47 roads (50 less the gaps 6, 9 and 28), 54 points (0 to 52 plus 65) and the snow anchor
    // give 102.
    EXPECT_EQ(102u, map->getChildrenCount());
    for (int n = 1; n <= 50; ++n) {
        const bool gap = n == 6 || n == 9 || n == 28;
        EXPECT_EQ(!gap, map->getChildContainerByName("mc_road_" + std::to_string(n)) != nullptr) << "road " << n;
    }
    for (int n = 0; n <= 66; ++n) {
        // Points 53 to 64 and 66 must be absent; 65 is the only point above 52.
        const bool exists = n <= 52 || n == 65;
        EXPECT_EQ(exists, map->getChildContainerByName("mc_point_" + std::to_string(n)) != nullptr) << "point " << n;
    }
    EXPECT_NE(nullptr, map->getMc_gravityPoint_snow());
    EXPECT_EQ("mc_gravityPoint_snow", map->getMc_gravityPoint_snow()->getUIName());
}

// Groups 1, 26 and 54 (points 52, 27 and 0) read through the point-12 classes: each yields its
// own elements with its own keys.
TEST_F(BigMapLayoutTest, AnyPointReadsThroughThePointTwelveClasses)
{
    kavtest::WindowSize window(960);
    // Marks keys 1 to 906 of the 960 file, which is the file this window height loads.
    ASSERT_TRUE(kavtest::markKeys("UI_bigmap_640x960.xml", 1, 906));
    UI_bigmap* map = UI_bigmap::create();
    const struct {
        int point;
        int group;
    } cases[] = {{52, 1}, {27, 26}, {0, 54}, {12, 41}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        // Each group takes 15 consecutive keys from 94 on. Group 1 gives b = 94 and point 52 at
        // 109; group 54 gives b = 889 and point 0 at 904.
        const int b = 94 + 15 * (c.group - 1);
        INS_UIContainer* found = map->getChildContainerByName("mc_point_" + std::to_string(c.point));
        ASSERT_NE(nullptr, found);
        // dynamic_cast gives null rather than a bad pointer if this point's object isn't the
        // point-12 class.
        UI_bigmap_mc_point_12* point = dynamic_cast<UI_bigmap_mc_point_12*>(found);
        ASSERT_NE(nullptr, point);
        // The point itself is last in its run of 15: children get their keys before their
        // container.
        EXPECT_EQ(b + 15, keyOf(point));
        EXPECT_EQ(b + 2, keyOf(point->getMc_point_ed()));
        UI_bigmap_mc_point_ed_41* marker = point->getMc_point_ed();
        // The marker's caption (b + 1) comes before the marker (b + 2), the same children-first
        // order.
        EXPECT_EQ(b + 1, keyOf(marker->getMc_point_ed_defaultName_0()));
        EXPECT_EQ(b + 4, keyOf(point->getMc_point_ing()));
        UI_bigmap_mc_discovery_41* discovery = point->getMc_discovery();
        EXPECT_EQ(b + 12, keyOf(discovery));
        UI_bigmap_mc_discoverytimer_41* timer = discovery->getMc_discoverytimer();
        // The timer (b + 9) follows its bar (b + 6) and its text (b + 8). The discovery (b + 12)
        // follows the timer and the gravity point (b + 11).
        EXPECT_EQ(b + 9, keyOf(timer));
        EXPECT_EQ(b + 6, keyOf(timer->getMc_bar()));
        EXPECT_EQ(b + 8, keyOf(timer->getTxt_timer()));
        EXPECT_EQ(b + 11, keyOf(discovery->getChildContainerByName("mc_gravityPoint")));
        EXPECT_EQ(b + 13, keyOf(point->getTxt_sectionname()));
        EXPECT_EQ(b + 14, keyOf(point->getTxt_levellimit()));
    }
    // Roads take 2j - 1 and 2j in creation order: road 5 is the fifth, road 7 the sixth.
    EXPECT_EQ(10, keyOf(map->getChildContainerByName("mc_road_5")));
    EXPECT_EQ(12, keyOf(map->getChildContainerByName("mc_road_7")));
    // Road 27 is the twenty-fifth because roads 6 and 9 are missing, so it takes 2 × 25 = 50.
    EXPECT_EQ(50, keyOf(map->getChildContainerByName("mc_road_27")));
    // Road 28 is missing too, so road 29 is the twenty-sixth and takes 52.
    EXPECT_EQ(52, keyOf(map->getChildContainerByName("mc_road_29")));
    // The snow anchor takes the last key, after point 0's 904.
    EXPECT_EQ(906, keyOf(map->getMc_gravityPoint_snow()));
}

TEST_F(BigMapLayoutTest, FileByWindowHeight)
{
    // Only exactly 960 picks the 960 file: 1024 gets the 1136 file, like 1136 itself.
    for (float height : {960.0f, 1136.0f, 1024.0f}) {
        kavtest::WindowSize window(height);
        UI_bigmap* map = UI_bigmap::create();
        EXPECT_EQ(height == 960.0f ? "UI_bigmap_640x960.xml" : "UI_bigmap_640x1136.xml", map->getUIFileName());
        UI_bigmap::disposeUIAssets();
    }
}

TEST_F(BigMapLayoutTest, OneMissingWidgetRecordGivesOneLineAndOneNullMember)
{
    kavtest::WindowSize window(1136);
    // Loads the 1136 file into the cache first, so the record removed below is missing from the
    // assets that create() then uses.
    INS_UIAssets* assets = INS_UIAssetsCache::sharedDirector()->createUIAssets("uis", "UI_bigmap_640x1136.xml");
    ASSERT_NE(nullptr, assets);
    // Group 26's section name (point 27): key 94 + 15 * 25 + 13.
    assets->getUIAttributeMap()->removeUIAttribute(uigen::keyName(94 + 15 * 25 + 13));
    kavtest::LogCapture log;
    UI_bigmap* map = UI_bigmap::create();
    // One missing record gives one log line, not one line per element that depends on it.
    EXPECT_EQ(1, kavtest::LogCapture::count("wrong ui assets."));
    auto* broken = static_cast<UI_bigmap_mc_point_12*>(map->getChildContainerByName("mc_point_27"));
    ASSERT_NE(nullptr, broken);
    // Only the member built from the removed record is null. The same point's level limit (key
    // 483) stays, and so does point 26's caption.
    EXPECT_EQ(nullptr, broken->getTxt_sectionname());
    EXPECT_NE(nullptr, broken->getTxt_levellimit());
    auto* whole = static_cast<UI_bigmap_mc_point_12*>(map->getChildContainerByName("mc_point_26"));
    EXPECT_NE(nullptr, whole->getTxt_sectionname());
}

} // namespace
