#ifndef ZUZ1000_INS_ROWCELL_H
#define ZUZ1000_INS_ROWCELL_H

#include "INS_TableView.h"

// A list cell that holds one row layout, found again by one tag shared by every list.
namespace zuz1000 {

enum { kRowCellTag = 100 };

// A new cell holding the row; a row that could not be built leaves the cell empty.
inline INS_TableViewCell* newRowCell(cocos2d::CCNode* row)
{
    INS_TableViewCell* cell = INS_TableViewCell::create();
    if (cell && row)
        cell->addChild(row, 0, kRowCellTag);
    return cell;
}

// The cell's row, when it is a Row.
template <class Row>
Row* rowIn(cocos2d::CCNode* cell)
{
    return cell ? dynamic_cast<Row*>(cell->getChildByTag(kRowCellTag)) : nullptr;
}

// For lists whose rows differ in kind: the cell's row when it is a Row, else a new
// Row placed at x takes the place of the row that was there.
template <class Row>
Row* rowOfKind(cocos2d::CCNode* cell, float x)
{
    if (!cell)
        return nullptr;
    cocos2d::CCNode* child = cell->getChildByTag(kRowCellTag);
    if (Row* row = dynamic_cast<Row*>(child))
        return row;
    if (child)
        cell->removeChild(child, true);
    Row* row = Row::create();
    if (!row)
        return nullptr;
    row->setPositionX(x);
    cell->addChild(row, 0, kRowCellTag);
    return row;
}

} // namespace zuz1000

#endif
