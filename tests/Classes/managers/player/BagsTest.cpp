// Bags, equipping and the line-up holder.
#include "PlayerTestSupport.h"
#include "basedatamanager.h"

using namespace playertest;

namespace {

using Ids = std::vector<uint64_t>;

// Empty fixture: every test here runs on PlayerTest's setup and its helpers, such as me(), item()
// and hero().
class Bags : public PlayerTest {};

TEST_F(Bags, LookupsAndCounts)
{
    msg::pack_item props;
    *props.add_item() = item(5001, 5001, 0, 12);
    msg::iteminfo rune = item(900, 2101);
    // This record is stored under key 900 with base id 2101 and type 110, and it is the one entry
    // that get_fuwen_num counts.
    rune.set_type(110);
    *props.add_item() = rune;
    me()->set_bag_props(props, 0);
    // The stack keyed 5001 was built with a count of 12, and that count is what comes back, not
    // the number of entries.
    EXPECT_EQ(me()->get_prop_num(5001), 12u);
    EXPECT_EQ(me()->get_prop_num(2101), 0u); // looked up by key, not by base id
    EXPECT_EQ(me()->get_fuwen_num(), 1u);

    msg::pack_item items;
    *items.add_item() = item(1, 2001, 1, 5);
    *items.add_item() = item(2, 2001, 1, 9);
    msg::iteminfo worn = item(3, 2001);
    worn.set_heroid(10);
    *items.add_item() = worn;
    me()->set_bag_items(items, 0);
    EXPECT_EQ(me()->get_item_num(2001), 2u); // entries, not num; the worn one skipped
    // Only the record with a hero id set reads as used; item 1 has no wearer.
    EXPECT_TRUE(me()->get_item_isused(me()->get_itemData(3)));
    EXPECT_FALSE(me()->get_item_isused(me()->get_itemData(1)));

    // ids not held read empty records whose this-id is present and 0
    EXPECT_TRUE(me()->get_card(42).has_qwthisid());
    EXPECT_EQ(me()->get_card(42).qwthisid(), 0u);
    EXPECT_TRUE(me()->get_item(42).has_qwthisid());
    EXPECT_TRUE(me()->get_prop(42).has_qwthisid());
    // Unlike the record getters above, the data lookup gives null for an id the bag does not hold.
    EXPECT_EQ(me()->get_cardData(42), nullptr);

    msg::pack_hero heroes;
    *heroes.add_card() = hero(10, 1001);
    *heroes.add_card() = hero(11, 1002);
    *heroes.add_card() = hero(12, 8999); // no row
    me()->set_bagcards(heroes, 3);
    // The second argument of set_bagcards ends up as the value under key 1 of basedatamanager,
    // here 3.
    ASSERT_NE(basedatamanager::instance()->getValue(1), nullptr);
    EXPECT_EQ(int(*basedatamanager::instance()->getValue(1)), 3);
    EXPECT_EQ(me()->get_hero_num_by_baseid(1001), 1u);
    EXPECT_EQ(me()->get_hero_num_by_baseid(8999), 0u);
    // Two of the three heroes match group 1; hero 12, whose base id has no row, is not one of
    // them. Passing 11 as the second argument drops the count to 1.
    EXPECT_EQ(me()->get_hero_num_by_unionid(1, 0), 2u);
    EXPECT_EQ(me()->get_hero_num_by_unionid(1, 11), 1u);
    EXPECT_NE(me()->get_cardData(10)->row, nullptr);
    // Hero 12 is still kept in the bag, only without a row.
    EXPECT_EQ(me()->get_cardData(12)->row, nullptr);

    // a full list replaces the bag
    msg::pack_hero one;
    *one.add_card() = hero(20, 1011);
    me()->set_bagcards(one, 0);
    EXPECT_EQ(me()->bagcards().size(), 1u);
    // Id 99 is not held and is passed over; removing 20 leaves the bag empty.
    me()->remove_card(Ids{20, 99}, 0);
    EXPECT_TRUE(me()->bagcards().empty());
}

TEST_F(Bags, ReplacedCardKeepsItsRowWhenTheNewBaseIdHasNone)
{
    me()->add_card(hero(10, 1001, 1));
    // The same this-id replaces the record, so the level becomes 5, but base id 4242 has no row
    // and the row of 1001 stays.
    me()->add_card(hero(10, 4242, 5));
    const HeroCard* card = me()->get_cardData(10);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->info.level(), 5u);
    ASSERT_NE(card->row, nullptr);
    EXPECT_EQ(card->row->id, 1001);
}

TEST_F(Bags, EquippingKeepsOneItemPerSlotAndOneWearer)
{
    me()->add_card(hero(10, 1001));
    me()->add_card(hero(11, 1011));
    me()->add_item(item(1, 2001));
    me()->add_item(item(2, 2001));
    me()->add_item(item(3, 2011));

    // The arguments are hero, item and slot; hero 10 ends with two entries, item 1 in slot 1 and
    // item 3 in slot 2.
    me()->set_item_to_hero(10, 1, 1);
    me()->set_item_to_hero(10, 3, 2);
    EXPECT_EQ(me()->get_card(10).equip_size(), 2);
    EXPECT_EQ(me()->get_item(1).heroid(), 10u);

    // another sword in slot 1 replaces the first, which is free again
    me()->set_item_to_hero(10, 2, 1);
    const msg::heroinfo& h = me()->get_card(10);
    ASSERT_EQ(h.equip_size(), 2);
    EXPECT_EQ(h.equip(1).thisid(), 2u);
    EXPECT_EQ(h.equip(1).level(), 1u);
    // Item 1 gets hero id 0 back, and the count for 2001 is 1 because the worn item 2 is skipped.
    EXPECT_EQ(me()->get_item(1).heroid(), 0u);
    EXPECT_EQ(me()->get_item_num(2001), 1u);

    // the equip reply: the old item leaves its wearer first
    me()->romove_item_from_hero(10, 3);
    me()->set_item_to_hero(11, 3, 2);
    // Hero 10 drops to one entry and hero 11 gains item 3, one entry each.
    EXPECT_EQ(me()->get_card(10).equip_size(), 1);
    EXPECT_EQ(me()->get_card(11).equip_size(), 1);
    EXPECT_EQ(me()->get_item(3).heroid(), 11u);

    // nothing happens for a hero or item not held, or an item without a row
    me()->set_item_to_hero(99, 1, 3);
    me()->set_item_to_hero(10, 99, 3);
    me()->add_item(item(4, 4242));
    // Base id 4242 has no row, so item 4 is not equipped and hero 10 keeps a single entry.
    me()->set_item_to_hero(10, 4, 3);
    EXPECT_EQ(me()->get_card(10).equip_size(), 1);
}

TEST_F(Bags, WearerSearchOverTheLineUp)
{
    me()->add_card(hero(10, 1001)); // slots 2001:2011
    me()->add_card(hero(11, 1011)); // slots 2001:2011
    me()->add_card(hero(12, 1021)); // slots 2003:2013
    me()->add_item(item(1, 2001));
    // The line-up holds an empty place (0) and an id not in the bag (77) next to the three heroes.
    me()->set_battlecards(Ids{10, 0, 11, 12, 77});
    me()->set_item_to_hero(10, 1, 1);
    std::string name = "unchanged";
    // One candidate is counted and its name is written out; with 2099 nothing matches and the name
    // is left as it was.
    EXPECT_EQ(me()->getCanEquipHeroByItem(2001, name), 1u);
    EXPECT_EQ(name, "刑天");
    name = "unchanged";
    EXPECT_EQ(me()->getCanEquipHeroByItem(2099, name), 0u);
    EXPECT_EQ(name, "unchanged");
    // the empty slots of the row do not match a zero id
    EXPECT_EQ(me()->getCanEquipHeroByItem(0, name), 0u);
}

TEST_F(Bags, LineUpHolderRebuildsOnlyForAnotherSetOfHeroes)
{
    me()->add_card(hero(1, 1001));
    me()->add_card(hero(2, 1011));
    me()->add_card(hero(3, 1021));
    // A reference into heromanager's map, so every later set_battlecards shows through it.
    auto& slots = heromanager::instance()->get_battle_cards();

    me()->set_battlecards(Ids{0, 1, 2});
    // Line-up position i lands under key 7 + i; the empty id at position 0 leaves key 7 out, so
    // only keys 8 and 9 exist.
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots.count(7), 0u);
    EXPECT_EQ(slots[8].thisid, 1u);
    EXPECT_EQ(slots[9].baseid, 1011u);

    // the same heroes in another order: slots stay as they were
    me()->set_battlecards(Ids{2, 1, 0});
    EXPECT_EQ(slots.at(8).thisid, 1u);
    // need_refresh compares the set of ids: {1, 2} matches the held heroes whatever the order,
    // while {1, 3} or an empty list does not.
    EXPECT_FALSE(heromanager::instance()->need_refresh(Ids{1, 2}));
    EXPECT_TRUE(heromanager::instance()->need_refresh(Ids{1, 3}));
    EXPECT_TRUE(heromanager::instance()->need_refresh(Ids{}));

    // an id not in the bag stays absent, so the same list rebuilds again
    me()->set_battlecards(Ids{3, 55});
    EXPECT_EQ(slots.size(), 1u);
    EXPECT_TRUE(heromanager::instance()->need_refresh(Ids{3, 55}));

    // is_battlecard reads the line-up list itself, 55 included, while getBattleCardsData returns
    // only the cards that are held.
    EXPECT_TRUE(me()->is_battlecard(55));
    ASSERT_EQ(me()->getBattleCardsData().size(), 1u);
    EXPECT_EQ(me()->getBattleCardsData()[0]->info.qwthisid(), 3u);
}

TEST_F(Bags, HeroQualityLevelFromName)
{
    struct Case {
        const char* name;
        int level;
    };
    // Only a number after a single '+' counts: "+1+2", a bare "+" and the empty name all give 0,
    // while "+7" alone gives 7.
    const Case cases[] = {{"后羿+3", 3}, {"后羿", 0}, {"后羿+1+2", 0}, {"后羿+", 0}, {"", 0}, {"+7", 7}};
    for (const Case& c : cases)
        EXPECT_EQ(heromanager::getHeroQualityLevel(c.name), c.level) << c.name;
    EXPECT_NE(heromanager::instance()->getdata(1001), nullptr);
    EXPECT_EQ(heromanager::instance()->getdata(4242), nullptr);
}

} // namespace

namespace {

TEST_F(Bags, UpgradeMaterials)
{
    Table_heroupgrate row;
    // Entries are kind_baseid_needed, separated by ':'; the trailing "7" has no such form and adds
    // nothing.
    row.materials = "1_2001_1:2_301_5:7";
    std::vector<HeroUpgradeMaterial> materials;
    MainCharacter::getMaterialList(&row, materials);
    // A null row adds nothing, so the list still holds the two entries from the row above.
    MainCharacter::getMaterialList(nullptr, materials);
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].kind, 1);
    EXPECT_EQ(materials[0].baseid, 2001);
    EXPECT_EQ(materials[0].needed, 1);
    EXPECT_EQ(materials[1].kind, 2);
    EXPECT_EQ(materials[1].needed, 5);
    EXPECT_EQ(materials[1].found, 0);

    // the first matching stack decides, even when it holds too few
    me()->add_prop(item(301, 301, 0, 3));
    std::vector<uint64_t> chosen;
    // The stack keyed 301 holds 3 of the 5 needed: the call appends 0 and records the 3 it found.
    me()->getHeroUpgradeCard(materials[1], chosen);
    EXPECT_EQ(chosen, (Ids{0}));
    EXPECT_EQ(materials[1].found, 3);
    me()->add_prop(item(301, 301, 0, 5));
    // Each call appends one entry; now the stack holds 5 and its key 301 is appended.
    me()->getHeroUpgradeCard(materials[1], chosen);
    EXPECT_EQ(chosen, (Ids{0, 301}));

    // heroes: the lowest level among those not yet chosen
    me()->add_card(hero(30, 2001, 7));
    me()->add_card(hero(31, 2001, 3));
    me()->add_card(hero(32, 2001, 3));
    chosen.clear();
    me()->getHeroUpgradeCard(materials[0], chosen);
    me()->getHeroUpgradeCard(materials[0], chosen);
    me()->getHeroUpgradeCard(materials[0], chosen);
    me()->getHeroUpgradeCard(materials[0], chosen);
    // Levels 3, 3 and 7 give 31, 32, then 30; the fourth call finds no hero left and appends 0.
    EXPECT_EQ(chosen, (Ids{31, 32, 30, 0}));
    HeroUpgradeMaterial other;
    other.kind = 5;
    // Kind 5 is neither a hero nor a prop kind here, and the call appends 0.
    me()->getHeroUpgradeCard(other, chosen);
    EXPECT_EQ(chosen.back(), 0u);
}

TEST_F(Bags, HeroLevelFromExperience)
{
    struct Case {
        uint32_t level;
        uint64_t exp, added;
        uint32_t reached;
    };
    // the sample curve: 125, 300, 525, ...
    const Case cases[] = {{1, 0, 124, 1},  {1, 0, 125, 2},  {0, 0, 125, 2},         {1, 100, 325, 3},
                          {50, 0, 999, 50}, {40, 0, 1u << 31, 41}, {1, UINT64_MAX, UINT64_MAX, 41}};
    for (const Case& c : cases) {
        msg::heroinfo h = hero(5, 1001, c.level);
        h.set_exp(c.exp);
        me()->add_card(h);
        // Example: level 1 with 100 exp plus 325 has 425, past 300 but short of 525, giving level
        // 3. Huge gains stop at 41, and level 50 stays 50.
        EXPECT_EQ(me()->getHeroLevelupNum(5, c.added), c.reached) << c.level << "+" << c.added;
    }
    // Hero 6 is not held, so the result is 0.
    EXPECT_EQ(me()->getHeroLevelupNum(6, 1000), 0u);
}

} // namespace
