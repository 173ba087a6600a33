/*
 * Serves a screen's table as its data source and delegate. Rows are drawn from a reused cell or
 * one from createCellAt, then filled through updateCellAt; rows of type INS_TableViewCell also
 * keep their row index. That kept index lets updateAllTableViewCell refill the rows on display
 * with any flag. A tap on a row walks the row's children through dispatchUIEvent as an ended
 * phase.
 */
#include "UITableViewComponent.h"

#include "INS_TableView.h"
#include "NodeSnapshot.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using zuz1000::INS_TableView;
using zuz1000::INS_TableViewCell;

void UITableViewComponent::scrollViewDidScroll(CCScrollView*) {}
void UITableViewComponent::scrollViewDidZoom(CCScrollView*) {}

CCTableViewCell* UITableViewComponent::tableCellAtIndex(CCTableView* table, unsigned int index)
{
    if (table == nullptr)
        return nullptr;
    // A cell the table scrolled off screen is reused first; createCellAt is asked only when none
    // is free.
    CCTableViewCell* cell = table->dequeueCell();
    if (cell == nullptr)
        cell = createCellAt(table, index);
    if (cell == nullptr)
    {
        CCLog("[UITableViewComponent::tableCellAtIndex]%s made no cell for row %u", getUIName().c_str(), index);
        return nullptr;
    }
    // A row drawn by the table is always filled with flag 0; other flags come only through
    // updateAllTableViewCell.
    updateCellAt(cell, index, 0);
    // updateAllTableViewCell reads this index back, so cells of other types are never refilled
    // there.
    if (INS_TableViewCell* listCell = dynamic_cast<INS_TableViewCell*>(cell))
        listCell->setIndex(index);
    return cell;
}

void UITableViewComponent::tableCellTouched(CCTableView* table, CCTableViewCell* cell, CCTouch* touch, CCEvent* event)
{
    (void)table;
    if (dynamic_cast<INS_TableViewCell*>(cell) == nullptr || cell->getChildren() == nullptr)
        return;
    // The screen's hooks may reload the table under the walk.
    NodeSnapshot snapshot(cell);
    for (CCNode* child : snapshot.children())
        dispatchUIEvent(child, touch, event, kUITouchEnded);
}

void UITableViewComponent::updateAllTableViewCell(CCTableView* table, int flag)
{
    if (table == nullptr || table->getContainer() == nullptr || table->getContainer()->getChildren() == nullptr)
        return;
    CCArray* children = table->getContainer()->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        CCObject* child = children->objectAtIndex(i);
        // A null entry ends the walk, and the cells after it are not refilled.
        if (child == nullptr)
            break;
        if (INS_TableViewCell* cell = dynamic_cast<INS_TableViewCell*>(child))
            updateCellAt(cell, cell->getIndex(), flag);
    }
}

INS_TableView* UITableViewComponent::addTable(CCNode* parent, const CCSize& view, CCTableViewVerticalFillOrder order)
{
    INS_TableView* table = INS_TableView::create(this, view);
    if (!table) {
        CCLog("[UITableViewComponent::addTable]%s: no list of %.0f x %.0f", getUIName().c_str(), view.width, view.height);
        return nullptr;
    }
    table->setDirection(kCCScrollViewDirectionVertical);
    table->setDelegate(this);
    table->setVerticalFillOrder(order);
    table->setAnchorPoint(CCPointZero);
    table->setPosition(CCPointZero);
    // Without a parent, the table is returned unattached.
    if (parent)
        parent->addChild(table);
    return table;
}

void UITableViewComponent::reloadKeepingOffset(CCTableView* table)
{
    if (table == nullptr)
        return;
    const CCPoint offset = table->getContentOffset();
    table->reloadData();
    table->setContentOffset(offset, false);
}
