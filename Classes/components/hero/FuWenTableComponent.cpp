#include "FuWenTableComponent.h"

#include <algorithm>

#include "FuWenRules.h"
#include "HeroComponent.h"
#include "INS_TableView.h"
#include "SlotGridRows.h"
#include "MainCharacter.h"
#include "UI_fuwenselect_cell.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

void FuWenTableComponent::createTable(INS_UIContainer* area)
{
    if (tableView || !area)
        return;
    tableView = INS_TableView::create(this, HeroComponent::elementBox(area).size);
    tableView->setDirection(kCCScrollViewDirectionVertical);
    tableView->setDelegate(this);
    area->addChild(tableView);
    tableView->setVerticalFillOrder(kCCTableViewFillTopDown);
    tableView->setPositionX(20);
}

void FuWenTableComponent::collectRunes(const std::function<bool(uint64_t, const PropCard&)>& keep,
                                       bool (*order)(const CardView&, const CardView&))
{
    runes.clear();
    for (auto& entry : MainCharacter::instance()->prop_bag()) {
        if (entry.second.info.type() != fuwenrules::kRuneType || !keep(entry.first, entry.second))
            continue;
        CardView view;
        view.thisid = entry.first;
        view.kind = CARD_KIND_ITEM;
        view.card = &entry.second;
        runes.push_back(view);
    }
    // The orderings are strict weak orders (a rune without a row goes last), so a sort is
    // well defined.
    std::sort(runes.begin(), runes.end(), order);
}

void FuWenTableComponent::reloadInPlace()
{
    if (!tableView)
        return;
    const CCPoint offset = tableView->getContentOffset();
    tableView->reloadData();
    tableView->setContentOffset(offset, false);
}

unsigned int FuWenTableComponent::numberOfCellsInTableView(CCTableView*)
{
    return SlotGridRows::rowCount(runes.size(), cellsPerRow);
}

CCSize FuWenTableComponent::tableCellSizeForIndex(CCTableView*, unsigned int row)
{
    return SlotGridRows::rowSize(row, cellSize);
}

CCTableViewCell* FuWenTableComponent::createCellAt(CCTableView*, unsigned int)
{
    return SlotGridRows::makeRow<UI_fuwenselect_cell>(cellsPerRow, cellSize);
}

void FuWenTableComponent::updateCellAt(CCTableViewCell* cell, unsigned int row, int flag)
{
    SlotGridRows::fillRow<UI_fuwenselect_cell>(cell, row, cellsPerRow, runes.size(),
                                               [&](UI_fuwenselect_cell* child, size_t index) {
                                                   updateSelectCell(child, runes[index], static_cast<int>(row), flag);
                                               },
                                               [this](UI_fuwenselect_cell* child) { clearCell(child); });
}

void FuWenTableComponent::clearCell(UI_fuwenselect_cell* child)
{
    child->setVisible(false);
}

UI_fuwenselect_cell* FuWenTableComponent::cellOf(uint64_t runeId)
{
    if (!tableView)
        return nullptr;
    for (unsigned int row = 0; row < numberOfCellsInTableView(tableView); ++row) {
        CCTableViewCell* cell = tableView->cellAtIndex(row);
        for (int k = 0; cell && k < cellsPerRow; ++k) {
            UI_fuwenselect_cell* child = dynamic_cast<UI_fuwenselect_cell*>(cell->getChildByTag(k));
            if (child && child->isVisible() && child->getHero_info_0() &&
                child->getHero_info_0()->getUIUInt64Data() == runeId)
                return child;
        }
    }
    return nullptr;
}
