// The sample data of the bundle: every table loads, and the ids that one
// table names in another exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <set>

#include "CCFileUtils.h"
#include "TablePackHelpers.h"
#include "Table_Manager.h"

using kavtables::RewardItem;

namespace {

// KAV_SOURCE_DIR must be a std::string for the + here. The tables folder is expected to hold one
// file per table.
const std::string kSourceFolder = KAV_SOURCE_DIR + "/tools/packbuilder/tables";

// The tables are packed from the source folder once per suite and shared by every test; the tests
// only read them.
class SamplePack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tables = new Table_Manager();
        auto pack = tabletest::packOf(tabletest::entriesOfFolder(kSourceFolder));
        // The folder's files are packed in memory and loaded through loadPackBytes, so the checks
        // below read the pack path rather than the text files.
        ASSERT_TRUE(tables->loadPackBytes(pack.data(), pack.size()));
    }
    static void TearDownTestSuite() {
        delete tables;
        tables = nullptr;
    }

    // Stages fought against heroes of the enemy table rather than waves: map kind 2, or a
    // stage of a section of type 12 (the world boss).
    static bool fightsHeroes(const Table_questMapConfig* stage) {
        // Map kind 2 decides on its own. Otherwise every section is scanned, which costs a full
        // pass over the sections on each call.
        if (stage->stageType == 2)
            return true;
        for (const Table_questSectionConfig* chapter : tables->getTable_questSectionConfigList()) {
            const auto stages = chapter->getStageIdList();
            if (chapter->sectionType == 12 && std::find(stages.begin(), stages.end(), stage->id) != stages.end())
                return true;
        }
        return false;
    }
    static bool rewardExists(int type, int id) {
        // Type 1 looks in the hero table and any other type looks in the item table. So 1_1001
        // needs hero 1001, and 2_854 needs item 854.
        return type == 1 ? tables->getTable_heroInfo(id) != nullptr : tables->getTable_item(id) != nullptr;
    }
    static void expectRewards(const std::vector<RewardItem>& items, const std::string& where) {
        for (const RewardItem& r : items) {
            EXPECT_TRUE(rewardExists(r.type, r.id)) << where << ": reward " << r.type << "_" << r.id;
            EXPECT_GT(r.count, 0) << where;
        }
    }
    static void expectReward(const std::string& text, const std::string& where) {
        RewardItem r;
        // An ASSERT inside this void helper returns from the helper only. The calling test goes on
        // after recording the parse failure.
        ASSERT_TRUE(kavtables::parseRewardItem(text, r)) << where << ": '" << text << "'";
        expectRewards({r}, where);
    }
    static void expectSound(int id, const std::string& where) {
        EXPECT_NE(tables->getTable_sound(id), nullptr) << where << ": sound " << id;
    }

    // Owned by the suite: made in SetUpTestSuite and deleted in TearDownTestSuite.
    static Table_Manager* tables;
};
Table_Manager* SamplePack::tables = nullptr;

TEST_F(SamplePack, EveryTableLoadsRowsAndIsInThePack) {
    const auto entries = tabletest::entriesOfFolder(kSourceFolder);
    // The folder must hold exactly one file per table. Each table must then have a row and be
    // reachable both by index and by the name Table_ plus tableName, giving the same list.
    EXPECT_EQ(entries.size(), size_t(Table_Manager::kTableCount));
    for (int t = 0; t < Table_Manager::kTableCount; ++t) {
        const auto index = Table_Manager::TableIndex(t);
        const TemplateDataList* list = tables->getTemplateDataList(index);
        ASSERT_NE(list, nullptr) << Table_Manager::tableName(index);
        EXPECT_GE(list->size(), 1u) << Table_Manager::tableName(index);
        EXPECT_EQ(tables->getTemplateDataList(std::string("Table_") + Table_Manager::tableName(index)), list);
    }
}

TEST_F(SamplePack, SourcesHaveFullRowsAndCleanNumbers) {
    // every data line has the table's column count and int cells are numbers
    Table_Manager strict;
    for (const auto& entry : tabletest::entriesOfFolder(kSourceFolder)) {
        const int idx = Table_Manager::tableIndexOfFile(entry.first);
        ASSERT_GE(idx, 0) << entry.first;
        std::istringstream in(entry.second);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            // The first three lines of each file are headers, and blank lines are skipped. n still
            // counts them, so the reported line number is the file's own.
            if (++n <= 3 || line.empty())
                continue;
            // Cells are tabs plus one, so a line with two tabs has 3 cells, empty trailing cells
            // included.
            const size_t cells = size_t(std::count(line.begin(), line.end(), '\t')) + 1;
            size_t columns = 0;
            switch (idx) {
// One case per table listed in KAV_TABLES, giving that row type's column count. The default keeps
// 0, which no counted line can match, since cells is at least 1.
#define KAV_COUNT_CASE(name, get, list, custom)          \
    case Table_Manager::kTable_##name:                   \
        columns = TableRow_##name::columnCount();        \
        break;
                KAV_TABLES(KAV_COUNT_CASE)
#undef KAV_COUNT_CASE
            default:
                break;
            }
            EXPECT_EQ(cells, columns) << entry.first << " line " << n;
        }
    }
}

TEST_F(SamplePack, BuiltBundlePackMatchesTheSources) {
    const std::string bundle = KAV_SOURCE_DIR + "/Resources";
    // Skipped when the bundle's pack has not been built, since this test compares the built file
    // with the sources.
    if (!std::filesystem::exists(bundle + "/settings/kav_base_data.kavdata"))
        GTEST_SKIP() << "sample pack not built";
    // as the game does: "settings" through the search paths
    auto* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::vector<std::string> saved = files->getSearchPaths();
    // Loading goes through the search paths as the game does, so the bundle is made the only path.
    // The saved paths are put back before any ASSERT can end the test early.
    files->setSearchPaths({bundle});
    Table_Manager m;
    m.loadTxt("settings");
    files->setSearchPaths(saved);
    ASSERT_TRUE(m.isLoaded());
    for (int t = 0; t < Table_Manager::kTableCount; ++t) {
        const auto index = Table_Manager::TableIndex(t);
        ASSERT_NE(m.getTemplateDataList(index), nullptr) << Table_Manager::tableName(index);
        // Only row counts are compared, table by table, against the pack made from the sources.
        EXPECT_EQ(m.getTemplateDataList(index)->size(), tables->getTemplateDataList(index)->size())
            << Table_Manager::tableName(index);
    }
}

TEST_F(SamplePack, StagesWavesGroupsAndMonstersExist) {
    std::set<std::string> maps;
    // Each stage needs a map name, an existing prerequisite and dialogs (an id of 0 is skipped),
    // and existing preview rewards. Then comes the wave chain.
    for (const Table_questMapConfig* stage : tables->getTable_questMapConfigList()) {
        const std::string where = "stage " + std::to_string(stage->id);
        EXPECT_FALSE(stage->mapName.empty()) << where;
        maps.insert(stage->mapName);
        if (stage->prerequisiteStageId) {
            EXPECT_NE(tables->getTable_questMapConfig(stage->prerequisiteStageId), nullptr) << where;
        }
        for (int d : {stage->beginDialogId, stage->endDialogId}) {
            if (d) {
                EXPECT_NE(tables->getTable_dialog(d), nullptr) << where;
            }
        }
        for (const auto& e : stage->getRewardPreview())
            EXPECT_TRUE(rewardExists(e.type, e.id)) << where;
        if (stage->waveList.empty())
            continue;
        for (int id : stage->getWaveIdList()) {
            // Hero fights read the wave ids as rows of the enemy table, each naming an existing
            // hero. Other stages read them as waves, whose spawn groups need a road and existing
            // monsters.
            if (fightsHeroes(stage)) {
                const Table_pkmonsterInfo* enemy = tables->getTable_pkmonsterInfo(id);
                ASSERT_NE(enemy, nullptr) << where;
                EXPECT_NE(tables->getTable_heroInfo(enemy->heroId), nullptr) << where;
                continue;
            }
            const Table_tollgateWaveInfo* wave = tables->getTable_tollgateWaveInfo(id);
            ASSERT_NE(wave, nullptr) << where << " wave " << id;
            if (wave->dialogId) {
                EXPECT_NE(tables->getTable_dialog(wave->dialogId), nullptr) << where;
            }
            const auto groups = wave->getSpawnGroupIdList();
            EXPECT_FALSE(groups.empty()) << where;
            for (int g : groups) {
                const Table_bornMonsterWaveInfo* group = tables->getTable_bornMonsterWaveInfo(g);
                ASSERT_NE(group, nullptr) << where << " group " << g;
                EXPECT_FALSE(group->roadName.empty());
                for (int m : group->getMonsterIdList())
                    EXPECT_NE(tables->getTable_monsterInfo(m), nullptr) << where << " monster " << m;
            }
        }
    }
    // Besides the links, the first map and the two tutorial monsters must be present, with monster
    // 2 a boss.
    EXPECT_TRUE(maps.count("map_1_1"));
    // the tutorial battle's monsters
    EXPECT_NE(tables->getTable_monsterInfo(10), nullptr);
    ASSERT_NE(tables->getTable_monsterInfo(2), nullptr);
    EXPECT_TRUE(tables->getTable_monsterInfo(2)->isBoss());
}

TEST_F(SamplePack, SpawnRoadsExistInTheStageMaps) {
    // only for the map files present in the bundle
    for (const Table_questMapConfig* stage : tables->getTable_questMapConfigList()) {
        const std::string map = tabletest::readFile(KAV_SOURCE_DIR + "/Resources/mapDatas/" + stage->mapName + ".mt");
        const size_t open = map.find("<roadPath>");
        // A stage is skipped when its map text has no <roadPath>, or when it fights heroes.
        if (open == std::string::npos || fightsHeroes(stage))
            continue;
        // The road section runs from <roadPath> to </roadPath>. Without a closing tag, find gives
        // npos and substr takes the rest of the text.
        const std::string roads = map.substr(open, map.find("</roadPath>", open) - open);
        for (int id : stage->getWaveIdList()) {
            const Table_tollgateWaveInfo* wave = tables->getTable_tollgateWaveInfo(id);
            ASSERT_NE(wave, nullptr);
            for (int g : wave->getSpawnGroupIdList()) {
                const std::string road = tables->getTable_bornMonsterWaveInfo(g)->roadName;
                // A road counts as present when its name appears right after > or : and right
                // before =, so road r1 matches >r1= or :r1=.
                EXPECT_TRUE(roads.find(">" + road + "=") != std::string::npos ||
                            roads.find(":" + road + "=") != std::string::npos)
                    << "stage " << stage->id << " map " << stage->mapName << " road " << road;
            }
        }
    }
}

TEST_F(SamplePack, ChaptersNameExistingStages) {
    // Each chapter must list stages that exist, plus its boss stage and prerequisite chapter when
    // those are non-zero. Section type 10 chapters need an even stage count, and the pack must
    // hold exactly three of them.
    int runeTowers = 0;
    for (const Table_questSectionConfig* chapter : tables->getTable_questSectionConfigList()) {
        const std::string where = "chapter " + std::to_string(chapter->id);
        const auto stages = chapter->getStageIdList();
        EXPECT_FALSE(stages.empty()) << where;
        for (int s : stages)
            EXPECT_NE(tables->getTable_questMapConfig(s), nullptr) << where << " stage " << s;
        if (chapter->bossStageId) {
            EXPECT_NE(tables->getTable_questMapConfig(chapter->bossStageId), nullptr) << where;
        }
        if (chapter->prerequisiteChapterId) {
            EXPECT_NE(tables->getTable_questSectionConfig(chapter->prerequisiteChapterId), nullptr) << where;
        }
        if (chapter->sectionType == 10) {
            ++runeTowers;
            EXPECT_EQ(stages.size() % 2, 0u) << where;
        }
    }
    EXPECT_EQ(runeTowers, 3);
    // Every player level names an existing PvP map. Every task names an existing stage and a
    // reward text that parses to an existing reward.
    for (const Table_roleExp* level : tables->getTable_roleExpList())
        EXPECT_NE(tables->getTable_questMapConfig(level->pvpMapId), nullptr) << "level " << level->level;
    for (const Table_taskInfo* task : tables->getTable_taskInfoList()) {
        EXPECT_NE(tables->getTable_questMapConfig(task->stageId), nullptr) << "task " << task->id;
        expectReward(task->reward, "task " + std::to_string(task->id));
    }
}

TEST_F(SamplePack, HeroesSkillsAndGrowthRowsExist) {
    std::set<int> lines;
    // For each hero: quality, star and soul-up rows, voice, skills in slots 1 to 6 where non-zero,
    // equipment, union and upgrade skills, and an attack at level 10 above the base.
    for (const Table_heroInfo* hero : tables->getTable_heroInfoList()) {
        const std::string where = "hero " + std::to_string(hero->id);
        lines.insert(hero->lineId);
        EXPECT_NE(tables->getTable_qualityInfo(hero->quality), nullptr) << where;
        EXPECT_NE(tables->getTable_herostar(hero->lineId), nullptr) << where;
        EXPECT_NE(Table_soulupData::find(hero->quality, 0, tables), nullptr) << where;
        expectSound(hero->voiceSoundId, where);
        for (int slot = 1; slot <= 6; ++slot) {
            const int id = hero->getSkillId(slot);
            if (!id)
                continue;
            const Table_skillData* skill = tables->getTable_skillData(id);
            ASSERT_NE(skill, nullptr) << where << " skill " << id;
            for (int s : {skill->effectSoundId, skill->dubSoundId}) {
                if (s)
                    expectSound(s, where);
            }
            // target "centre-range-type-num": the range row must exist
            for (const std::string& group : kavtables::splitTexts(skill->effects, ".")) {
                // Effects are groups split on ".", and each group's part before ":" is the target.
                // A target of 1-3-2-5 splits into four numbers and needs range row 3.
                const auto parts = kavtables::splitTexts(group, ":");
                ASSERT_FALSE(parts.empty());
                const auto target = kavtables::splitInts(parts[0], "-");
                ASSERT_EQ(target.size(), 4u) << where << " skill " << id;
                EXPECT_NE(tables->getTable_skillRangeData(target[1]), nullptr) << where << " skill " << id;
            }
        }
        EXPECT_GT(hero->skill1Id, 0) << where;
        for (int item : hero->getEquipIdList()) {
            if (item != 0) {
                EXPECT_NE(tables->getTable_item(item), nullptr) << where;
            }
        }
        for (int u : hero->getUnionSkillIdList())
            EXPECT_NE(tables->getTable_unionskill(u), nullptr) << where;
        for (int u : hero->getUpgradeSkillIdList())
            EXPECT_NE(tables->getTable_upgrateskill(u), nullptr) << where;
        EXPECT_GT(hero->getAttackAtLevel(10, tables), hero->baseAttack) << where;
    }
    for (int level = 1; level <= 30; ++level)
        EXPECT_NE(tables->getTable_upgrateExp(level), nullptr) << level;
    for (const Table_upgrateskill* up : tables->getTable_upgrateskillList())
        EXPECT_NE(tables->getTable_heroInfo(up->heroId), nullptr);
    for (const Table_herolist* group : tables->getTable_herolistList()) {
        for (int h : group->getHeroIdList()) {
            EXPECT_NE(tables->getTable_heroInfo(h), nullptr);
        }
    }
    // Star material lines for stars 0 to 2 must be lines that some hero belongs to, as gathered in
    // lines above.
    for (int line : lines) {
        for (int star = 0; star < 3; ++star) {
            for (int m : tables->getTable_herostar(line)->getMaterialLinesForStar(star)) {
                EXPECT_TRUE(lines.count(m)) << "star material line " << m;
            }
        }
    }
    // Upgrade rows are checked only for heroes 1001 and 1011: the next hero must exist and the
    // materials must resolve.
    for (int heroId : {1001, 1011}) {
        const Table_heroupgrate* up = tables->getTable_heroupgrate(heroId);
        ASSERT_NE(up, nullptr);
        EXPECT_NE(tables->getTable_heroInfo(up->nextHeroId), nullptr);
        expectRewards(up->getMaterialList(), "heroupgrate");
    }
    for (const Table_equipmix* mix : tables->getTable_equipmixList()) {
        EXPECT_NE(tables->getTable_item(mix->resultItemId), nullptr);
        expectRewards(mix->getMaterialList(), "equipmix");
    }
    // Kind 1 preload rows carry a hero id as text, read with atoi. Other kinds are not checked
    // here.
    for (const Table_battlePreload* row : tables->getTable_battlePreloadList()) {
        if (row->kind == 1) {
            EXPECT_NE(tables->getTable_heroInfo(std::atoi(row->content.c_str())), nullptr);
        }
    }
}

TEST_F(SamplePack, ShopsGiftsAndExchangesNameExistingGoods) {
    // Offer 11 names an item the table lacks on purpose: the shop shows it as a bare cell.
    for (const Table_shopsell* row : tables->getTable_shopsellList()) {
        if (row->id != 11) {
            EXPECT_TRUE(rewardExists(row->goodsType, row->goodsId)) << "shopsell " << row->id;
        }
    }
    // The deliberate gap is checked too, so adding offer 11's goods to the item table would make
    // this line fail.
    EXPECT_EQ(nullptr, tables->getTable_item(tables->getTable_shopsell(11)->goodsId));
    for (const Table_vip* row : tables->getTable_vipList())
        expectRewards(row->getRewardItems(), "vip");
    for (const Table_jjcgift* row : tables->getTable_jjcgiftList())
        expectRewards(row->getRewardItems(), "jjcgift");
    for (const Table_jjcexchange* row : tables->getTable_jjcexchangeList())
        EXPECT_TRUE(rewardExists(row->goodsType, row->goodsId)) << "jjcexchange " << row->id;
    for (const Table_pvpExchange* row : tables->getTable_pvpExchangeList())
        EXPECT_NE(tables->getTable_item(row->itemId), nullptr);
    for (const Table_towerNewExchange* row : tables->getTable_towerNewExchangeList())
        EXPECT_TRUE(rewardExists(row->rewardType, row->rewardId));
    for (const Table_gangExchange* row : tables->getTable_gangExchangeList())
        EXPECT_TRUE(rewardExists(row->rewardType, row->rewardId));
    // Gang house and gang rows must exist for levels 1 to 5, with house materials that resolve.
    for (int level = 1; level <= 5; ++level) {
        ASSERT_NE(tables->getTable_ganghouse(level), nullptr);
        expectRewards(tables->getTable_ganghouse(level)->getMaterialList(), "ganghouse");
        EXPECT_NE(tables->getTable_gang(level), nullptr);
    }
    for (const Table_stargift* row : tables->getTable_stargiftList()) {
        expectRewards(row->getRewardItems(), "stargift");
        // The special reward is optional; when present, it must parse and resolve like the others.
        if (!row->specialReward.empty()) {
            expectReward(row->specialReward, "stargift special");
        }
    }
    for (const Table_logingift* row : tables->getTable_logingiftList())
        expectReward(row->reward, "logingift");
    for (const Table_levelupgift* row : tables->getTable_levelupgiftList()) {
        auto slots = row->getRewardSlots();
        // Level 15's last reward names an item the table lacks on purpose: the screen hides it.
        if (row->level == 15 && !slots.empty() && slots.back().id == 99999)
            slots.pop_back();
        expectRewards(slots, "levelupgift");
    }
    for (int id = 1; id <= 3; ++id) {
        const Table_sunshine* offer = tables->getTable_sunshine(id);
        ASSERT_NE(offer, nullptr);
        EXPECT_TRUE(rewardExists(offer->rewardKind, offer->rewardId));
    }
    // For items 2001 and 2003, each source entry is a section id followed by a stage id, and both
    // must exist unless the first is 9999. The listed heroes must exist too.
    for (const Table_item* item : {tables->getTable_item(2001), tables->getTable_item(2003)}) {
        ASSERT_NE(item, nullptr);
        for (const auto& source : item->getSourceEntries()) {
            if (source[0] == 9999)
                continue;
            EXPECT_NE(tables->getTable_questSectionConfig(source[0]), nullptr);
            EXPECT_NE(tables->getTable_questMapConfig(source[1]), nullptr);
        }
        for (int h : item->getHeroIdList()) {
            EXPECT_NE(tables->getTable_heroInfo(h), nullptr);
        }
    }
    EXPECT_NE(tables->getTable_item(854), nullptr); // rune feathers
    // The others table is pinned at exactly 11 rows.
    EXPECT_EQ(tables->getTable_othersList().size(), 11u);
}

TEST_F(SamplePack, SoundsAndGuideSteps) {
    for (int id : {2, 3, 4, 6, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 25, 26, 27, 29, 30})
        expectSound(id, "fixed sound");
    for (const Table_newPlayerGuide* step : tables->getTable_newPlayerGuideList()) {
        // 1 - screenVariant maps variant 0 to 1 and 1 to 0, so each step also needs its row for
        // the other screen variant.
        EXPECT_NE(tables->getTable_newPlayerGuide(step->id, 1 - step->screenVariant), nullptr)
            << "guide " << step->id << " has both screen variants";
        if (step->getSoundIdValue() > 0) {
            expectSound(step->getSoundIdValue(), "guide");
        }
    }
    // f and s count the names with a first and a second part. Ids 1 to f must all have a first
    // part, so those parts must sit at the lowest ids without gaps: 3 first parts among 5 rows
    // must be ids 1 to 3.
    int f = 0, s = 0;
    for (const Table_playername* name : tables->getTable_playernameList()) {
        f += !name->firstPart.empty();
        s += !name->secondPart.empty();
    }
    for (int id = 1; id <= f; ++id)
        EXPECT_FALSE(tables->getTable_playername(id)->firstPart.empty());
    for (int id = 1; id <= s; ++id)
        EXPECT_FALSE(tables->getTable_playername(id)->secondPart.empty());
    // loading screen: hero rows 1..H, then tip rows H+1..H+T
    int h = 0;
    // h counts the hero rows. Preload ids must run 1, 2, 3 in list order with all kind 1 rows
    // first, so with h = 2, rows 1 and 2 are heroes and the rest are kind 2 tips.
    for (const Table_battlePreload* row : tables->getTable_battlePreloadList())
        h += row->kind == 1;
    const auto preload = tables->getTable_battlePreloadList();
    for (size_t i = 0; i < preload.size(); ++i) {
        EXPECT_EQ(preload[i]->id, int(i) + 1);
        EXPECT_EQ(preload[i]->kind, int(i) < h ? 1 : 2);
    }
    // Tower exchange ids must likewise run from 1 without gaps, in list order.
    for (size_t i = 0; i < tables->getTable_towerNewExchangeList().size(); ++i)
        EXPECT_EQ(tables->getTable_towerNewExchangeList()[i]->id, int(i) + 1);
}

} // namespace
