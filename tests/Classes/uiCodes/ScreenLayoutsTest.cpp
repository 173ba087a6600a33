// The campaign and hero screens' layouts beyond the manifest: their numbered classes are
// one type each, so that a screen reads any group through the first group's accessors
// and finds there the element of that group's own keys; every key from 1 to the
// layout's last is used; and the grids' hand-written slot class.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "SelectCell.h"
#include "UI_equipnew_mixcell.h"
#include "UI_fuben_cell.h"
#include "UI_fuben_new_cell.h"
#include "UI_hero.h"
#include "UI_herolist_listcell.h"
#include "UI_soulup.h"
#include "UI_towermap.h"
#include "UI_towerstatebonus.h"
#include "layout_test_env.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;

// Each is_same_v assertion breaks the build if the numbered groups stop sharing one class, which
// the reads through the first group's class below need; the negated ones keep differing groups
// apart.
static_assert(std::is_same_v<UI_fuben_cell_mc_stargroup_0, UI_fuben_cell_mc_stargroup_2>, "star groups");
static_assert(std::is_same_v<UI_fuben_cell_mc_nostar, UI_fuben_cell_mc_nostar_3>, "empty stars");
static_assert(std::is_same_v<UI_fuben_new_cell_mc_fubennormal, UI_fuben_new_cell_mc_bossbattle>, "colour and grey pairs");
static_assert(std::is_same_v<UI_fuben_new_cell_mc_color, UI_fuben_new_cell_mc_color_8>, "colour halves");
static_assert(std::is_same_v<UI_towerstatebonus_mc_state0, UI_towerstatebonus_mc_state2>, "bonus offers");
static_assert(std::is_same_v<UI_towerstatebonus_mc_bottom, UI_towerstatebonus_mc_bottom_3>, "offer bottoms");
static_assert(std::is_same_v<UI_towermap_mc_stage0, UI_towermap_mc_stage14>, "floor nodes");
static_assert(std::is_same_v<UI_towermap_mc_stagepoint, UI_towermap_mc_stagepoint_15>, "floor points");
static_assert(std::is_same_v<UI_towermap_mc_gravityPoint, UI_towermap_mc_gravityPoint_30>, "gravity points of both kinds");
// Stage and bonus nodes must remain separate classes, since the floor map test casts each to its
// own kind.
static_assert(!std::is_same_v<UI_towermap_mc_stage0, UI_towermap_mc_bonus0>, "node kinds stay apart");
static_assert(std::is_same_v<UI_hero_mc_fuwen0, UI_hero_mc_fuwen3>, "rune slots");
static_assert(std::is_same_v<UI_hero_mc_lockimg, UI_hero_mc_lockimg_4>, "rune slot locks");
static_assert(std::is_same_v<UI_hero_mc_redpoint_equip_5, UI_hero_mc_redpoint_equip_10>, "equipment red points");
// The rune slot's red point class must differ from the equipment slots' one.
static_assert(!std::is_same_v<UI_hero_mc_redpoint_equip, UI_hero_mc_redpoint_equip_5>, "rune and equipment slots differ");
static_assert(std::is_same_v<UI_hero_mc_star_0, UI_hero_mc_star_4>, "hero stars");
static_assert(std::is_same_v<UI_hero_mc_lock_2, UI_hero_mc_lock_0>, "level locks");
static_assert(std::is_same_v<UI_soulup_mc_mainhero, UI_soulup_mc_mainhero_2>, "both panels' hero cards");
static_assert(std::is_same_v<UI_soulup_mc_star_0, UI_soulup_mc_star_4_2>, "stars of both cards");
static_assert(std::is_same_v<UI_soulup_mc_onestar, UI_soulup_mc_onestar_10>, "star images of both cards");
static_assert(std::is_same_v<UI_soulup_mc_money, UI_soulup_mc_money_2>, "coin lines");
// The develop panel's slot has one accessor less, so it keeps its own class and is read through
// its own accessors.
static_assert(!std::is_same_v<UI_soulup_mc_eathero_0, UI_soulup_mc_eathero_0_2>, "the develop slot lacks one accessor");
static_assert(std::is_same_v<UI_equipnew_mixcell_mc_eatitem_0, UI_equipnew_mixcell_mc_eatitem_3>, "ingredient slots");
static_assert(std::is_same_v<UI_herolist_listcell_hero_info_0, UI_herolist_listcell_hero_info_3>, "hero slots");
static_assert(std::is_same_v<UI_herolist_listcell_mc_select, UI_herolist_listcell_mc_select_4>, "owned marks");
// The hand-written grid slot must derive from the layout's slot class.
static_assert(std::is_base_of<UI_select_cell, SelectCell>::value, "the grid slot is the generated slot");

namespace {

// TearDown pops the autorelease pool so each test's screens are released.
class ScreenLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override { kavtest::useLayoutBundles(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

// Linear search by name over all roots; returns nullptr when no root matches, which the keys test
// turns into a failed ASSERT.
const uigen::RootInfo* rootNamed(const std::string& name)
{
    for (const uigen::RootInfo* r : uigenAllRoots())
        if (name == r->name)
            return r;
    return nullptr;
}

// Each layout's last key, and the number of its nested class names where the layout
// tables give it (0: not given or none).
TEST(ScreenLayoutKeys, EveryKeyUpToTheLastIsUsedOnce)
{
    // lastKey is the highest key expected in the root's instances; classNames is the expected
    // number of distinct container class names, and 0 skips that check.
    struct Case {
        const char* root;
        int lastKey;
        int classNames;
    };
    const Case cases[] = {
        {"UI_towermap", 181, 105},    {"UI_fuben_normal", 10, 1},      {"UI_fuben_cell", 68, 32},
        {"UI_tower", 24, 6},          {"UI_tower_cell", 4, 0},         {"UI_fuben_new", 16, 7},
        {"UI_fuben_new_cell", 86, 0}, {"UI_minutes", 14, 2},           {"UI_randomfuben", 4, 1},
        {"UI_newtower_exchange", 12, 2}, {"UI_towernew_exchangecell", 16, 3}, {"UI_towerstatebonus", 34, 10},
        {"UI_hero", 205, 80},         {"UI_hero_cell", 14, 5},         {"UI_herodetail", 89, 0},
        {"UI_skill_titlecell", 7, 3}, {"UI_select", 16, 3},            {"UI_select_cell", 17, 5},
        {"UI_equip_option", 28, 0},   {"UI_herolist_star", 113, 37},   {"UI_soulup", 141, 57},
        {"UI_equip_new", 38, 0},      {"UI_equipnew_mixcell", 48, 0},  {"UI_equipnew_getcell", 4, 1},
        {"UI_herolist_list", 10, 1},  {"UI_herolist_qualitycell", 12, 6}, {"UI_herolist_listcell", 48, 12},
        {"UI_fuwen_upgrate", 17, 4},  {"UI_fuwenselect_cell", 46, 0},
        // hero quality, PvP, shop, bag, results, visit and guild
        {"UI_upgrate", 151, 56},          {"UI_skill_infocell", 8, 3},      {"UI_fuwen", 46, 21},
        {"UI_pvp", 24, 6},                {"UI_pvp_cell", 14, 2},           {"UI_pvp_rankcell", 7, 1},
        {"UI_pvp_rank_yesterday", 10, 3}, {"UI_pvp_exchangecell", 13, 2},   {"UI_jjc", 48, 16},
        {"UI_jjc_cell_2", 19, 6},         {"UI_jjc_cell", 20, 6},           {"UI_jjc_exchangecell", 16, 3},
        {"UI_jjcgift", 35, 7},            {"UI_jjcgift_cell", 24, 6},       {"UI_pvpalliancebattle", 66, 26},
        {"UI_pvpalliance_check", 4, 0},   {"UI_pvpalliance_checkcell", 10, 3}, {"UI_shop_random", 105, 33},
        {"UI_shopsell_cell", 16, 3},      {"UI_bag", 25, 7},                {"UI_itemtips", 13, 2},
        {"UI_vip", 73, 17},               {"UI_vip_cell", 2, 0},            {"UI_rewardbox", 35, 6},
        {"UI_rewardbox_big", 7, 2},       {"UI_small_cell", 8, 2},          {"UI_manyitem", 6, 2},
        {"UI_newitem_tenth", 72, 16},     {"UI_newitem", 77, 32},           {"UI_batchshopping", 22, 2},
        {"UI_superstone", 12, 4},         {"UI_manyitem_cell", 7, 2},       {"UI_visiting", 90, 36},
        {"UI_gang_information", 123, 41}, {"UI_gang_information_cell", 2, 0}, {"UI_gang_home_cell", 312, 131},
        // shortage dialog, month card and recharge
        {"UI_needalert", 26, 6},          {"UI_charge_month", 9, 2},        {"UI_charge_monthcell", 5, 3},
        {"UI_charge_othermoney", 10, 2},  {"UI_charge_cell", 8, 1},
    
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const uigen::RootInfo* r = rootNamed(c.root);
        // An ASSERT inside the loop ends the whole test at the first unknown root, so the cases
        // after it are not checked.
        ASSERT_NE(nullptr, r);
        std::set<int> keys;
        std::set<std::string> classes;
        for (int i = 0; i < r->instanceCount; ++i) {
            // insert reports false for a key already seen, so each duplicate fails and prints that
            // key.
            EXPECT_TRUE(keys.insert(r->instances[i].key).second) << r->instances[i].key;
            // Only containers contribute class names, and the set collapses repeats, so numbered
            // groups sharing one class count once.
            if (r->instances[i].kind == uigen::kContainer)
                classes.insert(r->instances[i].className);
        }
        // lastKey distinct keys with minimum 1 and maximum lastKey must be exactly 1..lastKey:
        // with lastKey 4, the keys {1, 2, 4, 5} pass the size check but fail the maximum check.
        EXPECT_EQ((size_t)c.lastKey, keys.size());
        EXPECT_EQ(1, *keys.begin());
        EXPECT_EQ(c.lastKey, *keys.rbegin());
        if (c.classNames) {
            EXPECT_EQ((size_t)c.classNames, classes.size());
        }
    }
}

TEST_F(ScreenLayoutsTest, StarGroupsReadThroughTheFirstGroup)
{
    // The expected numbers assume every key from 1 to 68 in this file can be read back through
    // keyOf.
    ASSERT_TRUE(kavtest::markKeys("UI_fuben_cell.xml", 1, 68));
    UI_fuben_cell* row = UI_fuben_cell::create();
    UI_fuben_cell_mc_starbar* bar = row->getMc_fuben()->getMc_starbar();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        INS_UIContainer* group = bar->getChildContainerByName("mc_stargroup_" + std::to_string(k));
        ASSERT_NE(nullptr, group);
        // An exact type check comes before the static_cast, so the cast is only done on a group of
        // the first group's class.
        ASSERT_TRUE(typeid(*group) == typeid(UI_fuben_cell_mc_stargroup_0));
        auto* g = static_cast<UI_fuben_cell_mc_stargroup_0*>(group);
        // Group k's empty star is at 15 + 5k and its star at 17 + 5k; group 2 gives 25 and 27.
        EXPECT_EQ(15 + 5 * k, kavtest::keyOf(g->getMc_nostar()));
        EXPECT_EQ(17 + 5 * k, kavtest::keyOf(g->getMc_star()));
        // Every group's star keeps the unnumbered layout name.
        EXPECT_EQ("mc_star", g->getMc_star()->getUIName());
    }
    INS_UIAssetsCache::sharedDirector()->removeUIAssets("UI_fuben_cell.xml");
}

TEST_F(ScreenLayoutsTest, BonusOffersReadThroughTheFirstOffer)
{
    for (float height : {960.0f, 1136.0f}) {
        SCOPED_TRACE(height);
        kavtest::WindowSize window(height);
        // The file name is read inside the WindowSize scope, so it names the variant create() will
        // load at this height.
        const char* file = UI_towerstatebonus::uiFileName();
        ASSERT_TRUE(kavtest::markKeys(file, 1, 34));
        UI_towerstatebonus* screen = UI_towerstatebonus::create();
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            auto* offer = static_cast<UI_towerstatebonus_mc_state0*>(
                screen->getMc_chara()->getChildContainerByName("mc_state" + std::to_string(k)));
            ASSERT_NE(nullptr, offer);
            // Offers take 8 keys each: offer 2 has its image at 23, its name at 25 and its state
            // text at 27.
            EXPECT_EQ(7 + 8 * k, kavtest::keyOf(offer->getLoader_img()));
            EXPECT_EQ(9 + 8 * k, kavtest::keyOf(offer->getTxt_statename()));
            EXPECT_EQ(11 + 8 * k, kavtest::keyOf(offer->getTxt_state0()));
        }
        // Dropping the file lets the second height load and mark its own variant.
        UI_towerstatebonus::disposeUIAssets();
    }
}

// The floor map's nodes in their creation order: each node's keys follow the last node's.
TEST_F(ScreenLayoutsTest, FloorMapNodesInCreationOrder)
{
    ASSERT_TRUE(kavtest::markKeys("UI_towermap.xml", 1, 181));
    UI_towermap* map = UI_towermap::create();
    // Creation order, not numeric order: stage3 precedes stage2, and stage11 and stage12 come
    // before bonus11 and bonus12.
    const char* order[] = {"stage0", "bonus0", "stage1", "bonus1", "stage3", "bonus3", "stage2", "bonus2",
                           "stage4", "bonus4", "stage5", "bonus5", "stage6", "bonus6", "stage7", "bonus7",
                           "stage8", "bonus8", "stage9", "bonus9", "stage10", "bonus10", "stage11", "stage12",
                           "bonus11", "bonus12", "stage13", "bonus13", "stage14", "bonus14"};
    // next is the first key of the current node's block; blocks begin at 2, so key 1 lies outside
    // them.
    int next = 2;
    unsigned int child = 1; // after the backdrop
    for (const char* n : order) {
        SCOPED_TRACE(n);
        const std::string name = std::string("mc_") + n;
        INS_UIContainer* node = map->getChildContainerByName(name);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(node, map->getChildAt(child++)); // drawn in creation order
        // Compares the five characters after the "mc_" prefix to tell stages from bonuses.
        if (name.compare(3, 5, "stage") == 0) {
            auto* stage = static_cast<UI_towermap_mc_stage0*>(node);
            // A stage's block holds 5 keys: its point at next, its gravity point at next + 3 and
            // the node itself at next + 4.
            EXPECT_EQ(next, kavtest::keyOf(stage->getMc_stagepoint()->getMc_stagepoint_defaultName_0()));
            EXPECT_EQ(next + 3, kavtest::keyOf(stage->getMc_gravityPoint()));
            next += 5;
        } else {
            // A bonus's block holds 7 keys: the second bonus point at next + 1, the gravity point
            // at next + 5 and the node at next + 6.
            auto* bonus = static_cast<UI_towermap_mc_bonus0*>(node);
            EXPECT_EQ(next + 1, kavtest::keyOf(bonus->getMc_bonuspoint2()));
            EXPECT_EQ(next + 5, kavtest::keyOf(bonus->getMc_gravityPoint()));
            next += 7;
        }
        // Each node takes the last key of its block, which is next - 1 once next has moved past
        // it.
        EXPECT_EQ(next - 1, kavtest::keyOf(node));
    }
    // 15 stages of 5 keys and 15 bonuses of 7 keys fill 180 keys from 2, ending at 181, the
    // layout's last key, so next reaches 182.
    EXPECT_EQ(182, next);
    INS_UIAssetsCache::sharedDirector()->removeUIAssets("UI_towermap.xml");
}

TEST_F(ScreenLayoutsTest, HeroSlotsAndCardsAtTheirOwnKeys)
{
    // At 1136 both roots read their _640x1136 files, the ones marked here.
    kavtest::WindowSize window(1136);
    ASSERT_TRUE(kavtest::markKeys("UI_hero_640x1136.xml", 1, 205));
    UI_hero* hero = UI_hero::create();
    UI_hero_mc_fuwen0* runes[] = {hero->getMc_fuwenbar()->getMc_fuwen0(), hero->getMc_fuwenbar()->getMc_fuwen1(),
                                  hero->getMc_fuwenbar()->getMc_fuwen2(), hero->getMc_fuwenbar()->getMc_fuwen3()};
    // Rune slot k's lock image is at 112 + 11k, so slot 3 has 145.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(112 + 11 * k, kavtest::keyOf(runes[k]->getMc_lockimg())) << k;
    // Six equipment slots are read through slot 0's class; slot k's red point is at 153 + 9k and
    // its equipable mark at 155 + 9k, so slot 5 has 198 and 200.
    for (int k = 0; k < 6; ++k) {
        auto* slot = static_cast<UI_hero_mc_wepon0*>(
            hero->getMc_equip()->getChildContainerByName("mc_wepon" + std::to_string(k)));
        ASSERT_NE(nullptr, slot) << k;
        EXPECT_EQ(153 + 9 * k, kavtest::keyOf(slot->getMc_redpoint_equip())) << k;
        EXPECT_EQ(155 + 9 * k, kavtest::keyOf(slot->getMc_equipable())) << k;
    }
    UI_hero::disposeUIAssets();

    ASSERT_TRUE(kavtest::markKeys("UI_soulup_640x1136.xml", 1, 141));
    UI_soulup* soul = UI_soulup::create();
    // Both panels' hero cards share one class; the soul-up card is at 54 and the develop card at
    // 116.
    UI_soulup_mc_mainhero* cards[] = {soul->getMc_ui_soulup()->getMc_mainhero(),
                                      soul->getMc_ui_develop()->getMc_mainhero()};
    EXPECT_EQ(54, kavtest::keyOf(cards[0]));
    EXPECT_EQ(116, kavtest::keyOf(cards[1]));
    EXPECT_EQ(130, kavtest::keyOf(soul->getMc_ui_develop()->getMc_material()->getMc_money()->getTxt_gold()));
    // The develop slot has its own class, so its count is read through that class's accessor.
    EXPECT_EQ(126, kavtest::keyOf(soul->getMc_ui_develop()->getMc_material()->getMc_eathero_0()->getTxt_num()));
    UI_soulup::disposeUIAssets();
}

TEST_F(ScreenLayoutsTest, GridSlotsNameThemselvesAndHideTheRedPoint)
{
    for (float height : {960.0f, 1136.0f}) {
        SCOPED_TRACE(height);
        kavtest::WindowSize window(height);
        kavtest::LogCapture log;
        // The layout class's creation counter is sampled before the two slots are made, to show
        // that creating them leaves it unchanged.
        const int generated = UI_select_cell::s_createCount;
        SelectCell* a = SelectCell::create();
        SelectCell* b = SelectCell::create();
        ASSERT_TRUE(a && b);
        EXPECT_EQ(0, kavtest::LogCapture::count("wrong ui assets."));
        // The grid slot uses one file at both heights.
        EXPECT_EQ(std::string("UI_select_cell.xml"), a->getUIFileName());
        EXPECT_EQ(0u, a->getUIName().rfind("SelectCell_", 0));
        // substr(11) drops the eleven characters of "SelectCell_" and leaves the number; stoi
        // throws if the rest is not numeric.
        const int n = std::stoi(a->getUIName().substr(11));
        // Consecutive creations number consecutively: if a is "SelectCell_7", b must be
        // "SelectCell_8".
        EXPECT_EQ("SelectCell_" + std::to_string(n + 1), b->getUIName());
        EXPECT_EQ(generated, UI_select_cell::s_createCount); // the layout's own count is not used
        ASSERT_NE(nullptr, a->getHero_info_0());
        // After create the slot's red point is hidden while its selection mark stays visible.
        EXPECT_FALSE(a->getHero_info_0()->getMc_redpoint()->isVisible());
        EXPECT_TRUE(a->getHero_info_0()->getMc_select()->isVisible());
        EXPECT_NE(nullptr, a->getHero_info_0()->getMc_equipstate()->getTxt_equipstate());
    }
}

} // namespace
