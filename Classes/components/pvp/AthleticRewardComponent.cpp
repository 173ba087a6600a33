/*
 * Lists the jjcgift table in a CCTableView with one row per band, and shows a panel with the
 * player's rank, the emblem of the band covering it and that band's rewards. Rows map to table
 * keys by position plus one through bandAt, so both the list and the panel rely on keys running
 * from 1 to n, and update logs the first break in that run. setRewardBar serves both the rows and
 * the player panel: it splits a band's reward text and fills up to MAX_REWARDS slots.
 */
#include "AthleticRewardComponent.h"

#include <cstdlib>

#include "AthleticsManager.h"
#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "INS_TableView.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_jjcgift.h"
#include "UI_jjcgift_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// The band at a list position: the table keys run from 1 in load order.
const Table_jjcgift* bandAt(int index)
{
    return Table_Manager::sharedDirector()->getTable_jjcgift(index + 1);
}

} // namespace

AthleticRewardComponent::~AthleticRewardComponent()
{
    UI_jjcgift::disposeUIAssets();
}

void AthleticRewardComponent::onCreationComplete()
{
    m_layout = UI_jjcgift::create();
    if (!m_layout) {
        CCLog("[AthleticRewardComponent::onCreationComplete]the reward layout could not be built");
        return;
    }
    addChild(m_layout);
    // The list is placed in the touch area, and from then on the framework calls the data-source
    // methods below.
    addTableOnce(m_table, m_layout->getMc_touch());
}

void AthleticRewardComponent::update()
{
    // Rows are read by key = position + 1: a gap leaves its row and all after it shifted.
    const std::vector<Table_jjcgift*> bands = Table_Manager::sharedDirector()->getTable_jjcgiftList();
    // Only the first mismatch is logged, after which the loop stops.
    for (size_t i = 0; i < bands.size(); ++i) {
        if (bands[i]->id != int(i) + 1) {
            CCLog("[AthleticRewardComponent::update]jjcgift row %zu has key %d, not %zu", i, bands[i]->id, i + 1);
            break;
        }
    }
    if (m_table)
        m_table->reloadData();
    setPlayerRewardInfo();
}

void AthleticRewardComponent::setPlayerRewardInfo()
{
    if (!m_layout)
        return;
    const int rank = int(AthleticsManager::instance()->myRank);
    const std::vector<Table_jjcgift*> bands = Table_Manager::sharedDirector()->getTable_jjcgiftList();
    // The first band whose rankTo reaches the rank is chosen, so bands must be listed in ascending
    // rank order. Example: with rankTo 1, 3 and 10, rank 5 picks index 2. With no match, band
    // stays at the list size and emblem stays 0; when keys run from 1 to n, bandAt then returns
    // null and the reward bar hides.
    int band = int(bands.size());
    int emblem = 0;
    for (size_t i = 0; i < bands.size(); ++i) {
        if (bands[i]->rankTo >= rank) {
            band = int(i);
            emblem = bands[i]->tier;
            break;
        }
    }
    if (UI_jjcgift_mc_playerrank* panel = m_layout->getMc_playerrank()) {
        if (INS_UILoader* loader = panel->getLoader_emblem()) {
            loader->unLoad();
            loader->loadRGBAJPG("itemicon/ranktype" + std::to_string(emblem));
        }
        if (panel->getTxt_rank())
            panel->getTxt_rank()->setString(std::to_string(rank).c_str());
    }
    setRewardBar(m_layout->getMc_itemlabel(), band);
}

unsigned int AthleticRewardComponent::numberOfCellsInTableView(extension::CCTableView*)
{
    return unsigned(Table_Manager::sharedDirector()->getTable_jjcgiftList().size());
}

CCSize AthleticRewardComponent::tableCellSizeForIndex(extension::CCTableView*, unsigned int index)
{
    // The first row is 20 taller than the others.
    return index == 0 ? CCSize(575, 163) : CCSize(575, 143);
}

extension::CCTableViewCell* AthleticRewardComponent::createCellAt(extension::CCTableView*, unsigned int)
{
    // Cells are made blank for any index, and updateCellAt fills them when they are shown or
    // reused.
    UI_jjcgift_cell* row = UI_jjcgift_cell::create();
    if (row)
        row->setPositionX(16);
    return newRowCell(row);
}

void AthleticRewardComponent::updateCellAt(extension::CCTableViewCell* cell, unsigned int index, int)
{
    if (cell)
        setCellData(rowIn<INS_UINode>(cell), int(index));
}

void AthleticRewardComponent::setCellData(INS_UINode* cell, int index)
{
    UI_jjcgift_cell* row = dynamic_cast<UI_jjcgift_cell*>(cell);
    if (!row)
        return;
    // The row keeps its list position as its int data.
    row->setUIIntData(index);
    setRankIconInfo(index, row->getMc_playerrank());
    setRewardIconInfo(row, index);
}

void AthleticRewardComponent::setRankIconInfo(int index, INS_UIObject* panel)
{
    const Table_jjcgift* band = bandAt(index);
    INS_Label* label = panel ? panel->getChildLabelByName("txt_rank") : nullptr;
    if (!band || !label)
        return;
    const std::string from = std::to_string(band->rankFrom);
    // A single rank is shown on its own, and a range is shown as, for example, "4~10".
    label->setString(band->rankFrom == band->rankTo ? from : from + "~" + std::to_string(band->rankTo));
}

void AthleticRewardComponent::setRewardIconInfo(INS_UINode* cell, int index)
{
    if (UI_jjcgift_cell* row = dynamic_cast<UI_jjcgift_cell*>(cell))
        setRewardBar(row->getMc_itemlabel(), index);
}

void AthleticRewardComponent::setRewardBar(INS_UIObject* bar, int index)
{
    if (!bar)
        return;
    const Table_jjcgift* band = bandAt(index);
    bar->setVisible(band != nullptr);
    if (!band)
        return;
    // Rewards are colon-separated entries, each made of underscore-separated type, id and count.
    // Example: "2_1001_5:1_7_1" fills slot 0 with 2, 1001, 5 and slot 1 with 1, 7, 1, and slots 2
    // and 3 are hidden.
    const std::vector<std::string> entries = kavtables::splitTexts(band->rewards, ":");
    if (entries.size() > MAX_REWARDS)
        CCLog("[AthleticRewardComponent::setRewardBar]band %d lists %zu rewards: four shown", band->id, entries.size());
    // Slots are named mc_item_0 to mc_item_3. A missing slot is skipped, and any slot past the
    // entries is hidden.
    for (size_t n = 0; n < MAX_REWARDS; ++n) {
        INS_UIContainer* slot = bar->getChildContainerByName("mc_item_" + std::to_string(n));
        if (!slot)
            continue;
        if (n >= entries.size()) {
            slot->setVisible(false);
            continue;
        }
        const std::vector<std::string> parts = kavtables::splitTexts(entries[n], "_");
        if (parts.size() < 3) {
            CCLog("[AthleticRewardComponent::setRewardBar]band %d: reward \"%s\" is short", band->id,
                  entries[n].c_str());
            slot->setVisible(false);
            continue;
        }
        // atoi gives 0 for a part that is not a number.
        UIDataManager::instance()->fillLoadContainer(slot, std::atoi(parts[0].c_str()), std::atoi(parts[1].c_str()),
                                                     std::atoi(parts[2].c_str()), IMG_SIZE_SMALL);
        slot->setVisible(true);
    }
}

void AthleticRewardComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    // Only the back element closes the screen.
    if (element && element->getUIName() == "mc_back")
        UIManager::sharedDirector()->hide("ui_athleticReward");
}
