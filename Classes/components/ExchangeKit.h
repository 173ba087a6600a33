// What the two exchange shops (the guild's and the new tower's) share: the goods of an offer row,
// the price and icon of a cell, and the confirmation box of a purchase.
#ifndef KAV_EXCHANGEKIT_H
#define KAV_EXCHANGEKIT_H

#include <string>

namespace zuz1000 {
class INS_Label;
class INS_UIContainer;
class INS_UINode;
}

namespace exchangekit {

// The name and description of goods of a kind (1 a hero, 2 or 3 an item) and table id; false
// when the kind or its row is unknown.
bool goodsOf(int kind, int id, std::string& name, std::string& info);

// The goods' name in a confirmation: a hero's from the hero table, anything else's from the
// item base records; empty when the row is missing.
std::string confirmName(int kind, int id);

// A cell's price, its goods' icon (image size 3, with the count) and its list position.
void fillCell(zuz1000::INS_UINode* cell, zuz1000::INS_Label* priceLabel, zuz1000::INS_UIContainer* icon, int position,
              int price, int kind, int id, int count);

} // namespace exchangekit

#endif
