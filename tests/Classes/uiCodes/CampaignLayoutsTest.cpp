// The campaign screens' own layouts: the old tower's ranking and its row, the sweep results and
// their row, the exploration notice. Every key up to the last once; the sweep row's four slots are
// one class whose members take their own keys; the file by window height.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "UI_discovery_begin.h"
#include "UI_fuben_sao.h"
#include "UI_fubensao_cell.h"
#include "UI_tower_rank.h"
#include "UI_tower_rankcell.h"
#include "layout_test_env.h"

using namespace cocos2d;
using namespace zuz1000;
using kavtest::keyOf;

// Whatever a slot is named, it can be cast to the slot-0 class.
static_assert(std::is_same<UI_fubensao_cell_mc_item_0, UI_fubensao_cell_mc_item_1>::value &&
                  std::is_same<UI_fubensao_cell_mc_item_0, UI_fubensao_cell_mc_item_2>::value &&
                  std::is_same<UI_fubensao_cell_mc_item_0, UI_fubensao_cell_mc_item_3>::value,
              "the sweep row's slots are one class");

namespace {

class CampaignLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override { kavtest::useLayoutBundles(); }
    // Assets are not disposed here: each test removes or disposes the files it loaded.
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

// A plain TEST, because it reads only the generated root tables and loads no bundle.
TEST(CampaignLayoutKeys, EveryKeyUpToTheLastOnce)
{
    struct Case {
        const char* root;
        int lastKey;
        int classes;
    };
    // Count and maximum are both compared with lastKey: when the keys are distinct and start at 1,
    // that leaves no gap. classes counts distinct container class names, so the root's own name is
    // not included and UI_tower_rank has none.
    const Case cases[] = {{"UI_tower_rank", 10, 0},    {"UI_tower_rankcell", 7, 1}, {"UI_fuben_sao", 7, 2},
                          {"UI_fubensao_cell", 29, 6}, {"UI_discovery_begin", 8, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const uigen::RootInfo* root = nullptr;
        // The loop doesn't stop at a match, so if two roots had the same name the last one would
        // win.
        for (const uigen::RootInfo* r : uigenAllRoots())
            if (std::string(c.root) == r->name)
                root = r;
        ASSERT_NE(nullptr, root);
        std::set<int> keys;
        std::set<std::string> classes;
        for (int i = 0; i < root->instanceCount; ++i) {
            EXPECT_TRUE(keys.insert(root->instances[i].key).second) << root->instances[i].key;
            // Only container instances add a class name: leaves use up keys but name no class.
            if (root->instances[i].kind == uigen::kContainer)
                classes.insert(root->instances[i].className);
        }
        EXPECT_EQ(size_t(c.lastKey), keys.size());
        EXPECT_EQ(c.lastKey, *keys.rbegin());
        EXPECT_EQ(size_t(c.classes), classes.size());
    }
}

// Slot k is built from keys 3 + 6k to 7 + 6k in its container 8 + 6k.
TEST_F(CampaignLayoutsTest, SweepRowSlotsTakeTheirOwnKeys)
{
    kavtest::WindowSize window(960);
    ASSERT_TRUE(kavtest::markKeys("UI_fubensao_cell.xml", 1, 29));
    UI_fubensao_cell* row = UI_fubensao_cell::create();
    ASSERT_NE(nullptr, row->getMc_item());
    // The slot holder takes 27, right after slot 3's container at 8 + 6 × 3 = 26, and the row's
    // two texts follow it.
    EXPECT_EQ(27, keyOf(row->getMc_item()));
    EXPECT_EQ(28, keyOf(row->getTxt_num()));
    EXPECT_EQ(29, keyOf(row->getTxt_reward()));
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        auto* slot = static_cast<UI_fubensao_cell_mc_item_0*>(
            row->getMc_item()->getChildContainerByName("mc_item_" + std::to_string(k)));
        ASSERT_NE(nullptr, slot);
        // Slot k's container closes its run: k = 0 takes 8, k = 3 takes 26.
        EXPECT_EQ(8 + 6 * k, keyOf(slot));
        // The icon loader is the second key of the slot's run (4 + 6k, after 3 + 6k).
        EXPECT_EQ(4 + 6 * k, keyOf(slot->getChildUILoader("loader_iconbottom")));
        EXPECT_EQ(7 + 6 * k, keyOf(slot->getChildImageLabelByName("txt_num")));
    }
    // The cell is removed by file name, because it loads one file whatever the window height.
    INS_UIAssetsCache::sharedDirector()->removeUIAssets("UI_fubensao_cell.xml");
}

TEST_F(CampaignLayoutsTest, RootsChooseTheirFileByWindowHeightAndCellsOneFile)
{
    for (float height : {960.0f, 1136.0f, 1024.0f}) {
        SCOPED_TRACE(height);
        kavtest::WindowSize window(height);
        // Any height other than 960, here 1024, selects the 1136 file.
        const std::string size = height == 960.0f ? "_640x960.xml" : "_640x1136.xml";
        EXPECT_EQ("UI_tower_rank" + size, UI_tower_rank::create()->getUIFileName());
        EXPECT_EQ("UI_fuben_sao" + size, UI_fuben_sao::create()->getUIFileName());
        EXPECT_EQ("UI_discovery_begin" + size, UI_discovery_begin::create()->getUIFileName());
        // The cells keep a single file whatever the height.
        EXPECT_EQ("UI_tower_rankcell.xml", UI_tower_rankcell::create()->getUIFileName());
        EXPECT_EQ("UI_fubensao_cell.xml", UI_fubensao_cell::create()->getUIFileName());
        UI_tower_rank::disposeUIAssets();
        UI_fuben_sao::disposeUIAssets();
        UI_discovery_begin::disposeUIAssets();
    }
}

} // namespace
