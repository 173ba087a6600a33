// Record classes of the tables that carry derived values. The fields come
// from TableRow_<name> (TableDefs.h); the other tables' Table_<name> classes
// are the plain rows (TableRows.h).
//
// Helpers that need other tables take the table manager to read from; null
// means the shared one. A missing row of another table counts as 0.
#ifndef KAV_TABLERECORDS_H
#define KAV_TABLERECORDS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TableRows.h"
#include "TableUtil.h"

class Table_Manager;

// ---- battle ----

class Table_tollgateWaveInfo : public TableRow_tollgateWaveInfo {
public:
    // Spawn group ids in order ("_"-separated; pieces that read 0 dropped).
    std::vector<int> getSpawnGroupIdList() const;
};

class Table_bornMonsterWaveInfo : public TableRow_bornMonsterWaveInfo {
public:
    // Monster ids in spawn order, every piece kept (an empty piece is 0).
    std::vector<int> getMonsterIdList() const;
};

class Table_monsterInfo : public TableRow_monsterInfo {
public:
    bool isBoss() const { return monsterType == 2; }
};

class Table_skillRangeData : public TableRow_skillRangeData {
public:
    // Rectangle shapes (2, 3): size holds length * 10000 + width.
    int getRectLength() const { return size / 10000; }
    int getRectWidth() const { return size % 10000; }
    // How far the skill reaches: the radius, the larger rectangle side, or 0.
    int getReach() const;
};

// ---- player, guide and events ----

class Table_roleExp : public TableRow_roleExp {
public:
    std::vector<std::string> getNewFeatureTexts() const;
    // Column 4 of the first row whose key is level; 1 when there is none.
    static int getBattleHeroCount(int level, const Table_Manager* tables = nullptr);
    // Lowest key among the rows whose column 4 is count; 0 when none.
    static int getLevelForHeroCount(int count, const Table_Manager* tables = nullptr);
};

class Table_newPlayerGuide : public TableRow_newPlayerGuide {
public:
    // Positions are used only when they hold exactly two numbers "x:y".
    bool getPicturePoint(int& x, int& y) const;
    bool getHandPoint(int& x, int& y) const;
    // Column 12 as a number; below 1 means no sound.
    int getSoundIdValue() const;
};

class Table_dailytask : public TableRow_dailytask {
public:
    // Target count of "number:target"; false unless the cell holds two numbers.
    bool getProgressTarget(int& target) const;
};

class Table_taskInfo : public TableRow_taskInfo {
public:
    bool getRewardItem(kavtables::RewardItem& out) const;
};

class Table_levelupgift : public TableRow_levelupgift {
public:
    // The shown slots in order; a slot with kind 0 or count 0 is hidden.
    std::vector<kavtables::RewardItem> getRewardSlots() const;
};

class Table_logingift : public TableRow_logingift {
public:
    bool getRewardItem(kavtables::RewardItem& out) const;
};

// ---- heroes and growth ----

class Table_heroInfo : public TableRow_heroInfo {
public:
    // Item of slot k + 1 at entry k: empty and 0 pieces stay, as 0.
    std::vector<int> getEquipIdList() const;
    std::vector<int> getUnionSkillIdList() const;
    std::vector<int> getUpgradeSkillIdList() const;
    // Skill of slot 1..6 (four skills, aura, death); 0 outside.
    int getSkillId(int slot) const;

    // Attack at a level: baseAttack + (qualityFactor * ((levelAttack *
    // attackGrowth) / 1000)) / 1000, integer arithmetic.
    int getAttackAtLevel(int level, const Table_Manager* tables = nullptr) const;
    // Defence at a level: baseDefence + levelDefence * (defenceGrowth / 1000) *
    // (qualityFactor / 1000) in single precision, truncated.
    unsigned getDefenceAtLevel(int level, const Table_Manager* tables = nullptr) const;
    // Bonus of the stars: 0.5 * star * (star + 1) * 20 * 1.5^(quality - 1).
    unsigned getStarBonus(int star) const { return starBonus(star, quality); }
    static unsigned starBonus(int star, int quality);
    // Experience this hero gives when consumed at a level.
    int64_t getFeedExpAtLevel(int level) const;
};

class Table_upgrateExp : public TableRow_upgrateExp {
public:
    // Level-up walk from level (at least 1) with exp; exp keeps the surplus.
    static int walkLevel(int level, int64_t& exp, const Table_Manager* tables = nullptr);
};

class Table_equipment_upgrateExp : public TableRow_equipment_upgrateExp {
public:
    static int walkLevel(int level, int64_t& exp, const Table_Manager* tables = nullptr);
};

class Table_qualityInfo : public TableRow_qualityInfo {
public:
    // (sum of column 7 of the consumed heroes' qualities) * column 6 of the
    // target's quality; missing quality rows count 0.
    static int64_t getLevelupCost(int targetQuality, const std::vector<int>& consumedQualities,
                                  const Table_Manager* tables = nullptr);
};

class Table_heroupgrate : public TableRow_heroupgrate {
public:
    std::vector<kavtables::RewardItem> getMaterialList() const;
};

class Table_herostar : public TableRow_herostar {
public:
    // Coins to reach star nextStar: nextStar * coinBase * 1.5^(quality - 1),
    // double precision, truncated toward zero.
    int64_t getCoinCost(int nextStar, int quality) const;
    // Material hero lines to consume at the current star; empty without group.
    std::vector<int> getMaterialLinesForStar(int currentStar) const;
};

class Table_soulupData : public TableRow_soulupData {
public:
    // First row in load order with that quality and soul level, or null.
    static const Table_soulupData* find(int quality, int soulLevel,
                                        const Table_Manager* tables = nullptr);
};

class Table_unionskill : public TableRow_unionskill {
public:
    // Condition and effect of the rule joined by "="; false without "=".
    bool splitRule(std::string& condition, std::string& effect) const;
};

class Table_herolist : public TableRow_herolist {
public:
    std::vector<int> getHeroIdList() const;
};

class Table_equipmix : public TableRow_equipmix {
public:
    std::vector<kavtables::RewardItem> getMaterialList() const;
    // First recipe in load order that makes itemId, or null.
    static const Table_equipmix* findByResult(int itemId, const Table_Manager* tables = nullptr);
};

// ---- items, shop, recharge and VIP ----

class Table_item : public TableRow_item {
public:
    bool isEquipment() const { return kind >= 1 && kind <= 9; }
    bool isFragment() const { return kind == 100 || kind == 101; }
    bool isRune() const { return kind == 110; }
    bool isUsable() const { return useMode == 1 || useMode == 3; }
    std::vector<int> getHeroIdList() const;
    // Equipment attack at level L: levelAttack(L) * (col 6 / 1000) *
    // (col 10 / 1000), single precision, truncated; defence alike with col 7.
    unsigned getEquipAttackAtLevel(int level, const Table_Manager* tables = nullptr) const;
    unsigned getEquipDefenceAtLevel(int level, const Table_Manager* tables = nullptr) const;
    // A rune value at a star: value * (1 + star / 5), truncated.
    static unsigned runeValueAtStar(int value, int star);
    // Coins to consume this item at a level when feeding equipment.
    int64_t getFeedCostAtLevel(int level) const;
    // Source entries; entries with fewer than two numbers are skipped.
    std::vector<std::vector<int>> getSourceEntries() const;
};

class Table_shopsell : public TableRow_shopsell {
public:
    bool hasLimit() const { return !vipLimits.empty(); }
    // (VIP level, daily limit) pairs; pairs of fewer than two numbers skipped.
    std::vector<std::pair<int, int>> getVipLimitPairs() const;
    // Daily limit at a VIP level: the limit of the last pair whose level is
    // at most vipLevel; -1 when there is no limit, 0 when locked.
    int getDailyLimit(int vipLevel) const;
};

class Table_vip : public TableRow_vip {
public:
    std::vector<std::string> getPrivilegeLines() const;
    std::vector<kavtables::RewardItem> getRewardItems() const;
    // Largest level whose threshold is at most ten times the charged amount;
    // 0 when none qualifies.
    static int getVipLevelForCharge(int64_t chargeNum, const Table_Manager* tables = nullptr);
};

// ---- PvP ----

class Table_jjcgift : public TableRow_jjcgift {
public:
    std::vector<kavtables::RewardItem> getRewardItems() const;
    // Tier of the first row in load order whose rankTo is at least rank; 0.
    static int getTierForRank(int rank, const Table_Manager* tables = nullptr);
};

class Table_pvpExchange : public TableRow_pvpExchange {
public:
    // VIP level an offer of itemId needs: that of the first row for the item.
    static int getVipRequiredForItem(int itemId, const Table_Manager* tables = nullptr);
};

// ---- campaign and towers ----

class Table_questMapConfig : public TableRow_questMapConfig {
public:
    // Waves (or enemy heroes) in order; every piece kept.
    std::vector<int> getWaveIdList() const;
    // Up to four "type:id" entries joined by "_".
    std::vector<kavtables::RewardEntry> getRewardPreview() const;
    std::vector<int> getAutoBattleGridList() const;
    // "x_y"; false unless it reads two numbers.
    bool getCellPosition(int& x, int& y) const;
};

class Table_questSectionConfig : public TableRow_questSectionConfig {
public:
    // Stage ids in display order; zero pieces skipped.
    std::vector<int> getStageIdList() const;
    // Battle kind of a stage of this chapter.
    int getBattleKind(int stageType) const;
};

class Table_stargift : public TableRow_stargift {
public:
    // The gift after the last claimed one: the first row in load order whose
    // id is greater; null when none is left.
    static const Table_stargift* findNext(int lastClaimedId, const Table_Manager* tables = nullptr);
    std::vector<kavtables::RewardItem> getRewardItems() const;
    bool getSpecialReward(kavtables::RewardItem& out) const;
};

class Table_towerNewChara : public TableRow_towerNewChara {
public:
    // Bonus code c names row c / 10 and option c mod 10.
    static void decodeBonusCode(int code, int& row, int& option);
    // Value of option 1..3; 0 outside.
    int getOptionValue(int option) const;
    // Star cost of option 1..3 (30, 15, 3); 0 outside.
    static int getOptionCost(int option);
    bool isPercent() const { return id >= 1 && id <= 3; }
};

// ---- guild ----

class Table_gangExchange : public TableRow_gangExchange {
public:
    // 2 guild level too low, 3 house level too low, 1 available, 4 none left.
    int getAvailability(int guildLevel, int houseLevel, int left) const;
};

class Table_ganghouse : public TableRow_ganghouse {
public:
    std::vector<kavtables::RewardItem> getMaterialList() const;
};

#endif
