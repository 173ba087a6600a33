// PvP opponents: the line-up order of an opponent's cards and who owns the
// records.
#include <gtest/gtest.h>

#include "AthleticsManager.h"
#include "PVPUserManager.h"

namespace {

msg::pvp_hero_info card(uint64_t thisid, uint32_t level)
{
    msg::pvp_hero_info h;
    h.set_qwthisid(thisid);
    h.set_level(level);
    return h;
}

TEST(PvpOpponents, BattleCardsFollowTheLineUp)
{
    struct Case {
        const char* what;
        std::vector<uint64_t> lineUp;
        std::vector<std::pair<uint64_t, uint32_t>> cards; // this-id, level
        std::vector<uint32_t> levels;                     // of the cards returned
    };
    const Case cases[] = {
        {"0 and ids without a card left out", {5, 0, 9, 7}, {{5, 1}, {9, 2}}, {1, 2}},
        {"one id twice", {9, 5, 9}, {{5, 1}, {9, 2}}, {2, 1, 2}},
        {"a card added again overwrites", {5}, {{5, 1}, {5, 8}}, {8}},
        {"nothing", {}, {{5, 1}}, {}},
    };
    for (const Case& c : cases) {
        BaseUser user;
        for (const auto& k : c.cards)
            user.add_card(card(k.first, k.second), 0);
        user.set_battlecards(c.lineUp);
        std::vector<uint32_t> levels;
        for (const msg::pvp_hero_info* h : user.getBattleCardsData())
            levels.push_back(h->level());
        EXPECT_EQ(levels, c.levels) << c.what;
    }
    // The same id twice is the same stored card; the record's own line-up
    // assigned to itself stays.
    BaseUser user;
    user.add_card(card(4, 1), 0);
    user.set_battlecards({4, 4});
    EXPECT_EQ(user.getBattleCardsData()[0], user.getBattleCardsData()[1]);
    msg::camp_match_hero hero;
    hero.set_qwthisid(6);
    hero.set_attack(70);
    std::vector<msg::camp_match_hero> camp = {hero};
    user.setHeroes(camp);
    ASSERT_EQ(user.getBattleCardsData().size(), 1u);
    EXPECT_EQ(user.getBattleCardsData()[0]->attack(), 70u);
}

// The manager owns what it keeps (the replaced and the remaining records are
// freed: leak-checked builds see it).
TEST(PvpOpponents, TheManagerKeepsOneRecordPerIdAndOneBattleOpponent)
{
    PVPUserManager manager;
    EXPECT_FALSE(manager.addUser(nullptr));
    BaseUser* first = new BaseUser();
    first->userID = 3;
    EXPECT_TRUE(manager.addUser(first));
    EXPECT_TRUE(manager.addUser(first)) << "the kept record handed in again";
    EXPECT_EQ(manager.getUser(3), first);
    BaseUser* second = new BaseUser();
    second->userID = 3;
    EXPECT_TRUE(manager.addUser(second));
    EXPECT_EQ(manager.getUser(3), second);
    EXPECT_EQ(manager.getUser(4), nullptr);

    std::unique_ptr<BaseUser> camp(new BaseUser());
    camp->userID = 8;
    BaseUser* opponent = manager.keepBattleOpponent(std::move(camp));
    EXPECT_EQ(manager.getBattleOpponent(), opponent);
    std::unique_ptr<BaseUser> arena(new BaseUser());
    arena->userID = 9;
    manager.keepBattleOpponent(std::move(arena));
    EXPECT_EQ(manager.getBattleOpponent()->userID, 9u);
    EXPECT_EQ(manager.getUser(9), nullptr) << "not a plunder opponent";
    EXPECT_TRUE(manager.getAllianceScore()->empty());
}

TEST(PvpOpponents, ArenaExchangeRecordStartsAsTheCommand)
{
    AthleticsManager arena;
    const Cmd::stClickExchange* e = arena.getExchangeInfo();
    // Fields of a packed command are copied (unary +) before a check binds a reference.
    EXPECT_EQ(+e->cmdid, 10166);
    EXPECT_EQ(+e->timestamp, 0u);
    EXPECT_EQ(+e->entry, 0u);
    EXPECT_EQ(+e->flag, 0);
    EXPECT_EQ(+e->value, 0u);
    EXPECT_EQ(arena.myRank + arena.challengedRank + arena.runeCrystals, 0u);
}

} // namespace
