// Orderings of the card selection lists: strict weak orders whatever the
// views hold, with the keys of each list.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "Cards.h"
#include "TableRecords.h"

namespace {

// Every ordering under test has this plain function signature, so one table can hold them all and
// each can be passed straight to std::sort.
typedef bool (*Cmp)(const CardView&, const CardView&);

class Orderings : public ::testing::Test {
protected:
    // Adds a table row and a hero card, then returns a view on them; the this-id is the hero count
    // after insertion, so the first hero gets 1 and the second gets 2.
    CardView heroView(uint32_t baseid, int quality, uint32_t level, uint8_t flag = 0)
    {
        // The deques never move existing elements on emplace_back, so the row and card pointers
        // held by earlier views stay valid as more cards are added.
        Table_heroInfo& row = heroRows.emplace_back();
        row.id = int(baseid);
        row.quality = quality;
        HeroCard& card = heroes.emplace_back();
        card.info.set_qwthisid(heroes.size());
        card.info.set_dwbaseid(baseid);
        card.info.set_level(level);
        card.row = &row;
        return CardView{card.info.qwthisid(), CARD_KIND_HERO, &card, flag};
    }
    // The this-id is 1000 plus the item and prop counts after insertion, so the first card made
    // here gets 1001; with prop set, the card lives in props as a PropCard.
    CardView itemView(uint32_t baseid, int quality, uint32_t level, uint32_t star = 0, uint64_t exp = 0,
                      bool prop = false)
    {
        Table_item& row = itemRows.emplace_back();
        row.id = int(baseid);
        row.quality = quality;
        // The cast gives both branches of the conditional the common type ItemBase*.
        ItemBase* card = prop ? static_cast<ItemBase*>(&props.emplace_back()) : &items.emplace_back();
        card->info.set_qwthisid(1000 + items.size() + props.size());
        card->info.set_dwbaseid(baseid);
        card->info.set_level(level);
        card->info.set_star(star);
        card->info.set_exp(exp);
        card->row = &row;
        return CardView{card->info.qwthisid(), CARD_KIND_ITEM, card, 0};
    }
    // Views no ordering can rank: no card, a hero card under the item kind,
    // an item card under the hero kind, a card without a row, kind 0.
    std::vector<CardView> oddViews()
    {
        std::vector<CardView> odd;
        odd.push_back(CardView{1, CARD_KIND_HERO, nullptr, 0});
        odd.push_back(CardView{2, CARD_KIND_ITEM, nullptr, 0});
        CardView h = heroView(1001, 3, 1);
        h.kind = CARD_KIND_ITEM;
        odd.push_back(h);
        CardView i = itemView(2001, 2, 1);
        i.kind = CARD_KIND_HERO;
        odd.push_back(i);
        CardView k = itemView(2002, 2, 1);
        k.kind = 0;
        odd.push_back(k);
        return odd;
    }

    // Checks irreflexivity, asymmetry, transitivity, and transitivity of incomparability over
    // every pair and triple; with the 16 views of the first test that is 4096 triples per
    // ordering.
    static void expectStrictWeakOrder(const std::vector<CardView>& v, Cmp cmp, const char* name)
    {
        auto eq = [cmp](const CardView& a, const CardView& b) { return !cmp(a, b) && !cmp(b, a); };
        for (const CardView& a : v) {
            EXPECT_FALSE(cmp(a, a)) << name;
            for (const CardView& b : v) {
                EXPECT_FALSE(cmp(a, b) && cmp(b, a)) << name;
                for (const CardView& c : v) {
                    EXPECT_FALSE(cmp(a, b) && cmp(b, c) && !cmp(a, c)) << name;
                    EXPECT_FALSE(eq(a, b) && eq(b, c) && !eq(a, c)) << name;
                }
            }
        }
    }
    // dynamic_cast follows the card's real type and not the view's kind, so mislabelled odd views
    // still report their base id; a view with no card gives 0.
    static uint32_t baseOf(const CardView& v)
    {
        if (const HeroCard* h = dynamic_cast<const HeroCard*>(v.card))
            return h->info.dwbaseid();
        if (const ItemBase* i = dynamic_cast<const ItemBase*>(v.card))
            return i->info.dwbaseid();
        return 0;
    }
    // Sorted by the checked std::sort; the base ids in their new order.
    static std::vector<uint32_t> sortedIds(std::vector<CardView> v, Cmp cmp)
    {
        // v is taken by value, so the caller's list keeps its order for the next ordering.
        std::sort(v.begin(), v.end(), cmp);
        std::vector<uint32_t> ids;
        for (const CardView& view : v)
            ids.push_back(baseOf(view));
        return ids;
    }

    // These own every row and card that the views point into, and they live as long as the fixture
    // does, which is one test.
    std::deque<Table_heroInfo> heroRows;
    std::deque<Table_item> itemRows;
    std::deque<HeroCard> heroes;
    std::deque<ItemCard> items;
    std::deque<PropCard> props;
};

TEST_F(Orderings, EveryOrderingIsAStrictWeakOrderWithOddViewsLast)
{
    // The list mixes a flagged hero, two identical level-2 heroes of base 1001, the ids 9999,
    // 9998, 99 and 98, and a rune prop, so ties and every key meet the checks.
    std::vector<CardView> v = {heroView(1002, 4, 3, 1), heroView(9999, 1, 1), heroView(1001, 3, 5),
                               heroView(9998, 5, 1),    heroView(1001, 3, 2), heroView(1001, 3, 2),
                               itemView(2001, 2, 1, 2, 7), itemView(99, 1, 1), itemView(2003, 4, 1, 1, 3),
                               itemView(98, 1, 1), itemView(2101, 3, 1, 2, 9, true)};
    // ranked marks where the odd views begin, so v[ranked] is the first of them: a hero-kind view
    // with no card.
    const size_t ranked = v.size();
    for (const CardView& odd : oddViews())
        v.push_back(odd);
    const struct {
        Cmp cmp;
        const char* name;
    } all[] = {{cmp_card_asc, "asc"},
               {cmp_card_desc, "desc"},
               {cmp_card_upquality_desc, "upquality_desc"},
               {cmp_card_asc_hero_upgrade, "asc_hero_upgrade"},
               {cmp_card_asc_item_upgrade, "asc_item_upgrade"},
               {cmp_card_asc_item_fuwen, "asc_item_fuwen"},
               {cmp_card_desc_item_fuwen, "desc_item_fuwen"}};
    for (const auto& o : all) {
        expectStrictWeakOrder(v, o.cmp, o.name);
        // A sorted copy is used so that v keeps its order and v[ranked] still names the first odd
        // view in the check below.
        std::vector<CardView> sorted = v;
        std::sort(sorted.begin(), sorted.end(), o.cmp);
        // a view without a card never goes before one the ordering ranks
        for (size_t i = 0; i + 1 < sorted.size(); ++i)
            EXPECT_FALSE(!sorted[i].card && sorted[i + 1].card && o.cmp(sorted[i + 1], sorted[i])) << o.name;
        // The view without a card may never rank strictly before any of the ranked views.
        for (size_t i = 0; i < ranked; ++i)
            EXPECT_FALSE(o.cmp(v[ranked], v[i]) && !o.cmp(v[i], v[ranked])) << o.name;
    }
}

TEST_F(Orderings, KeysOfEachList)
{
    const std::vector<CardView> heroesOnly = {heroView(1001, 3, 2), heroView(9999, 1, 1), heroView(1002, 4, 3, 1),
                                              heroView(9998, 5, 1), heroView(1011, 3, 1), heroView(1001, 3, 5)};
    // Ascending goes by quality, 9999 at 1 up to 9998 at 5, and the quality-3 heroes fall in base
    // id order, 1001, 1001, 1011, whatever their level; descending is the exact reverse.
    EXPECT_EQ(sortedIds(heroesOnly, cmp_card_asc), (std::vector<uint32_t>{9999, 1001, 1001, 1011, 1002, 9998}));
    EXPECT_EQ(sortedIds(heroesOnly, cmp_card_desc), (std::vector<uint32_t>{9998, 1002, 1011, 1001, 1001, 9999}));
    // the flagged hero first, then quality descending
    EXPECT_EQ(sortedIds(heroesOnly, cmp_card_upquality_desc),
              (std::vector<uint32_t>{1002, 9998, 1011, 1001, 1001, 9999}));
    // 9998 before 9999 before every other hero, whatever the quality
    EXPECT_EQ(sortedIds(heroesOnly, cmp_card_asc_hero_upgrade),
              (std::vector<uint32_t>{9998, 9999, 1001, 1001, 1011, 1002}));

    const std::vector<CardView> itemsOnly = {itemView(2003, 4, 1), itemView(199, 1, 1), itemView(2001, 2, 3),
                                             itemView(98, 5, 1),   itemView(2001, 2, 1)};
    // 98 and 199 lead despite qualities 5 and 1; after them comes 2001 at quality 2, with level 3
    // before level 1, then 2003 at quality 4.
    EXPECT_EQ(sortedIds(itemsOnly, cmp_card_asc_item_upgrade), (std::vector<uint32_t>{98, 199, 2001, 2001, 2003}));

    // runes: quality, then star, then experience
    const std::vector<CardView> runes = {itemView(2101, 3, 1, 2, 5, true), itemView(2102, 3, 1, 2, 9, true),
                                         itemView(2103, 4, 1, 0, 0, true), itemView(2104, 3, 1, 3, 0, true)};
    // Ascending here puts quality 4 first, then star 3 over star 2, then experience 9 over 5;
    // descending is the exact reverse.
    EXPECT_EQ(sortedIds(runes, cmp_card_asc_item_fuwen), (std::vector<uint32_t>{2103, 2104, 2102, 2101}));
    EXPECT_EQ(sortedIds(runes, cmp_card_desc_item_fuwen), (std::vector<uint32_t>{2101, 2102, 2104, 2103}));
}

} // namespace
