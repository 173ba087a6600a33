/*
 * Implements the selection-list orderings. Each comparator derives a key from a view's card
 * through a checked downcast, puts views without a usable key last, and compares the rest as
 * tuples. The hero and item orderings share SortKey and the ordered template, each with its own
 * filter and rank. The rune orderings use RuneKey on any ItemBase card.
 */
#include "Cards.h"

#include <tuple>

#include "Table_Manager.h"

namespace {

// Quality, base id and level of a hero or equipment view; false when the
// view holds no card of its kind.
struct SortKey {
    int kind = 0;
    int quality = 0;
    uint32_t baseid = 0;
    uint32_t level = 0;
};

// Fails for a null card, for a kind other than hero or item, and for a card whose dynamic type
// does not match its kind; a missing table row gives quality 0 rather than failing.
bool keyOf(const CardView& v, SortKey& key)
{
    if (!v.card)
        return false;
    if (v.kind == CARD_KIND_HERO) {
        const HeroCard* hero = dynamic_cast<const HeroCard*>(v.card);
        if (!hero)
            return false;
        key.quality = hero->row ? hero->row->quality : 0;
        key.baseid = hero->info.dwbaseid();
        key.level = hero->info.level();
    } else if (v.kind == CARD_KIND_ITEM) {
        const ItemBase* item = dynamic_cast<const ItemBase*>(v.card);
        if (!item)
            return false;
        key.quality = item->row ? item->row->quality : 0;
        key.baseid = item->info.dwbaseid();
        key.level = item->info.level();
    } else {
        return false;
    }
    key.kind = v.kind;
    return true;
}

// Views that fail `accept` go last; the others compare by the tuple that
// `rank` makes of them.
template <class Accept, class Rank>
bool ordered(const CardView& a, const CardView& b, Accept accept, Rank rank)
{
    SortKey ka, kb;
    // When neither view is valid, both calls return false, so two rejected views compare equal and
    // the order stays strict weak.
    const bool va = keyOf(a, ka) && accept(ka);
    const bool vb = keyOf(b, kb) && accept(kb);
    if (va != vb)
        return va;
    if (!va)
        return false;
    return rank(a, ka) < rank(b, kb);
}

bool anyKind(const SortKey&) { return true; }
bool heroKind(const SortKey& k) { return k.kind == CARD_KIND_HERO; }
bool itemKind(const SortKey& k) { return k.kind == CARD_KIND_ITEM; }

bool isHeroMaterial(uint32_t baseid) { return baseid == 9998 || baseid == 9999; }
bool isItemMaterial(uint32_t baseid)
{
    return baseid == 98 || baseid == 99 || baseid == 198 || baseid == 199;
}

// Upgrade materials first, ascending among themselves, then the plain keys.
template <bool (*IsMaterial)(uint32_t)>
std::tuple<int, uint32_t, int, uint32_t, uint32_t> upgradeRank(const CardView&, const SortKey& k)
{
    // Example: an item with base id 98 ranks as (0, 98, 0, 0, 0) and a plain quality-5 item as (1,
    // 0, 5, ...), so every material sorts before every plain card.
    if (IsMaterial(k.baseid))
        return std::make_tuple(0, k.baseid, 0, 0u, 0u);
    return std::make_tuple(1, 0u, k.quality, k.baseid, k.level);
}

// Runes and other item cards, whatever the view's kind.
struct RuneKey {
    int quality;
    uint32_t star;
    uint64_t exp;
};

bool runeKeyOf(const CardView& v, RuneKey& key)
{
    // Any ItemBase qualifies whatever v.kind says, so a view tagged as a hero that holds an item
    // card still sorts by its rune key.
    const ItemBase* item = v.card ? dynamic_cast<const ItemBase*>(v.card) : nullptr;
    if (!item)
        return false;
    key.quality = item->row ? item->row->quality : 0;
    key.star = item->info.star();
    key.exp = item->info.exp();
    return true;
}

bool runeOrdered(const CardView& a, const CardView& b, bool descending)
{
    RuneKey ka, kb;
    const bool va = runeKeyOf(a, ka);
    const bool vb = runeKeyOf(b, kb);
    if (va != vb)
        return va;
    if (!va)
        return false;
    const auto ta = std::make_tuple(ka.quality, ka.star, ka.exp);
    const auto tb = std::make_tuple(kb.quality, kb.star, kb.exp);
    return descending ? tb < ta : ta < tb;
}

} // namespace

bool cmp_card_asc(const CardView& a, const CardView& b)
{
    return ordered(a, b, anyKind, [](const CardView&, const SortKey& k) {
        return std::make_tuple(k.kind, k.quality, k.baseid, k.level);
    });
}

bool cmp_card_desc(const CardView& a, const CardView& b)
{
    // Kinds stay in ascending order so that both orderings group alike.
    return ordered(a, b, anyKind, [](const CardView&, const SortKey& k) {
        // Negating in int64_t reverses quality, base id and level without the wrap that negating a
        // uint32_t would give.
        return std::make_tuple(k.kind, -int64_t(k.quality), -int64_t(k.baseid), -int64_t(k.level));
    });
}

bool cmp_card_upquality_desc(const CardView& a, const CardView& b)
{
    return ordered(a, b, heroKind, [](const CardView& v, const SortKey& k) {
        // Upgradable heroes (flag set) come first, then higher quality, base id and level.
        return std::make_tuple(v.flag ? 0 : 1, -int64_t(k.quality), -int64_t(k.baseid),
                               -int64_t(k.level));
    });
}

bool cmp_card_asc_hero_upgrade(const CardView& a, const CardView& b)
{
    return ordered(a, b, heroKind, upgradeRank<isHeroMaterial>);
}

bool cmp_card_asc_item_upgrade(const CardView& a, const CardView& b)
{
    return ordered(a, b, itemKind, upgradeRank<isItemMaterial>);
}

bool cmp_card_asc_item_fuwen(const CardView& a, const CardView& b)
{
    // Passes descending as true: higher quality, then star, then exp go first.
    return runeOrdered(a, b, true);
}

bool cmp_card_desc_item_fuwen(const CardView& a, const CardView& b)
{
    // Passes descending as false: lower quality, then star, then exp go first.
    return runeOrdered(a, b, false);
}
