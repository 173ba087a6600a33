// The picker grids: a table whose every row holds the same number of slots side by side, slot i
// of row r showing entry r * perRow + i, the slots past the last entry hidden.
#ifndef KAV_SLOTGRIDROWS_H
#define KAV_SLOTGRIDROWS_H

#include <cstddef>

#include "INS_TableView.h"
#include "cocos2d.h"

namespace SlotGridRows {

// One row more than the entries fill, so a full last row is followed by an empty one.
inline unsigned int rowCount(size_t entries, int perRow)
{
    return static_cast<unsigned int>(entries / static_cast<size_t>(perRow) + 1);
}

// The first row leaves room above the grid.
inline cocos2d::CCSize rowSize(unsigned int row, int cellSize)
{
    const float side = static_cast<float>(cellSize);
    return row == 0 ? cocos2d::CCSize(side, side + 20) : cocos2d::CCSize(side, side);
}

// A row of perRow new slots, slot i at x = step * i and tagged i.
template <class Slot>
zuz1000::INS_TableViewCell* makeRow(int perRow, int step)
{
    zuz1000::INS_TableViewCell* cell = zuz1000::INS_TableViewCell::create();
    for (int i = 0; i < perRow; ++i) {
        Slot* slot = Slot::create();
        if (!slot)
            break;
        slot->setPosition(cocos2d::CCPoint(static_cast<float>(step * i), 0));
        slot->setTag(i);
        cell->addChild(slot);
    }
    return cell;
}

// fill(slot, index) for the slots that have an entry, clear(slot) for the others.
template <class Slot, class Fill, class Clear>
void fillRow(cocos2d::extension::CCTableViewCell* cell, unsigned int row, int perRow, size_t entries, Fill fill,
             Clear clear)
{
    if (!cell)
        return;
    for (int i = 0; i < perRow; ++i) {
        Slot* slot = dynamic_cast<Slot*>(cell->getChildByTag(i));
        if (!slot)
            continue;
        const size_t index = static_cast<size_t>(row) * static_cast<size_t>(perRow) + static_cast<size_t>(i);
        if (index < entries)
            fill(slot, index);
        else
            clear(slot);
    }
}

// The slots past the last entry hidden.
template <class Slot, class Fill>
void fillRow(cocos2d::extension::CCTableViewCell* cell, unsigned int row, int perRow, size_t entries, Fill fill)
{
    fillRow<Slot>(cell, row, perRow, entries, fill, [](Slot* slot) { slot->setVisible(false); });
}

} // namespace SlotGridRows

#endif
