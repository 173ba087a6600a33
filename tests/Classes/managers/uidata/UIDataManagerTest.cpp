/*
 * Tests UIDataManager's random user names, pre-battle heroes and tips, and reward tip texts
 * against small tables parsed from text built in memory. Each test first calls loadManagerTables,
 * which fills the shared Table_Manager singleton that UIDataManager reads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Table_Manager.h"
#include "UIDataManager.h"
#include "message.pb.h"

namespace {

std::string table(const std::vector<std::string>& rows)
{
    // Each table text starts with three "h" lines, followed by one tab-separated row per line.
    std::string text = "h\nh\nh\n";
    for (const std::string& r : rows)
        text += r + "\n";
    return text;
}

// The shared tables, filled once for this program.
void loadManagerTables()
{
    // The manager is shared across tests in the process, so the flag makes every later call skip
    // parsing the same files again.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    Table_Manager* t = Table_Manager::sharedDirector();
    // Rows 3 and 4 leave cells empty, and the name test expects no name built from an empty part.
    t->parseTXTData("playername.txt", table({ "1\t赵\t云", "2\t钱\t风", "3\t孙\t", "4\t\t" }));
    // The second column splits rows into hero ids (1) and tip texts (2), matching the sets the
    // preload test expects.
    t->parseTXTData("battlePreload.txt",
                    table({ "1\t1\t101", "2\t1\t102", "3\t2\t提示一", "4\t2\t提示二", "5\t2\t提示三" }));
    t->parseTXTData("item.txt", table({ "2001\t铁剑\t1\t3", "2002\t木盾\t2\t2" }));
    t->parseTXTData("heroInfo.txt", table({ "101\t张飞\t1" }));
}

} // namespace

TEST(UIDataManagerTest, RandomNamesJoinAFirstAndASecondPart)
{
    loadManagerTables();
    std::set<std::string> seen;
    // Reseeding with each of 199 seeds makes the picks repeatable while reaching every
    // combination.
    for (unsigned int seed = 1; seed < 200; ++seed) {
        srand(seed);
        seen.insert(UIDataManager::instance()->getRandomUserName());
    }
    // Three first parts (keys 1-3) and two second parts (keys 1-2).
    EXPECT_EQ((std::set<std::string>{ "赵云", "赵风", "钱云", "钱风", "孙云", "孙风" }), seen);
}

TEST(UIDataManagerTest, PreloadHeroesComeFirstThenTips)
{
    loadManagerTables();
    std::set<int> heroes;
    std::set<std::string> tips;
    for (unsigned int seed = 1; seed < 200; ++seed) {
        srand(seed);
        heroes.insert(UIDataManager::instance()->getPreBattleRandomHero());
        tips.insert(UIDataManager::instance()->getPreBattleRandomTip());
    }
    EXPECT_EQ((std::set<int>{ 101, 102 }), heroes);
    EXPECT_EQ((std::set<std::string>{ "提示一", "提示二", "提示三" }), tips);
}

TEST(UIDataManagerTest, RewardTipsListEveryEntryOnceThenTheAmounts)
{
    loadManagerTables();
    msg::reward_data reward;
    auto* m = reward.add_material_list();
    m->set_baseid(2001);
    m->set_num(5);
    m = reward.add_material_list();
    m->set_baseid(9999); // no row: nothing
    reward.add_equip_list()->set_baseid(2002);
    reward.add_hero_list()->set_baseid(101);
    reward.set_gold(100);
    reward.set_exp(7);
    EXPECT_EQ((std::vector<std::string>{ "张飞 × 1", "铁剑 × 1", "木盾 × 1", "金币 + 100", "经验 + 7" }),
              UIDataManager::rewardTipTexts(reward));
    // A reward with no entries and no amounts yields no tip lines.
    EXPECT_TRUE(UIDataManager::rewardTipTexts(msg::reward_data()).empty());
}
