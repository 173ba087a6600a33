/*
 * Keeps the battle line-up as slot-to-card entries and rebuilds it only when the set of nonzero
 * ids differs from the stored cards. It also reads hero table rows and parses a quality level from
 * a hero name.
 */
#include "heromanager.h"

#include <algorithm>
#include <cstdlib>

#include "MainCharacter.h"
#include "Table_Manager.h"

bool heromanager::need_refresh(const std::vector<uint64_t>& ids) const
{
    // Slots with baseid 0 are not counted, so the comparison is between filled slots and nonzero
    // ids, and order is ignored. For example, stored {7: id 10, 8: id 11} against ids {11, 10}
    // needs no refresh.
    size_t filled = 0;
    for (const auto& slot : battleCards) {
        if (slot.second.baseid != 0)
            ++filled;
    }
    const size_t named = size_t(std::count_if(ids.begin(), ids.end(), [](uint64_t id) { return id != 0; }));
    if (filled != named)
        return true;
    for (const auto& slot : battleCards) {
        if (slot.second.baseid == 0)
            continue;
        if (std::find(ids.begin(), ids.end(), slot.second.thisid) == ids.end())
            return true;
    }
    return false;
}

void heromanager::refresh_battle_cards(const std::vector<uint64_t>& ids)
{
    if (!need_refresh(ids))
        return;
    // The whole map is rebuilt, not patched, so slots of heroes that left are dropped.
    battleCards.clear();
    MainCharacter* me = MainCharacter::instance();
    for (size_t i = 0; i < ids.size(); ++i) {
        const msg::heroinfo& hero = me->get_card(ids[i]);
        // Cards with qwthisid 0 are skipped, but i still advances. For example, ids {0, 11} fills
        // only slot 8.
        if (hero.qwthisid() == 0)
            continue;
        stCardInfo info;
        info.baseid = hero.dwbaseid();
        info.thisid = ids[i];
        battleCards[FIRST_SLOT + int(i)] = info;
    }
}

Table_heroInfo* heromanager::getdata(uint32_t baseId) const
{
    return Table_Manager::sharedDirector()->getTable_heroInfo(int(baseId));
}

int heromanager::getHeroQualityLevel(const std::string& name)
{
    if (name.empty())
        return 0;
    const size_t plus = name.find('+');
    // Names with no "+" or with more than one give 0. For example, "Hero+3" gives 3, while "A+B+2"
    // and "Hero+" give 0.
    if (plus == std::string::npos || name.find('+', plus + 1) != std::string::npos)
        return 0;
    return std::atoi(name.c_str() + plus + 1);
}
