/*
 * Lists the next unclaimed star gifts in a scrolling list and sends a claim for one of them.
 * update reads the claimed id from the screen parameter, sorts the gift table by id and shows the
 * next special reward. It then rebuilds up to three rows, each cell keeping its table row as UI
 * data for claim to read back. m_nextId, found during update, is the highest gift id claim
 * accepts. m_drag, started on touch begin, keeps a scroll from counting as a tap.
 */
#include "StarGiftComponent.h"

#include <algorithm>
#include <string>

#include "CCScrollView.h"
#include "CmdHandler.h"
#include "FubenCmd.h"
#include "FubenManager.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "ConnectionHooks.h"
#include "UIDataManager.h"
#include "TableRecords.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_stargift.h"
#include "UI_stargift_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Shown when no unclaimed gift has a readable special reward.
const char kNoSpecial[] = "星魂达到一定数量即可获得奖励";

// "kind_id_count" as three numbers; false for any other shape.
bool readEntry(const std::string& text, int out[3])
{
    // out is written only on success, so on failure the caller's array keeps its earlier values.
    kavtables::RewardItem item;
    if (!kavtables::parseRewardItem(text, item))
        return false;
    out[0] = item.type;
    out[1] = item.id;
    out[2] = item.count;
    return true;
}

} // namespace

bool compare_by_index(const Table_stargift* a, const Table_stargift* b)
{
    // Orders only non-null rows; sortedRows drops nulls before sorting with it.
    return a != nullptr && b != nullptr && a->id < b->id;
}

StarGiftComponent::~StarGiftComponent()
{
    UI_stargift::disposeUIAssets();
}

void StarGiftComponent::onCreationComplete()
{
    m_layout = UI_stargift::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    // The list lives in the touch area. update draws nothing while the scroll view or the
    // container is missing.
    m_scrollView =
        eventkit::addRowList(m_layout->getMc_touch(), m_layout, m_container, "StarGiftComponent::onCreationComplete");
}

void StarGiftComponent::update()
{
    // The claimed id is re-read on every update, so reopening with a new parameter moves the list
    // on. Without a parameter the last id stays.
    if (UIComponentPara* para = getComponentParam())
        m_claimedId = para->getIntParam();
    if (!m_layout || !m_scrollView || !m_container)
        return;
    const int stars = FubenManager::instance()->getTotalStar();
    if (m_layout->getTxt_starnum())
        m_layout->getTxt_starnum()->setString(" × " + std::to_string(stars));
    eventkit::clearRows(m_scrollView, m_container);

    const std::vector<Table_stargift*> rows = sortedRows(Table_Manager::sharedDirector()->getTable_stargiftList());
    showSpecialReward(rows);

    // Rows before the next gift; all of them when every gift is claimed.
    int passed = 0;
    // m_nextId takes the first sorted id above the claimed one. When there is none, it keeps its
    // earlier value.
    for (const Table_stargift* row : rows) {
        if (row && row->id > m_claimedId) {
            m_nextId = row->id;
            break;
        }
        ++passed;
    }
    const int total = int(rows.size());
    // Example with gift ids 1 to 10: claimed 4 leaves 6 > 2, so three rows show. Claimed 8 gives
    // passed 8 and two rows, and claimed 10 gives no rows.
    const int shown = total - m_claimedId > 2 ? int(kRowsShown) : std::max(0, total - passed);
    // The height is fixed before any cell is made because fillCellData positions each cell from
    // it.
    m_contentHeight = shown * kRowHeight;

    int placed = 0;
    for (const Table_stargift* row : rows) {
        if (placed >= shown)
            break;
        // Claimed gifts are skipped without counting towards the rows shown.
        if (!row || row->id <= m_claimedId)
            continue;
        UI_stargift_cell* cell = UI_stargift_cell::create();
        if (!cell)
            continue;
        m_container->addChild(cell);
        fillCellData(cell, row, placed++);
    }
    eventkit::fitRows(m_scrollView, m_container, m_layout->getMc_touch(), float(m_contentHeight));
}

std::vector<Table_stargift*> StarGiftComponent::sortedRows(std::vector<Table_stargift*> rows)
{
    // The list is taken by value, so dropping nulls and sorting leave the table's own list
    // untouched. The stable sort keeps load order among equal ids, and after sorting, duplicates
    // can only be neighbours.
    rows.erase(std::remove(rows.begin(), rows.end(), nullptr), rows.end());
    std::stable_sort(rows.begin(), rows.end(), compare_by_index);
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i]->id == rows[i - 1]->id)
            CCLog("[StarGiftComponent::sortedRows]gift %d is listed twice", rows[i]->id);
    return rows;
}

void StarGiftComponent::fillCellData(UI_stargift_cell* cell, const Table_stargift* row, int position)
{
    if (!cell || !row)
        return;
    // A gift out of reach hides its done mark and disables its button; a reachable one keeps the
    // layout's defaults.
    if (row->starsRequired > FubenManager::instance()->getTotalStar()) {
        if (cell->getMc_done())
            cell->getMc_done()->setVisible(false);
        if (UI_stargift_cell_mc_get* get = cell->getMc_get())
            if (get->getBtn_get())
                get->getBtn_get()->setEnabled(false);
    }
    // Rows stack from the top. With three rows the height is 420, so positions 0, 1 and 2 land at
    // y 280, 140 and 0.
    cell->setPosition(CCPoint(cell->getPositionX() + kRowX, float(m_contentHeight - kRowHeight * (position + 1))));
    // claim reads this row back to know which gift to request.
    cell->setUIData(row);
    if (cell->getTxt_name())
        cell->getTxt_name()->setString(" × " + std::to_string(row->starsRequired));

    UI_stargift_cell_mc_reward* slots = cell->getMc_reward();
    if (!slots)
        return;
    // Rewards are colon-separated kind_id_count entries. With exactly two entries the third slot
    // is hidden; any other count keeps it visible.
    const std::vector<std::string> entries = kavtables::splitTexts(row->rewards, ":");
    if (INS_UIContainer* third = slots->getMc_item_2())
        third->setVisible(entries.size() != 2);
    if (entries.size() > 3)
        CCLog("[StarGiftComponent::fillCellData]gift %d: %zu rewards, only three are shown", row->id, entries.size());
    Table_Manager* tables = Table_Manager::sharedDirector();
    for (size_t k = 0; k < entries.size() && k < 3; ++k) {
        int e[3] = {};
        if (!readEntry(entries[k], e)) {
            CCLog("[StarGiftComponent::fillCellData]gift %d: reward \"%s\" is not kind_id_count", row->id,
                  entries[k].c_str());
            continue;
        }
        INS_UIContainer* slot = slots->getChildContainerByName("mc_item_" + std::to_string(k));
        if (!slot)
            continue;
        // Kind and id are stored before the lookup, so a tap on unknown goods still opens tips.
        // Only kind 1 is looked up as a hero; all other kinds are looked up as items.
        slot->setUIIntData(e[0]);
        slot->setUIUInt32Data(uint32_t(e[1]));
        const bool known = e[0] == 1 ? tables->getTable_heroInfo(e[1]) != nullptr
                                     : ItemManager::getbase(uint32_t(e[1])) != nullptr;
        if (known)
            UIDataManager::instance()->fillLoadContainer(slot, e[0], e[1], e[2], IMG_SIZE_SMALL);
    }
}

void StarGiftComponent::showSpecialReward(const std::vector<Table_stargift*>& rows)
{
    if (!m_layout)
        return;
    const Table_stargift* special = nullptr;
    int e[3] = {};
    // The first unclaimed gift in id order with a readable special reward wins. e keeps that
    // gift's entry because readEntry writes only on success.
    for (const Table_stargift* row : rows) {
        if (!row || row->id <= m_claimedId || row->specialReward.empty())
            continue;
        if (readEntry(row->specialReward, e)) {
            special = row;
            break;
        }
        // Not three numbers: the gift counts as one without a special reward.
        CCLog("[StarGiftComponent::showSpecialReward]gift %d: special reward \"%s\" is not kind_id_count", row->id,
              row->specialReward.c_str());
    }
    INS_UIContainer* item = m_layout->getItem();
    if (!special) {
        if (item)
            item->setVisible(false);
        if (m_layout->getTxt_special())
            m_layout->getTxt_special()->setString(kNoSpecial);
        return;
    }
    if (item) {
        UIDataManager::instance()->fillLoadContainer(item, e[0], e[1], e[2], IMG_SIZE_SMALL);
        item->setUIIntData(e[0]);
        item->setUIUInt32Data(uint32_t(e[1]));
    }
    // Stars still needed, never negative: needing 40 with 55 earned shows 0.
    const int missing = std::max(0, special->starsRequired - FubenManager::instance()->getTotalStar());
    if (m_layout->getTxt_special())
        m_layout->getTxt_special()->setString("再获" + std::to_string(missing) + "星即可得");
}

void StarGiftComponent::onTouchBeginCompoment(INS_UISprite*, CCTouch*, CCEvent*)
{
    // Records the scroll position so the end of this touch can tell a drag from a tap.
    m_drag.begin(m_scrollView);
}

void StarGiftComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    // Any drag swallows the touch, the close button included.
    if (!element || m_drag.dragged(m_scrollView))
        return;
    const std::string name = element->getUIName();
    if (name == "mc_close") {
        UIManager::sharedDirector()->hide("ui_stargift");
    } else if (name == "mc_get") {
        // A tap ends on the button too, which sits in this area: only the area claims, once.
        claim(element);
    } else if (name == "mc_item_0" || name == "mc_item_1" || name == "mc_item_2") {
        // A slot with kind 0 has nothing to show.
        if (element->getUIIntData() == 0)
            return;
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(element->getUIIntData());
        para->setUInt64Param((unsigned long long)element->getUIUInt32Data());
        UIManager::sharedDirector()->show("ui_itemtips", 499, para, true);
    }
}

void StarGiftComponent::claim(INS_UISprite* element)
{
    // The area mc_get sits in the row's cell.
    UI_stargift_cell* cell = nullptr;
    // The button's UI parent may sit below the cell, so the walk climbs node parents until it
    // meets a cell.
    for (CCNode* n = element->getUIParent(); n && !cell; n = n->getParent())
        cell = dynamic_cast<UI_stargift_cell*>(n);
    const Table_stargift* row = cell ? static_cast<const Table_stargift*>(cell->getUIData()) : nullptr;
    if (!row)
        return;
    // Too few stars gives reminder 123, and this is checked before an out-of-order gift gives 124.
    if (row->starsRequired > FubenManager::instance()->getTotalStar()) {
        ConnectionHooks::reminder(123);
        return;
    }
    // Only the next unclaimed gift or an earlier one passes. With ids 1 to 5 and gift 2 claimed,
    // m_nextId is 3, so gift 4 is refused.
    if (row->id > m_nextId) {
        ConnectionHooks::reminder(124);
        return;
    }
    Cmd::stReqStarGift cmd = Cmd::makeCmd<Cmd::stReqStarGift>();
    cmd.giftid = uint32_t(row->id);
    // Nothing local changes here; m_claimedId moves only when update reads a new parameter.
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}
