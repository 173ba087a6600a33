// Equipment questions of the hero and equipment screens: values, levels from
// experience, recipes and fillable slots. Reads the tables and the bags.
#ifndef PLAYER_ITEMMANAGER_H
#define PLAYER_ITEMMANAGER_H

#include <cstdint>
#include <vector>

#include "Singleton.h"
#include "message.pb.h"

class Table_item;
class Table_equipmix;

// A hero's six slots are numbered 1 to 6; slot 1 holds the weapon, slot 2
// the armour.
enum { EQUIP_SLOT_COUNT = 6, EQUIP_SLOT_WEAPON = 1, EQUIP_SLOT_ARMOR = 2 };

class ItemManager : public Dod::Singleton<ItemManager> {
public:
    // Null for 0 or an id without a row.
    static Table_item* getbase(uint32_t baseid);

    uint32_t getAttByBaseid(uint32_t baseid, uint32_t level) const;
    uint32_t getDefByBaseid(uint32_t baseid, uint32_t level) const;
    // Of an item of the equipment bag; 0 when its base id or level is 0.
    uint32_t getAttByThisid(uint64_t thisid) const;
    uint32_t getDefByThisid(uint64_t thisid) const;

    // The level the item reaches with added experience; 0 for null.
    uint32_t getLevelUpNum(const msg::iteminfo* item, uint64_t added) const;

    bool canMixEquip(uint32_t baseid) const;
    const Table_equipmix* getequipmix(uint32_t baseid) const;
    // Whether count of the item are held, or can be made from what is held.
    bool canGetThisEquip(uint32_t baseid, uint64_t count) const;

    bool isWearEquipByIndex(const msg::heroinfo& hero, uint32_t baseid, uint32_t slot) const;
    // Whether an empty slot of the hero could be filled now.
    bool isHeroHaveCanWearEquip(const msg::heroinfo& hero) const;

    // The item worn in the weapon or armour slot (base id 0 when none).
    msg::iteminfo getHeroWeapon(uint64_t heroThisid) const;
    msg::iteminfo getHeroArmor(uint64_t heroThisid) const;
    msg::iteminfo getHeroWeapon(const msg::heroinfo* hero) const;
    msg::iteminfo getHeroArmor(const msg::heroinfo* hero) const;

private:
    bool canGet(uint32_t baseid, uint64_t count, std::vector<uint32_t>& path) const;
    msg::iteminfo wornInSlot(const msg::heroinfo* hero, uint32_t slot) const;
};

#endif
