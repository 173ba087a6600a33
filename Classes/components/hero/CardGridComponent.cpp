/*
 * Gives the card grids their selection lookup and the slot drawing that every drawCard shares.
 */
#include "CardGridComponent.h"

#include <algorithm>
#include <string>

#include "INS_UIWidgets.h"

bool CardGridComponent::isSelected(uint64_t id) const
{
    // A linear search through the chosen ids.
    return std::find(selectedIds.begin(), selectedIds.end(), id) != selectedIds.end();
}

UI_select_cell_hero_info_0* CardGridComponent::showSlot(SelectCell* slot, const CardView& entry, int row, int flag) const
{
    slot->setVisible(true);
    UI_select_cell_hero_info_0* info = slot->getHero_info_0();
    if (!info)
        return nullptr;
    // Flags 0 and 1 set the choice mark; any other flag leaves it as it was.
    if ((flag == 0 || flag == 1) && info->getMc_select())
        info->getMc_select()->setVisible(isSelected(entry.thisid));
    if (flag != 0)
        return nullptr;
    if (info->getMc_equipstate())
        info->getMc_equipstate()->setVisible(false);
    // Row 3 gives "hero_cell_3".
    slot->setUIName("hero_cell_" + std::to_string(row));
    slot->setUIUInt64Data(entry.thisid);
    return info;
}
