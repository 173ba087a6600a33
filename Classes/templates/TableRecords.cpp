/*
 * Works out the values derived from table rows: id and reward lists split from text columns, stat
 * and cost formulas, level walks along experience curves, and lookups that scan a whole table
 * list. Row methods read only their own columns. Static and cross-table methods take a
 * Table_Manager that may be null, in which case mgr substitutes the shared one. The stat formulas
 * count a missing level or quality row as 0 rather than failing, and float results pass through
 * toUnsigned, which clamps them to the unsigned range. Each text column has its own separator,
 * passed to the kavtables split and parse helpers.
 */
#include "TableRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Table_Manager.h"

using kavtables::RewardItem;

namespace {

// Every static or cross-table method routes its manager argument through here, so passing null
// means the shared instance.
const Table_Manager* mgr(const Table_Manager* tables) {
    return tables ? tables : Table_Manager::sharedDirector();
}

// Truncation to unsigned of a float product; negatives and NaN give 0.
unsigned toUnsigned(double v) {
    // Written as !(v > 0) so that NaN, which fails every comparison, also lands on 0.
    if (!(v > 0.0))
        return 0;
    // Values at or above 2^32-1 saturate, since converting an out-of-range float to unsigned is
    // undefined.
    if (v >= 4294967295.0)
        return 4294967295u;
    return unsigned(v);
}

// Spends exp level by level. While the row for the current level exists and exp covers its
// expToNext, that amount is taken off and the level rises; what is left stays in exp. For example,
// starting at level 3 with exp 250, where level 3 needs 100 and level 4 needs 200, it ends at
// level 4 with exp 150.
template <class Row>
int walkCurve(int level, int64_t& exp, Row* (Table_Manager::*get)(int) const, const Table_Manager* tables) {
    // Levels below 1 are walked from 1.
    if (level < 1)
        level = 1;
    // The bound keeps ++level from overflowing even if the getter returned a row for every level.
    while (level < 2147483647) {
        const Row* row = (tables->*get)(level);
        // A row whose level field is 0 ends the walk just like a missing row.
        if (!row || row->level == 0 || exp < row->expToNext)
            break;
        exp -= row->expToNext;
        ++level;
    }
    return level;
}

} // namespace

// ---- battle ----

std::vector<int> Table_tollgateWaveInfo::getSpawnGroupIdList() const {
    return kavtables::splitIds(spawnGroupIds, "_");
}

std::vector<int> Table_bornMonsterWaveInfo::getMonsterIdList() const {
    return kavtables::splitInts(monsterIds, "_");
}

int Table_skillRangeData::getReach() const {
    switch (shape) {
    case 1:
        return size;
    case 2:
    case 3:
        // Shapes 2 and 3 reach the larger of getRectLength and getRectWidth; any other shape
        // reaches 0.
        return std::max(getRectLength(), getRectWidth());
    default:
        return 0;
    }
}

// ---- player, guide and events ----

std::vector<std::string> Table_roleExp::getNewFeatureTexts() const {
    return kavtables::splitTexts(newFeatures, "_");
}

int Table_roleExp::getBattleHeroCount(int level, const Table_Manager* tables) {
    const Table_roleExp* row = mgr(tables)->getTable_roleExp(level);
    // A level with no roleExp row is counted as allowing one hero.
    return row ? row->battleHeroCount : 1;
}

int Table_roleExp::getLevelForHeroCount(int count, const Table_Manager* tables) {
    bool found = false;
    int best = 0;
    for (const Table_roleExp* row : mgr(tables)->getTable_roleExpList()) {
        // Keeps the lowest level whose battleHeroCount equals count, whatever the list order; rows
        // at levels 8 and 5 with count 2 give 5. If nothing matches, the result is 0.
        if (row->battleHeroCount == count && (!found || row->level < best)) {
            best = row->level;
            found = true;
        }
    }
    return best;
}

bool Table_newPlayerGuide::getPicturePoint(int& x, int& y) const {
    // Both positions are stored as two numbers joined by ":", and parsePair's result says whether
    // the pair was read.
    return kavtables::parsePair(picturePosition, ":", x, y);
}

bool Table_newPlayerGuide::getHandPoint(int& x, int& y) const {
    return kavtables::parsePair(handPosition, ":", x, y);
}

int Table_newPlayerGuide::getSoundIdValue() const {
    // atoi yields 0 for text with no leading digits.
    return std::atoi(soundId.c_str());
}

bool Table_dailytask::getProgressTarget(int& target) const {
    int done = 0;
    // progressFormat holds "done:target"; the first number goes into a scratch value and only the
    // target is handed back.
    return kavtables::parsePair(progressFormat, ":", done, target);
}

bool Table_taskInfo::getRewardItem(RewardItem& out) const {
    return kavtables::parseRewardItem(reward, out);
}

std::vector<RewardItem> Table_levelupgift::getRewardSlots() const {
    std::vector<RewardItem> out;
    // The three fixed kind/id/count slots become a list. A slot with kind 0 or count 0 is skipped,
    // so (1,7,5), (0,0,0), (2,3,1) give two items.
    const int slots[3][3] = {{reward1Kind, reward1Id, reward1Count},
                             {reward2Kind, reward2Id, reward2Count},
                             {reward3Kind, reward3Id, reward3Count}};
    for (const auto& s : slots) {
        if (s[0] != 0 && s[2] != 0) {
            RewardItem item;
            item.type = s[0];
            item.id = s[1];
            item.count = s[2];
            out.push_back(item);
        }
    }
    return out;
}

bool Table_logingift::getRewardItem(RewardItem& out) const {
    return kavtables::parseRewardItem(reward, out);
}

// ---- heroes and growth ----

std::vector<int> Table_heroInfo::getEquipIdList() const {
    return kavtables::splitInts(equipIds, ":");
}

std::vector<int> Table_heroInfo::getUnionSkillIdList() const {
    return kavtables::splitIds(unionSkillIds, ":");
}

std::vector<int> Table_heroInfo::getUpgradeSkillIdList() const {
    return kavtables::splitIds(upgradeSkillIds, ":");
}

// Slots 1 to 4 are the numbered skills, 5 the aura skill and 6 the death skill; any other slot
// gives 0.
int Table_heroInfo::getSkillId(int slot) const {
    switch (slot) {
    case 1: return skill1Id;
    case 2: return skill2Id;
    case 3: return skill3Id;
    case 4: return skill4Id;
    case 5: return auraSkillId;
    case 6: return deathSkillId;
    default: return 0;
    }
}

int Table_heroInfo::getAttackAtLevel(int level, const Table_Manager* tables) const {
    const Table_Manager* t = mgr(tables);
    const Table_upgrateExp* lv = t->getTable_upgrateExp(level);
    const Table_qualityInfo* q = t->getTable_qualityInfo(quality);
    const int64_t levelAttack = lv ? lv->levelAttack : 0;
    const int64_t factor = q ? q->attackFactor : 0;
    // The result is baseAttack + factor * (levelAttack * attackGrowth / 1000) / 1000. Each step
    // uses integer division on 64-bit products, and each quotient is cut to 32 bits. For example,
    // levelAttack 200, attackGrowth 1500, factor 1200 and baseAttack 50 give 300, then 360, then
    // 410.
    const int64_t growth = int32_t((levelAttack * attackGrowth) / 1000);
    return int32_t(baseAttack + int32_t((factor * growth) / 1000));
}

unsigned Table_heroInfo::getDefenceAtLevel(int level, const Table_Manager* tables) const {
    const Table_Manager* t = mgr(tables);
    const Table_upgrateExp* lv = t->getTable_upgrateExp(level);
    const Table_qualityInfo* q = t->getTable_qualityInfo(quality);
    const float levelDefence = lv ? float(lv->levelDefence) : 0.0f;
    const float factor = q ? float(q->defenceFactor) : 0.0f;
    // The same shape as attack, worked in float: levelDefence 100, defenceGrowth 1200 and factor
    // 1500 give about 100 * 1.2 * 1.5, truncated to 180 on top of baseDefence.
    const float value = levelDefence * (float(defenceGrowth) / 1000.0f) * (factor / 1000.0f);
    return unsigned(baseDefence) + toUnsigned(value);
}

unsigned Table_heroInfo::starBonus(int star, int quality) {
    // Computes 20 * star(star+1)/2 * 1.5^(quality-1); star 2 at quality 3 gives 20 * 3 * 2.25 =
    // 135.
    return toUnsigned(0.5 * star * (star + 1) * 20 * std::pow(1.5, quality - 1));
}

int64_t Table_heroInfo::getFeedExpAtLevel(int level) const {
    // Widened to 64 bits before the multiply, so large levels cannot overflow int.
    return int64_t(feedExp) + int64_t(level) * feedExpPerLevel;
}

int Table_upgrateExp::walkLevel(int level, int64_t& exp, const Table_Manager* tables) {
    return walkCurve<Table_upgrateExp>(level, exp, &Table_Manager::getTable_upgrateExp, mgr(tables));
}

int Table_equipment_upgrateExp::walkLevel(int level, int64_t& exp, const Table_Manager* tables) {
    return walkCurve<Table_equipment_upgrateExp>(level, exp, &Table_Manager::getTable_equipment_upgrateExp,
                                                 mgr(tables));
}

// Sums levelupCostUnit over the consumed qualities, once per entry and skipping unknown qualities,
// then scales by the target's levelupCostFactor. Units 10 and 20 with factor 3 cost 90. A missing
// target row costs 0.
int64_t Table_qualityInfo::getLevelupCost(int targetQuality, const std::vector<int>& consumedQualities,
                                          const Table_Manager* tables) {
    const Table_Manager* t = mgr(tables);
    int64_t units = 0;
    for (int q : consumedQualities) {
        if (const Table_qualityInfo* row = t->getTable_qualityInfo(q))
            units += row->levelupCostUnit;
    }
    const Table_qualityInfo* target = t->getTable_qualityInfo(targetQuality);
    return target ? units * target->levelupCostFactor : 0;
}

std::vector<RewardItem> Table_heroupgrate::getMaterialList() const {
    return kavtables::parseRewardItems(materials);
}

int64_t Table_herostar::getCoinCost(int nextStar, int quality) const {
    // nextStar 3 with coinBase 1000 at quality 2 gives 3 * 1000 * 1.5 = 4500; fractions are cut
    // toward zero.
    return int64_t(double(nextStar) * coinBase * std::pow(1.5, quality - 1));
}

std::vector<int> Table_herostar::getMaterialLinesForStar(int currentStar) const {
    // materialLines holds one group per star joined by ":", each group "_"-separated. currentStar
    // is a zero-based index into the groups, so in "1_2:3_4" star 1 selects "3_4". An index
    // outside the groups gives an empty list.
    const std::vector<std::string> groups = kavtables::splitTexts(materialLines, ":");
    if (currentStar < 0 || size_t(currentStar) >= groups.size())
        return {};
    return kavtables::splitIds(groups[currentStar], "_");
}

const Table_soulupData* Table_soulupData::find(int quality, int soulLevel, const Table_Manager* tables) {
    // The first row in list order that matches both quality and soulLevel wins; if none matches,
    // the result is nullptr.
    for (const Table_soulupData* row : mgr(tables)->getTable_soulupDataList()) {
        if (row->quality == quality && row->soulLevel == soulLevel)
            return row;
    }
    return nullptr;
}

bool Table_unionskill::splitRule(std::string& condition, std::string& effect) const {
    // Splits at the first "=", so the effect may itself contain "=". Without any "=", both outputs
    // are left untouched.
    const size_t eq = rule.find('=');
    if (eq == std::string::npos)
        return false;
    condition = rule.substr(0, eq);
    effect = rule.substr(eq + 1);
    return true;
}

std::vector<int> Table_herolist::getHeroIdList() const {
    return kavtables::splitIds(heroIds, "_");
}

std::vector<RewardItem> Table_equipmix::getMaterialList() const {
    return kavtables::parseRewardItems(materials);
}

const Table_equipmix* Table_equipmix::findByResult(int itemId, const Table_Manager* tables) {
    // The first row in list order with this resultItemId wins.
    for (const Table_equipmix* row : mgr(tables)->getTable_equipmixList()) {
        if (row->resultItemId == itemId)
            return row;
    }
    return nullptr;
}

// ---- items, shop, recharge and VIP ----

std::vector<int> Table_item::getHeroIdList() const {
    return kavtables::splitIds(heroIds, ":");
}

unsigned Table_item::getEquipAttackAtLevel(int level, const Table_Manager* tables) const {
    const Table_equipment_upgrateExp* lv = mgr(tables)->getTable_equipment_upgrateExp(level);
    const float base = lv ? float(lv->levelAttack) : 0.0f;
    // levelAttack 400, primaryValue 500 and growthFactor 2000 give 400 * 0.5 * 2 = 400.
    return toUnsigned(base * (float(primaryValue) / 1000.0f) * (float(growthFactor) / 1000.0f));
}

unsigned Table_item::getEquipDefenceAtLevel(int level, const Table_Manager* tables) const {
    const Table_equipment_upgrateExp* lv = mgr(tables)->getTable_equipment_upgrateExp(level);
    const float base = lv ? float(lv->levelDefence) : 0.0f;
    return toUnsigned(base * (float(defenceValue) / 1000.0f) * (float(growthFactor) / 1000.0f));
}

unsigned Table_item::runeValueAtStar(int value, int star) {
    // Each star adds a fifth of the value, so star 5 doubles it: value 30 gives 60.
    const float factor = 1.0f + float(star) / 5.0f;
    return toUnsigned(factor * float(value));
}

int64_t Table_item::getFeedCostAtLevel(int level) const {
    return int64_t(feedCost) + int64_t(level) * feedCostPerLevel;
}

std::vector<std::vector<int>> Table_item::getSourceEntries() const {
    std::vector<std::vector<int>> out;
    // sources holds entries joined by ":", each a "_"-separated number list. Entries with fewer
    // than two numbers are dropped.
    for (const std::string& entry : kavtables::splitTexts(sources, ":")) {
        std::vector<int> nums = kavtables::splitInts(entry, "_");
        if (nums.size() >= 2)
            out.push_back(std::move(nums));
    }
    return out;
}

std::vector<std::pair<int, int>> Table_shopsell::getVipLimitPairs() const {
    std::vector<std::pair<int, int>> out;
    // vipLimits holds "vip:limit" pieces joined by "_"; a piece with fewer than two numbers is
    // skipped.
    for (const std::string& piece : kavtables::splitTexts(vipLimits, "_")) {
        const std::vector<int> nums = kavtables::splitInts(piece, ":");
        if (nums.size() >= 2)
            out.emplace_back(nums[0], nums[1]);
    }
    return out;
}

int Table_shopsell::getDailyLimit(int vipLevel) const {
    if (!hasLimit())
        return -1;
    int limit = 0;
    // The last pair whose VIP level is at or below vipLevel sets the limit. With "0:5_3:10", VIP 4
    // gets 10 and VIP 2 gets 5. Below the first pair's level, the limit stays 0.
    for (const auto& pair : getVipLimitPairs()) {
        if (pair.first <= vipLevel)
            limit = pair.second;
    }
    return limit;
}

std::vector<std::string> Table_vip::getPrivilegeLines() const {
    return kavtables::splitTexts(privileges, "_");
}

std::vector<RewardItem> Table_vip::getRewardItems() const {
    return kavtables::parseRewardItems(rewards);
}

int Table_vip::getVipLevelForCharge(int64_t chargeNum, const Table_Manager* tables) {
    int best = 0;
    for (const Table_vip* row : mgr(tables)->getTable_vipList()) {
        // Compares rechargeNeeded with ten times chargeNum, so chargeNum 100 qualifies a row
        // needing 1000. The highest qualifying level wins in any list order, and 0 if none
        // qualifies.
        if (int64_t(row->rechargeNeeded) <= chargeNum * 10 && row->level > best)
            best = row->level;
    }
    return best;
}

// ---- PvP ----

std::vector<RewardItem> Table_jjcgift::getRewardItems() const {
    return kavtables::parseRewardItems(rewards);
}

int Table_jjcgift::getTierForRank(int rank, const Table_Manager* tables) {
    for (const Table_jjcgift* row : mgr(tables)->getTable_jjcgiftList()) {
        // Only rankTo is compared. The first row in list order whose rankTo is at least rank gives
        // the tier, and a rank beyond every row gives 0.
        if (row->rankTo >= rank)
            return row->tier;
    }
    return 0;
}

int Table_pvpExchange::getVipRequiredForItem(int itemId, const Table_Manager* tables) {
    for (const Table_pvpExchange* row : mgr(tables)->getTable_pvpExchangeList()) {
        if (row->itemId == itemId)
            return row->vipRequired;
    }
    return 0;
}

// ---- campaign and towers ----

std::vector<int> Table_questMapConfig::getWaveIdList() const {
    return kavtables::splitInts(waveList, "_");
}

std::vector<kavtables::RewardEntry> Table_questMapConfig::getRewardPreview() const {
    std::vector<kavtables::RewardEntry> out;
    for (const std::string& piece : kavtables::splitTexts(rewardPreview, "_")) {
        kavtables::RewardEntry entry;
        // Keeps at most four "type:id" entries; pieces that do not parse are skipped.
        if (out.size() < 4 && kavtables::parsePair(piece, ":", entry.type, entry.id))
            out.push_back(entry);
    }
    return out;
}

std::vector<int> Table_questMapConfig::getAutoBattleGridList() const {
    return kavtables::splitInts(autoBattleGrids, ":");
}

bool Table_questMapConfig::getCellPosition(int& x, int& y) const {
    // This position uses "x_y" rather than ":", and is true only when both numbers are read.
    return std::sscanf(cellPosition.c_str(), "%d_%d", &x, &y) == 2;
}

std::vector<int> Table_questSectionConfig::getStageIdList() const {
    return kavtables::splitIds(stageList, ":");
}

int Table_questSectionConfig::getBattleKind(int stageType) const {
    // stageType 2 overrides the section: section 8 gives 5 unless the stage type is 2, which gives
    // 3. Section types not listed give 4.
    if (stageType == 2)
        return 3;
    switch (sectionType) {
    case 8: return 5;
    case 2: return 6;
    case 10: return 8;
    case 12: return 10;
    default: return 4;
    }
}

std::vector<RewardItem> Table_stargift::getRewardItems() const {
    return kavtables::parseRewardItems(rewards);
}

const Table_stargift* Table_stargift::findNext(int lastClaimedId, const Table_Manager* tables) {
    for (const Table_stargift* row : mgr(tables)->getTable_stargiftList()) {
        // Takes the first row in list order whose id exceeds lastClaimedId; with lastClaimedId 0
        // that is the first row with a positive id.
        if (row->id > lastClaimedId)
            return row;
    }
    return nullptr;
}

bool Table_stargift::getSpecialReward(RewardItem& out) const {
    return kavtables::parseRewardItem(specialReward, out);
}

void Table_towerNewChara::decodeBonusCode(int code, int& row, int& option) {
    // Code 23 gives row 2 and option 3. Division truncates toward zero, so -23 gives row -2 and
    // option -3.
    row = code / 10;
    option = code - 10 * row;
}

int Table_towerNewChara::getOptionValue(int option) const {
    switch (option) {
    case 1: return bonus30;
    case 2: return bonus15;
    case 3: return bonus3;
    default: return 0;
    }
}

// Options 1 to 3 cost 30, 15 and 3, matching the bonus30, bonus15 and bonus3 columns that
// getOptionValue reads.
int Table_towerNewChara::getOptionCost(int option) {
    switch (option) {
    case 1: return 30;
    case 2: return 15;
    case 3: return 3;
    default: return 0;
    }
}

// ---- guild ----

int Table_gangExchange::getAvailability(int guildLevel, int houseLevel, int left) const {
    // The checks run in this order, so a row short on both levels reports 2. A short house level
    // gives 3, nothing left gives 4, and otherwise the result is 1.
    if (guildLevel < guildLevelRequired)
        return 2;
    if (houseLevel < houseLevelRequired)
        return 3;
    return left > 0 ? 1 : 4;
}

std::vector<RewardItem> Table_ganghouse::getMaterialList() const {
    return kavtables::parseRewardItems(upgradeMaterials);
}
