/*
 * Builds and reads the rune icon table shared by the rune screens. createTable makes the table
 * once, sized to the box of a layout area. collectRunes fills `runes` from the prop bag, and the
 * slot grid draws each entry through updateSelectCell, which can call drawRune to fill one icon.
 * Each entry keeps a pointer to its bag entry, not a copy of it. cellOf walks the table's existing
 * cells to find the icon that shows a given rune id.
 */
#include "FuWenTableComponent.h"

#include <algorithm>

#include "FuWenRules.h"
#include "HeroComponent.h"
#include "INS_TableView.h"
#include "MainCharacter.h"
#include "UIDataManager.h"
#include "UI_fuwenselect_cell.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

void FuWenTableComponent::createTable(INS_UIContainer* area)
{
    // A table that already exists, or a null area, makes this a no-op, so repeated calls never add
    // a second table.
    if (tableView || !area)
        return;
    tableView = addTable(area, HeroComponent::elementBox(area).size);
    tableView->setPositionX(20);
}

void FuWenTableComponent::collectRunes(const std::function<bool(uint64_t, const PropCard&)>& keep,
                                       bool (*order)(const CardView&, const CardView&))
{
    runes.clear();
    for (auto& entry : MainCharacter::instance()->prop_bag()) {
        // Bag entries of another type, and runes that `keep` refuses, are skipped; `keep` sees the
        // bag key and the card.
        if (entry.second.info.type() != fuwenrules::kRuneType || !keep(entry.first, entry.second))
            continue;
        // The view stores the bag key as the rune id and points at the bag's own card.
        runes.push_back(CardView{entry.first, CARD_KIND_ITEM, &entry.second});
    }
    // The orderings are strict weak orders (a rune without a row goes last), so a sort is
    // well defined.
    std::sort(runes.begin(), runes.end(), order);
}

void FuWenTableComponent::reloadInPlace()
{
    reloadKeepingOffset(tableView);
}

void FuWenTableComponent::clearCell(UI_fuwenselect_cell* child)
{
    child->setVisible(false);
}

UI_fuwenselect_cell_hero_info_0* FuWenTableComponent::drawRune(UI_fuwenselect_cell* child, const CardView& entry)
{
    // An entry whose card is not a PropCard gets a null row and is hidden like a rune without a
    // row.
    PropCard* card = dynamic_cast<PropCard*>(entry.card);
    const Table_item* row = card ? card->row : nullptr;
    UI_fuwenselect_cell_hero_info_0* info = child->getHero_info_0();
    if (!row || !info) {
        child->setVisible(false);
        return nullptr;
    }
    child->setVisible(true);
    // The id is stored on the face so cellOf can match icons to runes later.
    info->setUIUInt64Data(entry.thisid);
    UIDataManager::instance()->fillItemContainer(info, card, row, IMG_SIZE_MIDDLE);
    for (CCNode* hidden : {static_cast<CCNode*>(info->getMc_redpoint()), static_cast<CCNode*>(info->getMc_lock()),
                           static_cast<CCNode*>(info->getMc_equipstate()), static_cast<CCNode*>(info->getMc_starbar())})
        if (hidden)
            hidden->setVisible(false);
    if (info->getMc_starbar2() && info->getMc_starbar2()->getTxt_star())
        info->getMc_starbar2()->getTxt_star()->setString(std::to_string(card->info.star()));
    return info;
}

UI_fuwenselect_cell* FuWenTableComponent::cellOf(uint64_t runeId)
{
    if (!tableView)
        return nullptr;
    // Rows with no live cell are skipped by the `cell &&` test, so only cells the table currently
    // holds are searched.
    for (unsigned int row = 0; row < numberOfCellsInTableView(tableView); ++row) {
        CCTableViewCell* cell = tableView->cellAtIndex(row);
        for (int k = 0; cell && k < cellsPerRow; ++k) {
            // Icons sit under their row's cell with tags 0 to cellsPerRow-1. Hidden icons are
            // skipped because clearCell only hides them and leaves their old id in place.
            UI_fuwenselect_cell* child = dynamic_cast<UI_fuwenselect_cell*>(cell->getChildByTag(k));
            if (child && child->isVisible() && child->getHero_info_0() &&
                child->getHero_info_0()->getUIUInt64Data() == runeId)
                return child;
        }
    }
    return nullptr;
}
