// The keys the screens' layout files give their elements, listed here apart from the
// descriptors. Keys run in post-order over a file, so the keys of a root's own elements also
// count every element inside each of its containers: an element lost or added anywhere moves
// the keys of the root's elements after it. The structural test compares a layout only with
// its own descriptor; this one compares it with the lists below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "INS_UIAssetsCache.h"
#include "layout_test_env.h"

namespace {

// Linear search by name. Returns nullptr when no root has that name, which the test then asserts
// against.
const uigen::RootInfo* keyTableRoot(const std::string& name)
{
    for (const uigen::RootInfo* r : uigenAllRoots())
        if (name == r->name)
            return r;
    return nullptr;
}

// "1-4 7 10-30/5": single keys, runs, and runs with a step.
std::vector<int> parseKeyList(const char* text)
{
    // Items are separated by whitespace. "10-30/5" gives 10, 15, 20, 25, 30 and "1-4" gives 1, 2,
    // 3, 4.
    std::vector<int> keys;
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        int from = 0, to = 0, step = 1;
        // sscanf returns 1 when only the first number matches, as in "7", so the run is that one
        // key. For "1-4" it returns 2 and step keeps its default of 1.
        if (std::sscanf(item.c_str(), "%d-%d/%d", &from, &to, &step) == 1)
            to = from;
        // A run whose step is 0 or less, or whose start is above its end, adds nothing.
        for (int k = from; k <= to && step > 0; k += step)
            keys.push_back(k);
    }
    return keys;
}

// Each layout's own elements, in creation order.
struct KeyTable {
    const char* root;
    const char* keys;
};
// Each entry lists the root's top-level elements in creation order. In UI_bigmap, 2 to 94 by 2
// gives 47 roads, 109 to 904 by 15 gives 54 points, and 906 is the snow anchor: 102 in all, the
// map's child count.
const KeyTable kKeyTables[] = {
    {"UI_3to1", "2 10"},
    {"UI_alert", "1 2"},
    {"UI_announcement", "1 3 4 7 8"},
    {"UI_announcement2", "1-4"},
    {"UI_announcement_line", "1"},
    {"UI_bag", "1-4 6 7 10 13 14 17 20 23 25"},
    {"UI_batchshopping", "1 2 4-11 17-22"},
    {"UI_battle", "1 2 8-16 18 20 21 24 25"},
    {"UI_battle_bloodbar", "1 8"},
    {"UI_battle_result", "2 4 6 8 12 62 64 68 77 80 83 86 93 97 100 101"},
    {"UI_bigmap", "2-94/2 109-904/15 906"},
    {"UI_charge", "1-4 6-10 15 20 25 30 32 34-39 44 46 48"},
    {"UI_charge_cell", "8"},
    {"UI_charge_month", "1 2 4 5 8 9"},
    {"UI_charge_monthcell", "5"},
    {"UI_charge_othermoney", "1 2 4-6 9 10"},
    {"UI_chargebenifit", "1-10 15 20 25 30 32 33 35 58 60 62"},
    {"UI_choisebox", "1-4 7 10"},
    {"UI_commonactive", "1-10"},
    {"UI_commonactive_cell", "2 4 6 8-10 13 32"},
    {"UI_communication", "2 4-6 8-11 14 17"},
    {"UI_corporate_boss", "1 2 4 6 8 9 11-14 16 17 23 33 34 36 38 40 42 43"},
    {"UI_description", "2-4"},
    {"UI_discovery_begin", "1 5 7 8"},
    {"UI_equip_new", "1 22 38"},
    {"UI_equip_option", "1-5 7 9 12 15 17 18 28"},
    {"UI_equipnew_getcell", "1 3 4"},
    {"UI_equipnew_mixcell", "8 15 23 31 39 40 42 44 46 48"},
    {"UI_failhandler", "1 2 6 8 10-12"},
    {"UI_friend", "1-5 7 10 13 16 17 25"},
    {"UI_friend_cell", "1-4 8 12"},
    {"UI_friend_pagecell", "3 6"},
    {"UI_fuben_cell", "2 50 67 68"},
    {"UI_fuben_info", "1-3 6 7 10 13 19 20"},
    {"UI_fuben_new", "2-14/2 15 16"},
    {"UI_fuben_new_cell", "79 83 85 86"},
    {"UI_fuben_normal", "1-4 6-10"},
    {"UI_fuben_rewarddetail", "2 31 32"},
    {"UI_fuben_sao", "1 2 4 6 7"},
    {"UI_fubensao_cell", "2 27-29"},
    {"UI_fuwen", "1 46"},
    {"UI_fuwen_upgrate", "1-4 6 7 9-11 14 17"},
    {"UI_fuwenselect_cell", "46"},
    {"UI_gang_create", "2-7"},
    {"UI_gang_exchange", "1-8 10 11"},
    {"UI_gang_exchangecell", "1 7-9 16"},
    {"UI_gang_hall", "1-4 6 7 10 13 15"},
    {"UI_gang_hall_cell", "2-6 9"},
    {"UI_gang_hall_cell_2", "2-5 8 11"},
    {"UI_gang_home", "1 3 5 10 18 21 23 24 26"},
    {"UI_gang_home_cell", "2-302/12 308 312"},
    {"UI_gang_information", "1-5 119-123"},
    {"UI_gang_information_cell", "1 2"},
    {"UI_gang_join", "1-8 11 13"},
    {"UI_gang_join_cell", "2-6 8"},
    {"UI_gang_work", "1 19"},
    {"UI_giftexchange", "1-4 12 13 15-17"},
    {"UI_guide_newfunction", "1 3 4 6 8"},
    {"UI_hero", "7 9 10 12-16 33 50 51 53 55 56 58 59 61-64 66 68 70 74-76 102 147 202 204 205"},
    {"UI_hero_cell", "14"},
    {"UI_herodetail", "2 4 41-45 47-57/2 58-64 88 89"},
    {"UI_herolist_list", "1-6 8-10"},
    {"UI_herolist_listcell", "12 24 36 48"},
    {"UI_herolist_qualitycell", "2-12/2"},
    {"UI_herolist_star", "1 2 4 6-14 53 56 105-108 110 113"},
    {"UI_info", "1 6 11-13 19 24 26 28 30 31 33 35-37 39 44-46 49-52 55 57-59"},
    {"UI_itemtips", "1-3 6 7 13"},
    {"UI_jjc", "1 3 5 7-12 14 16 18-33/3 34 39 41 48"},
    {"UI_jjc_cell", "1 2 11 14-16 19 20"},
    {"UI_jjc_cell_2", "6 7 9 11 13-15 18 19"},
    {"UI_jjc_exchangecell", "1 7-9 16"},
    {"UI_jjcgift", "1-6 8 12 33-35"},
    {"UI_jjcgift_cell", "1 3 24"},
    {"UI_levelupgift", "1-6 8-10"},
    {"UI_levelupgift_cell", "1 2 18 20"},
    {"UI_loading", "1 2 5 7"},
    {"UI_login", "2-16/2 20 21"},
    {"UI_login_enroll", "1-5 8-10"},
    {"UI_login_login", "1-6 9 12"},
    {"UI_login_server", "1-3 5"},
    {"UI_login_server_cell", "2 4-7 9 11 13"},
    {"UI_logingift", "1-5 8-10 12 17 22 27 28"},
    {"UI_mail", "1-6 9-24/3 25"},
    {"UI_mail_cell", "2-5 14 16 17"},
    {"UI_mail_secondcommond", "1 28"},
    {"UI_mail_sendmail", "1 2 4 6-9 12 13"},
    {"UI_mainbutton", "1-4 6-9 11 13"},
    {"UI_manyitem", "1 3 5 6"},
    {"UI_manyitem_cell", "7"},
    {"UI_messagebox", "1-4 7"},
    {"UI_messagebox2", "1 2 5 8"},
    {"UI_minutes", "1-3 6 7 13 14"},
    {"UI_needalert", "1 9 10 18 24-26"},
    {"UI_newitem", "1 2 38 65 67 69 70 72 74 76 77"},
    {"UI_newitem_shine", "1 3 5 40-50/2 51"},
    {"UI_newitem_tenth", "2 65 67 69 71 72"},
    {"UI_newtower", "1-6 13 20 27 28 30 35 40 45-51"},
    {"UI_newtower_exchange", "1-6 8 9 11 12"},
    {"UI_newtower_rank", "1-6 8-11"},
    {"UI_newtower_rankcell", "1-4 7"},
    {"UI_newtowersecond", "1-7 9 11-19"},
    {"UI_otherslist", "1-9"},
    {"UI_otherslist_cell", "8"},
    {"UI_pvp", "1-5 7 8-23/3 24"},
    {"UI_pvp_cell", "1-6 10 14"},
    {"UI_pvp_exchangecell", "1 6-8 13"},
    {"UI_pvp_rank_yesterday", "1 4 7 10"},
    {"UI_pvp_rankcell", "1-4 7"},
    {"UI_pvpalliance_check", "1-4"},
    {"UI_pvpalliance_checkcell", "10"},
    {"UI_pvpalliancebattle", "2 4 6 7 14 21 24 25 27 29 31 32 34 36 38 46 54 56 60 64 66"},
    {"UI_pvpwhole", "1-5 7-9 13 17 21"},
    {"UI_randomfuben", "1 2 4"},
    {"UI_rewardbox", "1 2 4 7 14 21 28 35"},
    {"UI_rewardbox_big", "1 3 5-7"},
    {"UI_role_levelup", "1 2 27 49 50"},
    {"UI_saodang_result", "1 21 23 24"},
    {"UI_select", "1-5 7-9 12 15 16"},
    {"UI_select_cell", "17"},
    {"UI_serveropen", "1 3 5 7 8 10 11 13-22"},
    {"UI_serveropen_cell", "2 4 6 9-11"},
    {"UI_settings", "1 3-12 15 18 21 24 29 36"},
    {"UI_shop_random", "1-6 95 98 101 104 105"},
    {"UI_shopsell_cell", "1-7 16"},
    {"UI_skill_infocell", "2 3 5 7 8"},
    {"UI_skill_titlecell", "1 3 5 7"},
    {"UI_small_cell", "8"},
    {"UI_socialwhole", "1-5 7-9 13 17"},
    {"UI_soulup", "1 2 4 6 8-12 74 134 135 138 141"},
    {"UI_stargift", "1-7 9-13 15 21"},
    {"UI_stargift_button", "9"},
    {"UI_stargift_cell", "1 2 21 24 26"},
    {"UI_starinfo", "1 15"},
    {"UI_sunshine", "1 3-9 11 12 15 18-21 24 27"},
    {"UI_sunshine_begin", "1 5 7 8"},
    {"UI_sunshine_cell", "2 3 9 10 12 14 16 17 20"},
    {"UI_superstone", "1 2 4 6 9 12"},
    {"UI_systemannounce_cell1", "1 3 4"},
    {"UI_systemannounce_cell2", "1"},
    {"UI_tower", "1-6 8-10 12 15 21 24"},
    {"UI_tower_cell", "1-4"},
    {"UI_tower_rank", "1-10"},
    {"UI_tower_rankcell", "1-4 7"},
    {"UI_towermap", "1 6 13 18 25 30 37 42 49 54 61 66 73 78 85 90 97 102 109 114 121 126 133 138 143 150 157 162 169 174 181"},
    {"UI_towernew_exchangecell", "1 7-9 16"},
    {"UI_towerstatebonus", "1 2 34"},
    {"UI_upgrate", "1-7 9 12 13 52 92 94 96 145-148 150 151"},
    {"UI_vip", "1-8 13 18 23 28 30-33 39-41 43 44 69-71 73"},
    {"UI_vip_cell", "1 2"},
    {"UI_visiting", "1 2 4 5 22 43 60-62 64 90"},
};

// Captions the sample layouts add to the listed elements (at the root or inside a
// container): they take keys above every listed one.
struct AddedCaptions {
    const char* root;
    // Names are compared exactly with instance names. A caption's whole subtree is also counted as
    // added.
    std::set<std::string> names;
};
const AddedCaptions kAddedCaptions[] = {
    {"UI_pvpwhole", {"ui_pvpwhole_defaultName_11", "ui_pvpwhole_defaultName_12", "ui_pvpwhole_defaultName_13"}},
    {"UI_chargebenifit", {"ui_chargebenifit_defaultName_20"}},
    {"UI_commonactive", {"ui_commonactive_defaultName_10"}},
    {"UI_communication", {"ui_communication_defaultName_10"}},
    {"UI_friend", {"ui_friend_defaultName_11"}},
    {"UI_mail", {"ui_mail_defaultName_13"}},
    {"UI_socialwhole", {"mc_gang_defaultName_3"}},
    {"UI_sunshine", {"ui_sunshine_defaultName_17"}},
};

// A root with no entry gets an empty set, so every one of its elements must be at or below its
// largest listed key.
std::set<std::string> addedCaptionsOf(const std::string& root)
{
    for (const AddedCaptions& a : kAddedCaptions)
        if (root == a.root)
            return a.names;
    return {};
}

} // namespace

TEST(LayoutKeyTable, RootElementsTakeTheListedKeys)
{
    for (const KeyTable& t : kKeyTables) {
        SCOPED_TRACE(t.root);
        const uigen::RootInfo* r = keyTableRoot(t.root);
        ASSERT_NE(nullptr, r);
        const std::vector<int> expected = parseKeyList(t.keys);
        ASSERT_FALSE(expected.empty());
        // The largest listed key is the bound: listed elements are at or below it, added captions
        // above it.
        const int last = *std::max_element(expected.begin(), expected.end());
        const std::set<std::string> added = addedCaptionsOf(t.root);

        // An instance is part of an added caption when it or a parent of it is one.
        std::vector<bool> inAdded(r->instanceCount, false);
        // Only top-level keys are collected. Nested elements are checked only against the bound,
        // yet they still shift the keys through post-order.
        std::vector<int> keys;
        size_t addedSeen = 0;
        for (int i = 0; i < r->instanceCount; ++i) {
            const uigen::InstanceInfo& in = r->instances[i];
            // A negative parent index marks an element at the root.
            const bool top = in.parent < 0;
            // This reads inAdded[in.parent], so it relies on a parent having a lower index than
            // its children.
            inAdded[i] = added.count(in.name) > 0 || (!top && inAdded[in.parent]);
            if (inAdded[i]) {
                EXPECT_GT(in.key, last) << in.name;
                // count is 1 for the caption itself and 0 for its descendants, so addedSeen counts
                // captions only.
                addedSeen += added.count(in.name);
                continue;
            }
            EXPECT_LE(in.key, last) << in.name;
            if (top)
                keys.push_back(in.key);
        }
        // Every caption listed for this root must actually be in the layout.
        EXPECT_EQ(added.size(), addedSeen);
        // Vector equality checks the order as well as the values, so elements that swap places
        // also fail.
        EXPECT_EQ(expected, keys);
    }
}

// The decoration libraries: each decoration at its listed key, in both files.
TEST(LayoutKeyTable, DecorationsAtTheirKeys)
{
    // Unlike the table test, this one loads files, so it needs the bundles.
    kavtest::useLayoutBundles();
    // The same 24 decorations as the library pieces, at even keys from 2 to 60. Not every even key
    // is used.
    const std::pair<const char*, int> decorations[] = {
        {"mc_img_black21", 2},      {"mc_img_black20", 4},          {"mc_img_black2", 8},
        {"mc_img_hero_back2", 17},  {"mc_img_hero_back3back4", 20}, {"mc_img_hero_back7", 22},
        {"mc_img_hero_back1", 24},  {"mc_img_title8", 26},          {"mc_img_title9", 28},
        {"mc_img_hero_back9", 30},  {"mc_img_hero_back8", 32},      {"mc_img_hero_back10", 34},
        {"mc_img_hero_back5", 36},  {"mc_img_common_box", 40},      {"mc_img_common_box2", 42},
        {"mc_img_red1", 44},        {"mc_img_hero_back11", 46},     {"mc_img_black26", 48},
        {"mc_img_itembottom1", 50}, {"mc_img_itembottom2", 52},     {"mc_img_itembottom3", 54},
        {"mc_img_common_box6", 56}, {"mc_img_stone1", 58},          {"mc_img_newtitlebar", 60},
    };
    // Both height variants must keep every decoration at the same key.
    for (const char* file : {"UI_commonUI_960.xml", "UI_commonUI_1136.xml"}) {
        SCOPED_TRACE(file);
        INS_UIAssets* assets = INS_UIAssetsCache::sharedDirector()->createUIAssets("uis", file);
        ASSERT_NE(nullptr, assets);
        for (const auto& d : decorations) {
            // Looks up the record by the name derived from its key. A missing record gives null
            // and stops this file.
            const INS_UIAttribute* a = assets->getUIAttributeMap()->findUIAttribute(uigen::keyName(d.second));
            ASSERT_NE(nullptr, a) << d.first;
            // The record found at that key must be the decoration's own name, not just any record.
            EXPECT_EQ(d.first, a->name);
        }
    }
}
