// The hero-quality, PvP, shop and guild layouts beyond the manifest: their numbered
// classes are one type each, so a screen reads any house, slot or row through the first
// one's accessors and finds there the element of that member's own keys; irregular
// creation orders; which roots drop their file. (Their last keys and class counts stand
// in the table of ScreenLayoutsTest.)
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "UI_bag.h"
#include "UI_batchshopping.h"
#include "UI_gang_create.h"
#include "UI_gang_home_cell.h"
#include "UI_gang_information.h"
#include "UI_itemtips.h"
#include "UI_jjcgift_cell.h"
#include "UI_manyitem_cell.h"
#include "UI_newitem.h"
#include "UI_newitem_tenth.h"
#include "UI_pvp_cell.h"
#include "UI_rewardbox.h"
#include "UI_shop_random.h"
#include "UI_superstone.h"
#include "UI_upgrate.h"
#include "UI_vip.h"
#include "UI_visiting.h"
#include "layout_test_env.h"

using namespace cocos2d;
using namespace zuz1000;

// Each is_same_v assertion breaks the build if the listed members stop sharing one class, which
// the static_casts through the first member's class in the tests below rely on; each negated one
// fails if members whose contents differ are given one class.
static_assert(std::is_same_v<UI_gang_home_cell_mc_home1, UI_gang_home_cell_mc_home25>, "houses");
static_assert(std::is_same_v<UI_gang_home_cell_mc_discovery, UI_gang_home_cell_mc_discovery_25>, "bubbles");
static_assert(std::is_same_v<UI_gang_home_cell_mc_discoverytimer, UI_gang_home_cell_mc_discoverytimer_25>, "timers");
static_assert(std::is_same_v<UI_gang_home_cell_mc_gravityPoint, UI_gang_home_cell_mc_gravityPoint_51>, "every gravity point");
static_assert(std::is_same_v<UI_upgrate_mc_starbar, UI_upgrate_mc_starbar_2>, "both hero boxes' star bars");
static_assert(std::is_same_v<UI_upgrate_mc_star_0, UI_upgrate_mc_star_4_2>, "stars of both boxes");
static_assert(std::is_same_v<UI_upgrate_mc_onesun, UI_upgrate_mc_onesun_10>, "suns of both boxes");
// The two hero boxes must stay separate classes.
static_assert(!std::is_same_v<UI_upgrate_mc_mainhero, UI_upgrate_mc_showhero>, "the preview has one label more");
static_assert(std::is_same_v<UI_upgrate_mc_eathero_0, UI_upgrate_mc_eathero_5>, "material slots");
static_assert(std::is_same_v<UI_shop_random_mc_random_goldbuy10, UI_shop_random_mc_random_goldbuy12>, "coin draws");
static_assert(std::is_same_v<UI_shop_random_mc_random_goldbuy1, UI_shop_random_mc_random_fuwenbuy10>, "other draws");
// Coin draws and the other draws must keep separate classes even though both are draws.
static_assert(!std::is_same_v<UI_shop_random_mc_random_goldbuy10, UI_shop_random_mc_random_goldbuy1>,
              "the coin draws make their backing earlier");
static_assert(std::is_same_v<UI_shop_random_mc_smallblack_3, UI_shop_random_mc_smallblack_8>, "draw backings");
static_assert(std::is_same_v<UI_newitem_txt_info_0, UI_newitem_txt_info_2>, "rows with read operations");
// The fourth row has its own class, so the test reads its labels by name rather than through row
// 0's accessors.
static_assert(!std::is_same_v<UI_newitem_txt_info_0, UI_newitem_txt_info_3>, "the last row is read by name");
static_assert(std::is_same_v<UI_newitem_tenth_mc_item_0, UI_newitem_tenth_mc_item_9>, "ten-draw places");
static_assert(std::is_same_v<UI_vip_mc_item0, UI_vip_mc_item3_2>, "gift icons of the page and of its rewards");
static_assert(std::is_same_v<UI_vip_mc_getgifttips, UI_vip_mc_getgifttips_2>, "claim tips");
static_assert(std::is_same_v<UI_gang_information_mc_moneybar1, UI_gang_information_mc_moneybar1_2>, "count-down bars");
static_assert(std::is_same_v<UI_gang_information_mc_bar1, UI_gang_information_mc_bar1_2>, "scaled bars");
static_assert(std::is_same_v<UI_gang_information_mc_item1, UI_gang_information_mc_item3>, "material slots");
static_assert(std::is_same_v<UI_jjcgift_cell_mc_item_2, UI_jjcgift_cell_mc_item_3>, "reward icons");
static_assert(std::is_same_v<UI_pvp_cell_loader_item_0, UI_pvp_cell_loader_item_1>, "opponent heroes");
static_assert(std::is_same_v<UI_rewardbox_mc_item_0, UI_rewardbox_mc_item_3>, "reward slots");
static_assert(std::is_same_v<UI_visiting_mc_fuwen0, UI_visiting_mc_fuwen3>, "visited runes");

// Which roots drop their cached file when their screen goes.
template <class T, class = void>
struct disposes : std::false_type {};
// This specialization is chosen only when T::disposeUIAssets() is a valid call with no arguments;
// decltype(..., void()) turns it into void to match the default argument, otherwise the primary
// false_type applies.
template <class T>
struct disposes<T, decltype(T::disposeUIAssets(), void())> : std::true_type {};

// These roots must offer disposeUIAssets, which the tests call after each use.
static_assert(disposes<UI_bag>::value && disposes<UI_vip>::value && disposes<UI_superstone>::value &&
                  disposes<UI_upgrate>::value && disposes<UI_gang_information>::value,
              "screens drop their file");
// These roots must not offer it; tests using them remove the file from the cache directly instead.
static_assert(!disposes<UI_itemtips>::value && !disposes<UI_visiting>::value && !disposes<UI_batchshopping>::value &&
                  !disposes<UI_manyitem_cell>::value && !disposes<UI_gang_home_cell>::value,
              "these keep theirs cached");

namespace {

// TearDown pops the autorelease pool so each test's screens are released.
class PvpShopGuildLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override { kavtest::useLayoutBundles(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

// The guild map: house 25 first, house 1 last, each house read through house 1's class.
TEST_F(PvpShopGuildLayoutsTest, GuildHousesReadThroughTheFirstHouse)
{
    // The expected numbers below assume every key from 1 to 312 in this file can be read back
    // through keyOf.
    ASSERT_TRUE(kavtest::markKeys("UI_gang_home_cell.xml", 1, 312));
    UI_gang_home_cell* map = UI_gang_home_cell::create();
    for (int n = 1; n <= 25; ++n) {
        SCOPED_TRACE(n);
        // House 25 is made first, so house n's keys lie 12 * (25 - n) above house 25's: n = 25
        // gives b = 0 and a house key of 14, n = 1 gives b = 288 and a house key of 302.
        const int b = 12 * (25 - n);
        // The static_cast is valid only because all houses share house 1's class, as asserted
        // above.
        auto* house = static_cast<UI_gang_home_cell_mc_home1*>(map->getChildContainerByName("mc_home" + std::to_string(n)));
        ASSERT_NE(nullptr, house);
        // Index 1 + 25 - n places house 25 at child 1 and house 1 at child 25.
        EXPECT_EQ(house, map->getChildAt(1 + 25 - n)); // after the ground, in creation order
        EXPECT_EQ(14 + b, kavtest::keyOf(house));
        EXPECT_EQ(11 + b, kavtest::keyOf(house->getTxt_owner()));
        EXPECT_EQ(5 + b, kavtest::keyOf(house->getMc_discovery()->getMc_discoverytimer()->getTxt_timer()));
        // The house's own gravity point sits one key below the house, the bubble's point at 8 + b.
        INS_UIContainer* point = house->getChildContainerByName("mc_gravityPoint");
        ASSERT_NE(nullptr, point);
        EXPECT_EQ(13 + b, kavtest::keyOf(point));
        EXPECT_EQ(8 + b, kavtest::keyOf(house->getMc_discovery()->getChildContainerByName("mc_gravityPoint")));
        EXPECT_NE(nullptr, house->getUIChildByName("btn_home"));
    }
    // 28 children are the ground, the 25 houses and two more elements.
    EXPECT_EQ(28u, map->getChildrenCount());
    EXPECT_NE(nullptr, map->getChildContainerByName("mc_hall")->getUIChildByName("btn_hall"));
    // Key 312 is the file's last key, so the shop is the last element created.
    EXPECT_EQ(312, kavtest::keyOf(map->getChildContainerByName("mc_shop")));
    // This root has no disposeUIAssets, so its file is removed from the cache by name.
    INS_UIAssetsCache::sharedDirector()->removeUIAssets("UI_gang_home_cell.xml");
}

// The guild creation dialog: its caption, price line, input and both buttons lie on its panel
// at both window heights.
TEST_F(PvpShopGuildLayoutsTest, GuildCreationPartsLieOnItsPanel)
{
    // Each height loads a different layout file, so the containment is checked for both.
    for (float height : {960.0f, 1136.0f}) {
        SCOPED_TRACE(height);
        kavtest::WindowSize window(height);
        UI_gang_create* box = UI_gang_create::create();
        CCNode* back = box->getChildContainerByName("mc_img_back");
        ASSERT_NE(nullptr, back);
        // boundingBox is in the parent's coordinates; all parts share the dialog as parent, so
        // their boxes compare directly with the panel's.
        const CCRect panel = back->boundingBox();
        CCArray* parts = box->getChildren();
        // Six children: the panel and the five parts named above.
        ASSERT_EQ(6u, parts->count());
        for (unsigned i = 0; i < parts->count(); ++i) {
            CCNode* part = static_cast<CCNode*>(parts->objectAtIndex(i));
            if (part == back)
                continue;
            const CCRect r = part->boundingBox();
            // The name only labels a failure message; a part that is not an INS_UISprite prints an
            // empty name.
            const std::string name = dynamic_cast<INS_UISprite*>(part) ? dynamic_cast<INS_UISprite*>(part)->getUIName() : "";
            // Containment is inclusive, so a part whose edge lies on the panel's edge passes.
            EXPECT_TRUE(r.getMinX() >= panel.getMinX() && r.getMaxX() <= panel.getMaxX() &&
                        r.getMinY() >= panel.getMinY() && r.getMaxY() <= panel.getMaxY())
                << name << " at " << r.getMinX() << "," << r.getMinY() << " " << r.size.width << "x" << r.size.height
                << " off the panel " << panel.getMinX() << "," << panel.getMinY() << " " << panel.size.width << "x"
                << panel.size.height;
        }
        // Dropping the file lets the next height load its own variant.
        UI_gang_create::disposeUIAssets();
    }
}

// Groups read through the first member's class find their own keys.
TEST_F(PvpShopGuildLayoutsTest, SlotsAndRowsAtTheirOwnKeys)
{
    // At 1136 create() reads the _640x1136 file, the one whose keys are marked.
    kavtest::WindowSize window(1136);
    ASSERT_TRUE(kavtest::markKeys("UI_upgrate_640x1136.xml", 1, 151));
    UI_upgrate* up = UI_upgrate::create();
    // Six material slots share the first slot's class; slot k's bottom image is at 99 + 8k and its
    // red count at 103 + 8k, so slot 5 has 139 and 143.
    for (int k = 0; k < 6; ++k) {
        auto* slot = static_cast<UI_upgrate_mc_eathero_0*>(
            up->getMc_material()->getChildContainerByName("mc_eathero_" + std::to_string(k)));
        ASSERT_NE(nullptr, slot) << k;
        EXPECT_EQ(99 + 8 * k, kavtest::keyOf(slot->getMc_img_itembottom3())) << k;
        EXPECT_EQ(103 + 8 * k, kavtest::keyOf(slot->getTxt_num_red())) << k;
    }
    // The main and preview boxes are different classes, yet both have an image bottom; its first
    // child is at 45 in one and 84 in the other.
    EXPECT_EQ(45, kavtest::keyOf(up->getMc_mainhero()->getMc_imgbottom()->getChildAt(0)));
    EXPECT_EQ(84, kavtest::keyOf(up->getMc_showhero()->getMc_imgbottom()->getChildAt(0)));
    EXPECT_EQ(90, kavtest::keyOf(up->getMc_showhero()->getTxt_countupgrate()));
    UI_upgrate::disposeUIAssets();

    ASSERT_TRUE(kavtest::markKeys("UI_newitem_640x1136.xml", 1, 77));
    UI_newitem* item = UI_newitem::create();
    // Rows 0 to 2 share one class, so one array of row 0's type holds them all.
    UI_newitem_txt_info_0* rows[] = {item->getMc_info()->getTxt_info_0(), item->getMc_info()->getTxt_info_1(),
                                     item->getMc_info()->getTxt_info_2()};
    for (int k = 0; k < 3; ++k) {
        // Row k's name is at 41 + 6k and its second number at 43 + 6k; row 2 gives 53 and 55.
        EXPECT_EQ(41 + 6 * k, kavtest::keyOf(rows[k]->getTxt_name())) << k;
        EXPECT_EQ(43 + 6 * k, kavtest::keyOf(rows[k]->getTxt_number1())) << k;
    }
    INS_UIContainer* last = item->getMc_info()->getChildContainerByName("txt_info_3");
    // Lookup by name and the accessor must yield the same node.
    ASSERT_EQ(item->getMc_info()->getTxt_info_3(), last);
    const char* labels[] = {"txt_name", "txt_number0", "txt_number1"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(59 + i, kavtest::keyOf(last->getChildLabelByName(labels[i]))) << labels[i];
    UI_newitem::disposeUIAssets();

    ASSERT_TRUE(kavtest::markKeys("UI_gang_information_640x1136.xml", 1, 123));
    UI_gang_information* info = UI_gang_information::create();
    // The bar under upgrade 3 has the lower keys (31 against 52), so it is created before the bar
    // under upgrade 2.
    UI_gang_information_mc_moneybar1* bars[] = {info->getMc_all()->getMc_upgrade_3()->getMc_moneybar1(),
                                                info->getMc_all()->getMc_upgrade_2()->getMc_moneybar1()};
    EXPECT_EQ(31, kavtest::keyOf(bars[0]->getMc_bar1()));
    EXPECT_EQ(52, kavtest::keyOf(bars[1]->getMc_bar1()));
    EXPECT_EQ(34, kavtest::keyOf(bars[0]->getTxt_bar1()));
    EXPECT_EQ(56, kavtest::keyOf(bars[1]->getTxt_ing2()));
    UI_gang_information::disposeUIAssets();

    ASSERT_TRUE(kavtest::markKeys("UI_vip_640x1136.xml", 1, 73));
    UI_vip* vip = UI_vip::create();
    // The page's gift icon and the reward panel's icon share one class but lie at keys 23 and 59.
    UI_vip_mc_item0* gifts[] = {vip->getMc_item2(), vip->getMc_vipreward()->getMc_item2()};
    EXPECT_EQ(23, kavtest::keyOf(gifts[0]));
    EXPECT_EQ(59, kavtest::keyOf(gifts[1]));
    EXPECT_EQ(66, kavtest::keyOf(vip->getMc_vipreward()->getMc_getgifttips()));
    UI_vip::disposeUIAssets();
}

// The reward row makes its icons 2, 1, 0, 3; the ten-draw places follow each other by six keys.
TEST_F(PvpShopGuildLayoutsTest, IrregularAndRegularRuns)
{
    ASSERT_TRUE(kavtest::markKeys("UI_jjcgift_cell.xml", 1, 24));
    UI_jjcgift_cell* row = UI_jjcgift_cell::create();
    // Icons are created in the order 2, 1, 0, 3, so child i is mc_item_order[i] with key 8 + 5i:
    // icon 2 is child 0 at key 8, and icon 3 is child 3 at key 23.
    const int order[] = {2, 1, 0, 3};
    for (int i = 0; i < 4; ++i) {
        CCNode* icon = row->getMc_itemlabel()->getChildContainerByName("mc_item_" + std::to_string(order[i]));
        ASSERT_NE(nullptr, icon) << order[i];
        EXPECT_EQ(icon, row->getMc_itemlabel()->getChildAt(i));
        EXPECT_EQ(8 + 5 * i, kavtest::keyOf(icon));
    }
    INS_UIAssetsCache::sharedDirector()->removeUIAssets("UI_jjcgift_cell.xml");

    // This window stays in scope for the rest of the test, so both remaining roots read their 960
    // files.
    kavtest::WindowSize window(960);
    ASSERT_TRUE(kavtest::markKeys("UI_newitem_tenth_640x960.xml", 1, 72));
    UI_newitem_tenth* ten = UI_newitem_tenth::create();
    for (int p = 0; p < 10; ++p) {
        auto* place = static_cast<UI_newitem_tenth_mc_item_0*>(
            ten->getMc_newitem()->getChildContainerByName("mc_item_" + std::to_string(p)));
        ASSERT_NE(nullptr, place) << p;
        // Place p's key is 8 + 6p, so place 9 is at 62.
        EXPECT_EQ(8 + 6 * p, kavtest::keyOf(place)) << p;
        // Each place's loader is found by name through the shared base lookup.
        EXPECT_NE(nullptr, place->getChildUILoader("loader_icon")) << p;
    }
    // Place 0 is the first child created.
    EXPECT_EQ(ten->getMc_newitem()->getMc_item_0(), ten->getMc_newitem()->getChildAt(0));
    UI_newitem_tenth::disposeUIAssets();

    ASSERT_TRUE(kavtest::markKeys("UI_rewardbox_640x960.xml", 1, 35));
    UI_rewardbox* box = UI_rewardbox::create();
    UI_rewardbox_mc_item_0* slots[] = {box->getMc_item_0(), box->getMc_item_1(), box->getMc_item_2(), box->getMc_item_3()};
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(11 + 7 * s, kavtest::keyOf(slots[s]->getLoader_piece())) << s;
    UI_rewardbox::disposeUIAssets();
}

} // namespace
