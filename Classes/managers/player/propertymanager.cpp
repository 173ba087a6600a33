/*
 * Derives hero attack and defence from table rows, soul and star bonuses, runes, equipment and
 * union-skill bonuses. The union-skill bonuses live in m_attackBonus and m_defenseBonus, keyed by
 * hero id. computeAllWarriorUnionSkillAddProperty rebuilds both maps for the current line-up, so
 * getAttByThisid, getDefByThisid and the team totals reflect a line-up change only after it runs.
 * Every sum is done in 64 bits and saturated to UINT32_MAX rather than wrapping.
 */
#include "propertymanager.h"

#include <cstdlib>

#include "CCLog.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "Table_Manager.h"
#include "TableUtil.h"
#include "config.h"

namespace {

// Truncation of a non-negative product to 32 bits; negatives and NaN give 0.
uint32_t toU32(double v)
{
    // The negated test also sends NaN to 0. For example, -5.0 gives 0, 3e9 gives 3000000000, and
    // 5e9 gives UINT32_MAX.
    if (!(v > 0.0))
        return 0;
    if (v >= 4294967295.0)
        return UINT32_MAX;
    return uint32_t(v);
}

uint32_t saturate(uint64_t v)
{
    return v > UINT32_MAX ? UINT32_MAX : uint32_t(v);
}

const Table_Manager* tables()
{
    return Table_Manager::sharedDirector();
}

const msg::heroinfo* heldHero(uint64_t thisid)
{
    // Id 0 is rejected before lookup. A card with qwthisid 0 is taken to mean the hero is not
    // held.
    if (thisid == 0)
        return nullptr;
    const msg::heroinfo& hero = MainCharacter::instance()->get_card(thisid);
    return hero.qwthisid() != 0 ? &hero : nullptr;
}

// Applies f to the table row of every hero of the list that has one.
template <class F>
int countHeroes(const std::vector<const msg::heroinfo*>& list, F f)
{
    int n = 0;
    for (const msg::heroinfo* h : list) {
        const Table_heroInfo* row = tables()->getTable_heroInfo(int(h->dwbaseid()));
        // Heroes with no table row never count toward a condition.
        if (row && f(*row))
            ++n;
    }
    return n;
}

// "a:b" with both numbers; false when the colon is missing.
bool pairOf(const std::string& text, int& a, int& b)
{
    // For example, "3:2" gives a=3 and b=2, while "3" gives false. Non-numeric parts read as 0
    // through atoi.
    const std::vector<std::string> parts = kavtables::splitTexts(text, ":");
    if (parts.size() < 2)
        return false;
    a = std::atoi(parts[0].c_str());
    b = std::atoi(parts[1].c_str());
    return true;
}

} // namespace

Table_heroInfo* propertymanager::getbase(uint32_t baseid) const
{
    return baseid ? tables()->getTable_heroInfo(int(baseid)) : nullptr;
}

Table_heroInfo* propertymanager::getWarriorTableInfo(uint64_t thisid) const
{
    const msg::heroinfo* hero = heldHero(thisid);
    return hero ? getbase(hero->dwbaseid()) : nullptr;
}

uint32_t propertymanager::getWarriorSpeed(uint64_t thisid) const
{
    const Table_heroInfo* row = getWarriorTableInfo(thisid);
    return row ? uint32_t(row->attackInterval) : 0;
}

uint32_t propertymanager::getWarriorRange(uint64_t thisid) const
{
    const Table_heroInfo* row = getWarriorTableInfo(thisid);
    return row ? uint32_t(row->attackRange) : 0;
}

uint32_t propertymanager::getWarriorMoveArea(uint64_t thisid) const
{
    const Table_heroInfo* row = getWarriorTableInfo(thisid);
    return row ? uint32_t(row->moveArea) : 0;
}

uint32_t propertymanager::soulAndStar(const Table_heroInfo& row, const msg::heroinfo& hero, bool attack) const
{
    uint64_t extra = 0;
    // The soul bonus and the per-develop-level bonus apply only when a soul-up row exists, while
    // the star bonus is always added. For example, a soul bonus of 50, develop level 3, fightnum
    // 10 and a star bonus of 20 give 50+30+20=100.
    if (const Table_soulupData* soul = getSoulupData(uint32_t(row.quality), hero.soullevel())) {
        const uint32_t fightnum = static_cast<int>(config::massiveconfig().herosoul.fightnum);
        extra += uint32_t(attack ? soul->attackBonus : soul->defenceBonus);
        extra += uint64_t(hero.developlevel()) * fightnum;
    }
    extra += Table_heroInfo::starBonus(int(hero.star()), row.quality);
    return saturate(extra);
}

uint32_t propertymanager::getWarriorBaseAttack(uint64_t thisid) const
{
    const msg::heroinfo* hero = heldHero(thisid);
    const Table_heroInfo* row = hero ? getbase(hero->dwbaseid()) : nullptr;
    if (!row)
        return 0;
    // A missing quality row is only logged, and the attack is still computed from the hero row.
    if (!tables()->getTable_qualityInfo(row->quality))
        cocos2d::CCLog("[propertymanager::getWarriorBaseAttack]no quality row %d", row->quality);
    const uint32_t value = uint32_t(row->getAttackAtLevel(int(hero->level())));
    return saturate(uint64_t(value) + soulAndStar(*row, *hero, true));
}

uint32_t propertymanager::getAttByThisid(uint64_t thisid) const
{
    const msg::heroinfo* hero = heldHero(thisid);
    if (!hero)
        return 0;
    // The base already includes soul and star bonuses. Runes add a flat amount plus a percentage
    // in thousandths, and the union bonus is a percentage in hundredths.
    const uint32_t base = getWarriorBaseAttack(thisid);
    uint64_t flat = 0;
    uint64_t per = 0;
    // Rune slots with thisid 0 are skipped.
    for (const msg::Fuwen& rune : hero->fuwen()) {
        if (rune.thisid() == 0)
            continue;
        uint32_t bonus = 0;
        flat += getFuwenAttByThisid(rune.thisid(), bonus);
        per += bonus;
    }
    const uint32_t union_ = getAttackBonus(thisid);
    // For example, base 1000, rune percent 200 and union bonus 10 give 1.2 × 1000 × 1.1 = 1320.
    // Rune flat values and equipment attack are then added unscaled.
    const uint32_t scaled =
        toU32(((double(per) + 1000) * 0.001) * (double(base) * ((double(union_) + 100) * 0.01)));
    uint64_t equipment = 0;
    ItemManager* items = ItemManager::instance();
    for (const msg::Equip& e : hero->equip())
        equipment += items->getAttByThisid(e.thisid());
    return saturate(equipment + flat + scaled);
}

bool propertymanager::baseDefence(const msg::heroinfo& hero, uint32_t& base) const
{
    const Table_heroInfo* row = getbase(hero.dwbaseid());
    const Table_qualityInfo* quality = row ? tables()->getTable_qualityInfo(row->quality) : nullptr;
    const Table_upgrateExp* level = tables()->getTable_upgrateExp(int(hero.level()));
    // Without the hero, quality or level row, base is left as it was and false is returned.
    if (!row || !quality || !level) {
        cocos2d::CCLog("[propertymanager::getDefByThisid]hero %u level %u lacks a table row",
                       hero.dwbaseid(), hero.level());
        return false;
    }
    // Single precision, the base added before the cut.
    const float value = float(level->levelDefence) * (float(row->defenceGrowth) / 1000.0f) *
                            (float(quality->defenceFactor) / 1000.0f) +
                        float(row->baseDefence);
    // For example, level defence 200, growth 1500, factor 1200 and base defence 50 give 200 × 1.5
    // × 1.2 + 50 = 410 before the soul and star bonus is added.
    base = saturate(uint64_t(toU32(value)) + soulAndStar(*row, hero, false));
    return true;
}

uint32_t propertymanager::getDefByThisid(uint64_t thisid) const
{
    const msg::heroinfo& hero = MainCharacter::instance()->get_card(thisid);
    if (hero.qwthisid() == 0)
        return 0;
    uint32_t base = 0;
    // The result is not checked. When rows are missing, base stays 0, so only runes and equipment
    // contribute.
    baseDefence(hero, base);
    uint64_t flat = 0;
    uint64_t per = 0;
    for (const msg::Fuwen& rune : hero.fuwen()) {
        if (rune.thisid() == 0)
            continue;
        uint32_t bonus = 0;
        flat += getFuwenDefByThisid(rune.thisid(), bonus);
        per += bonus;
    }
    // The union percentage is applied in integers before the double step. For example, base 410
    // with a bonus of 20 gives 120 × 410 = 49200, and 49200 × 0.01 = 492 when the rune percent is
    // 0.
    const uint64_t product = (uint64_t(getDefenseBonus(thisid)) + 100) * base;
    const uint32_t scaled = toU32(((double(per) + 1000) * 0.001) * (double(product) * 0.01));
    uint64_t equipment = 0;
    ItemManager* items = ItemManager::instance();
    for (const msg::Equip& e : hero.equip())
        equipment += items->getDefByThisid(e.thisid());
    return saturate(equipment + flat + scaled);
}

uint32_t propertymanager::getAttByBaseid(uint32_t baseid, uint32_t level) const
{
    const Table_heroInfo* row = getbase(baseid);
    return row ? uint32_t(row->getAttackAtLevel(int(level))) : 0;
}

uint32_t propertymanager::getDefByBaseid(uint32_t baseid, uint32_t level) const
{
    const Table_heroInfo* row = getbase(baseid);
    return row ? row->getDefenceAtLevel(int(level)) : 0;
}

uint32_t propertymanager::getFuwenAttByBaseid(uint32_t baseid, uint32_t star, uint32_t& bonus) const
{
    const Table_item* row = ItemManager::getbase(baseid);
    if (!row)
        return 0;
    // bonus is written only when the item row exists. Callers start it at 0 so that a missing row
    // adds nothing.
    bonus = Table_item::runeValueAtStar(row->runeAttack, int(star));
    return Table_item::runeValueAtStar(row->primaryValue, int(star));
}

uint32_t propertymanager::getFuwenDefByBaseid(uint32_t baseid, uint32_t star, uint32_t& bonus) const
{
    const Table_item* row = ItemManager::getbase(baseid);
    if (!row)
        return 0;
    bonus = Table_item::runeValueAtStar(row->runeDefence, int(star));
    return Table_item::runeValueAtStar(row->defenceValue, int(star));
}

uint32_t propertymanager::getFuwenAttByThisid(uint64_t runeThisid, uint32_t& bonus) const
{
    const msg::iteminfo& rune = MainCharacter::instance()->get_prop(runeThisid);
    return getFuwenAttByBaseid(rune.dwbaseid(), rune.star(), bonus);
}

uint32_t propertymanager::getFuwenDefByThisid(uint64_t runeThisid, uint32_t& bonus) const
{
    const msg::iteminfo& rune = MainCharacter::instance()->get_prop(runeThisid);
    return getFuwenDefByBaseid(rune.dwbaseid(), rune.star(), bonus);
}

uint32_t propertymanager::sumOverLineUp(bool attack, bool defence) const
{
    uint64_t sum = 0;
    // Empty line-up positions (id 0) are skipped. Each hero adds its full attack and/or defence,
    // including union bonuses as they stand.
    for (uint64_t id : MainCharacter::instance()->battlecards()) {
        if (id == 0)
            continue;
        if (attack)
            sum += getAttByThisid(id);
        if (defence)
            sum += getDefByThisid(id);
    }
    return saturate(sum);
}

uint32_t propertymanager::getTeamPower() const
{
    return sumOverLineUp(true, true);
}

uint32_t propertymanager::getTotalAtt() const
{
    const uint32_t total = sumOverLineUp(true, false);
    cocos2d::CCLog("totalAtt-%u", total);
    return total;
}

uint32_t propertymanager::getTotalDef() const
{
    const uint32_t total = sumOverLineUp(false, true);
    cocos2d::CCLog("totalDef-%u", total);
    return total;
}

const Table_soulupData* propertymanager::getSoulupData(uint32_t quality, uint32_t soulLevel) const
{
    return Table_soulupData::find(int(quality), int(soulLevel));
}

int propertymanager::getBattleNum(int level) const
{
    return Table_roleExp::getBattleHeroCount(level);
}

int propertymanager::getUserLevel(int count) const
{
    return Table_roleExp::getLevelForHeroCount(count);
}

// ---- union skills ----

uint32_t propertymanager::getAttackBonus(uint64_t thisid) const
{
    // Heroes with no entry have no union bonus, rather than an error.
    auto it = m_attackBonus.find(thisid);
    return it == m_attackBonus.end() ? 0 : it->second;
}

uint32_t propertymanager::getDefenseBonus(uint64_t thisid) const
{
    auto it = m_defenseBonus.find(thisid);
    return it == m_defenseBonus.end() ? 0 : it->second;
}

void propertymanager::computeAllWarriorUnionSkillAddProperty()
{
    // Clearing first is what stops repeated calls from stacking bonuses, because settlement adds
    // with +=.
    m_attackBonus.clear();
    m_defenseBonus.clear();
    for (uint64_t id : MainCharacter::instance()->battlecards())
        computeWarriorUnionSkillAddProperty(id);
}

void propertymanager::computeWarriorUnionSkillAddProperty(uint64_t thisid)
{
    const msg::heroinfo* hero = heldHero(thisid);
    const Table_heroInfo* row = hero ? getbase(hero->dwbaseid()) : nullptr;
    if (!row)
        return;
    // A rule reads "conditions=effects". Effects apply only when every condition argument holds.
    // Rules without "=" and unknown skill ids are skipped.
    for (int id : row->getUnionSkillIdList()) {
        const Table_unionskill* skill = tables()->getTable_unionskill(id);
        if (!skill)
            continue;
        const std::vector<std::string> parts = kavtables::splitTexts(skill->rule, "=");
        if (parts.size() >= 2 && isMeetUnionSkillConditions(parts[0], *hero))
            settlementWarriorUnionSkillEffectValue(parts[1], thisid);
    }
}

bool propertymanager::isUnionSkillActivity(uint64_t thisid, uint32_t unionskillId) const
{
    const msg::heroinfo* hero = heldHero(thisid);
    // Unheld heroes are never active. This overload only tests the conditions and changes no
    // bonus.
    return hero && isUnionSkillActivity(*hero, unionskillId);
}

bool propertymanager::isUnionSkillActivity(const msg::heroinfo& hero, uint32_t unionskillId) const
{
    const Table_unionskill* skill = tables()->getTable_unionskill(int(unionskillId));
    if (!skill)
        return false;
    const std::vector<std::string> parts = kavtables::splitTexts(skill->rule, "=");
    return parts.size() >= 2 && isMeetUnionSkillConditions(parts[0], hero);
}

bool propertymanager::isMeetUnionSkillConditions(const std::string& conditions, const msg::heroinfo& hero) const
{
    // "range-kind.arg;arg;..."
    const std::vector<std::string> parts = kavtables::splitTexts(conditions, ".");
    if (parts.size() < 2)
        return false;
    const std::vector<std::string> head = kavtables::splitTexts(parts[0], "-");
    if (head.size() < 2)
        return false;
    const int range = std::atoi(head[0].c_str());
    const int kind = std::atoi(head[1].c_str());
    const std::vector<std::string> args = kavtables::splitTexts(parts[1], ";");
    // Kinds 1 to 6 are understood: union line, item id, career, sex, hero quality and item
    // quality. Other kinds, or an empty argument list, fail the whole condition.
    if (args.empty() || kind < 1 || kind > 6)
        return false;
    // Kinds 2 and 6 test the hero's own items and ignore this list.
    const std::vector<const msg::heroinfo*> list = getHeroInfoListByConditionsRange(range, hero);
    for (const std::string& arg : args) {
        int a = 0;
        int b = 0;
        bool holds = false;
        if (kind == 1)
            holds = findWarriorByUnionID(list, std::atoi(arg.c_str()));
        else if (kind == 2)
            holds = findWarriorItemByItemID(hero, uint32_t(std::atoi(arg.c_str())));
        else if (pairOf(arg, a, b)) {
            switch (kind) {
            case 3: holds = findWarriorByCareer(list, a, b); break;
            case 4: holds = findWarriorBySex(list, a, b); break;
            case 5: holds = findWarriorByQuality(list, a, b); break;
            default: holds = findWarriorItemByItemQuality(hero, a, b); break;
            }
        }
        if (!holds)
            return false;
    }
    return true;
}

void propertymanager::settlementWarriorUnionSkillEffectValue(const std::string& effects, uint64_t thisid)
{
    for (const std::string& entry : kavtables::splitTexts(effects, ";")) {
        // For example, "1:30;4:5" adds 30 to this hero's attack bonus and 5 to the attack bonus of
        // every line-up hero. Keys other than 1, 2, 4 and 5, and entries without a value, are
        // ignored.
        const std::vector<int> kv = kavtables::splitInts(entry, ":");
        if (kv.size() < 2)
            continue;
        const uint32_t value = uint32_t(kv[1]);
        switch (kv[0]) {
        case 1: m_attackBonus[thisid] += value; break;
        case 2: m_defenseBonus[thisid] += value; break;
        case 4: addAllWarriorUnionSkillAttackAddValue(value); break;
        case 5: addAllWarriorUnionSkillDefenseAddValue(value); break;
        default: break;
        }
    }
}

void propertymanager::addToLineUp(std::map<uint64_t, uint32_t>& bonus, uint32_t value)
{
    for (uint64_t id : MainCharacter::instance()->battlecards()) {
        // Only nonzero ids receive the value. Each hero whose skill fires adds again, so two such
        // heroes give each member twice the value.
        if (id)
            bonus[id] += value;
    }
}

void propertymanager::addAllWarriorUnionSkillAttackAddValue(uint32_t value)
{
    addToLineUp(m_attackBonus, value);
}

void propertymanager::addAllWarriorUnionSkillDefenseAddValue(uint32_t value)
{
    addToLineUp(m_defenseBonus, value);
}

std::vector<const msg::heroinfo*> propertymanager::getHeroInfoListByConditionsRange(
    int range, const msg::heroinfo& hero) const
{
    std::vector<const msg::heroinfo*> list;
    // Range 1 is the battle cards and range 4 is the hero alone. Any other range gives an empty
    // list, where count-based kinds hold only when the required count is 0 or less.
    if (range == 1) {
        for (HeroCard* card : MainCharacter::instance()->getBattleCardsData())
            list.push_back(&card->info);
    } else if (range == 4) {
        list.push_back(&hero);
    }
    return list;
}

bool propertymanager::findWarriorByUnionID(const std::vector<const msg::heroinfo*>& list, int unionId)
{
    return countHeroes(list, [unionId](const Table_heroInfo& r) { return r.lineId == unionId; }) > 0;
}

bool propertymanager::findWarriorItemByItemID(const msg::heroinfo& hero, uint32_t itemBaseid) const
{
    // Id 0 never matches, so an empty weapon or armor slot cannot satisfy the condition.
    if (itemBaseid == 0)
        return false;
    ItemManager* items = ItemManager::instance();
    return items->getHeroWeapon(&hero).dwbaseid() == itemBaseid ||
           items->getHeroArmor(&hero).dwbaseid() == itemBaseid;
}

bool propertymanager::findWarriorByCareer(const std::vector<const msg::heroinfo*>& list, int career, int count)
{
    return countHeroes(list, [career](const Table_heroInfo& r) { return r.career == career; }) >= count;
}

bool propertymanager::findWarriorBySex(const std::vector<const msg::heroinfo*>& list, int sex, int count)
{
    return countHeroes(list, [sex](const Table_heroInfo& r) { return r.sex == sex; }) >= count;
}

bool propertymanager::findWarriorByQuality(const std::vector<const msg::heroinfo*>& list, int quality, int count)
{
    // The quality test is at least, not equal. For example, "5:2" holds with two heroes of quality
    // 5 or higher.
    return countHeroes(list, [quality](const Table_heroInfo& r) { return r.quality >= quality; }) >= count;
}

bool propertymanager::findWarriorItemByItemQuality(const msg::heroinfo& hero, int which, int quality) const
{
    ItemManager* items = ItemManager::instance();
    msg::iteminfo item;
    // which 1 is the weapon and 2 is the armor. Any other value fails, as does an item with no
    // table row.
    if (which == 1)
        item = items->getHeroWeapon(&hero);
    else if (which == 2)
        item = items->getHeroArmor(&hero);
    else
        return false;
    const Table_item* row = ItemManager::getbase(item.dwbaseid());
    return row && row->quality >= quality;
}
