/*
 * Lists the tower exchange shop, one row per towerNewExchange table row, and trades rune feathers
 * for goods. Each row shows the goods' name with the exchanges left, their info, price and icon
 * through exchangekit. A tap on a row's button checks the feather count and the limit, then asks
 * for confirmation through ChoiceBoxComponent. Rows map to table keys by position, index i to key
 * i + 1, and checkKeys verifies this at creation and logs any break.
 */
#include "NewTowerExchangeComponent.h"

#include "ChoiceBoxComponent.h"
#include "ExchangeKit.h"
#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_newtower_exchange.h"
#include "UI_towernew_exchangecell.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

namespace {

const uint32_t kRuneFeather = 854;

// Returns the table's list by value, so each call copies its pointers.
std::vector<Table_towerNewExchange*> offers()
{
    return Table_Manager::sharedDirector()->getTable_towerNewExchangeList();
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
        // Null rows are skipped; keys 1, 2, 4 fail at row 2, the first one out of step.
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
    // The result is only logged; the view is built either way.
    checkKeys();
    addTableOnce(m_table, m_layout->getMc_touch());
}

void NewTowerExchangeComponent::onHide()
{
    UIManager::sharedDirector()->remove("ui_newtowerexchange");
}

void NewTowerExchangeComponent::update()
{
    // Reloads while keeping the scroll position, so a redraw does not move the list.
    reloadKeepingOffset(m_table);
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
    // An index past the list or a null row leaves the cell as it is.
    if (!cell || index < 0 || size_t(index) >= rows.size() || !rows[size_t(index)])
        return;
    const Table_towerNewExchange& row = *rows[size_t(index)];
    const uint32_t done = MainCharacter::instance()->getNewFuwenExchangeTime(uint32_t(row.rewardId));
    // Exchanges left, floored at 0: a limit of 5 with 2 done gives 3, and with 7 done gives 0.
    const uint32_t left = done < uint32_t(row.exchangeLimit) ? uint32_t(row.exchangeLimit) - done : 0;
    std::string name;
    std::string info;
    // goodsOf fills name and info and reports whether the goods have a row; for unknown goods,
    // only kinds 1, 2 and 3 still get the count left.
    const bool known = exchangekit::goodsOf(row.rewardType, row.rewardId, name, info);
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
    UI_towernew_exchangecell_button_exchange* button = cell->getButton_exchange();
    // fillCell gets the row index with the price and goods; onClickExchange later reads the cell's
    // int data plus one as the table key.
    exchangekit::fillCell(cell, button ? button->getTxt_money() : nullptr, cell->getMc_item(), index, row.featherPrice,
                          row.rewardType, row.rewardId, row.rewardCount);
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
    // The button must sit directly in its row cell; any other parent ends the tap.
    UI_towernew_exchangecell* cell = element ? dynamic_cast<UI_towernew_exchangecell*>(element->getUISpriteParent()) : nullptr;
    if (!cell)
        return;
    const int key = cell->getUIIntData() + 1;
    const Table_towerNewExchange* row = Table_Manager::sharedDirector()->getTable_towerNewExchange(key);
    if (!row)
        return;
    // The checks run in order: too few feathers shows reminder 91, a reached limit shows 92, and
    // only then is the question asked.
    if (row->featherPrice > int(MainCharacter::instance()->get_prop_num(kRuneFeather))) {
        ScrollMessageManager::sharedDirector()->showReminder(91);
        return;
    }
    if (MainCharacter::instance()->getNewFuwenExchangeTime(uint32_t(row->rewardId)) >= uint32_t(row->exchangeLimit)) {
        ScrollMessageManager::sharedDirector()->showReminder(92);
        return;
    }
    // Goods without a name make no question.
    const std::string goods = exchangekit::confirmName(row->rewardType, row->rewardId);
    // Choice 20 carries the table key as its 64-bit value.
    ChoiceBoxComponent::ask(20, uint64_t(unsigned(key)), 0,
                            goods.empty() ? std::string()
                                          : "是否花费" + std::to_string(row->featherPrice) + "符文之羽兑换" + goods);
}
