#include "NewTowerExchangeComponent.h"

#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "UIComponentPara.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_newtower_exchange.h"
#include "UI_towernew_exchangecell.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

namespace {

const uint32_t kRuneFeather = 854;

std::vector<Table_towerNewExchange*> offers()
{
    return Table_Manager::sharedDirector()->getTable_towerNewExchangeList();
}

// The goods' name and description; false when the kind or its row is unknown.
bool goodsOf(const Table_towerNewExchange& row, std::string& name, std::string& info)
{
    if (row.rewardType == 1) {
        const Table_heroInfo* hero = Table_Manager::sharedDirector()->getTable_heroInfo(row.rewardId);
        if (!hero)
            return false;
        name = hero->name;
        info = hero->description;
        return true;
    }
    if (row.rewardType == 2 || row.rewardType == 3) {
        const Table_item* item = Table_Manager::sharedDirector()->getTable_item(row.rewardId);
        if (!item)
            return false;
        name = item->name;
        info = item->description;
        return true;
    }
    return false;
}

} // namespace

NewTowerExchangeComponent::~NewTowerExchangeComponent()
{
    UI_newtower_exchange::disposeUIAssets();
}

bool NewTowerExchangeComponent::checkKeys()
{
    const std::vector<Table_towerNewExchange*> rows = offers();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] && rows[i]->id != int(i) + 1) {
            CCLog("[NewTowerExchangeComponent::checkKeys]row %d holds key %d: the exchange table is not keyed 1, 2, 3 ...",
                  int(i), rows[i]->id);
            return false;
        }
    }
    return true;
}

void NewTowerExchangeComponent::onCreationComplete()
{
    m_layout = UI_newtower_exchange::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    checkKeys();
    INS_ControlButton* area = m_layout->getMc_touch();
    if (m_table || !area)
        return;
    m_table = INS_TableView::create(this, area->getContentSize());
    m_table->setDirection(kCCScrollViewDirectionVertical);
    m_table->setVerticalFillOrder(kCCTableViewFillTopDown);
    m_table->setDelegate(this);
    m_table->setAnchorPoint(CCPointZero);
    m_table->setPosition(CCPointZero);
    area->addChild(m_table);
}

void NewTowerExchangeComponent::onHide()
{
    UIManager::sharedDirector()->remove("ui_newtowerexchange");
}

void NewTowerExchangeComponent::update()
{
    if (m_table) {
        const CCPoint offset = m_table->getContentOffset();
        m_table->reloadData();
        m_table->setContentOffset(offset, false);
    }
    if (m_layout && m_layout->getTxt_title())
        m_layout->getTxt_title()->setString("当前符文之羽" +
                                            std::to_string(MainCharacter::instance()->get_prop_num(kRuneFeather)));
}

unsigned int NewTowerExchangeComponent::numberOfCellsInTableView(CCTableView*)
{
    return unsigned(offers().size());
}

CCSize NewTowerExchangeComponent::tableCellSizeForIndex(CCTableView*, unsigned int index)
{
    return index == 0 ? CCSize(573, 200) : CCSize(573, 180);
}

CCTableViewCell* NewTowerExchangeComponent::createCellAt(CCTableView*, unsigned int)
{
    UI_towernew_exchangecell* row = UI_towernew_exchangecell::create();
    if (row)
        row->setPositionX(10);
    return newRowCell(row);
}

void NewTowerExchangeComponent::updateCellAt(CCTableViewCell* cell, unsigned int index, int)
{
    if (!cell)
        return;
    if (UI_towernew_exchangecell* row = rowIn<UI_towernew_exchangecell>(cell))
        setCellData(row, int(index));
}

void NewTowerExchangeComponent::setCellData(UI_towernew_exchangecell* cell, int index)
{
    const std::vector<Table_towerNewExchange*> rows = offers();
    if (!cell || index < 0 || size_t(index) >= rows.size() || !rows[size_t(index)])
        return;
    const Table_towerNewExchange& row = *rows[size_t(index)];
    const uint32_t done = MainCharacter::instance()->getNewFuwenExchangeTime(uint32_t(row.rewardId));
    const uint32_t left = done < uint32_t(row.exchangeLimit) ? uint32_t(row.exchangeLimit) - done : 0;
    std::string name;
    std::string info;
    const bool known = goodsOf(row, name, info);
    if (!known)
        CCLog("[NewTowerExchangeComponent::setCellData]row %d: goods of kind %d id %d have no row", row.id,
              row.rewardType, row.rewardId);
    // Unknown goods still show what is left of them.
    if (known || row.rewardType == 1 || row.rewardType == 2 || row.rewardType == 3)
        name += "  剩余" + std::to_string(left) + "次";
    if (cell->getTxt_name())
        cell->getTxt_name()->setString(name);
    if (known && cell->getTxt_info())
        cell->getTxt_info()->setString(info);
    if (cell->getButton_exchange() && cell->getButton_exchange()->getTxt_money())
        cell->getButton_exchange()->getTxt_money()->setString(std::to_string(row.featherPrice));
    cell->setUIIntData(index);
    UIDataManager::instance()->fillLoadContainer(cell->getMc_item(), row.rewardType, row.rewardId, row.rewardCount,
                                                 IMG_SIZE_MIDDLE);
}

void NewTowerExchangeComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "mc_back")
        UIManager::sharedDirector()->hide("ui_newtowerexchange");
    else if (name == "button_exchange")
        onClickExchange(element);
}

void NewTowerExchangeComponent::onClickExchange(INS_UISprite* element)
{
    UI_towernew_exchangecell* cell = element ? dynamic_cast<UI_towernew_exchangecell*>(element->getUISpriteParent()) : nullptr;
    if (!cell)
        return;
    const int key = cell->getUIIntData() + 1;
    const Table_towerNewExchange* row = Table_Manager::sharedDirector()->getTable_towerNewExchange(key);
    if (!row)
        return;
    if (row->featherPrice > int(MainCharacter::instance()->get_prop_num(kRuneFeather))) {
        ScrollMessageManager::sharedDirector()->showReminder(91);
        return;
    }
    if (MainCharacter::instance()->getNewFuwenExchangeTime(uint32_t(row->rewardId)) >= uint32_t(row->exchangeLimit)) {
        ScrollMessageManager::sharedDirector()->showReminder(92);
        return;
    }
    std::string question;
    std::string goods;
    if (row->rewardType == 1) {
        if (const Table_heroInfo* hero = Table_Manager::sharedDirector()->getTable_heroInfo(row->rewardId))
            goods = hero->name;
    } else if (const Table_item* item = ItemManager::getbase(uint32_t(row->rewardId))) {
        goods = item->name;
    }
    if (!goods.empty())
        question = "是否花费" + std::to_string(row->featherPrice) + "符文之羽兑换" + goods;
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(20);
    para->setUInt64Param(uint64_t(unsigned(key)));
    para->setStringparam(question);
    UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
}
