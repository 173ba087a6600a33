// The 56 tables of the data pack, described once.
//
// KAV_TABLES(X) calls X(name, byId, list, custom) for every table, in the order
// in which a pack entry's file name is tested:
//   byId   NONE  - no by-id getter
//          ID    - getTable_<name>(int)
//          GUIDE - getTable_<name>(int, int), key "<col1>_<col11>"
//   list   1     - getTable_<name>List()
//   custom 1     - Table_<name> is written by hand in TableRecords.h (derived
//                  values); 0 - it is the plain generated row.
//
// KAV_COLS_<name>(I, S) lists the columns in file order: I(field) for an int
// column, S(field) for a text column. Column 1 is always an int (the key).
#ifndef KAV_TABLEDEFS_H
#define KAV_TABLEDEFS_H

// Entries are sorted by the bytes of their names, capitals before lower case, so
// questSectionConfig comes before quests. Because this is also the test order, a name that begins
// another is tested first, as item is before itemRandom and gang before gangExchange. An entry
// with NONE and list 0 gets neither getter.
#define KAV_TABLES(X)                              \
    X(alliancegift, NONE, 0, 0)                    \
    X(battlePreload, ID, 1, 0)                     \
    X(bornMonsterWaveInfo, ID, 0, 1)               \
    X(charge, ID, 1, 0)                            \
    X(chargegift, NONE, 0, 0)                      \
    X(dailytask, ID, 1, 1)                         \
    X(dialog, ID, 0, 0)                            \
    X(equipment_upgrateExp, ID, 0, 1)              \
    X(equipmix, NONE, 1, 1)                        \
    X(evolutionInfo, NONE, 0, 0)                   \
    X(foxactive, ID, 0, 0)                         \
    X(gang, ID, 0, 0)                              \
    X(gangExchange, ID, 1, 1)                      \
    X(ganghouse, ID, 0, 1)                         \
    X(heroInfo, ID, 1, 1)                          \
    X(herolist, ID, 1, 1)                          \
    X(herostar, ID, 0, 1)                          \
    X(heroupgrate, ID, 0, 1)                       \
    X(item, ID, 0, 1)                              \
    X(itemRandom, NONE, 0, 0)                      \
    X(itemuselimit, NONE, 0, 0)                    \
    X(jjcexchange, ID, 1, 0)                       \
    X(jjcgift, ID, 1, 1)                           \
    X(levelupgift, NONE, 1, 1)                     \
    X(logingift, NONE, 1, 1)                       \
    X(materialInfo, NONE, 0, 0)                    \
    X(monsterInfo, ID, 0, 1)                       \
    X(newPlayerGuide, GUIDE, 1, 1)                 \
    X(others, ID, 1, 0)                            \
    X(pkmonsterInfo, ID, 0, 0)                     \
    X(playername, ID, 1, 0)                        \
    X(pvpExchange, NONE, 1, 1)                     \
    X(pvpRobot, NONE, 0, 0)                        \
    X(qualityInfo, ID, 0, 1)                       \
    X(questMapConfig, ID, 1, 1)                    \
    X(questSectionConfig, ID, 1, 1)                \
    X(quests, NONE, 0, 0)                          \
    X(random, NONE, 0, 0)                          \
    X(resourceload, NONE, 0, 0)                    \
    X(roleExp, ID, 1, 1)                           \
    X(shopsell, ID, 1, 1)                          \
    X(skillData, ID, 0, 0)                         \
    X(skillRangeData, ID, 0, 1)                    \
    X(soulupData, NONE, 1, 1)                      \
    X(sound, ID, 0, 0)                             \
    X(stargift, ID, 1, 1)                          \
    X(sunshine, ID, 0, 0)                          \
    X(taskInfo, ID, 1, 1)                          \
    X(tollgateWaveInfo, ID, 0, 1)                  \
    X(towerNewChara, ID, 0, 1)                     \
    X(towerNewExchange, ID, 1, 0)                  \
    X(treasureBox, NONE, 0, 0)                     \
    X(unionskill, ID, 0, 1)                        \
    X(upgrateExp, ID, 0, 1)                        \
    X(upgrateskill, ID, 1, 0)                      \
    X(vip, ID, 1, 1)

// ---- battle ----
#define KAV_COLS_tollgateWaveInfo(I, S) \
    I(id) I(spare2) S(spawnGroupIds) I(startDelay) I(dialogId)
// getMonsterIdList splits monsterIds on "_"; unlike tollgateWaveInfo, column 2 here is text.
#define KAV_COLS_bornMonsterWaveInfo(I, S) \
    I(id) S(spare2) S(roadName) I(startDelay) S(monsterIds) I(spare6) I(spawnInterval)
// Spare columns stay listed because each entry stands for one file column, and dropping one would
// shift every later field.
#define KAV_COLS_monsterInfo(I, S)                                                   \
    I(id) S(spare2) I(spare3) I(spare4) I(moveSpeed) I(hp) I(spare7) I(lifeDamage) \
    I(assetId) I(monsterType) S(spare11)
// heroId is the last column, column 6.
#define KAV_COLS_pkmonsterInfo(I, S) \
    I(id) S(spare2) I(spare3) I(attack) I(life) I(heroId)
// The two sound columns are ints, while speechImage, effects and description are text.
#define KAV_COLS_skillData(I, S)                                                   \
    I(id) S(name) S(speechImage) I(effectSoundId) I(dubSoundId) I(spare6) I(spare7) \
    I(spare8) S(effects) S(description) S(spare11)
// getReach returns size as it is for shape 1; shapes 2 and 3 go through the rectangle getters
// instead.
#define KAV_COLS_skillRangeData(I, S) I(id) I(shape) I(size)
#define KAV_COLS_dialog(I, S) I(id) S(lines)
// Has both the by-id and the list getter, with a plain generated row.
#define KAV_COLS_battlePreload(I, S) I(id) I(kind) S(content)
// Only columns 1 and 3 carry names; the by-id getter uses the int id.
#define KAV_COLS_sound(I, S) I(id) I(spare2) S(fileName) S(spare4)
// NONE with list 0, so no getter is generated for these rows.
#define KAV_COLS_resourceload(I, S) I(id) S(spare2) S(spare3)

// ---- player, guide and events ----
#define KAV_COLS_roleExp(I, S)                                                      \
    I(level) I(expToNext) I(spare3) I(battleHeroCount) I(spare5) I(pvpBaseLife)    \
    I(pvpMapId) I(friendLimit) I(pvpEnemyFactor) S(newFeatures)
// With list 1, the two name parts can be read row by row as well as by id.
#define KAV_COLS_playername(I, S) I(id) S(firstPart) S(secondPart)
// The GUIDE key joins column 1 (id) and column 11 (screenVariant), so id 12 with screenVariant 2
// is keyed "12_2". Both positions are "x:y" text, and soundId is text read with atoi.
#define KAV_COLS_newPlayerGuide(I, S)                                                  \
    I(id) I(spare2) I(spare3) S(conditions) S(events) S(spare6) S(spare7) S(picture) \
    S(picturePosition) S(handPosition) I(screenVariant) S(soundId) I(soundTiming)
// progressFormat is "done:target" text, of which getProgressTarget returns only the target.
#define KAV_COLS_dailytask(I, S)                                                        \
    I(id) I(kind) S(name) S(icon) S(gotoScreen) I(hideState) S(progressFormat) I(showOrder) \
    I(claimOrder) S(spare10) I(spare11) I(spare12) S(rewardText) S(description)
// reward is a single reward text parsed by getRewardItem, while the experience and coin rewards
// are plain ints.
#define KAV_COLS_taskInfo(I, S)                                                      \
    I(id) S(name) I(taskType) I(spare4) S(options) I(expReward) S(spare7) S(reward) \
    I(stageId) I(spare10) I(spare11) I(coinReward)
// The only int after the key is entryKind.
#define KAV_COLS_others(I, S) I(id) S(name) S(icon) I(entryKind)
// Holds three kind/id/count slots in columns 3 to 11; getRewardSlots drops any slot with kind or
// count 0. The key is id, not level.
#define KAV_COLS_levelupgift(I, S)                                                    \
    I(id) I(level) I(reward1Kind) I(reward1Id) I(reward1Count) I(reward2Kind)        \
    I(reward2Id) I(reward2Count) I(reward3Kind) I(reward3Id) I(reward3Count)
// day is an int; reward is text parsed by getRewardItem.
#define KAV_COLS_logingift(I, S) I(id) I(spare2) I(day) S(reward)
// A reward kind/id/count triple sits in columns 2 to 4, and the price currency and price in
// columns 6 and 7.
#define KAV_COLS_sunshine(I, S)                                                      \
    I(id) I(rewardKind) I(rewardId) I(rewardCount) I(spare5) I(priceCurrency)      \
    I(price) I(spare8) I(spare9) S(spare10)
// Every column is an int, with the cost triple in columns 2 to 4.
#define KAV_COLS_foxactive(I, S) \
    I(id) I(costKind) I(costId) I(costCount) I(resultBase) I(resultBonus) I(spare7) I(spare8)

// ---- heroes and growth ----
#define KAV_COLS_heroInfo(I, S)                                                          \
    I(id) S(name) I(grade) I(lineId) I(sex) I(quality) I(career) I(voiceSoundId)       \
    S(equipIds) S(unionSkillIds) S(upgradeSkillIds) I(attackGrowth) I(defenceGrowth)   \
    I(baseAttack) I(baseDefence) I(attackRange) I(pkAttackRange) I(attackInterval)     \
    I(moveArea) I(spare20) I(skill1Id) I(skill2Id) I(skill3Id) I(skill4Id)             \
    I(auraSkillId) I(deathSkillId) I(skill1Rate) I(skill2Rate) I(skill3Rate)           \
    I(skill4Rate) I(skillChargeStart) I(feedExp) I(feedExpPerLevel) I(spare34)         \
    I(battleAssetId) I(monsterAssetId) I(portraitId) I(bigIconId) I(smallIconId)       \
    I(middleIconId) S(description)
// Keyed by level. walkLevel spends experience over expToNext, and the hero attack and defence
// formulas read levelAttack and levelDefence.
#define KAV_COLS_upgrateExp(I, S) I(level) I(expToNext) I(levelAttack) I(levelDefence)
// Same four columns as upgrateExp, but read by the equipment stat formulas of Table_item and by
// its own walkLevel.
#define KAV_COLS_equipment_upgrateExp(I, S) I(level) I(expToNext) I(levelAttack) I(levelDefence)
// Keyed by quality. The two factors act as thousandths in the stat formulas, and levelupCostUnit
// and levelupCostFactor feed getLevelupCost.
#define KAV_COLS_qualityInfo(I, S)                                                   \
    I(quality) I(spare2) I(spare3) I(attackFactor) I(defenceFactor)                \
    I(levelupCostFactor) I(levelupCostUnit)
// Keyed by heroId; materials is reward-item text read by getMaterialList.
#define KAV_COLS_heroupgrate(I, S) I(heroId) I(nextHeroId) S(materials) I(coinCost)
// Keyed by lineId. materialLines is split on ":" into per-star groups and then on "_", and
// coinBase scales getCoinCost.
#define KAV_COLS_herostar(I, S) I(lineId) I(coinBase) S(materialLines)
// No by-id getter: Table_soulupData::find scans the list for a quality and soulLevel pair.
#define KAV_COLS_soulupData(I, S)                                                       \
    I(id) I(quality) I(soulLevel) I(attackBonus) I(defenceBonus) I(potential)         \
    I(coinCost) I(heroLevelRequired)
// rule holds a condition and an effect joined by the first "=".
#define KAV_COLS_unionskill(I, S) I(id) S(name) S(rule) S(description) S(spare5)
// heroId is column 4; the row is the plain generated one.
#define KAV_COLS_upgrateskill(I, S) I(id) S(name) I(spare3) I(heroId) S(description)
// heroIds is "_"-separated, read by getHeroIdList.
#define KAV_COLS_herolist(I, S) I(id) I(spare2) S(heroIds) S(spare4)
// No by-id getter: findByResult scans the list on resultItemId, and materials is reward-item text.
#define KAV_COLS_equipmix(I, S) I(id) I(resultItemId) S(materials) S(spare4)
// Columns are named only by position, and with NONE and list 0 no getter is generated.
#define KAV_COLS_evolutionInfo(I, S) I(id) I(value2) I(value3) S(text4) I(value5) I(value6)
// Another table with NONE and list 0.
#define KAV_COLS_materialInfo(I, S) I(id) S(name) I(value3) S(text4) S(text5)

// ---- items, shop, recharge and VIP ----
#define KAV_COLS_item(I, S)                                                              \
    I(id) S(name) I(kind) I(quality) I(useMode) I(primaryValue) I(defenceValue)        \
    I(runeAttack) I(runeDefence) I(growthFactor) S(heroIds) I(feedCost)                \
    I(feedCostPerLevel) I(bigIconId) I(middleIconId) I(smallIconId) S(description)     \
    S(sources)
// vipLimits holds "vip:limit" pairs joined by "_", read by getVipLimitPairs and getDailyLimit.
#define KAV_COLS_shopsell(I, S) \
    I(id) I(goodsType) I(goodsId) I(spare4) I(currency) I(price) I(count) S(vipLimits)
// The price and both diamond amounts are ints; iconName and productId are text.
#define KAV_COLS_charge(I, S)                                                      \
    I(id) I(kind) I(priceYuan) I(diamonds) I(bonusDiamonds) I(cardDays) I(spare7) \
    S(iconName) S(productId) S(spare10)
// Keyed by level. getVipLevelForCharge compares rechargeNeeded with ten times the charge;
// privileges splits on "_" and rewards parse as reward items.
#define KAV_COLS_vip(I, S)                                                           \
    I(level) I(rechargeNeeded) S(privileges) S(rewards) S(spare5) I(spare6) I(spare7) \
    I(towerResets) I(energyBuys)
// itemRandom, itemuselimit, random and chargegift all have positional names, NONE and list 0.
#define KAV_COLS_itemRandom(I, S) I(id) I(value2) S(text3)
#define KAV_COLS_itemuselimit(I, S) I(id) S(text2) I(value3) I(value4) I(value5)
#define KAV_COLS_random(I, S) I(id) I(value2) I(value3) S(text4) S(text5)
#define KAV_COLS_chargegift(I, S)                                                        \
    I(id) I(value2) I(value3) I(value4) I(value5) I(value6) I(value7) I(value8) I(value9) \
    I(value10) I(value11) I(value12) I(value13) I(value14)

// ---- PvP ----
#define KAV_COLS_jjcexchange(I, S) I(id) I(goodsType) I(goodsId) I(count) I(price) I(vipRequired)
// rewards is reward-item text. getTierForRank compares only rankTo, scanning rows in list order.
#define KAV_COLS_jjcgift(I, S) I(id) I(tier) I(rankFrom) I(rankTo) S(rewards)
// NONE with a list: getVipRequiredForItem scans it on itemId, and the first match wins.
#define KAV_COLS_pvpExchange(I, S) \
    I(id) I(spare2) I(itemId) I(count) I(limit) I(price) I(vipRequired)
// NONE and list 0, so no getter is generated.
#define KAV_COLS_alliancegift(I, S) I(id) I(value2) I(value3) I(value4) S(text5)
// 18 columns: the key, one text name and sixteen positional ints.
#define KAV_COLS_pvpRobot(I, S)                                                          \
    I(id) S(name) I(value3) I(value4) I(value5) I(value6) I(value7) I(value8) I(value9) \
    I(value10) I(value11) I(value12) I(value13) I(value14) I(value15) I(value16)        \
    I(value17) I(value18)

// ---- campaign and towers ----
#define KAV_COLS_questMapConfig(I, S)                                                     \
    I(id) S(name) I(stageType) I(staminaCost) I(prerequisiteStageId) I(spare6)          \
    I(dailyAttempts) I(spare8) I(levelRequired) I(discoveryDuration) I(teamLimit)       \
    S(mapName) I(expReward) I(coinReward) S(spare15) S(waveList) S(spare17)             \
    S(rewardPreview) S(autoBattleGrids) S(newItemShine) I(beginDialogId)                \
    I(endDialogId) I(manualWaves) S(raceReward) I(spare25) I(spare26) S(cellPosition)
// stageList holds ":"-separated stage ids, and sectionType chooses the battle kind in
// getBattleKind.
#define KAV_COLS_questSectionConfig(I, S)                                                \
    I(id) S(name) I(sectionType) I(prerequisiteChapterId) I(spare5) I(bossStageId)     \
    S(stageList) S(mapPointName) S(roadName) I(spare10) I(spare11) I(levelRequired)    \
    I(progressValue)
// findNext returns the first row whose id exceeds the last claimed one; specialReward is a single
// reward item.
#define KAV_COLS_stargift(I, S) I(id) I(starsRequired) S(rewards) S(specialReward)
// bonus30, bonus15 and bonus3 are the values of options 1, 2 and 3, whose fixed costs are 30, 15
// and 3.
#define KAV_COLS_towerNewChara(I, S) \
    I(id) I(spare2) S(attributeName) I(bonus30) I(bonus15) I(bonus3) S(iconName)
// A reward type/id/count triple sits in columns 2 to 4, followed by exchangeLimit and
// featherPrice.
#define KAV_COLS_towerNewExchange(I, S) \
    I(id) I(rewardType) I(rewardId) I(rewardCount) I(exchangeLimit) I(featherPrice) I(spare7)
// Apart from the id, every column is spare, and neither getter is generated.
#define KAV_COLS_quests(I, S) \
    I(id) I(spare2) S(spare3) S(spare4) I(spare5) S(spare6) S(spare7) S(spare8)
// Like quests: only the id carries a name, and there are no getters.
#define KAV_COLS_treasureBox(I, S) \
    I(id) I(spare2) I(spare3) S(spare4) S(spare5) S(spare6) S(spare7)

// ---- guild ----
#define KAV_COLS_gang(I, S) I(level) I(expRequired) I(memberLimit)
// getAvailability checks guildLevelRequired before houseLevelRequired.
#define KAV_COLS_gangExchange(I, S)                                                   \
    I(id) I(rewardType) I(rewardId) I(rewardCount) I(spare5) I(contributionPrice)    \
    I(spare7) I(guildLevelRequired) I(houseLevelRequired)
// Keyed by level; upgradeMaterials parses as reward items in getMaterialList.
#define KAV_COLS_ganghouse(I, S)                                                        \
    I(level) I(upgradeMinutes) I(contributionPer8Hours) I(upgradeContribution)         \
    I(upgradeCoinCost) S(upgradeMaterials) S(contributionText)

#endif
