// The battle screens' layouts beyond the manifest: the result screen's repeated
// containers share one class under their numbered names, each reward slot and star
// place sits on its own run of keys in both files, and every layout uses its keys
// from 1 to its last.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "UI_battle.h"
#include "UI_battle_result.h"
#include "UI_failhandler.h"
#include "layout_test_env.h"

using namespace cocos2d;
using namespace zuz1000;

// The numbered containers must alias one generated class, while each gravityPoint variant stays a
// distinct class.
static_assert(std::is_same_v<UI_battle_result_loader_item_0, UI_battle_result_loader_item_3>, "reward slots");
static_assert(std::is_same_v<UI_battle_result_mc_lord, UI_battle_result_mc_lord_4>, "wear marks");
static_assert(std::is_same_v<UI_battle_result_mc_minutes, UI_battle_result_mc_minutes_4>, "race marks");
static_assert(std::is_same_v<UI_battle_result_mc_star, UI_battle_result_mc_star_3>, "stars");
static_assert(std::is_same_v<UI_battle_result_mc_stargroup_0, UI_battle_result_mc_stargroup_2>, "star places");
static_assert(!std::is_same_v<UI_battle_result_mc_gravityPoint, UI_battle_result_mc_gravityPoint_2>, "the badge's point");
static_assert(!std::is_same_v<UI_battle_result_mc_gravityPoint_2, UI_battle_result_mc_gravityPoint_3>, "the loss's point");

namespace {

// A button stands on its centre: its key is where its left edge was put.
int buttonKey(CCNode* button)
{
    // A button's left edge lies 1000 + key from the origin, so a left edge at 1011 gives key 11.
    return static_cast<int>(button->boundingBox().getMinX()) - 1000;
}

// Linear search over every generated root; returns null if no root has the name.
const uigen::RootInfo* rootNamed(const std::string& name)
{
    for (const uigen::RootInfo* r : uigenAllRoots())
        if (name == r->name)
            return r;
    return nullptr;
}

// The keys must be distinct, as many as lastKey, and run from 1 to lastKey, which together means
// no gaps.
TEST(BattleLayoutKeys, EveryKeyUpToTheLastIsUsedOnce)
{
    struct Case {
        const char* root;
        int lastKey;
    };
    const Case cases[] = {{"UI_battle", 25},         {"UI_battle_small", 4},       {"UI_battle_begin", 10},
                          {"UI_battle_pause", 10},   {"UI_battle_round", 2},       {"UI_battlePreload", 10},
                          {"UI_battle_result", 101}, {"UI_failhandler", 12},       {"UI_dialog", 20},
                          {"UI_movieback", 4},       {"UI_battle_firstguide", 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const uigen::RootInfo* r = rootNamed(c.root);
        ASSERT_NE(nullptr, r);
        std::set<int> keys;
        for (int i = 0; i < r->instanceCount; ++i)
            EXPECT_TRUE(keys.insert(r->instances[i].key).second) << r->instances[i].key;
        EXPECT_EQ((size_t)c.lastKey, keys.size());
        EXPECT_EQ(1, *keys.begin());
        EXPECT_EQ(c.lastKey, *keys.rbegin());
    }
}

class BattleLayoutsTest : public ::testing::Test {
protected:
    // Each test switches to the layout bundles first, and TearDown pops the autorelease pool so
    // the created screens are released.
    void SetUp() override { kavtest::useLayoutBundles(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

// Slot k uses the sets 13 + 10k to 22 + 10k; its parts are found by name alike in
// both files, and the slot by its read operation and by name.
TEST_F(BattleLayoutsTest, RewardSlotsAndStarPlacesAtTheirOwnKeys)
{
    // The same keys must appear at both window heights.
    for (float height : {960.0f, 1136.0f}) {
        SCOPED_TRACE(height);
        kavtest::WindowSize window(height);
        const char* file = UI_battle_result::uiFileName();
        ASSERT_TRUE(kavtest::markKeys(file, 1, 101));
        UI_battle_result* result = UI_battle_result::create();
        UI_battle_result_mc_rewardbar* bar = result->getMc_rewardbar();
        ASSERT_NE(nullptr, bar);
        EXPECT_EQ(62, kavtest::keyOf(bar));
        // The generated getters and the by-name lookup must return the same objects.
        INS_UIContainer* byReadOperation[] = {bar->getLoader_item_0(), bar->getLoader_item_1(),
                                              bar->getLoader_item_2(), bar->getLoader_item_3()};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            INS_UIContainer* slot = bar->getChildContainerByName("loader_item_" + std::to_string(k));
            ASSERT_NE(nullptr, slot);
            EXPECT_EQ(byReadOperation[k], slot);
            // Slot 0 sits at key 22 and slot 3 at key 52, ten keys apart, with its parts at fixed
            // offsets below.
            EXPECT_EQ(22 + 10 * k, kavtest::keyOf(slot));
            EXPECT_EQ(14 + 10 * k, kavtest::keyOf(slot->getChildUILoader("loader_itemicon")));
            EXPECT_EQ(15 + 10 * k, kavtest::keyOf(slot->getChildUILoader("loader_itembottom")));
            EXPECT_EQ(16 + 10 * k, kavtest::keyOf(slot->getChildUILoader("loader_piece")));
            INS_UIContainer* lord = slot->getChildContainerByName("mc_lord");
            ASSERT_NE(nullptr, lord);
            EXPECT_EQ(19 + 10 * k, kavtest::keyOf(lord));
            EXPECT_EQ(18 + 10 * k, kavtest::keyOf(lord->getChildLabelByName("txt_lord")));
            // Valid because every slot class aliases loader_item_0, as asserted at the top.
            auto* typed = static_cast<UI_battle_result_loader_item_0*>(slot);
            EXPECT_EQ(21 + 10 * k, kavtest::keyOf(typed->getMc_minutes()));
        }
        UI_battle_result_mc_stargroup_0* places[] = {result->getMc_stargroup_0(), result->getMc_stargroup_1(),
                                                     result->getMc_stargroup_2()};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(places[k], result->getChildContainerByName("mc_stargroup_" + std::to_string(k)));
            // The star places sit at keys 80, 83 and 86, each with its star one key lower.
            EXPECT_EQ(80 + 3 * k, kavtest::keyOf(places[k]));
            EXPECT_EQ(79 + 3 * k, kavtest::keyOf(places[k]->getChildContainerByName("mc_star")));
        }
        EXPECT_EQ(77, kavtest::keyOf(result->getMc_stargift_button()));
        EXPECT_EQ(72, kavtest::keyOf(result->getMc_stargift_button()->getMc_starbar_bar()));
        EXPECT_EQ(99, kavtest::keyOf(result->getMc_pvp()->getTxt_gold()));
        EXPECT_EQ(101, kavtest::keyOf(result->getMc_touch()));
        // Assets are disposed, so the next height creates the screen from scratch.
        UI_battle_result::disposeUIAssets();
    }
}

TEST_F(BattleLayoutsTest, TheBarsButtonsAndThePopupsPartsAtTheirSets)
{
    ASSERT_TRUE(kavtest::markKeys(UI_battle::uiFileName(), 1, 25));
    UI_battle* bar = UI_battle::create();
    const std::pair<const char*, int> buttons[] = {
        {"btn_x1", 1}, {"btn_x2", 2}, {"btn_x3", 10}, {"btn_go", 11}, {"btn_stop", 12}, {"btn_closeauto", 15}, {"btn_skip", 21}};
    // Buttons are checked through their left edge, since they are placed by their centre.
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.first);
        EXPECT_EQ(b.second, buttonKey(bar->getChildButtonByName(b.first)));
    }
    EXPECT_EQ(8, kavtest::keyOf(bar->getMc_move()));
    EXPECT_EQ(5, kavtest::keyOf(bar->getMc_move()->getChildContainerByName("mc_movebar")));
    EXPECT_EQ(7, kavtest::keyOf(bar->getMc_move()->getChildLabelByName("txt_movetimes")));
    EXPECT_EQ(24, kavtest::keyOf(bar->getMc_name()));
    EXPECT_EQ(25, kavtest::keyOf(bar->getTxt_time()));
    UI_battle::disposeUIAssets();

    ASSERT_TRUE(kavtest::markKeys(UI_failhandler::uiFileName(), 1, 12));
    UI_failhandler* popup = UI_failhandler::create();
    EXPECT_EQ(6, kavtest::keyOf(popup->getMc_box()));
    EXPECT_EQ(8, kavtest::keyOf(popup->getMc_hero()));
    EXPECT_EQ(11, kavtest::keyOf(popup->getChildContainerByName("mc_touch")));
    EXPECT_EQ(12, buttonKey(popup->getChildButtonByName("btn_close")));
    // Removes the popup's assets from the shared cache by file name.
    INS_UIAssetsCache::sharedDirector()->removeUIAssets(UI_failhandler::uiFileName());
}

} // namespace
