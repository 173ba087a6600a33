#include "UITableViewComponent.h"

using namespace cocos2d;
using namespace cocos2d::extension;

void UITableViewComponent::scrollViewDidScroll(CCScrollView*) {}
void UITableViewComponent::scrollViewDidZoom(CCScrollView*) {}

CCTableViewCell* UITableViewComponent::tableCellAtIndex(CCTableView* table, unsigned int index)
{
    if (table == nullptr)
        return nullptr;
    CCTableViewCell* cell = table->dequeueCell();
    if (cell == nullptr)
        cell = createCellAt(table, index);
    if (cell == nullptr)
    {
        CCLog("[UITableViewComponent::tableCellAtIndex]%s made no cell for row %u", getUIName().c_str(), index);
        return nullptr;
    }
    updateCellAt(cell, index, 0);
    return cell;
}

void UITableViewComponent::tableCellTouched(CCTableView* table, CCTableViewCell* cell, CCTouch* touch, CCEvent* event)
{
    (void)table;
    if (cell == nullptr || cell->getChildren() == nullptr)
        return;
    CCArray* children = cell->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        CCNode* child = dynamic_cast<CCNode*>(children->objectAtIndex(i));
        if (child == nullptr)
            break;
        dispatchUIEvent(child, touch, event, kUITouchEnded);
    }
}

void UITableViewComponent::updateAllTableViewCell(CCTableView* table, int flag)
{
    if (table == nullptr || table->getContainer() == nullptr || table->getContainer()->getChildren() == nullptr)
        return;
    CCArray* children = table->getContainer()->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        CCTableViewCell* cell = dynamic_cast<CCTableViewCell*>(children->objectAtIndex(i));
        if (cell == nullptr)
            break;
        updateCellAt(cell, cell->getIdx(), flag);
    }
}
