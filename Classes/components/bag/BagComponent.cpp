#include "BagComponent.h"

#include "ItemManager.h"
#include "MainCharacter.h"
#include "Table_Manager.h"

bool BagComponent::canCompound()
{
    for (const auto& entry : MainCharacter::instance()->prop_bag()) {
        const msg::iteminfo& prop = entry.second.info;
        const Table_item* row = ItemManager::getbase(prop.dwbaseid());
        if (row && (row->kind == 100 || row->kind == 101) && row->primaryValue >= 0 &&
            prop.num() >= static_cast<uint32_t>(row->primaryValue))
            return true;
    }
    return false;
}
