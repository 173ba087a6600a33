/*
 * Answers equipment questions from the item and equipment-level tables and the player's bags: a
 * base id's attack and defence at a level, the level reached after adding experience, whether
 * items are held or can be made by recipe, and what a hero wears in each slot. The thisid variants
 * look the item up in the bag and forward to the base-id ones. The weapon and armour getters all
 * go through wornInSlot. Nothing is stored between calls.
 */
#include "ItemManager.h"

#include <algorithm>

#include "CCLog.h"
#include "MainCharacter.h"
#include "Table_Manager.h"
#include "TableUtil.h"

namespace {

// The level's row; a missing one is logged (the value is then 0).
bool hasLevelRow(uint32_t level, const char* where)
{
    // Both value getters check this first, so a level with no upgrade row gives 0 and a log line.
    if (Table_Manager::sharedDirector()->getTable_equipment_upgrateExp(int(level)))
        return true;
    cocos2d::CCLog("[ItemManager::%s]no equipment level row %u", where, level);
    return false;
}

} // namespace

Table_item* ItemManager::getbase(uint32_t baseid)
{
    if (baseid == 0)
        return nullptr;
    return Table_Manager::sharedDirector()->getTable_item(int(baseid));
}

uint32_t ItemManager::getAttByBaseid(uint32_t baseid, uint32_t level) const
{
    const Table_item* row = getbase(baseid);
    if (!row || !hasLevelRow(level, "getAttByBaseid"))
        return 0;
    return row->getEquipAttackAtLevel(int(level));
}

uint32_t ItemManager::getDefByBaseid(uint32_t baseid, uint32_t level) const
{
    const Table_item* row = getbase(baseid);
    if (!row || !hasLevelRow(level, "getDefByBaseid"))
        return 0;
    return row->getEquipDefenceAtLevel(int(level));
}

uint32_t ItemManager::getAttByThisid(uint64_t thisid) const
{
    const msg::iteminfo& item = MainCharacter::instance()->get_item(thisid);
    if (item.dwbaseid() == 0 || item.level() == 0)
        return 0;
    return getAttByBaseid(item.dwbaseid(), item.level());
}

uint32_t ItemManager::getDefByThisid(uint64_t thisid) const
{
    const msg::iteminfo& item = MainCharacter::instance()->get_item(thisid);
    if (item.dwbaseid() == 0 || item.level() == 0)
        return 0;
    return getDefByBaseid(item.dwbaseid(), item.level());
}

uint32_t ItemManager::getLevelUpNum(const msg::iteminfo* item, uint64_t added) const
{
    if (!item)
        return 0;
    const uint32_t level = item->level();
    // Level 0 stays 0: a row 0 ends the walk at once, no row returns the level.
    if (level == 0 || !Table_Manager::sharedDirector()->getTable_equipment_upgrateExp(int(level)))
        return level;
    // The added experience is capped at INT64_MAX minus the current experience, so the sum fits
    // the signed value walkLevel takes. For example, exp 100 with 50 added walks from the current
    // level with 150.
    const uint64_t total = item->exp() + std::min<uint64_t>(added, uint64_t(INT64_MAX) - item->exp());
    int64_t exp = int64_t(std::min<uint64_t>(total, uint64_t(INT64_MAX)));
    return uint32_t(Table_equipment_upgrateExp::walkLevel(int(level), exp));
}

bool ItemManager::canMixEquip(uint32_t baseid) const
{
    return getequipmix(baseid) != nullptr;
}

const Table_equipmix* ItemManager::getequipmix(uint32_t baseid) const
{
    return Table_equipmix::findByResult(int(baseid));
}

bool ItemManager::canGetThisEquip(uint32_t baseid, uint64_t count) const
{
    std::vector<uint32_t> path;
    return canGet(baseid, count, path);
}

// Held items count first and only the shortfall is made. With count 3 and 1 held, an entry 3_500_4
// needs 8 of item 500, which may be held or made in turn. path lists the recipes being expanded so
// a cycle is caught; it is pushed before the loop and popped after it on every path. With nothing
// held, even a count of 0 goes on to the recipe.
bool ItemManager::canGet(uint32_t baseid, uint64_t count, std::vector<uint32_t>& path) const
{
    MainCharacter* me = MainCharacter::instance();
    const uint64_t held = me->get_item_num(baseid);
    if (held > 0 && held >= count)
        return true;
    const Table_equipmix* recipe = getequipmix(baseid);
    if (!recipe)
        return false;
    // A recipe that needs itself, directly or further down, can never be made.
    if (std::find(path.begin(), path.end(), baseid) != path.end()) {
        cocos2d::CCLog("[ItemManager::canGetThisEquip]recipe of %u needs itself", baseid);
        return false;
    }
    const uint64_t missing = count > held ? count - held : 0;
    // The materials are colon-separated entries of three underscore-separated numbers: type, id
    // and amount per made item. A negative amount counts as 0, and an entry without exactly three
    // numbers fails the whole recipe.
    const std::vector<std::string> entries = kavtables::splitTexts(recipe->materials, ":");
    if (entries.empty())
        return false;
    path.push_back(baseid);
    bool ok = true;
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        const std::vector<int> nums = kavtables::splitInts(entries[i], "_");
        if (nums.size() != 3) {
            ok = false;
            break;
        }
        const uint32_t id = uint32_t(nums[1]);
        const uint64_t need = missing * uint64_t(uint32_t(std::max(nums[2], 0)));
        // Type 2 is checked against the prop count and type 3 against the bag or, failing that,
        // its own recipe. Any other type fails the recipe only as the first entry and is skipped
        // later.
        if (nums[0] == 2)
            ok = me->get_prop_num(id) >= need;
        else if (nums[0] == 3)
            ok = me->get_item_num(id) >= need || canGet(id, need, path);
        else if (i == 0)
            ok = false;
    }
    path.pop_back();
    return ok;
}

bool ItemManager::isWearEquipByIndex(const msg::heroinfo& hero, uint32_t baseid, uint32_t slot) const
{
    for (const msg::Equip& e : hero.equip()) {
        if (e.baseid() == baseid && e.level() == slot)
            return true;
    }
    return false;
}

bool ItemManager::isHeroHaveCanWearEquip(const msg::heroinfo& hero) const
{
    const Table_heroInfo* row = Table_Manager::sharedDirector()->getTable_heroInfo(int(hero.dwbaseid()));
    if (!row)
        return false;
    const std::vector<int> ids = row->getEquipIdList();
    // The hero's row must list exactly one equipment id per slot, with ids[slot-1] for each slot;
    // otherwise the hero counts as having nothing to fill.
    if (ids.size() != EQUIP_SLOT_COUNT)
        return false;
    for (uint32_t slot = 1; slot <= EQUIP_SLOT_COUNT; ++slot) {
        const uint32_t id = uint32_t(ids[slot - 1]);
        // This is true at the first slot whose listed item is not worn there (by the Equip level
        // field) and one of that item is held or can be made.
        if (!isWearEquipByIndex(hero, id, slot) && canGetThisEquip(id, 1))
            return true;
    }
    return false;
}

msg::iteminfo ItemManager::wornInSlot(const msg::heroinfo* hero, uint32_t slot) const
{
    msg::iteminfo out;
    if (!hero)
        return out;
    // The first Equip entry whose level field equals the slot decides the result. If the bag knows
    // its thisid, the bag's copy is returned; otherwise a stub with only the base and this ids is
    // returned. An empty message comes back for a null hero or an empty slot.
    for (const msg::Equip& e : hero->equip()) {
        if (e.level() != slot)
            continue;
        const msg::iteminfo& held = MainCharacter::instance()->get_item(e.thisid());
        if (held.qwthisid() != 0)
            return held;
        out.set_dwbaseid(e.baseid());
        out.set_qwthisid(e.thisid());
        return out;
    }
    return out;
}

msg::iteminfo ItemManager::getHeroWeapon(uint64_t heroThisid) const
{
    return getHeroWeapon(&MainCharacter::instance()->get_card(heroThisid));
}

msg::iteminfo ItemManager::getHeroArmor(uint64_t heroThisid) const
{
    return getHeroArmor(&MainCharacter::instance()->get_card(heroThisid));
}

msg::iteminfo ItemManager::getHeroWeapon(const msg::heroinfo* hero) const
{
    return wornInSlot(hero, EQUIP_SLOT_WEAPON);
}

msg::iteminfo ItemManager::getHeroArmor(const msg::heroinfo* hero) const
{
    return wornInSlot(hero, EQUIP_SLOT_ARMOR);
}
