// Derived values of the table records, over the fixture tables.
#include <gtest/gtest.h>

#include "TablePackHelpers.h"
#include "Table_Manager.h"

using kavtables::RewardItem;

namespace {

// Fixture whose single Table_Manager is loaded once from every .txt of the fixture tables folder
// and shared by all tests of the suite; the tests only read from it, so their order does not
// matter.
class TableFormula : public ::testing::Test {
protected:
    // Runs once before the suite's first test; the pack is built in memory by the same helpers the
    // loader tests use, so these tests check derived values, not file reading.
    static void SetUpTestSuite() {
        tables = new Table_Manager();
        auto pack = tabletest::packOf(tabletest::entriesOfFolder(KAV_TEST_FIXTURES + "/tables"));
        ASSERT_TRUE(tables->loadPackBytes(pack.data(), pack.size()));
    }
    // Runs once after the suite's last test and resets the pointer, so a later run of the suite
    // starts from null again.
    static void TearDownTestSuite() {
        delete tables;
        tables = nullptr;
    }
    // Static so one load serves every test; it is owned by the fixture between SetUpTestSuite and
    // TearDownTestSuite.
    static Table_Manager* tables;
};
Table_Manager* TableFormula::tables = nullptr;

// Hero 3001 has both a quality row and curve rows for level 5, while level 99 has no curve row;
// hero 3002 gives the same base values, but its quality has no row.
TEST_F(TableFormula, HeroAttackAndDefenceByLevelAndQuality) {
    const Table_heroInfo* hero = tables->getTable_heroInfo(3001);
    ASSERT_NE(hero, nullptr);
    // 100 + (1200 * (70 * 1500 / 1000)) / 1000 = 100 + 126000 / 1000
    EXPECT_EQ(hero->getAttackAtLevel(5, tables), 226);
    // 50 + 40 * 1.5 * 1.25
    EXPECT_EQ(hero->getDefenceAtLevel(5, tables), 125u);
    // a level without a curve row adds nothing
    EXPECT_EQ(hero->getAttackAtLevel(99, tables), 100);
    EXPECT_EQ(hero->getDefenceAtLevel(99, tables), 50u);
    // a quality without a row adds nothing either
    const Table_heroInfo* noQuality = tables->getTable_heroInfo(3002);
    ASSERT_NE(noQuality, nullptr);
    EXPECT_EQ(noQuality->getAttackAtLevel(5, tables), 100);
    EXPECT_EQ(noQuality->getDefenceAtLevel(5, tables), 50u);
    EXPECT_EQ(noQuality->getEquipIdList(), (std::vector<int>{2001, 0, 2011}));
    // getFeedExpAtLevel takes no manager, so its value comes from the hero row alone.
    EXPECT_EQ(hero->getFeedExpAtLevel(7), 170);
    // an empty slot keeps its place, so entry k stays the item of slot k + 1
    EXPECT_EQ(hero->getEquipIdList(), (std::vector<int>{2001, 0, 2011}));
    EXPECT_EQ(hero->getUnionSkillIdList(), (std::vector<int>{1, 2}));
    // An absent list comes back empty, not as a list of zeros.
    EXPECT_TRUE(hero->getUpgradeSkillIdList().empty());
}

// Checks the star formula by hand: star 2, quality 3 gives 0.5 * 2 * 3 * 20 * 2.25 = 135; star 3,
// quality 5 gives 120 * 5.0625 = 607.5, expected as 607, so the fraction is dropped; star 0 gives
// 0 for any quality.
TEST_F(TableFormula, StarBonusAndStarUpCost) {
    struct Case {
        int star, quality;
        unsigned bonus;
    };
    // 0.5 * star * (star + 1) * 20 * 1.5^(quality - 1)
    const Case cases[] = {{0, 3, 0}, {1, 1, 20}, {2, 3, 135}, {3, 5, 607}, {5, 2, 450}};
    // The streamed star/quality pair names the failing case in the output.
    for (const Case& c : cases)
        EXPECT_EQ(Table_heroInfo::starBonus(c.star, c.quality), c.bonus) << c.star << "/" << c.quality;

    const Table_herostar* star = tables->getTable_herostar(7);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getCoinCost(2, 3), 4500); // 2 * 1000 * 2.25
    // 1 * 1000 * 1.5 for star 1 at quality 2.
    EXPECT_EQ(star->getCoinCost(1, 2), 1500);
    // Star 0 has one material line, star 1 has two; star 2 and the negative star 2 below 0 both
    // give an empty list rather than failing.
    EXPECT_EQ(star->getMaterialLinesForStar(0), (std::vector<int>{4}));
    EXPECT_EQ(star->getMaterialLinesForStar(1), (std::vector<int>{4, 5}));
    EXPECT_TRUE(star->getMaterialLinesForStar(2).empty());
    EXPECT_TRUE(star->getMaterialLinesForStar(-1).empty());
}

// walkLevel takes exp by reference; it spends one threshold per level while enough remains and
// leaves the surplus in exp.
TEST_F(TableFormula, LevelUpWalkKeepsSurplus) {
    struct Case {
        int level;
        int64_t exp;
        int level2;
        int64_t left;
    };
    // The cases imply thresholds of 10, 20, 30, 40 and 50 from level 1 to 5, summing to 150. For
    // example, level 1 with 35 takes 10 and then 20, reaches level 3 with 5 left, and 5 is below
    // the next 30.
    const Case cases[] = {
        {1, 35, 3, 5},      // 10 then 20 taken
        {0, 9, 1, 9},       // the walk starts at level 1
        {5, 50, 6, 0},      // passes the top row
        {6, 1000, 6, 1000}, // above the curve: keeps everything
        {1, 150, 6, 0},     // every row taken
    };
    for (const Case& c : cases) {
        int64_t exp = c.exp;
        EXPECT_EQ(Table_upgrateExp::walkLevel(c.level, exp, tables), c.level2) << c.level << "/" << c.exp;
        EXPECT_EQ(exp, c.left);
    }
    // The equipment curve is walked the same way: 10 of the 12 are spent over two levels.
    int64_t equipExp = 12;
    EXPECT_EQ(Table_equipment_upgrateExp::walkLevel(1, equipExp, tables), 3);
    EXPECT_EQ(equipExp, 2);
}

TEST_F(TableFormula, QualityLevelupCostAndSoulLookup) {
    // Each list entry is counted, duplicates included, and an entry with no row adds nothing. A
    // first argument of 9 gives 0 whatever the list holds.
    EXPECT_EQ(Table_qualityInfo::getLevelupCost(3, {2, 2, 3, 9}, tables), (20 + 20 + 30) * 3);
    EXPECT_EQ(Table_qualityInfo::getLevelupCost(9, {2}, tables), 0);
    // With several matching rows, find returns the first in load order; with none, it returns
    // null.
    const Table_soulupData* soul = Table_soulupData::find(3, 1, tables);
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->attackBonus, 10); // first row in load order
    EXPECT_EQ(Table_soulupData::find(3, 3, tables), nullptr);
    EXPECT_EQ(Table_soulupData::find(4, 1, tables), nullptr);
}

// Level 4 has no equipment curve row, so the attack there is 0 rather than the base value.
TEST_F(TableFormula, EquipmentAndRuneValues) {
    const Table_item* sword = tables->getTable_item(2001);
    ASSERT_NE(sword, nullptr);
    // level 3: 100 * 0.5 * 2.0 and 50 * 0.25 * 2.0
    EXPECT_EQ(sword->getEquipAttackAtLevel(3, tables), 100u);
    EXPECT_EQ(sword->getEquipDefenceAtLevel(3, tables), 25u);
    EXPECT_EQ(sword->getEquipAttackAtLevel(4, tables), 0u);
    EXPECT_EQ(sword->getFeedCostAtLevel(3), 130);
    EXPECT_TRUE(sword->isEquipment());
    EXPECT_EQ(sword->getHeroIdList(), (std::vector<int>{3001, 3002}));
    // entries of fewer than two numbers are skipped
    const auto sources = sword->getSourceEntries();
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0], (std::vector<int>{1, 101}));
    EXPECT_EQ(sources[1], (std::vector<int>{9999, 2, 4}));
    EXPECT_EQ(sources[2], (std::vector<int>{1, 0}));

    const Table_item* rune = tables->getTable_item(2101);
    ASSERT_NE(rune, nullptr);
    EXPECT_TRUE(rune->isRune());
    // runeValueAtStar is static and reads no table; it maps a base value and a star to the rune
    // value.
    EXPECT_EQ(Table_item::runeValueAtStar(rune->primaryValue, 0), 40u);
    EXPECT_EQ(Table_item::runeValueAtStar(rune->primaryValue, 5), 80u);
    EXPECT_EQ(Table_item::runeValueAtStar(rune->runeAttack, 5), 40u);
    EXPECT_EQ(Table_item::runeValueAtStar(rune->defenceValue, 1), 36u);
}

// A charge is turned into diamonds at ten per unit and compared with the thresholds. For example,
// 29 gives 290, below 300, so level 1; 30 reaches 300, so level 2. A negative charge gives level
// 0, and any larger charge stays at the top level, 2.
TEST_F(TableFormula, VipLevelFromChargedAmount) {
    struct Case {
        int64_t charged;
        int level;
    };
    // thresholds 0, 100, 300 in diamonds, ten per unit charged
    const Case cases[] = {{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {1000000, 2}, {-5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Table_vip::getVipLevelForCharge(c.charged, tables), c.level) << c.charged;
    const Table_vip* vip2 = tables->getTable_vip(2);
    ASSERT_NE(vip2, nullptr);
    EXPECT_EQ(vip2->getPrivilegeLines().size(), 3u);
    // "9_9" has two numbers only: skipped
    const auto rewards = vip2->getRewardItems();
    ASSERT_EQ(rewards.size(), 2u);
    // The row's second item has type 1, which isHero reports as a hero.
    EXPECT_EQ(rewards[1].type, 1);
    EXPECT_TRUE(rewards[1].isHero());
    EXPECT_EQ(tables->getTable_vipList().size(), 3u);
}

// Items are split by ':' into '_'-separated triples. An item of other than three numbers is
// dropped, a trailing ':' adds nothing, and an empty number reads as 0, as in "2__5".
TEST_F(TableFormula, RewardItemLists) {
    struct Case {
        const char* text;
        std::vector<std::vector<int>> items;
    };
    const Case cases[] = {
        {"2_1001_5:1_2001_1", {{2, 1001, 5}, {1, 2001, 1}}},
        {"2_1001_5:3_7:", {{2, 1001, 5}}},
        {"2_1001", {}},
        {"", {}},
        {"2_1001_5_9", {}},
        {"2__5", {{2, 0, 5}}},
    };
    for (const Case& c : cases) {
        const auto items = kavtables::parseRewardItems(c.text);
        // ASSERT, so the indexing below never runs past either list.
        ASSERT_EQ(items.size(), c.items.size()) << c.text;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].type, c.items[i][0]) << c.text;
            EXPECT_EQ(items[i].id, c.items[i][1]) << c.text;
            EXPECT_EQ(items[i].count, c.items[i][2]) << c.text;
        }
    }
    const Table_jjcgift* band = tables->getTable_jjcgift(2);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->getRewardItems().size(), 1u);
}

TEST_F(TableFormula, PlayerLevelHeroCounts) {
    // The hero count grows with player level (level 7 gives 1, level 10 gives 3); a count that no
    // row reaches, such as 6, gives level 0.
    EXPECT_EQ(Table_roleExp::getBattleHeroCount(10, tables), 3);
    EXPECT_EQ(Table_roleExp::getBattleHeroCount(7, tables), 1);
    EXPECT_EQ(Table_roleExp::getLevelForHeroCount(3, tables), 5);
    EXPECT_EQ(Table_roleExp::getLevelForHeroCount(2, tables), 1);
    EXPECT_EQ(Table_roleExp::getLevelForHeroCount(6, tables), 0);
    // Dereferenced without a null check, so this relies on the fixture holding row 10.
    EXPECT_EQ(tables->getTable_roleExp(10)->getNewFeatureTexts().size(), 2u);
}

TEST_F(TableFormula, RangesTiersAndCodes) {
    struct RangeCase {
        int id, reach;
    };
    // Range ids 1 and 5 give a reach of 0; the others give the reach of their row.
    const RangeCase ranges[] = {{1, 0}, {2, 80}, {3, 50}, {4, 20}, {5, 0}};
    for (const RangeCase& c : ranges) {
        const Table_skillRangeData* r = tables->getTable_skillRangeData(c.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->getReach(), c.reach) << c.id;
    }
    EXPECT_EQ(tables->getTable_skillRangeData(3)->getRectLength(), 3);
    EXPECT_EQ(tables->getTable_skillRangeData(3)->getRectWidth(), 50);

    // Rank to tier: 1 gives tier 1, 2 and 3 give tier 2, 4 through 10 give tier 3, and rank 11
    // falls outside every band and gives 0.
    const int tiers[][2] = {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {10, 3}, {11, 0}};
    for (const auto& t : tiers)
        EXPECT_EQ(Table_jjcgift::getTierForRank(t[0], tables), t[1]) << t[0];

    int row = 0, option = 0;
    // Code 23 is split into row 2 and option 3 through the two out parameters; the row is then
    // looked up in the table.
    Table_towerNewChara::decodeBonusCode(23, row, option);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(option, 3);
    const Table_towerNewChara* chara = tables->getTable_towerNewChara(row);
    ASSERT_NE(chara, nullptr);
    EXPECT_EQ(chara->getOptionValue(option), 3);
    EXPECT_EQ(Table_towerNewChara::getOptionCost(option), 3);
    EXPECT_TRUE(chara->isPercent());
}

// The rows are dereferenced without null checks; row 2 gives -1 and row 3 gives 0 for the argument
// 1, each returned as the row holds it.
TEST_F(TableFormula, ShopLimitsStagesAndGuildOffers) {
    const Table_shopsell* limited = tables->getTable_shopsell(1);
    EXPECT_EQ(limited->getDailyLimit(0), 1);
    EXPECT_EQ(limited->getDailyLimit(2), 1);
    EXPECT_EQ(limited->getDailyLimit(3), 2);
    EXPECT_EQ(tables->getTable_shopsell(2)->getDailyLimit(5), -1);
    EXPECT_EQ(tables->getTable_shopsell(3)->getDailyLimit(1), 0);
    EXPECT_EQ(tables->getTable_shopsell(3)->getDailyLimit(2), 1);

    const Table_questSectionConfig* chapter = tables->getTable_questSectionConfig(1);
    EXPECT_EQ(chapter->getStageIdList(), (std::vector<int>{101, 102, 103}));
    // The battle kind depends on the stage index inside the chapter; chapter 8 gives kind 5 for
    // its first stage.
    EXPECT_EQ(chapter->getBattleKind(1), 4);
    EXPECT_EQ(chapter->getBattleKind(2), 3);
    EXPECT_EQ(tables->getTable_questSectionConfig(8)->getBattleKind(1), 5);

    const Table_questMapConfig* stage = tables->getTable_questMapConfig(101);
    int x = 0, y = 0;
    // getCellPosition reports success and fills x and y through references.
    ASSERT_TRUE(stage->getCellPosition(x, y));
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 340);
    // A zero wave id keeps its place, as the empty equipment slot does.
    EXPECT_EQ(stage->getWaveIdList(), (std::vector<int>{3, 0, 5}));
    const auto preview = stage->getRewardPreview();
    ASSERT_EQ(preview.size(), 2u);
    EXPECT_EQ(preview[0].type, 1);
    EXPECT_EQ(preview[0].id, 2001);
    EXPECT_EQ(preview[1].id, 3005);

    const Table_gangExchange* offer = tables->getTable_gangExchange(1);
    // The last two cases differ only in the third argument, and that alone changes the result from
    // 1 to 4.
    EXPECT_EQ(offer->getAvailability(2, 9, 5), 2); // guild level first
    EXPECT_EQ(offer->getAvailability(3, 1, 5), 3);
    EXPECT_EQ(offer->getAvailability(3, 2, 5), 1);
    EXPECT_EQ(offer->getAvailability(3, 2, 0), 4);
}

TEST_F(TableFormula, StarGiftsAndPlunderOffers) {
    // findNext(0) gives gift 1 with a special reward, and findNext(2) gives gift 3. Past the last
    // gift, the result is null.
    const Table_stargift* next = Table_stargift::findNext(0, tables);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->id, 1);
    RewardItem special;
    EXPECT_TRUE(next->getSpecialReward(special));
    EXPECT_EQ(special.id, 3003);
    EXPECT_EQ(Table_stargift::findNext(2, tables)->id, 3);
    EXPECT_EQ(Table_stargift::findNext(3, tables), nullptr);
    // Dereferenced without a null check; this gift has no special reward, so the call returns
    // false.
    EXPECT_FALSE(Table_stargift::findNext(1, tables)->getSpecialReward(special));
    // "2_1001" has two numbers: only the second item shows
    const auto items = tables->getTable_stargift(3)->getRewardItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].count, 5);

    // two offers for one item share the VIP level of the first
    EXPECT_EQ(Table_pvpExchange::getVipRequiredForItem(3001, tables), 2);
    EXPECT_EQ(Table_pvpExchange::getVipRequiredForItem(3003, tables), 0);
    EXPECT_EQ(Table_pvpExchange::getVipRequiredForItem(9, tables), 0);
}

} // namespace
