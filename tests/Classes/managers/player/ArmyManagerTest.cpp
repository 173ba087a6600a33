// The guild mirror's member order and the player's places in its lists.
#include <array>

#include "ArmyManager.h"
#include "PlayerTestSupport.h"

namespace {

// SELF is the player's character id, and the manager is destroyed before and after each test so
// every test starts from a fresh one.
class Army : public playertest::PlayerTest {
protected:
    enum : uint64_t { SELF = 4242 };
    void SetUp() override
    {
        playertest::PlayerTest::SetUp();
        ArmyManager::destroyInstance();
        // The player's base info uses SELF as its id, so the manager can find the player in its
        // member and house lists.
        me()->modifyPlayerBaseInfo(SELF, 20, 0, 0, 0, 0, 50, 120, 0, 20, 60, 0, 0, 0, 1, "自己");
    }
    void TearDown() override
    {
        ArmyManager::destroyInstance();
        playertest::PlayerTest::TearDown();
    }
    static ArmyManager* army() { return ArmyManager::instance(); }

    // Members as (charid, level, position); the sorted charids.
    static std::vector<uint32_t> sorted(const std::vector<std::array<uint32_t, 3>>& members)
    {
        // Resetting the manager gives each case an empty member list to fill.
        ArmyManager::destroyInstance();
        for (const auto& m : members) {
            corps::CorpsUserInfo* u = army()->getOpMemberList()->add_user_list();
            u->set_charid(m[0]);
            u->set_level(m[1]);
            u->set_position(m[2]);
        }
        army()->sortOpMemberList();
        std::vector<uint32_t> ids;
        for (const corps::CorpsUserInfo& u : army()->getOpMemberList()->user_list())
            ids.push_back(u.charid());
        return ids;
    }
    // Replaces the whole house list with one entry per character id.
    static void houses(const std::vector<uint32_t>& charids)
    {
        corps::RetCorpsMembers list;
        for (uint32_t id : charids)
            list.add_list()->set_charid(id);
        army()->setMemberHouseList(list);
    }
};

TEST_F(Army, MemberOrder)
{
    struct Case {
        const char* what;
        std::vector<std::array<uint32_t, 3>> members; // charid, level, position
        std::vector<uint32_t> order;
    };
    // The expected orders put position 1 first, then position 2, then position 0, each group by
    // level descending; for example, master 4, deputies 3 (35) and 1 (20), then plain member 2
    // gives 4, 3, 1, 2.
    const std::vector<Case> cases = {
        {"no members", {}, {}},
        {"one member", {{1, 5, 0}}, {1}},
        {"a deputy before plain members of any level", {{1, 30, 0}, {2, 50, 0}, {3, 40, 2}}, {3, 2, 1}},
        {"the master of the middle level first", {{1, 10, 0}, {2, 30, 0}, {3, 20, 1}}, {3, 2, 1}},
        {"the lowest master first, the others by level", {{1, 10, 1}, {2, 60, 0}, {3, 40, 0}, {4, 50, 0}},
         {1, 2, 4, 3}},
        {"two deputies keep their level order", {{1, 20, 2}, {2, 90, 0}, {3, 35, 2}, {4, 5, 1}}, {4, 3, 1, 2}},
        {"a deputy below a plain member still leads it", {{1, 60, 0}, {2, 59, 2}}, {2, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sorted(c.members), c.order) << c.what;
}

TEST_F(Army, SelfInTheMemberList)
{
    // With no members the player has no place, so -1.
    EXPECT_EQ(army()->getSelfIndexOfOpMemberList(), -1);
    for (uint32_t id : {7u, uint32_t(SELF), 9u})
        army()->getOpMemberList()->add_user_list()->set_charid(id);
    // SELF was added second, so its index is 1.
    EXPECT_EQ(army()->getSelfIndexOfOpMemberList(), 1);
    // A character id past 32 bits is never a guild record's.
    me()->modifyPlayerBaseInfo((uint64_t(1) << 32) | SELF, 20, 0, 0, 0, 0, 50, 120, 0, 20, 60, 0, 0, 0, 1, "自己");
    EXPECT_EQ(army()->getSelfIndexOfOpMemberList(), -1);
}

TEST_F(Army, OwnHousePlace)
{
    houses({3, 4});
    // SELF is absent from the new list, so -1.
    EXPECT_EQ(army()->getHouseIndex(), -1);
    // Looked up again while unknown: the last of the player's places.
    army()->getMemberHouseList()->add_list()->set_charid(SELF);
    army()->getMemberHouseList()->add_list()->set_charid(SELF);
    // SELF now sits at indices 2 and 3, and 3 is returned.
    EXPECT_EQ(army()->getHouseIndex(), 3);
    // Kept while the list is only edited, found again in a new list.
    army()->getMemberHouseList()->mutable_list(3)->set_charid(0);
    EXPECT_EQ(army()->getHouseIndex(), 3);
    houses({SELF, 8});
    // setMemberHouseList makes the place be looked up again, and SELF is now at 0.
    EXPECT_EQ(army()->getHouseIndex(), 0);
    army()->leaveGuild();
    houses({8, 9, SELF});
    // After leaving, a new list still gives SELF's place, here 2.
    EXPECT_EQ(army()->getHouseIndex(), 2);
}

// leaveGuild keeps the guild info, both house records and the guild list.
TEST_F(Army, LeavingKeepsTheGuildRecords)
{
    army()->getArmyInfo()->set_id(5);
    army()->getMyHouseInfo()->set_charid(SELF);
    army()->getOherHouseInfo()->set_charid(9);
    army()->getArmyInfoList()->add_list()->set_id(5);
    houses({SELF});
    EXPECT_EQ(army()->getHouseIndex(), 0);
    army()->leaveGuild();
    EXPECT_EQ(army()->getArmyInfo()->id(), 5u);
    EXPECT_EQ(army()->getMyHouseInfo()->charid(), uint32_t(SELF));
    EXPECT_EQ(army()->getOherHouseInfo()->charid(), 9u);
    EXPECT_EQ(army()->getArmyInfoList()->list_size(), 1);
    // Only the place is looked up again.
    army()->getMemberHouseList()->mutable_list(0)->set_charid(8);
    // Unlike editing before leaving, which kept the place, the edit after leaving is searched
    // again, and with SELF gone the result is -1.
    EXPECT_EQ(army()->getHouseIndex(), -1);
}

} // namespace
