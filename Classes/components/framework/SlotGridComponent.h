// Base of the grid screens (bag, hero and card pickers, rune tables, the stone choice): a table
// whose rows hold the same number of slots side by side, slot i of row r drawing entry
// r * perRow + i (SlotGridRows). Each screen says how many entries it has and draws a slot.
#ifndef KAV_SLOTGRIDCOMPONENT_H
#define KAV_SLOTGRIDCOMPONENT_H

#include <cstddef>

#include "SlotGridRows.h"
#include "UITableViewComponent.h"

template <class Slot>
class SlotGridComponent : public UITableViewComponent {
public:
    // perRow slots of side cellSize in a row, gap points apart.
    explicit SlotGridComponent(int perRow = 4, int side = 145, int gap = 0)
        : cellSize(side), cellsPerRow(perRow), slotGap(gap)
    {
    }

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) override
    {
        return SlotGridRows::rowCount(slotCount(), cellsPerRow);
    }
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView*, unsigned int row) override
    {
        return SlotGridRows::rowSize(row, cellSize);
    }
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView*, unsigned int) override
    {
        return SlotGridRows::makeRow<Slot>(cellsPerRow, cellSize + slotGap);
    }
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int row, int flag) override
    {
        SlotGridRows::fillRow<Slot>(
            cell, row, cellsPerRow, slotCount(), [&](Slot* slot, size_t index) { drawSlot(slot, index, row, flag); },
            [this](Slot* slot) { clearSlot(slot); });
    }

protected:
    virtual size_t slotCount() const = 0;
    // Draws entry index into its slot of a grid row.
    virtual void drawSlot(Slot* slot, size_t index, unsigned int row, int flag) = 0;
    // A slot past the last entry: hidden.
    virtual void clearSlot(Slot* slot) { slot->setVisible(false); }

    int cellSize;
    int cellsPerRow;
    int slotGap;
};

#endif
