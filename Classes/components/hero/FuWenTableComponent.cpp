#include "FuWenTableComponent.h"

#include <algorithm>

#include "FuWenRules.h"
#include "HeroComponent.h"
#include "INS_TableView.h"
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
        if (entry.second.info.star() > fuwenrules::kMaxStar) {
            CCLog("[FuWen] rune %llu has %u stars; left out", (unsigned long long)entry.first,
                  entry.second.info.star());
            continue;
        }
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
    return static_cast<unsigned int>(runes.size() / static_cast<unsigned int>(cellsPerRow) + 1);
}

CCSize FuWenTableComponent::tableCellSizeForIndex(CCTableView*, unsigned int row)
{
    return row == 0 ? CCSize(cellSize, cellSize + 20) : CCSize(cellSize, cellSize);
}

CCTableViewCell* FuWenTableComponent::createCellAt(CCTableView*, unsigned int)
{
    INS_TableViewCell* cell = INS_TableViewCell::create();
    for (int i = 0; i < cellsPerRow; ++i) {
        UI_fuwenselect_cell* child = UI_fuwenselect_cell::create();
        if (!child)
            break;
        child->setPosition(CCPoint(static_cast<float>(cellSize * i), 0));
        child->setTag(i);
        cell->addChild(child);
    }
    return cell;
}

void FuWenTableComponent::updateCellAt(CCTableViewCell* cell, unsigned int row, int flag)
{
    if (!cell)
        return;
    for (int k = 0; k < cellsPerRow; ++k) {
        UI_fuwenselect_cell* child = dynamic_cast<UI_fuwenselect_cell*>(cell->getChildByTag(k));
        if (!child)
            break;
        const size_t index = static_cast<size_t>(row) * cellsPerRow + k;
        if (index < runes.size())
            updateSelectCell(child, runes[index], static_cast<int>(row), flag);
        else
            clearCell(child);
    }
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
