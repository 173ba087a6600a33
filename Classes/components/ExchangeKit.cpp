#include "ExchangeKit.h"

#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "Table_Manager.h"
#include "UIDataManager.h"

namespace exchangekit {

bool goodsOf(int kind, int id, std::string& name, std::string& info)
{
    if (kind == 1) {
        const Table_heroInfo* hero = Table_Manager::sharedDirector()->getTable_heroInfo(id);
        if (!hero)
            return false;
        name = hero->name;
        info = hero->description;
        return true;
    }
    if (kind == 2 || kind == 3) {
        const Table_item* item = Table_Manager::sharedDirector()->getTable_item(id);
        if (!item)
            return false;
        name = item->name;
        info = item->description;
        return true;
    }
    return false;
}

std::string confirmName(int kind, int id)
{
    if (kind == 1) {
        const Table_heroInfo* hero = Table_Manager::sharedDirector()->getTable_heroInfo(id);
        return hero ? hero->name : std::string();
    }
    const Table_item* item = ItemManager::getbase(uint32_t(id));
    return item ? item->name : std::string();
}

void fillCell(zuz1000::INS_UINode* cell, zuz1000::INS_Label* priceLabel, zuz1000::INS_UIContainer* icon, int position,
              int price, int kind, int id, int count)
{
    if (priceLabel)
        priceLabel->setString(std::to_string(price));
    if (cell)
        cell->setUIIntData(position);
    UIDataManager::instance()->fillLoadContainer(icon, kind, id, count, IMG_SIZE_MIDDLE);
}

} // namespace exchangekit
