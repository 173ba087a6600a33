// Hero and equipment attributes, union skills, recipes, claimable tiers.
#include "GameTime.h"
#include "OthersManager.h"
#include "PlayerTestSupport.h"
#include "RewardManager.h"

using namespace playertest;

namespace {

using Ids = std::vector<uint64_t>;

class Attributes : public PlayerTest {
protected:
    propertymanager* pm() { return propertymanager::instance(); }
    ItemManager* im() { return ItemManager::instance(); }
    msg::heroinfo& put(uint64_t id, uint32_t baseid, uint32_t level = 100)
    {
        me()->add_card(hero(id, baseid, level));
        return me()->get_cardData(id)->info;
    }
    void wearRune(uint64_t heroId, uint64_t runeId, uint32_t baseid, uint32_t star)
    {
        msg::iteminfo rune = item(runeId, baseid);
        rune.set_type(110);
        rune.set_star(star);
        me()->add_prop(rune);
        me()->get_cardData(heroId)->info.add_fuwen()->set_thisid(runeId);
    }
};

TEST_F(Attributes, HeroAttackAndDefence)
{
    // level factor 1500, growth 999, quality factor 1100: (1500*999)/1000 = 1498,
    // (1100*1498)/1000 = 1647, plus base 10
    put(1, 8001);
    EXPECT_EQ(pm()->getWarriorBaseAttack(1), 1657u);
    EXPECT_EQ(pm()->getAttByThisid(1), 1657u);
    EXPECT_EQ(pm()->getAttByBaseid(8001, 100), 1657u);

    // union bonus 20 and rune bonus 50 per mille on 1000: 1.05 * 1200 = 1260,
    // plus the rune's flat 40
    put(2, 8002);
    wearRune(2, 900, 2101, 0);
    me()->set_battlecards(Ids{2});
    EXPECT_EQ(pm()->getAttackBonus(2), 20u);
    EXPECT_EQ(pm()->getAttByThisid(2), 1300u);

    // 1.16 * 100 in double is just below 116
    put(4, 8004);
    wearRune(4, 901, 8201, 0);
    EXPECT_EQ(pm()->getAttByThisid(4), 115u);

    // defence by this-id adds the base before the single-precision cut:
    // 183.6 + 10000000 rounds to ...184; by base id the cut comes first
    put(3, 8003);
    EXPECT_EQ(pm()->getDefByThisid(3), 10000184u);
    EXPECT_EQ(pm()->getDefByBaseid(8003, 100), 10000183u);

    // soul, development and stars on a sample hero wearing two items:
    // attack 247 + (60 + 2 * 15) + 135 + sword 108; defence 132 + (45 + 30) + 135 + armour 85
    msg::heroinfo& h = put(5, 1001, 1);
    h.set_star(2);
    h.set_soullevel(1);
    h.set_developlevel(2);
    me()->add_item(item(10, 2001));
    me()->add_item(item(11, 2011));
    me()->set_item_to_hero(5, 10, 1);
    me()->set_item_to_hero(5, 11, 2);
    EXPECT_EQ(pm()->getAttByThisid(5), 580u);
    EXPECT_EQ(pm()->getDefByThisid(5), 427u);

    // ids not held and heroes without rows give 0
    put(6, 4242);
    for (uint64_t id : {uint64_t(0), uint64_t(99), uint64_t(6)}) {
        EXPECT_EQ(pm()->getAttByThisid(id), 0u) << id;
        EXPECT_EQ(pm()->getDefByThisid(id), 0u) << id;
        EXPECT_EQ(pm()->getWarriorSpeed(id), 0u) << id;
    }
    EXPECT_EQ(pm()->getWarriorSpeed(5), 60u);
    EXPECT_EQ(pm()->getWarriorRange(5), 180u);
    EXPECT_EQ(pm()->getAttByBaseid(4242, 1), 0u);
}

TEST_F(Attributes, RuneValues)
{
    struct Case {
        uint32_t baseid, star, flat, bonus;
    };
    // f = star / 5 + 1 in single precision
    const Case cases[] = {{2101, 5, 80, 100}, {2101, 3, 64, 80}, {2101, 0, 40, 50}, {2102, 5, 0, 0}};
    for (const Case& c : cases) {
        uint32_t bonus = 7;
        EXPECT_EQ(pm()->getFuwenAttByBaseid(c.baseid, c.star, bonus), c.flat) << c.baseid << "*" << c.star;
        EXPECT_EQ(bonus, c.bonus);
    }
    uint32_t bonus = 7;
    EXPECT_EQ(pm()->getFuwenDefByBaseid(2102, 5, bonus), 80u);
    EXPECT_EQ(bonus, 100u);
    bonus = 7;
    EXPECT_EQ(pm()->getFuwenAttByBaseid(4242, 5, bonus), 0u);
    EXPECT_EQ(bonus, 7u); // left as it was
}

TEST_F(Attributes, UnionSkillsOfTheSampleLineUp)
{
    // 1001 (skills 1, 2), 1021, 1051 (1, 3), 1011 (3), 1031 (4)
    put(1, 1001, 1);
    put(2, 1021, 1);
    put(3, 1051, 1);
    put(4, 1011, 1);
    put(5, 1031, 1);
    me()->set_battlecards(Ids{1, 2, 0, 3, 4, 5});
    struct Case {
        uint64_t id;
        uint32_t attack, defence;
    };
    // skill 1: a hero of union 3 in the line-up, +10 own attack; skill 2: two
    // of quality 4+, +5 attack to all, once per hero meeting it (1001 and
    // 1021); skill 3: two melee heroes, +10 own defence; skill 4: two
    // heroines, +8 defence to all
    const Case cases[] = {{1, 20, 8}, {2, 10, 8}, {3, 20, 18}, {4, 10, 18}, {5, 10, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(pm()->getAttackBonus(c.id), c.attack) << c.id;
        EXPECT_EQ(pm()->getDefenseBonus(c.id), c.defence) << c.id;
    }
    EXPECT_TRUE(pm()->isUnionSkillActivity(uint64_t(1), 2));
    EXPECT_FALSE(pm()->isUnionSkillActivity(uint64_t(0), 2));
    EXPECT_FALSE(pm()->isUnionSkillActivity(uint64_t(1), 77));

    // a new line-up recomputes from scratch
    me()->set_battlecards(Ids{1});
    EXPECT_EQ(pm()->getAttackBonus(1), 0u);
    EXPECT_EQ(pm()->getDefenseBonus(3), 0u);

    me()->set_battlecards(Ids{1, 0, 2, 3});
    uint64_t sum = 0;
    for (uint64_t id : {1, 2, 3})
        sum += pm()->getAttByThisid(id) + pm()->getDefByThisid(id);
    EXPECT_EQ(pm()->getTeamPower(), sum);
    me()->set_battlecards(Ids(6, 0));
    EXPECT_EQ(pm()->getTeamPower(), 0u);
    EXPECT_EQ(pm()->getTotalAtt(), 0u);
}

TEST_F(Attributes, ConditionTexts)
{
    msg::heroinfo& archer = put(1, 1001, 1); // union 1, career 2, sex 1, quality 3
    put(2, 1031, 1);                         // career 2, sex 2, quality 2
    put(3, 1011, 1);                         // career 1
    me()->add_item(item(10, 2001));          // quality 2 sword
    me()->set_battlecards(Ids{1, 2, 3, 77});
    me()->set_item_to_hero(1, 10, 1);
    struct Case {
        const char* text;
        bool met;
    };
    const Case cases[] = {
        {"1-3.2:2", true},      {"1-3.2:3", false},     {"1-3.1:1;2:2", true}, {"1-3.1:1;2:3", false},
        {"1-4.2:1", true},      {"1-5.3:2", true},      {"1-5.3:3", false},    {"1-1.1", true},
        {"1-1.5", false},       {"4-1.1", true},        {"4-3.2:2", false},    {"2-1.1", false},
        {"4-2.2001", true},     {"4-2.2011", false},    {"4-6.1:2", true},     {"4-6.1:3", false},
        {"4-6.2:1", false},     {"4-6.3:1", false},     {"1-7.1", false},      {"", false},
        {"1-3", false},         {"13.2:2", false},      {"1-3.2", false},      {"1-3.", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pm()->isMeetUnionSkillConditions(c.text, archer), c.met) << c.text;
}

TEST_F(Attributes, LineUpSizeByLevel)
{
    EXPECT_EQ(pm()->getBattleNum(5), 3);
    EXPECT_EQ(pm()->getBattleNum(999), 1);
    EXPECT_EQ(pm()->getUserLevel(3), 5);
    EXPECT_EQ(pm()->getUserLevel(42), 0);
    EXPECT_EQ(pm()->getSoulupData(3, 1)->attackBonus, 60);
    EXPECT_EQ(pm()->getSoulupData(7, 0), nullptr);
}

TEST_F(Attributes, EquipmentValuesAndLevels)
{
    // level value 2000 * 0.5 * 1.2
    EXPECT_EQ(im()->getAttByBaseid(8101, 100), 1200u);
    me()->add_item(item(1, 8101, 100));
    me()->add_item(item(2, 8101, 0));
    EXPECT_EQ(im()->getAttByThisid(1), 1200u);
    EXPECT_EQ(im()->getAttByThisid(2), 0u); // level 0 has no value
    EXPECT_EQ(im()->getAttByBaseid(4242, 1), 0u);

    struct Case {
        uint32_t level;
        uint64_t exp, added;
        uint32_t reached;
    };
    // steps of the sample curve: 80, 160, 240, ...
    const Case cases[] = {{1, 0, 79, 1},   {1, 0, 80, 2},         {1, 40, 200, 3},  {1, 0, 240, 3},
                          {0, 0, 9999, 0}, {99, 0, 9999, 99},     {20, 0, 1u << 30, 21},
                          {1, 0, UINT64_MAX, 21}};
    for (const Case& c : cases) {
        msg::iteminfo i = item(3, 2001, c.level);
        i.set_exp(c.exp);
        EXPECT_EQ(im()->getLevelUpNum(&i, c.added), c.reached) << c.level << "+" << c.added;
    }
    EXPECT_EQ(im()->getLevelUpNum(nullptr, 5), 0u);
}

TEST_F(Attributes, HeldOrMadeFromRecipes)
{
    auto props = [&](uint32_t baseid, uint32_t num) { me()->add_prop(item(baseid, baseid, 0, num)); };
    auto items = [&](uint64_t first, uint32_t baseid, int n) {
        for (int i = 0; i < n; ++i)
            me()->add_item(item(first + i, baseid));
    };
    items(100, 2001, 2);
    EXPECT_TRUE(im()->canGetThisEquip(2001, 2));
    EXPECT_FALSE(im()->canGetThisEquip(2001, 3)); // no recipe makes 2001

    // a recipe of props: 3 per item
    props(501, 2);
    EXPECT_FALSE(im()->canGetThisEquip(8102, 1));
    props(501, 3);
    EXPECT_TRUE(im()->canGetThisEquip(8102, 1));
    EXPECT_FALSE(im()->canGetThisEquip(8102, 2));

    // holding 1 and asking 3 of an item made of 2 each: 4 needed
    items(200, 8105, 1);
    items(300, 8106, 3);
    EXPECT_FALSE(im()->canGetThisEquip(8105, 3));
    items(303, 8106, 1);
    EXPECT_TRUE(im()->canGetThisEquip(8105, 3));

    // two steps: 2003 from fragments and 2002, 2002 from stones and 2001
    props(2211, 10);
    props(3102, 2);
    EXPECT_TRUE(im()->canGetThisEquip(2003, 1));
    props(3102, 1);
    EXPECT_FALSE(im()->canGetThisEquip(2003, 1));

    // recipes that need each other end instead of recursing forever
    EXPECT_FALSE(im()->canGetThisEquip(8103, 1));
    // another kind fails first, is passed over later; a bad entry fails
    EXPECT_FALSE(im()->canGetThisEquip(8107, 1));
    EXPECT_TRUE(im()->canGetThisEquip(8108, 1));
    EXPECT_FALSE(im()->canGetThisEquip(8109, 1));
    EXPECT_TRUE(im()->canMixEquip(8102));
    EXPECT_FALSE(im()->canMixEquip(2001));
}

TEST_F(Attributes, FillableSlots)
{
    msg::heroinfo& five = put(1, 8005);
    me()->add_item(item(10, 2001));
    EXPECT_FALSE(im()->isHeroHaveCanWearEquip(five)); // five ids never qualify

    put(2, 8006); // slots 8102, 8102, 8105
    me()->add_item(item(20, 8102));
    EXPECT_TRUE(im()->isHeroHaveCanWearEquip(me()->get_card(2)));
    me()->set_item_to_hero(2, 20, 1);
    const msg::heroinfo& worn = me()->get_card(2);
    EXPECT_TRUE(im()->isWearEquipByIndex(worn, 8102, 1));
    EXPECT_FALSE(im()->isWearEquipByIndex(worn, 8102, 2));
    // the sword in slot 1 does not fill slot 2, and none is left to wear
    EXPECT_FALSE(im()->isHeroHaveCanWearEquip(worn));
    me()->add_item(item(21, 8102));
    EXPECT_TRUE(im()->isHeroHaveCanWearEquip(me()->get_card(2)));

    EXPECT_EQ(im()->getHeroWeapon(uint64_t(2)).dwbaseid(), 8102u);
    EXPECT_EQ(im()->getHeroArmor(uint64_t(2)).dwbaseid(), 0u);
}

TEST_F(Attributes, ClaimableTiersAndMeal)
{
    RewardManager* rm = RewardManager::instance();
    rm->gifts.Clear();
    EXPECT_EQ(rm->getcangetnum(), 0);
    const bool tiers[][2] = {{false, true}, {true, true}, {false, false}, {false, true}};
    for (const auto& t : tiers) {
        msg::generalActivityGift* g = rm->gifts.add_itemlist();
        g->set_isget(t[0]);
        g->set_canget(t[1]);
    }
    EXPECT_EQ(rm->getcangetnum(), 2);
    EXPECT_EQ(rm->getcangetnum(), 2);
    EXPECT_EQ(rm->cangetnum, 2);

    GameTime::instance()->setClock([] { return time_t(100000); });
    const uint32_t now = GameTime::instance()->getTimestamp();
    struct Case {
        unsigned long long time;
        bool eaten;
    };
    const Case cases[] = {{0, false}, {now, true}, {now - 7199, true}, {now - 7200, false},
                          {(1ull << 32) | now, true}, {now + 50, true}};
    for (const Case& c : cases) {
        OthersManager::instance()->setIsEatedByTime(c.time);
        EXPECT_EQ(OthersManager::instance()->isEated, c.eaten) << c.time;
    }
    GameTime::instance()->setClock(nullptr);
}

} // namespace
