// The requests of the player state, byte for byte.
#include <zlib.h>

#include "BattleModule.h"
#include "HandlerFixture.h"

using namespace handlertest;
using playertest::hero;
using playertest::item;

namespace {

using Ids = std::vector<uint64_t>;

// Checks, byte for byte, the commands that the player state sends. Each test calls a method
// through me(). only() then takes the single command that net recorded and clears the list.
// expected() builds the bytes it should equal: a zeroed buffer of the given length with the 16-bit
// command id at the start and each field copied at its offset. Cases that must send nothing check
// that net->sent stays empty, and refusals are checked through reminders, logs or the screen that
// is shown.
class Requests : public HandlerFixture {
protected:
    // The only command sent since the last call.
    Bytes only()
    {
        // Fails the test when zero or several commands went out, but still returns the last one
        // and clears the list, so the next check starts empty.
        EXPECT_EQ(net->sent.size(), 1u);
        Bytes b = net->sent.empty() ? Bytes() : net->sent.back();
        net->sent.clear();
        return b;
    }
    static Bytes expected(uint16_t id, std::initializer_list<std::pair<size_t, uint64_t>> fields, size_t length,
                          std::initializer_list<size_t> widths = {})
    {
        Bytes b(length, 0);
        // The id fills bytes 0 and 1; bytes 2 to 5 stay zero, and every field in these tests
        // starts at offset 6 or later.
        std::memcpy(b.data(), &id, 2);
        auto w = widths.begin();
        for (const auto& f : fields) {
            // Widths pair with fields in order, and any field without a width copies 8 bytes; e.g.
            // {1, 8, 8, 8} writes a count byte, then three ids.
            const size_t width = w != widths.end() ? *w++ : 8;
            std::memcpy(b.data() + f.first, &f.second, width);
        }
        return b;
    }
};

TEST_F(Requests, BagChecksumsAreZlibCrcOfThePack)
{
    me()->check_heroinfo_crc();
    // With empty bags the checksum field is zero: 6 header bytes plus a 4-byte CRC make 10.
    EXPECT_EQ(only(), expected(10035, {}, 10));

    me()->add_card(hero(20, 1011, 3));
    me()->add_card(hero(10, 1001, 5));
    me()->add_item(item(7, 2001));
    me()->add_prop(item(3001, 3001, 0, 4));
    msg::pack_hero heroes; // in this-id order
    *heroes.add_card() = me()->get_card(10);
    *heroes.add_card() = me()->get_card(20);
    // The pack holds card 10 before card 20, whatever order they were added in.
    const std::string h = heroes.SerializeAsString();
    // crc32 seeded with 0 is zlib's CRC-32 of the serialized bytes.
    const uint32_t heroCrc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(h.data()), uInt(h.size())));
    me()->check_heroinfo_crc();
    EXPECT_EQ(only(), expected(10035, {{6, heroCrc}}, 10, {4}));

    msg::pack_item items;
    *items.add_item() = me()->get_item(7);
    const std::string i = items.SerializeAsString();
    me()->check_iteminfo_crc();
    EXPECT_EQ(only(), expected(10050, {{6, crc32(0, reinterpret_cast<const Bytef*>(i.data()), uInt(i.size()))}}, 10,
                               {4}));
    msg::pack_item props;
    *props.add_item() = me()->get_prop(3001);
    const std::string p = props.SerializeAsString();
    me()->check_propinfo_crc();
    EXPECT_EQ(only(), expected(10052, {{6, crc32(0, reinterpret_cast<const Bytef*>(p.data()), uInt(p.size()))}}, 10,
                               {4}));
}

TEST_F(Requests, LeaderAndLineUp)
{
    me()->set_battlecards(Ids{});
    me()->set_leadercard(7);
    EXPECT_EQ(me()->battlecards(), (Ids{7}));
    // On an empty lineup the leader becomes its only card; the request is 6 header bytes plus the
    // 8-byte id, 14 in all.
    EXPECT_EQ(only(), expected(10030, {{6, 7}}, 14));
    me()->set_battlecards(Ids{3, 4});
    me()->set_leadercard(7);
    // With a lineup present, the leader replaces the first card, so {3, 4} becomes {7, 4}.
    EXPECT_EQ(me()->battlecards(), (Ids{7, 4}));
    // Drops that command so that the next only() sees just the lineup change.
    only();

    me()->change_battlemembers(Ids{11, 12, 0});
    EXPECT_EQ(me()->battlecards(), (Ids{11, 12, 0}));
    // The count byte 3 sits at offset 6, then the 8-byte ids at 7, 15 and 23: 6 + 1 + 3 * 8 = 31
    // bytes.
    EXPECT_EQ(only(), expected(10032, {{6, 3}, {7, 11}, {15, 12}, {23, 0}}, 31, {1, 8, 8, 8}));

    // a count past 8 bits is refused, logged: nothing goes out, nothing changes
    me()->change_battlemembers(Ids(256, 1));
    EXPECT_TRUE(net->sent.empty());
    EXPECT_EQ(me()->battlecards(), (Ids{11, 12, 0}));
    EXPECT_EQ(logs.countContaining("command 10032 refused"), 1);
}

TEST_F(Requests, UpgradesEquippingAndProps)
{
    me()->levelup_card(0, Ids{1});
    EXPECT_TRUE(net->sent.empty());
    me()->levelup_card(5, Ids{1, 2});
    // Card id at offset 6, the 2-byte count 2 at 14, then ids 1 and 2 at 16 and 24: 32 bytes.
    EXPECT_EQ(only(), expected(10070, {{6, 5}, {14, 2}, {16, 1}, {24, 2}}, 32, {8, 2, 8, 8}));

    me()->send_change_item(5, 9);
    EXPECT_EQ(only(), expected(10100, {{6, 5}, {14, 9}}, 24));

    // no materials: no coin check
    me()->send_item_levelup(9, Ids{});
    EXPECT_EQ(only(), expected(10102, {{6, 9}}, 16));
    // two swords of level 1 cost 2 * (100 + 1 * 10) coins
    me()->add_item(item(1, 2001, 1));
    me()->add_item(item(2, 2001, 1));
    // 2 * (100 + 1 * 10) = 220, so 219 is one coin short.
    me()->set_money(219);
    me()->send_item_levelup(9, Ids{1, 2});
    EXPECT_TRUE(net->sent.empty());
    EXPECT_TRUE(shown("ui_needalter"));
    // The shortage screen's parameter is 2.
    EXPECT_EQ(UIManager::sharedDirector()->getUICompomentPtrByName("ui_needalter")->getComponentParam()->getIntParam(),
              2);
    me()->set_money(220);
    me()->send_item_levelup(9, Ids{1, 2});
    EXPECT_EQ(only(), expected(10102, {{6, 9}, {14, 2}, {16, 1}, {24, 2}}, 32, {8, 2, 8, 8}));

    // the largest body holds 8,189 ids
    me()->levelup_card(5, Ids(8189, 1));
    // 6 + 8 + 2 + 8189 * 8 = 65528; one more id makes 65536, which no longer fits in 16 bits, so
    // 8190 ids are refused.
    EXPECT_EQ(only().size(), 65528u);
    me()->levelup_card(5, Ids(8190, 1));
    EXPECT_TRUE(net->sent.empty());
    EXPECT_EQ(logs.countContaining("command 10070 refused"), 1);
}

TEST_F(Requests, PropUse)
{
    me()->use_prop(4242, 1); // no row
    me()->use_prop(2001, 1); // not usable
    EXPECT_TRUE(net->sent.empty());

    me()->use_prop(3001, 3);
    // Prop id as 4 bytes at offset 6 and count as 2 bytes at 14: 16 bytes.
    EXPECT_EQ(only(), expected(10107, {{6, 3001}, {14, 3}}, 16, {4, 2}));

    // fragments go in the fixed number of their row (10)
    me()->add_prop(item(2201, 2201, 0, 9));
    me()->use_prop(2201, 1);
    EXPECT_TRUE(net->sent.empty());
    // 9 fragments are fewer than the row's 10, so only reminder 87 comes; with 10 held, the
    // request carries 10 although 1 was asked.
    EXPECT_EQ(reminders, (std::vector<int>{87}));
    me()->add_prop(item(2201, 2201, 0, 10));
    me()->use_prop(2201, 1);
    EXPECT_EQ(only(), expected(10107, {{6, 2201}, {14, 10}}, 16, {4, 2}));
}

TEST_F(Requests, UpgradeAllowedBelowThePlayerLevel)
{
    me()->set_level(10);
    me()->add_card(hero(1, 1001, 9));
    me()->add_card(hero(2, 1001, 10));
    me()->add_item(item(3, 2001, 10));
    // A hero at level 9 passes under player level 10; one at level 10, equal to it, does not.
    EXPECT_TRUE(me()->checkHeroOrEquipLevel(1, 0));
    EXPECT_FALSE(me()->checkHeroOrEquipLevel(2, 0));
    EXPECT_FALSE(me()->checkHeroOrEquipLevel(3, 2));
    // A card id that is not held counts as level 0 and passes.
    EXPECT_TRUE(me()->checkHeroOrEquipLevel(99, 1)); // not held: level 0
    EXPECT_FALSE(me()->checkHeroOrEquipLevel(1, 7));
    EXPECT_EQ(reminders, (std::vector<int>{41, 39}));
}

TEST_F(Requests, TutorialBattleWithABorrowedHero)
{
    const int before = net->getCmdCounter();
    me()->firstEnterBattle();
    EXPECT_EQ(only(), expected(10108, {}, 6));
    // The counter stays put because no reply is awaited.
    EXPECT_EQ(net->getCmdCounter(), before); // no reply comes for it
    EXPECT_EQ(me()->get_card(MainCharacter::TUTORIAL_HERO).dwbaseid(), 9003u);
    EXPECT_EQ(me()->battlecards(), (Ids{MainCharacter::TUTORIAL_HERO}));
    EXPECT_EQ(BattleModule::lastStartedStage(), 9999);

    me()->firstExitBattle();
    EXPECT_EQ(only(), expected(10108, {}, 6));
    EXPECT_EQ(net->getCmdCounter(), before);
    // Leaving the battle removes the borrowed hero and empties the lineup.
    EXPECT_EQ(me()->get_cardData(MainCharacter::TUTORIAL_HERO), nullptr);
    EXPECT_TRUE(me()->battlecards().empty());
    EXPECT_TRUE(shown("ui_firstExitBattle"));
}

TEST_F(Requests, LoginByPhase)
{
    me()->login();
    // Without a zone id, login only raises reminder 86: no loading screen and no task.
    EXPECT_EQ(reminders, (std::vector<int>{86})); // no zone
    EXPECT_FALSE(shown("ui_loading"));
    EXPECT_TRUE(tasks.empty());

    me()->setZoneId(3);
    GameState::instance()->setState(GameState::STATE_NONE);
    me()->login();
    EXPECT_TRUE(shown("ui_loading"));
    // From STATE_NONE, login shows the loading screen and queues connect_to_flserver.
    EXPECT_EQ(tasks, (std::vector<std::string>{"connect_to_flserver"}));
    GameState::instance()->setState(GameState::STATE_FLDONE);
    me()->login();
    GameState::instance()->setState(GameState::STATE_GATEWAY);
    me()->login();
    // The two later phases together add only connect_to_gateway.
    EXPECT_EQ(tasks, (std::vector<std::string>{"connect_to_flserver", "connect_to_gateway"}));
}

} // namespace
