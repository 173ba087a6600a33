/*
 * Shared helpers for the exchange shops. goodsOf reads a name and description from the hero table
 * (kind 1) or the item table (kinds 2 and 3). confirmName uses the hero table for kind 1 and the
 * item base records for any other kind. fillCell writes a cell's price, position and medium-size
 * icon.
 */
#include "ExchangeKit.h"

#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "Table_Manager.h"
#include "UIDataManager.h"

namespace exchangekit {

namespace {

// Heroes and items carry their name and description alike.
template <class Row>
bool describeGoods(const Row* row, std::string& name, std::string& info)
{
    // A missing row leaves name and info unchanged.
    if (!row)
        return false;
    name = row->name;
    info = row->description;
    return true;
}

} // namespace

bool goodsOf(int kind, int id, std::string& name, std::string& info)
{
    Table_Manager* tables = Table_Manager::sharedDirector();
    if (kind == 1)
        return describeGoods(tables->getTable_heroInfo(id), name, info);
    if (kind == 2 || kind == 3)
        return describeGoods(tables->getTable_item(id), name, info);
    return false;
}

std::string confirmName(int kind, int id)
{
    if (kind == 1) {
        const Table_heroInfo* hero = Table_Manager::sharedDirector()->getTable_heroInfo(id);
        return hero ? hero->name : std::string();
    }
    // Any kind other than 1 goes here, including kinds that goodsOf rejects.
    const Table_item* item = ItemManager::getbase(uint32_t(id));
    return item ? item->name : std::string();
}

void fillCell(zuz1000::INS_UINode* cell, zuz1000::INS_Label* priceLabel, zuz1000::INS_UIContainer* icon, int position,
              int price, int kind, int id, int count)
{
    // Label and cell are optional; the icon is always passed on to fillLoadContainer.
    if (priceLabel)
        priceLabel->setString(std::to_string(price));
    if (cell)
        cell->setUIIntData(position);
    UIDataManager::instance()->fillLoadContainer(icon, kind, id, count, IMG_SIZE_MIDDLE);
}

} // namespace exchangekit
