#include "HeroComponent.h"

#include <vector>

#include "MainCharacter.h"
#include "Table_Manager.h"

bool HeroComponent::canUpgradeHero(uint64_t heroId)
{
    MainCharacter* me = MainCharacter::instance();
    const HeroCard* card = me->get_cardData(heroId);
    if (!card)
        return false;
    int worn = 0;
    for (const msg::Equip& piece : card->info.equip())
        worn += piece.thisid() != 0 ? 1 : 0;
    if (worn < 6)
        return false;
    const Table_heroupgrate* row =
        Table_Manager::sharedDirector()->getTable_heroupgrate(static_cast<int>(card->info.dwbaseid()));
    if (!row)
        return false;
    std::vector<HeroUpgradeMaterial> materials;
    MainCharacter::getMaterialList(row, materials);
    // The hero itself is never its own material; a card serves one material only.
    std::vector<uint64_t> chosen{heroId};
    for (HeroUpgradeMaterial& material : materials) {
        me->getHeroUpgradeCard(material, chosen);
        if (chosen.back() == 0)
            return false;
    }
    return true;
}
