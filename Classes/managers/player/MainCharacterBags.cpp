// The three bags and the battle line-up.
#include "MainCharacter.h"

#include <algorithm>

#include "CCLog.h"
#include "GuideManager.h"
#include "basedatamanager.h"
#include "ItemManager.h"
#include "Table_Manager.h"
#include "heromanager.h"
#include "propertymanager.h"

namespace {

// Empty records of ids not held, one per bag; the this-id is present and 0.
template <class Record, int Bag>
const Record& emptyRecord()
{
    // The static is built once, on first use. The Bag parameter keeps the item and prop empties
    // apart even though both are iteminfo.
    static const Record empty = [] {
        Record r;
        r.set_qwthisid(0);
        return r;
    }();
    return empty;
}

template <class Bag>
auto* findCard(Bag& bag, uint64_t id)
{
    // The pointer points into a std::map node, so it stays valid until that entry is erased.
    auto it = bag.find(id);
    return it == bag.end() ? nullptr : &it->second;
}

template <class Bag>
void eraseAll(Bag& bag, const std::vector<uint64_t>& ids)
{
    // Ids that are not held are skipped, because erase by key does nothing for them.
    for (uint64_t id : ids)
        bag.erase(id);
}

} // namespace

const msg::heroinfo& MainCharacter::get_card(uint64_t id) const
{
    auto it = m_heroBag.find(id);
    return it == m_heroBag.end() ? emptyRecord<msg::heroinfo, 0>() : it->second.info;
}

const msg::iteminfo& MainCharacter::get_item(uint64_t id) const
{
    auto it = m_itemBag.find(id);
    return it == m_itemBag.end() ? emptyRecord<msg::iteminfo, 1>() : it->second.info;
}

const msg::iteminfo& MainCharacter::get_prop(uint64_t id) const
{
    auto it = m_propBag.find(id);
    return it == m_propBag.end() ? emptyRecord<msg::iteminfo, 2>() : it->second.info;
}

HeroCard* MainCharacter::get_cardData(uint64_t id) { return findCard(m_heroBag, id); }
ItemCard* MainCharacter::get_itemData(uint64_t id) { return findCard(m_itemBag, id); }
PropCard* MainCharacter::get_propData(uint64_t id) { return findCard(m_propBag, id); }

uint32_t MainCharacter::get_item_num(uint32_t baseid) const
{
    // This counts map entries, not their num. Items with a nonzero heroid are being worn and are
    // left out.
    return uint32_t(std::count_if(m_itemBag.begin(), m_itemBag.end(), [baseid](const auto& e) {
        return e.second.info.dwbaseid() == baseid && e.second.info.heroid() == 0;
    }));
}

uint32_t MainCharacter::get_prop_num(uint32_t baseid) const
{
    // The prop bag is looked up with the base id itself as the key, and that entry's num is
    // returned.
    auto it = m_propBag.find(baseid);
    return it == m_propBag.end() ? 0 : it->second.info.num();
}

uint32_t MainCharacter::get_fuwen_num() const
{
    // This counts prop entries whose type is 110.
    return uint32_t(std::count_if(m_propBag.begin(), m_propBag.end(),
                                  [](const auto& e) { return e.second.info.type() == 110; }));
}

uint32_t MainCharacter::get_hero_num_by_baseid(uint32_t baseid) const
{
    return uint32_t(std::count_if(m_heroBag.begin(), m_heroBag.end(), [baseid](const auto& e) {
        // Heroes with no table row are never counted.
        return e.second.row && uint32_t(e.second.row->id) == baseid;
    }));
}

uint32_t MainCharacter::get_hero_num_by_unionid(uint32_t unionid, uint64_t excluded) const
{
    return uint32_t(std::count_if(m_heroBag.begin(), m_heroBag.end(), [&](const auto& e) {
        // The excluded this-id lets a caller leave one hero out of the count.
        return e.first != excluded && e.second.row && uint32_t(e.second.row->lineId) == unionid;
    }));
}

uint32_t MainCharacter::getCanEquipHeroByItem(uint32_t itemBaseid, std::string& name) const
{
    uint32_t count = 0;
    if (itemBaseid == 0)
        return 0;
    // Empty slots and heroes without a table row are skipped. A hero counts when the item's base
    // id is in its row's equip list and no equip entry has that base id. The name is overwritten
    // on each match, so it ends as the last one. For example, three eligible heroes with one
    // already wearing the item give 2.
    for (uint64_t id : m_battlecards) {
        if (id == 0)
            continue;
        const msg::heroinfo& hero = get_card(id);
        const Table_heroInfo* row = heromanager::instance()->getdata(hero.dwbaseid());
        if (!row)
            continue;
        const std::vector<int> slots = row->getEquipIdList();
        if (std::find(slots.begin(), slots.end(), int(itemBaseid)) == slots.end())
            continue;
        const bool worn = std::any_of(hero.equip().begin(), hero.equip().end(),
                                      [itemBaseid](const msg::Equip& e) { return e.baseid() == itemBaseid; });
        if (!worn) {
            ++count;
            name = row->name;
        }
    }
    return count;
}

bool MainCharacter::get_item_isused(const ItemCard* card) const
{
    return card && card->info.heroid() != 0;
}

void MainCharacter::set_bagcards(const msg::pack_hero& pack, uint16_t value)
{
    // The bag is cleared first, so add_card treats every hero as new and the guide trigger fires
    // for each one.
    m_heroBag.clear();
    // The pack's value is stored as base value 1 before the heroes are added.
    basedatamanager::instance()->setValue(1, Dod::VarType(unsigned(value)));
    for (const msg::heroinfo& hero : pack.card())
        add_card(hero);
    cocos2d::CCLog("[MainCharacter::set_bagcards]%zu heroes", m_heroBag.size());
}

void MainCharacter::set_bag_items(const msg::pack_item& pack, uint16_t)
{
    // The value argument is ignored for items and props.
    m_itemBag.clear();
    for (const msg::iteminfo& item : pack.item())
        add_item(item);
    cocos2d::CCLog("[MainCharacter::set_bag_items]%zu items", m_itemBag.size());
}

void MainCharacter::set_bag_props(const msg::pack_item& pack, uint16_t)
{
    m_propBag.clear();
    for (const msg::iteminfo& prop : pack.item())
        add_prop(prop);
    cocos2d::CCLog("[MainCharacter::set_bag_props]%zu props", m_propBag.size());
}

// The bag's entry takes a copy of the record; a new entry is reported to the
// guide first; the row is looked up, a base id without one keeps the old row.
template <class Bag, class Record, class Trigger, class Lookup>
void putCard(Bag& bag, const Record& info, Trigger trigger, Lookup lookup)
{
    // Counting before operator[] matters: operator[] creates the entry, so checking afterwards
    // would never see a new this-id.
    if (!bag.count(info.qwthisid()))
        (GuideManager::instance()->*trigger)(info);
    auto& card = bag[info.qwthisid()];
    card.info = info;
    if (const auto* row = lookup(info.dwbaseid()))
        card.row = row;
}

void MainCharacter::add_card(const msg::heroinfo& info, int)
{
    putCard(m_heroBag, info, &GuideManager::triggerHeroCardAdd,
            [](uint32_t id) { return heromanager::instance()->getdata(id); });
}

void MainCharacter::add_item(const msg::iteminfo& info, int)
{
    putCard(m_itemBag, info, &GuideManager::triggerItemCardAdd, ItemManager::getbase);
}

void MainCharacter::add_prop(const msg::iteminfo& info, int)
{
    putCard(m_propBag, info, &GuideManager::triggerPropCardAdd, ItemManager::getbase);
}

void MainCharacter::remove_card(uint64_t id, bool)
{
    // The flag is ignored; an id that is not held is a no-op.
    m_heroBag.erase(id);
}

void MainCharacter::remove_card(const std::vector<uint64_t>& ids, int)
{
    eraseAll(m_heroBag, ids);
}

void MainCharacter::remove_item(const std::vector<uint64_t>& ids, int)
{
    eraseAll(m_itemBag, ids);
}

void MainCharacter::remove_prop(uint32_t baseid)
{
    m_propBag.erase(baseid);
}

void MainCharacter::remove_prop(const std::vector<uint64_t>& ids, int)
{
    // Each id is cut to 32 bits and removed as a base-id key.
    for (uint64_t id : ids)
        remove_prop(uint32_t(id));
}

void MainCharacter::set_item_to_hero(uint64_t heroId, uint64_t itemId, uint16_t slot)
{
    // The code works on copies, which add_card and add_item write back later. Their this-ids
    // already exist, so no guide "add" triggers fire. An id that is not held reads the empty
    // record with this-id 0 and returns early.
    msg::heroinfo hero = get_card(heroId);
    msg::iteminfo item = get_item(itemId);
    if (!hero.qwthisid() || !hero.dwbaseid() || !item.qwthisid() || !item.dwbaseid() ||
        !ItemManager::getbase(item.dwbaseid()))
        return;
    // The slot holds one item: the one it held before (and this item, should it
    // sit in another slot) leaves the hero.
    auto* equips = hero.mutable_equip();
    // The loop runs backwards so deletions do not shift entries still to be visited. The slot is
    // kept in the equip's level field. For example, with equips [A slot 1, B slot 2], putting C
    // into slot 2 drops B, clears B's heroid if it named this hero, and then appends C.
    for (int i = equips->size() - 1; i >= 0; --i) {
        const msg::Equip& e = equips->Get(i);
        if (e.level() != slot && e.thisid() != itemId)
            continue;
        // The moved item's own heroid is not cleared here, because it is set to this hero below.
        if (e.thisid() != itemId) {
            if (ItemCard* displaced = get_itemData(e.thisid()); displaced && displaced->info.heroid() == heroId)
                displaced->info.set_heroid(0);
        }
        equips->DeleteSubrange(i, 1);
    }
    msg::Equip* worn = hero.add_equip();
    worn->set_thisid(item.qwthisid());
    worn->set_baseid(item.dwbaseid());
    worn->set_level(slot);
    add_card(hero);
    item.set_heroid(hero.qwthisid());
    add_item(item);
    // Properties are recomputed only after both records are written back.
    propertymanager::instance()->computeAllWarriorUnionSkillAddProperty();
    GuideManager::instance()->triggerHeroEquipSix(hero);
}

void MainCharacter::romove_item_from_hero(uint64_t heroId, uint64_t itemId)
{
    // Every equip entry with that this-id is removed. If the hero is not held, only the item side
    // runs.
    if (HeroCard* card = get_cardData(heroId)) {
        auto* equips = card->info.mutable_equip();
        for (int i = equips->size() - 1; i >= 0; --i) {
            if (equips->Get(i).thisid() == itemId)
                equips->DeleteSubrange(i, 1);
        }
    }
    // The item's heroid is cleared only when it still names this hero.
    if (ItemCard* item = get_itemData(itemId); item && item->info.heroid() == heroId)
        item->info.set_heroid(0);
}

// ---- line-up ----

void MainCharacter::set_battlecards(const std::vector<uint64_t>& ids)
{
    // The hero manager is refreshed from the stored copy before properties are recomputed.
    m_battlecards = ids;
    heromanager::instance()->refresh_battle_cards(m_battlecards);
    onBattleCardsChanged();
}

void MainCharacter::onBattleCardsChanged()
{
    propertymanager::instance()->computeAllWarriorUnionSkillAddProperty();
}

bool MainCharacter::is_battlecard(uint64_t id) const
{
    // An id of 0 matches any empty slot.
    return std::find(m_battlecards.begin(), m_battlecards.end(), id) != m_battlecards.end();
}

std::vector<HeroCard*> MainCharacter::getBattleCardsData()
{
    std::vector<HeroCard*> out;
    // Empty slots and ids no longer in the hero bag are skipped, so the result can be shorter than
    // the line-up.
    for (uint64_t id : m_battlecards) {
        if (HeroCard* card = id ? get_cardData(id) : nullptr)
            out.push_back(card);
    }
    return out;
}
