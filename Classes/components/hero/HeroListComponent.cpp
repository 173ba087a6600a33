/*
 * A table view lists every hero of the hero list table. Each group row becomes a header cell
 * followed by rows of up to four heroes. initNum must run before the table view asks for cells. It
 * counts the cells and records every header's index. The callbacks then use those indices to tell
 * headers from hero rows, and to map a hero row back to its group and first position. Hero slots
 * are filled from the group's "_"-separated ids and marked when the hero's lineId is in the record
 * of heroes got. Touches go back to the star screen or open a hero's star detail.
 */
#include "HeroListComponent.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "HeroComponent.h"
#include "INS_RowCell.h"
#include "INS_UIContainer.h"
#include "OthersManager.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_herolist_list.h"
#include "UI_herolist_listcell.h"
#include "UI_herolist_qualitycell.h"

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zuz1000;

// A single counter shared by every instance for the life of the process.
int HeroListComponent::updateCount = 0;

namespace {

size_t heroCount(const Table_herolist* row)
{
    // A null row counts as a group with no heroes.
    return row ? kavtables::splitTexts(row->heroIds, "_").size() : 0;
}

} // namespace

HeroListComponent::~HeroListComponent()
{
    UI_herolist_list::disposeUIAssets();
}

std::vector<Table_herolist*> HeroListComponent::groupRows() const
{
    // With no tables set, the shared table manager supplies the groups.
    return (tables ? tables : Table_Manager::sharedDirector())->getTable_herolistList();
}

const Table_herolist* HeroListComponent::groupRow(int k) const
{
    const std::vector<Table_herolist*> rows = groupRows();
    // k counts from 1. Zero, negative or past-the-end k gives null.
    return k >= 1 && size_t(k) <= rows.size() ? rows[size_t(k) - 1] : nullptr;
}

void HeroListComponent::onCreationComplete()
{
    layout = UI_herolist_list::create();
    // If the layout cannot be created, no table is added and initNum does not run, so the counts
    // keep their previous values.
    if (!layout)
        return;
    addChild(layout);
    addTableOnce(tableView, layout->getMc_touch());
    initNum();
}

void HeroListComponent::initNum()
{
    // Index 0 is always the first group's header.
    headerIndices.assign(1, 0);
    cellCount = 0;
    const std::vector<Table_herolist*> rows = groupRows();
    bool keysInOrder = true;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t c = int32_t(heroCount(rows[i]));
        // Ceiling division: 5 heroes need 2 rows.
        cellCount += c / kPerRow + (c % kPerRow != 0 ? 1 : 0);
        if (i + 1 < rows.size())
            headerIndices.push_back(cellCount + int32_t(i) + 1);
        keysInOrder = keysInOrder && rows[i]->id == int(i) + 1;
    }
    // One header per group is added at the end. Groups of 5 and 4 give 3 hero rows + 2 headers = 5
    // cells: header 0, heroes 1-2, header 3, heroes 4.
    cellCount += int32_t(rows.size());
    // Groups are drawn by position, as they are counted.
    if (!keysInOrder)
        CCLog("[HeroListComponent] the hero list's keys do not run 1, 2, 3...: groups taken in table order");
}

bool HeroListComponent::isSpecialIndex(int index) const
{
    return std::find(headerIndices.begin(), headerIndices.end(), index) != headerIndices.end();
}

int HeroListComponent::convertSpecialIndexToQuality(int index) const
{
    const auto it = std::find(headerIndices.begin(), headerIndices.end(), index);
    // A header's group is its place in headerIndices plus 1. With headers {0, 3}, index 3 gives
    // group 2.
    return it == headerIndices.end() ? -1 : int(it - headerIndices.begin()) + 1;
}

std::pair<int, int> HeroListComponent::convertIndex(int index) const
{
    // k counts the headers strictly before index, which is the group the row belongs to. With
    // headers {0, 3}, index 2 gives k 1 and first hero 4 * (2 - 0 - 1) = 4. Index 4 gives k 2 and
    // first hero 0.
    int k = 0;
    for (int32_t header : headerIndices)
        if (header < index)
            ++k;
    // Only index 0 or below has no header before it. The -4 start puts every slot at a negative
    // position, so all slots are hidden.
    if (k == 0)
        return {0, -4};
    return {k, kPerRow * (index - headerIndices[size_t(k) - 1] - 1)};
}

CCSize HeroListComponent::tableCellSizeForIndex(CCTableView*, unsigned int index)
{
    // Header cells are 70 points tall and hero rows 160, both 628 wide.
    return isSpecialIndex(int(index)) ? CCSize(628, 70) : CCSize(628, 160);
}

unsigned int HeroListComponent::numberOfCellsInTableView(CCTableView*)
{
    // A negative count is shown as zero cells.
    return unsigned(std::max(0, cellCount));
}

namespace {

const float kHeaderX = 20;
const float kHeroRowX = 35;

} // namespace

CCTableViewCell* HeroListComponent::createCellAt(CCTableView*, unsigned int index)
{
    const bool header = isSpecialIndex(int(index));
    // Headers and hero rows use different layouts at different x positions. updateCellAt looks
    // each one up again with the same x.
    CCNode* row = header ? static_cast<CCNode*>(UI_herolist_qualitycell::create())
                         : static_cast<CCNode*>(UI_herolist_listcell::create());
    if (row)
        row->setPositionX(header ? kHeaderX : kHeroRowX);
    return newRowCell(row);
}

void HeroListComponent::updateCellAt(CCTableViewCell* cell, unsigned int index, int)
{
    if (!cell)
        return;
    if (isSpecialIndex(int(index))) {
        if (UI_herolist_qualitycell* header = rowOfKind<UI_herolist_qualitycell>(cell, kHeaderX))
            setCellDataForTip(header, int(index));
    } else if (UI_herolist_listcell* hero = rowOfKind<UI_herolist_listcell>(cell, kHeroRowX)) {
        setCellDataForHero(hero, int(index));
    }
}

void HeroListComponent::setCellDataForTip(CCNode* node, int index)
{
    UI_herolist_qualitycell* header = dynamic_cast<UI_herolist_qualitycell*>(node);
    const int q = convertSpecialIndexToQuality(index);
    // Only groups 1-5 have a header image. Any other index returns and leaves the images as they
    // were.
    if (!header || q < 1 || q > 5)
        return;
    CCNode* images[] = {header->getMc_quality_0(), header->getMc_quality_1(), header->getMc_quality_2(),
                        header->getMc_quality_3(), header->getMc_quality_4()};
    // Exactly one of the five quality images stays visible.
    for (int i = 0; i < 5; ++i)
        images[i]->setVisible(i == q - 1);
}

void HeroListComponent::setCellDataForHero(CCNode* node, int index)
{
    INS_UIContainer* row = dynamic_cast<INS_UIContainer*>(node);
    if (!row)
        return;
    const std::pair<int, int> where = convertIndex(index);
    const Table_herolist* group = groupRow(where.first);
    const std::vector<std::string> ids =
        group ? kavtables::splitTexts(group->heroIds, "_") : std::vector<std::string>();
    for (int s = 0; s < kPerRow; ++s) {
        INS_UIContainer* slot = row->getChildContainerByName("hero_info_" + std::to_string(s));
        if (!slot)
            continue;
        const int at = where.second + s;
        // Slots past the group's last hero are hidden. In a group of 5, the second row starts at
        // 4, so only slot 0 shows.
        if (at < 0 || size_t(at) >= ids.size()) {
            slot->setVisible(false);
            continue;
        }
        // Read as any list cell: a piece that is no number gives its leading digits.
        const long read = std::strtol(ids[size_t(at)].c_str(), nullptr, 10);
        // The value is clamped into int range before use as a table key.
        const int id = int(std::max<long>(INT_MIN, std::min<long>(INT_MAX, read)));
        if (!Table_Manager::sharedDirector()->getTable_heroInfo(id))
            CCLog("[HeroListComponent] group %d: hero \"%s\" is no hero of the table; an empty face", group->id,
                  ids[size_t(at)].c_str());
        if (INS_UIContainer* state = slot->getChildContainerByName("mc_equipstate"))
            state->setVisible(false);
        if (INS_UIContainer* mark = slot->getChildContainerByName("mc_select"))
            mark->setVisible(isGotHero(id));
        UIDataManager::instance()->fillLoadContainer(slot, 1, id, 0, IMG_SIZE_MIDDLE);
        // The hero id is stored on the slot. The touch handler reads it back to open that hero's
        // star detail.
        slot->setUIIntData(id);
        slot->setVisible(true);
    }
}

bool HeroListComponent::isGotHero(int id)
{
    const Table_heroInfo* row = Table_Manager::sharedDirector()->getTable_heroInfo(id);
    // An id with no hero row looks up key 0.
    const uint32_t key = row ? uint32_t(row->lineId) : 0;
    const auto& got = OthersManager::instance()->getHeroGotVec().dwvec();
    return std::find(got.begin(), got.end(), key) != got.end();
}

void HeroListComponent::update()
{
    if (!tableView)
        return;
    const auto& got = OthersManager::instance()->getHeroGotVec().dwvec();
    // Because unknown heroes look up key 0, a 0 in the record would mark them all as got. That
    // case is logged here.
    if (std::find(got.begin(), got.end(), 0u) != got.end())
        CCLog("[HeroListComponent] the record of heroes owned holds 0");
    // The offset is saved before reloadData resets it. The first two reloads of the process keep
    // the reload's offset; every later one puts the saved offset back.
    const CCPoint offset = tableView->getContentOffset();
    tableView->reloadData();
    if (updateCount < 2)
        ++updateCount;
    else
        tableView->setContentOffset(offset, false);
}

void HeroListComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "mc_back") {
        ui->hide("ui_heroList");
        ui->show("ui_heroStar", 0, nullptr, true);
    } else if (name.compare(0, 10, "hero_info_") == 0) {
        UIComponentPara* para = new UIComponentPara();
        // The slot's int data is sign-extended through int64 before it is stored as the unsigned
        // parameter.
        para->setUInt64Param(uint64_t(int64_t(element->getUIIntData())));
        ui->show("ui_heroStarDetail", 100, para, true);
    }
}
