// What the upgrade screens ask of the bags.
#include "MainCharacter.h"

#include <algorithm>
#include <climits>

#include "CCLog.h"
#include "FubenManager.h"
#include "TableUtil.h"
#include "Table_Manager.h"

// Answers the level the hero would reach with added experience. An unknown hero gives 0, and the
// stored level counts as at least 1. When the current level has no experience row, that level is
// returned unchanged.
uint32_t MainCharacter::getHeroLevelupNum(uint64_t heroId, uint64_t added) const
{
    auto it = m_heroBag.find(heroId);
    if (it == m_heroBag.end())
        return 0;
    const msg::heroinfo& hero = it->second.info;
    const int level = std::max<int>(1, int(std::min<uint32_t>(hero.level(), INT_MAX)));
    if (!Table_Manager::sharedDirector()->getTable_upgrateExp(level))
        return uint32_t(level);
    // Saturating add: exp and added are both capped so their sum never goes past INT64_MAX before
    // the level walk.
    const uint64_t room = uint64_t(INT64_MAX) - std::min<uint64_t>(hero.exp(), uint64_t(INT64_MAX));
    int64_t exp = int64_t(std::min<uint64_t>(hero.exp(), uint64_t(INT64_MAX)) + std::min(added, room));
    return uint32_t(Table_upgrateExp::walkLevel(level, exp));
}

// Appends to materials without clearing it first; a null row adds nothing. Each entry's type and
// count are cut down to 16 bits.
void MainCharacter::getMaterialList(const Table_heroupgrate* row, std::vector<HeroUpgradeMaterial>& materials)
{
    if (!row)
        return;
    // A table fault is logged: an entry not of three fields is left out, a field that is not
    // a number reads as its leading digits (so an id of 0 that nothing matches).
    for (const std::string& text : kavtables::splitTexts(row->materials, ":")) {
        kavtables::RewardItem entry;
        if (!kavtables::parseRewardItem(text, entry)) {
            cocos2d::CCLog("[MainCharacter::getMaterialList]upgrade of %d: entry \"%s\" left out", row->heroId, text.c_str());
            continue;
        }
        if (text.find_first_not_of("0123456789_-") != std::string::npos)
            cocos2d::CCLog("[MainCharacter::getMaterialList]upgrade of %d: entry \"%s\" is not numeric", row->heroId,
                  text.c_str());
        HeroUpgradeMaterial m;
        m.kind = uint16_t(entry.type);
        m.baseid = entry.id;
        m.needed = uint16_t(entry.count);
        materials.push_back(m);
    }
}

// Kind 2 takes the first unchosen prop stack of the base id and records its size as found, but
// picks it only when it holds enough. Kind 1 takes the lowest-level unchosen hero of the base id
// that is not in discovery.
void MainCharacter::getHeroUpgradeCard(HeroUpgradeMaterial& material, std::vector<uint64_t>& chosen) const
{
    auto isChosen = [&chosen](uint64_t id) { return std::find(chosen.begin(), chosen.end(), id) != chosen.end(); };
    uint64_t pick = 0;
    if (material.kind == 2) {
        for (const auto& entry : m_propBag) {
            if (isChosen(entry.first) || int64_t(entry.second.info.dwbaseid()) != material.baseid)
                continue;
            // The first matching stack decides.
            const uint32_t num = entry.second.info.num();
            material.found = uint16_t(std::min<uint32_t>(num, UINT16_MAX));
            if (num >= material.needed)
                pick = entry.first;
            break;
        }
    } else if (material.kind == 1) {
        const HeroCard* lowest = nullptr;
        for (const auto& entry : m_heroBag) {
            const msg::heroinfo& h = entry.second.info;
            if (int64_t(h.dwbaseid()) != material.baseid || isChosen(entry.first) ||
                FubenManager::instance()->isHeroInDiscovery(entry.first))
                continue;
            if (!lowest || h.level() < lowest->info.level())
                lowest = &entry.second;
        }
        if (lowest) {
            material.found = 1;
            pick = lowest->info.qwthisid();
        }
    }
    // Always pushes one id, 0 when nothing fits, so chosen gains exactly one entry per material
    // and 0 marks an unmet one.
    chosen.push_back(pick);
}
