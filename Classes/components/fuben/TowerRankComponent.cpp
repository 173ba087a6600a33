/*
 * Fills the ranking screen from the campaign manager's rank data. update writes the player's own
 * line and reloads the table, and the table's data source methods read the same data for the row
 * count and for each row. Records are packed as 1000 x stage + count, and recordText turns them
 * into text.
 */
#include "TowerRankComponent.h"

#include "FubenManager.h"
#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_tower_rank.h"
#include "UI_tower_rankcell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// The row height; new rows are centred at 71, about half of it.
const int kRowHeight = 143;

float listWidth(UI_tower_rank* layout)
{
    return layout && layout->getMc_touch() ? layout->getMc_touch()->getContentSize().width : 0;
}

} // namespace

TowerRankComponent::~TowerRankComponent()
{
    UI_tower_rank::disposeUIAssets();
}

std::string TowerRankComponent::recordText(uint32_t score)
{
    const int32_t value = int32_t(score);
    // A record of 12003 splits into stage 12 and count 3, giving stage 12's name followed by "3层";
    // a stage missing from the table leaves only the count.
    const int32_t stage = value / 1000;
    const int32_t count = value - 1000 * stage;
    const Table_questMapConfig* row = Table_Manager::sharedDirector()->getTable_questMapConfig(stage);
    return (row ? row->name : std::string()) + std::to_string(count) + "层";
}

std::string TowerRankComponent::rankText(uint32_t rank)
{
    // The rank is compared as signed, so rank 1000 shows "1000" and rank 1001 shows "1000+".
    return int32_t(rank) <= 1000 ? std::to_string(int32_t(rank)) : std::string("1000+");
}

void TowerRankComponent::onCreationComplete()
{
    m_layout = UI_tower_rank::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    // A table view that already exists is kept, so a second call adds no other.
    if (m_tableView || !m_layout->getMc_touch())
        return;
    const CCSize area = m_layout->getMc_touch()->getContentSize();
    // The table is 20 points shorter than the touch area and sits inside it at z-order 500.
    INS_TableView* table = INS_TableView::create(this, CCSize(area.width, area.height - 20));
    m_tableView = table;
    m_tableView->setAnchorPoint(CCPointZero);
    m_tableView->setPosition(CCPointZero);
    m_layout->getMc_touch()->addChild(table, 500);
    m_tableView->setDirection(extension::kCCScrollViewDirectionVertical);
    // Rows fill from the top, so index 0, the first place, is drawn at the top.
    m_tableView->setVerticalFillOrder(extension::kCCTableViewFillTopDown);
    m_tableView->setBounceable(true);
    m_tableView->setDelegate(this);
}

void TowerRankComponent::update()
{
    setSelfRankData();
    if (m_tableView)
        m_tableView->reloadData();
}

unsigned int TowerRankComponent::numberOfCellsInTableView(extension::CCTableView*)
{
    return unsigned(FubenManager::instance()->getRankData().rank_list_size());
}

CCSize TowerRankComponent::cellSizeForTable(extension::CCTableView*)
{
    return CCSize(listWidth(m_layout), float(kRowHeight));
}

extension::CCTableViewCell* TowerRankComponent::tableCellAtIndex(extension::CCTableView* table, unsigned int index)
{
    // Rows that leave the view are reused; a new row is made and wrapped in a table cell only when
    // none is free.
    extension::CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        UI_tower_rankcell* row = UI_tower_rankcell::create();
        if (row) {
            row->setAnchorPoint(CCPoint(0.5f, 0.5f));
            row->setPosition(CCPoint(listWidth(m_layout) * 0.5f, 71));
        }
        cell = newRowCell(row);
    }
    UI_tower_rankcell* row = rowIn<UI_tower_rankcell>(cell);
    // Reused cells are refilled on every call, so a row never keeps an earlier index's data.
    if (row && index < numberOfCellsInTableView(table))
        setCellData(row, int(index));
    return cell;
}

void TowerRankComponent::setSelfRankData()
{
    if (!m_layout || !m_layout->getTxt_info())
        return;
    const msg::pve_rank_list& list = FubenManager::instance()->getRankData();
    // A rank of 0xFFFFFFFF marks a player with no record, who gets a message that they have not
    // taken part yet instead of a record.
    if (list.rank() == 0xFFFFFFFFu) {
        m_layout->getTxt_info()->setString("您当前还未参加过符文之塔，快去挑战吧!");
        return;
    }
    m_layout->getTxt_info()->setString("您的记录为" + recordText(list.score()) + "，排名" + rankText(list.rank()));
}

void TowerRankComponent::setCellData(UI_tower_rankcell* row, int index)
{
    const msg::pve_rank_list& list = FubenManager::instance()->getRankData();
    if (!row || index < 0 || index >= list.rank_list_size())
        return;
    const msg::pve_rank_node& node = list.rank_list(index);
    if (row->getTxt_rank())
        row->getTxt_rank()->setString("第" + std::to_string(index + 1) + "名");
    if (row->getTxt_name())
        row->getTxt_name()->setString(node.playername());
    if (row->getTxt_score())
        row->getTxt_score()->setString(recordText(node.score()));
}

void TowerRankComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    // Back closes the ranking and opens the tower screen again.
    if (name == "btn_back") {
        UIManager::sharedDirector()->hide("ui_tower_rank");
        UIManager::sharedDirector()->show("ui_tower", 0, nullptr, true);
    } else if (name == "mc_show") {
        ScrollMessageManager::sharedDirector()->showReminder(43);
    }
}
