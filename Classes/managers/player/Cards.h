// The cards of the player's bags, the views that selection lists build over
// them, and the orderings those lists sort with.
#ifndef PLAYER_CARDS_H
#define PLAYER_CARDS_H

#include <cstdint>

#include "message.pb.h"

class Table_heroInfo;
class Table_item;

class CardBase {
public:
    virtual ~CardBase() = default;
};

class HeroCard : public CardBase {
public:
    msg::heroinfo info;
    const Table_heroInfo* row = nullptr; // null until the bag finds the row
};

class ItemBase : public CardBase {
public:
    msg::iteminfo info;
    const Table_item* row = nullptr; // ItemCard and PropCard fill it
};

class ItemCard : public ItemBase {};
class PropCard : public ItemBase {};

// One material of a hero upgrade.
struct HeroUpgradeMaterial {
    int64_t baseid = 0;
    uint16_t found = 0;
    uint16_t needed = 0;
    uint16_t kind = 0; // 1 a hero card, 2 a prop
};

enum { CARD_KIND_HERO = 1, CARD_KIND_ITEM = 3 };

// One entry of a card selection list.
struct CardView {
    uint64_t thisid = 0;
    int32_t kind = 0;         // CARD_KIND_HERO or CARD_KIND_ITEM
    CardBase* card = nullptr; // null when the card is gone
    uint8_t flag = 0;         // hero selection: the hero can be upgraded
};

// Orderings of selection lists: whether a goes before b. Each is a strict
// weak order: a view without a card, or whose card is not of the kinds the
// ordering sorts, goes after all others.
bool cmp_card_asc(const CardView& a, const CardView& b);
bool cmp_card_desc(const CardView& a, const CardView& b);
bool cmp_card_upquality_desc(const CardView& a, const CardView& b);
bool cmp_card_asc_hero_upgrade(const CardView& a, const CardView& b);
bool cmp_card_asc_item_upgrade(const CardView& a, const CardView& b);
bool cmp_card_asc_item_fuwen(const CardView& a, const CardView& b);
bool cmp_card_desc_item_fuwen(const CardView& a, const CardView& b);

#endif
