/*
 * Implements the three arena tab views. The challenge view holds fixed opponent cells found by
 * tag, while the rank and exchange views own a CCTableView fed by the data-source methods.
 * updateContainer refreshes whichever kind m_kind names, reading opponents and rankings from
 * AthleticsManager and offers from the jjcexchange table keyed by position plus one. Clicks become
 * server commands: a challenge after an energy check, or a visit for a ranked player. An exchange
 * instead opens a choice box carrying the offer key. setRankIconInfo and emblemPath are static, so
 * AthleticsComponent uses them for the player's own panels.
 */
#include "AthleticsContainer.h"

#include <cstdio>

#include "AthleticsManager.h"
#include "CmdHandler.h"
#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "PlayerCmd.h"
#include "INS_TableView.h"
#include "PvpCmd.h"
#include "ConnectionHooks.h"
#include "Table_Manager.h"
#include "UIComponentPara.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_jjc_cell.h"
#include "UI_jjc_cell_2.h"
#include "UI_jjc_exchangecell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const uint32_t kVisitLimit = 0x80000000u; // char ids from 2^31 on are never visited

AthleticsManager* arena()
{
    return AthleticsManager::instance();
}

// A level 12 player appears as the name followed by " Lv12".
std::string nameLine(const msg::CompeterInfo& p)
{
    return p.name() + " Lv" + std::to_string(int(p.level()));
}

// The goods' name and information line of an exchange row; empty for an unknown kind or row.
void goodsTexts(const Table_jjcexchange* row, std::string& name, std::string& info)
{
    name.clear();
    info.clear();
    // Type 1 reads the hero table and types 2 and 3 read the item base. Any other type leaves both
    // strings empty.
    if (row->goodsType == 1) {
        if (const Table_heroInfo* hero = Table_Manager::sharedDirector()->getTable_heroInfo(row->goodsId)) {
            name = hero->name;
            info = hero->description;
        }
    } else if (row->goodsType == 2 || row->goodsType == 3) {
        if (const Table_item* item = ItemManager::getbase(uint32_t(row->goodsId))) {
            name = item->name;
            info = item->description;
        }
    }
}

} // namespace

AthleticsContainer* AthleticsContainer::createAthleticsContainer(CCSize size, int kind)
{
    AthleticsContainer* c = new AthleticsContainer();
    // The container is autoreleased, and the caller's addChild and m_views keep it alive.
    c->autorelease();
    c->m_kind = kind;
    c->setContentSize(size);
    c->setAnchorPoint(CCPointZero);
    c->setPosition(CCPointZero);
    // Only the rank and exchange views get a table; the challenge view holds plain cells instead.
    if (kind == ATHLETICS_RANK || kind == ATHLETICS_EXCHANGE) {
        c->m_table = c->addTable(c, size);
        if (c->m_table)
            c->m_table->setPositionX(23);
    }
    return c;
}

void AthleticsContainer::createAthleticCells(const std::vector<CCPoint>& points)
{
    // No cells are built unless there are at least OPPONENTS marker points. Each cell is tagged
    // OPPONENT_TAG + i, which is how setCellsDataForAthletic finds it.
    if (m_kind != ATHLETICS_CHALLENGE || points.size() < size_t(OPPONENTS))
        return;
    for (int i = 0; i < m_cellCount; ++i) {
        UI_jjc_cell_2* cell = UI_jjc_cell_2::create();
        if (!cell)
            continue;
        cell->setAnchorPoint(CCPointZero);
        cell->setPosition(points[size_t(i)]);
        cell->setTag(OPPONENT_TAG + i);
        addChild(cell);
    }
}

void AthleticsContainer::updateContainer()
{
    if (m_kind == ATHLETICS_EXCHANGE && m_table) {
        // The exchange list saves its scroll offset and restores it after reloadData, so it stays
        // where it was. The rank list just reloads.
        m_offset = m_table->getContentOffset();
        m_table->reloadData();
        m_table->setContentOffset(m_offset, false);
    } else if (m_kind == ATHLETICS_RANK && m_table) {
        m_table->reloadData();
    } else if (m_kind == ATHLETICS_CHALLENGE) {
        setCellsDataForAthletic();
    }
}

void AthleticsContainer::setCellsDataForAthletic()
{
    const msg::CompeterPlayerInfo* opponents = arena()->getAthleticPlayerInfoList();
    // Extra opponents are logged but not shown, and cells past the end of the list are hidden.
    if (opponents->competerinfos_size() > OPPONENTS)
        CCLog("[AthleticsContainer::setCellsDataForAthletic]%d opponents: the first three shown",
              opponents->competerinfos_size());
    for (int i = 0; i < OPPONENTS; ++i) {
        auto* cell = dynamic_cast<UI_jjc_cell_2*>(getChildByTag(OPPONENT_TAG + i));
        if (!cell)
            continue;
        if (i >= opponents->competerinfos_size()) {
            cell->setVisible(false);
            continue;
        }
        const msg::CompeterInfo& p = opponents->competerinfos(i);
        cell->setVisible(true);
        cell->setUIIntData(i);
        setText(cell->getTxt_info(), nameLine(p));
        setText(cell->getTxt_status(), std::to_string(int(p.fightpoint())));
        setRankIconInfo(int(p.rank()), cell->getMc_rank(), RANK_IMAGE_ARENA);
        // The first hero id is drawn as the head, using goods type 1 as goodsTexts does for
        // heroes.
        if (p.heroid_size() > 0 && cell->getMc_hero_head())
            UIDataManager::instance()->fillLoadContainer(cell->getMc_hero_head(), 1, int(p.heroid(0)), 0,
                                                         IMG_SIZE_WHOLE);
    }
}

void AthleticsContainer::onClickAthletic(int index)
{
    if (m_kind != ATHLETICS_CHALLENGE)
        return;
    // Energy is checked before the index, so low energy brings up the alert even when the list is
    // empty.
    if (MainCharacter::instance()->getPlayerBaseInfo()->getEnergy() < unsigned(MIN_ENERGY)) {
        UIDataManager::instance()->showNeedAlter(4);
        return;
    }
    const msg::CompeterPlayerInfo* opponents = arena()->getAthleticPlayerInfoList();
    if (index < 0 || index >= opponents->competerinfos_size())
        return;
    const msg::CompeterInfo& p = opponents->competerinfos(index);
    // The challenged rank is stored in the manager before the command, which carries the char id
    // and rank, is sent.
    arena()->challengedRank = p.rank();
    Cmd::stCompeteOnePlayer cmd = Cmd::makeCmd<Cmd::stCompeteOnePlayer>();
    cmd.charid = p.charid();
    cmd.rank = p.rank();
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

unsigned int AthleticsContainer::numberOfCellsInTableView(extension::CCTableView*)
{
    // Exchange rows come from the table and rank rows from the server list. The challenge view has
    // no table, so it gets 0.
    if (m_kind == ATHLETICS_EXCHANGE)
        return unsigned(Table_Manager::sharedDirector()->getTable_jjcexchangeList().size());
    if (m_kind == ATHLETICS_RANK)
        return unsigned(arena()->getRankPlayerInfoList()->competerinfos_size());
    return 0;
}

CCSize AthleticsContainer::tableCellSizeForIndex(extension::CCTableView*, unsigned int index)
{
    // Exchange rows are all one size, while rank row 0 is 10 taller than the rest.
    if (m_kind == ATHLETICS_EXCHANGE)
        return CCSize(573, 176);
    return index == 0 ? CCSize(572, 125) : CCSize(572, 115);
}

extension::CCTableViewCell* AthleticsContainer::createCellAt(extension::CCTableView*, unsigned int)
{
    // Cells stay blank until updateCellAt fills them, and the rank row is shifted 9 to the right.
    INS_UINode* row = nullptr;
    if (m_kind == ATHLETICS_EXCHANGE) {
        row = UI_jjc_exchangecell::create();
    } else if (m_kind == ATHLETICS_RANK) {
        row = UI_jjc_cell::create();
        if (row)
            row->setPositionX(9);
    }
    return newRowCell(row);
}

void AthleticsContainer::updateCellAt(extension::CCTableViewCell* cell, unsigned int index, int)
{
    if (cell)
        setCellData(rowIn<INS_UINode>(cell), int(index));
}

void AthleticsContainer::setCellData(INS_UINode* cell, int index)
{
    if (m_kind == ATHLETICS_EXCHANGE)
        setCellDataForExchange(cell, index);
    else if (m_kind == ATHLETICS_RANK)
        setCellDataForRank(cell, index);
}

void AthleticsContainer::setCellDataForRank(INS_UINode* cell, int index)
{
    auto* row = dynamic_cast<UI_jjc_cell*>(cell);
    const msg::CompeterPlayerInfo* ranks = arena()->getRankPlayerInfoList();
    if (!row || index < 0 || index >= ranks->competerinfos_size())
        return;
    const msg::CompeterInfo& p = ranks->competerinfos(index);
    row->setUIIntData(index);
    setShown(row->getMc_jjc_battle(), false);
    setShown(row->getMc_go(), false);
    setText(row->getTxt_info(), nameLine(p));
    setText(row->getTxt_status(), std::to_string(int(p.fightpoint())));
    setRankIconInfo(int(p.rank()), row->getMc_playerrank(), RANK_IMAGE_LIST);
    // The visit button shows only on the first ten rows, indices 0 to 9, and only for char ids
    // below kVisitLimit.
    setShown(row->getMc_jjc_rank(), index <= 9 && p.charid() < kVisitLimit);
}

void AthleticsContainer::setCellDataForExchange(INS_UINode* cell, int index)
{
    auto* row = dynamic_cast<UI_jjc_exchangecell*>(cell);
    // The offer key is the list position plus one, the same key onClickExchange rebuilds.
    const Table_jjcexchange* offer = Table_Manager::sharedDirector()->getTable_jjcexchange(index + 1);
    if (!row)
        return;
    if (!offer) {
        CCLog("[AthleticsContainer::setCellDataForExchange]no jjcexchange row %d", index + 1);
        return;
    }
    std::string name, info;
    goodsTexts(offer, name, info);
    // The VIP note is added only to a known name with a nonzero requirement; level 3 appends "
    // VIP3开启".
    if (!name.empty() && offer->vipRequired != 0)
        name += " VIP" + std::to_string(offer->vipRequired) + "开启";
    setText(row->getTxt_name(), name);
    setText(row->getTxt_info(), info);
    if (row->getButton_exchange())
        setText(row->getButton_exchange()->getTxt_money(), std::to_string(offer->price));
    // The position is stored so that onClickExchange can rebuild the key from it.
    row->setUIIntData(index);
    if (row->getMc_item())
        UIDataManager::instance()->fillLoadContainer(row->getMc_item(), offer->goodsType, offer->goodsId, offer->count,
                                                     IMG_SIZE_MIDDLE);
}

std::string AthleticsContainer::emblemPath(int rank, RankImageType kind)
{
    char path[64];
    // The rank's tier picks the image. For tier 2, the arena set gives "itemicon/img_jjc_02" and
    // the list set gives "itemicon/ranktype2".
    std::snprintf(path, sizeof path, kind == RANK_IMAGE_ARENA ? "itemicon/img_jjc_0%d" : "itemicon/ranktype%d",
                  Table_jjcgift::getTierForRank(rank));
    return path;
}

void AthleticsContainer::setRankIconInfo(int rank, INS_UIObject* panel, RankImageType kind)
{
    if (!panel)
        return;
    // A panel without the loader still gets its rank text.
    if (INS_UILoader* loader = panel->getChildUILoader("loader_emblem")) {
        loader->unLoad();
        loader->loadRGBAJPG(emblemPath(rank, kind));
    }
    setText(panel->getChildImageLabelByName("txt_rank"), std::to_string(rank));
}

void AthleticsContainer::onClickExchange(CCNode* node)
{
    auto* row = dynamic_cast<UI_jjc_exchangecell*>(node);
    if (m_kind != ATHLETICS_EXCHANGE || !row)
        return;
    // The key is rebuilt from the position stored by setCellDataForExchange.
    const int key = row->getUIIntData() + 1;
    const Table_jjcexchange* offer = Table_Manager::sharedDirector()->getTable_jjcexchange(key);
    // The row is looked up before its VIP level is read.
    if (!offer)
        return;
    UIManager* ui = UIManager::sharedDirector();
    // VIP is checked first and then crystals. Each failure shows its own prompt and sends nothing.
    if (MainCharacter::instance()->getCurrentVipLevel() < offer->vipRequired) {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(9);
        ui->showAlert("ui_choisebox", 1000, para);
        return;
    }
    // Both sides are widened to int64_t, so the comparison holds whatever the signedness or width
    // of either field.
    if (int64_t(offer->price) > int64_t(arena()->runeCrystals)) {
        ConnectionHooks::reminder(13);
        return;
    }
    std::string name;
    // Unlike goodsTexts, this looks up every type other than 1 in the item base to build the
    // question text.
    if (offer->goodsType == 1) {
        if (const Table_heroInfo* hero = Table_Manager::sharedDirector()->getTable_heroInfo(offer->goodsId))
            name = hero->name;
    } else if (const Table_item* item = ItemManager::getbase(uint32_t(offer->goodsId))) {
        name = item->name;
    }
    char question[256];
    std::snprintf(question, sizeof question, "是否花费%d符文水晶兑换%s", int(offer->price), name.c_str());
    // Nothing is sent here. The choice box receives the offer key as a 64-bit parameter, together
    // with the filled-in question.
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(21);
    para->setUInt64Param((unsigned long long)key);
    para->setStringparam(question);
    ui->showAlert("ui_choisebox", 1000, para);
}

void AthleticsContainer::onClickVisit(int index)
{
    const msg::CompeterPlayerInfo* ranks = arena()->getRankPlayerInfoList();
    if (index < 0 || index >= ranks->competerinfos_size())
        return;
    const uint64_t id = ranks->competerinfos(index).charid();
    // This uses the same kVisitLimit bound as the row's visit button, and an id at or above it
    // sends nothing.
    if (id >= kVisitLimit)
        return;
    Cmd::stReqObserveOtherUserInfo cmd = Cmd::makeCmd<Cmd::stReqObserveOtherUserInfo>();
    cmd.charid = id;
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void AthleticsContainer::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "mc_show") {
        // mc_show sits in a panel whose UI parent is the rank row, and that row's int data is its
        // list index.
        INS_UISprite* panel = element->getUISpriteParent();
        auto* row = panel ? dynamic_cast<UI_jjc_cell*>(panel->getUIParent()) : nullptr;
        if (row)
            onClickVisit(row->getUIIntData());
    } else if (name == "button_exchange") {
        // The exchange button's UI parent is the exchange row itself.
        onClickExchange(element->getUIParent());
    }
}
