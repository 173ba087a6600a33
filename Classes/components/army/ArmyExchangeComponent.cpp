/*
 * Shows the guild exchange as a table with one row per entry of the guild exchange table, pairing
 * row p with entry p of the server's goods list. setCellData works out each offer's state with
 * getAvailableDetail and stores the remaining count and the state code in the cell.
 * onClickExchange reads these back, reminds the player why an offer is closed, checks contribution
 * and then asks for confirmation. update redraws the rows in place and shows the remaining
 * contribution in the title.
 */
#include "ArmyExchangeComponent.h"

#include "ArmyManager.h"
#include "ChoiceBoxComponent.h"
#include "ConnectionHooks.h"
#include "ExchangeKit.h"
#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_gang_exchange.h"
#include "UI_gang_exchangecell.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

// The trailing blank is part of the name, and hide and remove both use this exact string.
const char* const ArmyExchangeComponent::kName = "ui_gang_exchange ";

namespace {

// Returns a fresh copy of the table's list on each call, so every caller holds its own vector.
std::vector<Table_gangExchange*> offers()
{
    return Table_Manager::sharedDirector()->getTable_gangExchangeList();
}

void remind(int id)
{
    ConnectionHooks::reminder(id);
}

} // namespace

ArmyExchangeComponent::~ArmyExchangeComponent()
{
    UI_gang_exchange::disposeUIAssets();
}

void ArmyExchangeComponent::onCreationComplete()
{
    m_layout = UI_gang_exchange::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    addTableOnce(m_table, m_layout->getMc_touch());
}

void ArmyExchangeComponent::onHide()
{
    // Hiding also removes the screen from the UI manager by name.
    UIManager::sharedDirector()->remove(kName);
}

void ArmyExchangeComponent::update()
{
    const int entries = ArmyManager::instance()->getExchangeData()->list_size();
    // The table has one row per offer, so server entries past the last offer are never shown, only
    // logged.
    if (size_t(entries) > offers().size())
        CCLog("[ArmyExchangeComponent::update]%d goods for %d offers: the rest are not shown", entries,
              int(offers().size()));
    // The reload keeps the scroll offset, so a redraw does not lose the player's place in the
    // list.
    reloadKeepingOffset(m_table);
    if (m_layout && m_layout->getTxt_title())
        m_layout->getTxt_title()->setString(
            "当前贡献值" + std::to_string(int(ArmyManager::instance()->getExchangeData()->remain_tribute())));
}

unsigned int ArmyExchangeComponent::numberOfCellsInTableView(CCTableView*)
{
    // The row count follows the local table, not the server list; rows beyond the server list stay
    // unfilled.
    return unsigned(offers().size());
}

CCSize ArmyExchangeComponent::tableCellSizeForIndex(CCTableView*, unsigned int index)
{
    // The first row is 20 taller than the rest.
    return index == 0 ? CCSize(571, 205) : CCSize(571, 185);
}

CCTableViewCell* ArmyExchangeComponent::createCellAt(CCTableView*, unsigned int)
{
    UI_gang_exchangecell* row = UI_gang_exchangecell::create();
    if (row)
        row->setPositionX(10);
    return newRowCell(row);
}

void ArmyExchangeComponent::updateCellAt(CCTableViewCell* cell, unsigned int index, int)
{
    if (!cell)
        return;
    setCellData(rowIn<UI_gang_exchangecell>(cell), int(index));
}

std::pair<int, std::string> ArmyExchangeComponent::getAvailableDetail(int position, unsigned remain) const
{
    const std::vector<Table_gangExchange*> rows = offers();
    // An out-of-range position or a missing row gives code 0, which onClickExchange treats as
    // naming no offer.
    if (position < 0 || size_t(position) >= rows.size() || !rows[size_t(position)])
        return {0, std::string()};
    const Table_gangExchange& row = *rows[size_t(position)];
    ArmyManager* army = ArmyManager::instance();
    const int guildLevel = int(army->getArmyInfo()->level());
    const int houseLevel = int(army->getMyHouseInfo()->house_level());
    // Checks run in order: guild level, then house level, then stock. A guild at level 3 facing an
    // offer that needs 5 gets kGuildTooLow with "需5级军团", even when the house is also too low; an
    // open offer with 0 left is kSoldOut.
    if (guildLevel < row.guildLevelRequired)
        return {kGuildTooLow, "需" + std::to_string(row.guildLevelRequired) + "级军团"};
    if (houseLevel < row.houseLevelRequired)
        return {kHouseTooLow, "需" + std::to_string(row.houseLevelRequired) + "级房屋"};
    return {remain == 0 ? kSoldOut : kOpen, "剩余" + std::to_string(remain) + "个"};
}

void ArmyExchangeComponent::setCellData(UI_gang_exchangecell* cell, int position)
{
    const std::vector<Table_gangExchange*> rows = offers();
    const corps::RetCorpsGoodList* goods = ArmyManager::instance()->getExchangeData();
    if (!cell || position < 0 || size_t(position) >= rows.size() || !rows[size_t(position)])
        return;
    // The log fires only at the first unreached position, so a short list is reported once per
    // redraw.
    if (position >= goods->list_size()) {
        // Offers past the server's list stay unfilled.
        if (position == goods->list_size())
            CCLog("[ArmyExchangeComponent::setCellData]the goods list holds %d entries for %d offers",
                  goods->list_size(), int(rows.size()));
        return;
    }
    const Table_gangExchange& row = *rows[size_t(position)];
    const uint32_t remain = goods->list(position).remain_count();
    const std::pair<int, std::string> state = getAvailableDetail(position, remain);

    std::string name;
    std::string info;
    // Only known goods get the state text after their name; otherwise the name stays as goodsOf
    // left it, and only kinds 1 to 3 are logged.
    if (exchangekit::goodsOf(row.rewardType, row.rewardId, name, info)) {
        name += " " + state.second;
        if (cell->getTxt_info())
            cell->getTxt_info()->setString(info);
    } else if (row.rewardType == 1 || row.rewardType == 2 || row.rewardType == 3) {
        CCLog("[ArmyExchangeComponent::setCellData]offer %d: goods of kind %d id %d have no row", row.id,
              row.rewardType, row.rewardId);
    }
    if (cell->getTxt_name())
        cell->getTxt_name()->setString(name);
    UI_gang_exchangecell_button_exchange* button = cell->getButton_exchange();
    exchangekit::fillCell(cell, button ? button->getTxt_money() : nullptr, cell->getMc_item(), position,
                          row.contributionPrice, row.rewardType, row.rewardId, row.rewardCount);
    // onClickExchange reads these values back, and the 64-bit value is the state code.
    cell->setUIUInt32Data(remain);
    cell->setUIUInt64Data(uint64_t(state.first));
}

void ArmyExchangeComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close")
        UIManager::sharedDirector()->hide(kName);
    else if (name == "button_exchange")
        onClickExchange(element);
}

void ArmyExchangeComponent::onClickExchange(INS_UISprite* element)
{
    // The button's parent sprite must be the cell; anything else is ignored.
    UI_gang_exchangecell* cell = element ? dynamic_cast<UI_gang_exchangecell*>(element->getUISpriteParent()) : nullptr;
    if (!cell)
        return;
    // The cell's int value plus one is the table key; for example, 0 looks up row 1.
    const int key = cell->getUIIntData() + 1;
    const Table_gangExchange* row = Table_Manager::sharedDirector()->getTable_gangExchange(key);
    if (!row)
        return;
    switch (cell->getUIUInt64Data()) {
    case kSoldOut:
        remind(4);
        return;
    case kHouseTooLow:
        remind(141);
        return;
    case kGuildTooLow:
        remind(140);
        return;
    case kOpen:
        break;
    default:
        // A cell the server's list did not reach was never filled: it names no offer.
        return;
    }
    // Contribution is checked against the latest server value only after the state code; for
    // example, a price of 500 with 300 left shows reminder 3.
    if (uint32_t(row->contributionPrice) > ArmyManager::instance()->getExchangeData()->remain_tribute()) {
        remind(3);
        return;
    }
    // Box kind 30 carries the table key as its 64-bit value.
    ChoiceBoxComponent::ask(30, uint64_t(unsigned(key)), 0,
                            "是否花费" + std::to_string(row->contributionPrice) + "贡献值兑换" +
                                exchangekit::confirmName(row->rewardType, row->rewardId));
}
