// Base of the two card grids, the hero picker ("ui_select") and the card-consuming list
// ("ui_equip_option"): the player's cards four to a row in slots of 145 points, the chosen ones
// marked. Each screen draws the rest of a slot its own way.
#ifndef KAV_CARDGRIDCOMPONENT_H
#define KAV_CARDGRIDCOMPONENT_H

#include <cstdint>
#include <vector>

#include "Cards.h"
#include "SelectCell.h"
#include "SlotGridComponent.h"

class CardGridComponent : public SlotGridComponent<SelectCell> {
public:
    const std::vector<uint64_t>& getSelectedIds() const { return selectedIds; }
    const std::vector<CardView>& getCards() const { return cards; }
    zuz1000::INS_TableView* getTableView() const { return tableView; }

protected:
    size_t slotCount() const override { return cards.size(); }
    void drawSlot(SelectCell* slot, size_t index, unsigned int row, int flag) override
    {
        drawCard(slot, cards[index], int(row), flag);
    }
    // Draws the slot of a card in a grid row; flag 1 redraws only the choice mark.
    virtual void drawCard(SelectCell* slot, CardView& entry, int row, int flag) = 0;
    // The part every slot shares: shown, its choice mark set; for a full draw (flag 0) also its
    // state label hidden and its name and card id set, and its card face returned. Null when
    // nothing more is to be drawn.
    UI_select_cell_hero_info_0* showSlot(SelectCell* slot, const CardView& entry, int row, int flag) const;
    bool isSelected(uint64_t id) const;

    std::vector<CardView> cards;
    std::vector<uint64_t> selectedIds;
    zuz1000::INS_TableView* tableView = nullptr;
};

#endif
