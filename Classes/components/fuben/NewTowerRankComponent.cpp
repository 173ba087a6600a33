/*
 * Fills the new tower's ranking view from FubenManager's rank list. Row 0 of the table is
 * yesterday's top-three panel, and each later row is one list entry, starting after the count
 * FubenManager gives as the rank start. update reloads the table and rewrites the player's own
 * rank line. Each rank row stores its list index and character id. A tap on that row's mc_show
 * reads the id back and sends an observe request.
 */
#include "NewTowerRankComponent.h"

#include "CmdHandler.h"
#include "FubenManager.h"
#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "PlayerCmd.h"
#include "UIManager.h"
#include "UI_newtower_rank.h"
#include "UI_newtower_rankcell.h"
#include "UI_pvp_rank_yesterday.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

namespace {

// Every reader below goes through this one reference, so all rows show the manager's current list.
const msg::tower_rank_list& ranking()
{
    return FubenManager::instance()->getNewFuWenRankData();
}

// Splits the packed value into thousands and remainder for the pattern's two %d: 12034 gives 12
// and 34.
std::string floorAndStars(uint32_t fuwenstar, const char* pattern)
{
    const int32_t v = int32_t(fuwenstar);
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, v / 1000, v % 1000);
    return buf;
}

// Character ids at or above this value get no visible mc_show, and onClickAccess sends nothing for
// them.
const uint64_t kFirstHiddenId = 0x80000000ull;

} // namespace

NewTowerRankComponent::~NewTowerRankComponent()
{
    UI_newtower_rank::disposeUIAssets();
}

std::string NewTowerRankComponent::rankText(uint32_t rank)
{
    return int32_t(rank) > 1000 ? std::string("1000+") : std::to_string(rank);
}

void NewTowerRankComponent::onCreationComplete()
{
    m_layout = UI_newtower_rank::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    // The table lives in the layout's mc_touch area. Without a layout no table is made, so update
    // skips the reload and the rank line.
    addTableOnce(m_table, m_layout->getMc_touch());
}

void NewTowerRankComponent::onHide()
{
    UIManager::sharedDirector()->remove("ui_newtowerrank");
}

void NewTowerRankComponent::update()
{
    if (m_table)
        m_table->reloadData();
    setPlayRankInfo();
}

unsigned int NewTowerRankComponent::numberOfCellsInTableView(CCTableView*)
{
    const unsigned size = unsigned(ranking().user_list_size());
    // The first list entries, up to this count, belong to the panel in row 0; each remaining entry
    // gets its own row.
    const unsigned yesterday = FubenManager::instance()->getNewFuWenRankStart();
    // A yesterday count past the list leaves the panel alone.
    if (yesterday > size) {
        CCLog("[NewTowerRankComponent::numberOfCellsInTableView]yesterday count %u is past the %u rows", yesterday, size);
        return 1;
    }
    // Example: 20 entries and a start of 3 give 1 + 17 = 18 rows.
    return 1 + size - yesterday;
}

CCSize NewTowerRankComponent::tableCellSizeForIndex(CCTableView*, unsigned int index)
{
    return index == 0 ? CCSize(558, 200) : CCSize(559, 125);
}

CCTableViewCell* NewTowerRankComponent::createCellAt(CCTableView*, unsigned int index)
{
    // The kind of row depends only on the index, which matches what updateCellAt looks for when
    // the cell is reused.
    CCNode* row = index == 0 ? static_cast<CCNode*>(UI_pvp_rank_yesterday::create())
                             : static_cast<CCNode*>(UI_newtower_rankcell::create());
    if (row)
        row->setPositionX(index == 0 ? 19 : 10);
    return newRowCell(row);
}

void NewTowerRankComponent::updateCellAt(CCTableViewCell* cell, unsigned int index, int)
{
    if (!cell)
        return;
    if (index == 0) {
        if (UI_pvp_rank_yesterday* panel = rowOfKind<UI_pvp_rank_yesterday>(cell, 5))
            setYestdayCellData(panel);
        return;
    }
    if (UI_newtower_rankcell* row = rowOfKind<UI_newtower_rankcell>(cell, 10))
        setCellData(row, int(index));
}

void NewTowerRankComponent::setPlayRankInfo()
{
    if (!m_layout || !m_layout->getTxt_me())
        return;
    const msg::tower_rank_list& list = ranking();
    std::string text = "今日排名" + rankText(list.todayrank()) + "   昨日排名";
    // A yesterday rank that reads as -1 replaces the number with the not-taken-part text.
    if (int32_t(list.yestodayrank()) == -1)
        text += "您昨日还没有参加过附文之塔";
    else
        text += rankText(list.yestodayrank());
    m_layout->getTxt_me()->setString(text);
}

void NewTowerRankComponent::setCellData(UI_newtower_rankcell* cell, int index)
{
    const msg::tower_rank_list& list = ranking();
    // Row indexes map past the start: with a start of 3, row 1 shows list entry 3, but its rank
    // text still reads 1.
    const unsigned position = unsigned(index - 1) + FubenManager::instance()->getNewFuWenRankStart();
    // Row 0 and positions past the end of the list leave the cell as it was.
    if (!cell || index < 1 || position >= unsigned(list.user_list_size()))
        return;
    const msg::tower_rank_data& row = list.user_list(int(position));
    // onClickAccess reads these two values back from the cell.
    cell->setUIIntData(index - 1);
    cell->setUIUInt64Data(row.charid());
    if (cell->getTxt_rank())
        cell->getTxt_rank()->setString("第" + std::to_string(index) + "名");
    if (cell->getTxt_name())
        cell->getTxt_name()->setString(row.name());
    if (cell->getTxt_score())
        cell->getTxt_score()->setString(floorAndStars(row.fuwenstar(), "%d层  %d符文之星"));
    if (INS_UIContainer* show = cell->getChildContainerByName("mc_show"))
        show->setVisible(index <= 10 && row.charid() < kFirstHiddenId);
}

void NewTowerRankComponent::setYestdayCellData(INS_UINode* node)
{
    UI_pvp_rank_yesterday* panel = dynamic_cast<UI_pvp_rank_yesterday*>(node);
    const int size = ranking().user_list_size();
    const int c = FubenManager::instance()->getNewFuWenRankStart();
    if (!panel || c > size || c > 3)
        return;
    if (UI_pvp_rank_yesterday_mc_first* p = panel->getMc_first())
        setDataForFirstTree(p->getTxt_name(), p->getTxt_gold(), 0, 1 <= c);
    if (UI_pvp_rank_yesterday_mc_second* p = panel->getMc_second())
        setDataForFirstTree(p->getTxt_name(), p->getTxt_gold(), 1, 2 <= c);
    if (UI_pvp_rank_yesterday_mc_third* p = panel->getMc_third())
        setDataForFirstTree(p->getTxt_name(), p->getTxt_gold(), 2, 3 <= c);
}

void NewTowerRankComponent::setDataForFirstTree(INS_Label* name, INS_Label* value, int row, bool present)
{
    const msg::tower_rank_list& list = ranking();
    const bool known = present && row >= 0 && row < list.user_list_size();
    if (name)
        name->setString(known ? list.user_list(row).name() : std::string("?????"));
    if (value)
        value->setString(known ? floorAndStars(list.user_list(row).fuwenstar(), "%d层  %d星") : std::string("?????"));
}

void NewTowerRankComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "mc_back")
        UIManager::sharedDirector()->hide("ui_newtowerrank");
    else if (name == "mc_show")
        onClickAccess(element);
}

void NewTowerRankComponent::onClickAccess(INS_UISprite* element)
{
    // The id comes from the rank row that contains the tapped mc_show, as stored by setCellData.
    UI_newtower_rankcell* cell = element ? dynamic_cast<UI_newtower_rankcell*>(element->getUISpriteParent()) : nullptr;
    if (!cell)
        return;
    const uint64_t id = cell->getUIUInt64Data();
    if (id >= kFirstHiddenId)
        return;
    Cmd::stReqObserveOtherUserInfo cmd = Cmd::makeCmd<Cmd::stReqObserveOtherUserInfo>();
    cmd.charid = id;
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}
