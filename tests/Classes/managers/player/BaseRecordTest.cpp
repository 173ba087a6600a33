// Base values: caps, the stamina reminder, level-up deferral, VIP level.
#include "GameTime.h"
#include "PlayerTestSupport.h"

using namespace playertest;

namespace {

// enter sets the base record with id 77 and the name "hero", passing 0 for every field it does not
// take.
class BaseRecord : public PlayerTest {
protected:
    void enter(uint32_t level, uint32_t strength, uint32_t maxStrength, uint32_t energy = 0,
               uint32_t maxEnergy = 0)
    {
        me()->modifyPlayerBaseInfo(77, level, 0, 0, 0, 0, strength, maxStrength, 0, energy, maxEnergy, 0, 0,
                                   0, 0, "hero");
    }
    // Reads the reminder key; clearReminder writes "none", so an unchanged value shows that
    // nothing was written.
    static std::string reminder()
    {
        return cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("localnotication_2", "");
    }
    static void clearReminder()
    {
        cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("localnotication_2", "none");
    }
};

TEST_F(BaseRecord, StaminaAndEnergyCaps)
{
    struct Case {
        uint32_t level, maximum, value, stored;
    };
    // up to level 15 the maximum caps; from 16 on the cap is 300
    const Case cases[] = {{15, 120, 200, 120}, {16, 120, 200, 200}, {16, 120, 350, 300},
                          {1, 0, 5, 0},        {30, 500, 400, 300}, {15, 120, 100, 100}};
    for (const Case& c : cases) {
        // Example: level 16 with maximum 120 and value 350 stores 300, and level 1 with maximum 0
        // stores 0 whatever the value.
        enter(c.level, 0, c.maximum, 0, c.maximum);
        me()->set_str(c.value);
        me()->set_energy(c.value);
        EXPECT_EQ(me()->getBaseInfo()->getStrength(), c.stored) << c.level << "/" << c.value;
        EXPECT_EQ(me()->getBaseInfo()->getEnergy(), c.stored) << c.level << "/" << c.value;
        // modifyStrength applies the same cap as set_str.
        me()->getBaseInfo()->modifyStrength(c.value);
        EXPECT_EQ(me()->getBaseInfo()->getStrength(), c.stored);
    }
    // level 16, maximum 120, stamina 150: not full, the cap is 300
    enter(16, 150, 120);
    EXPECT_FALSE(me()->checkStrFull());
    enter(15, 120, 120);
    // At level 15 with stamina equal to its maximum of 120, the check reads full.
    EXPECT_TRUE(me()->checkStrFull());
}

TEST_F(BaseRecord, StaminaReminderAgainstTheMaximum)
{
    clearReminder();
    enter(20, 150, 120);
    me()->calStrFullTime();
    EXPECT_EQ(reminder(), "none"); // above the maximum: nothing written

    enter(10, 100, 120);
    const uint64_t before = uint64_t(time(nullptr));
    // Stamina 100 under a maximum of 120 writes "2@" and a due time: (120 - 100) * 300 = 6000
    // seconds after now, bounded by the clock read before and after.
    me()->set_str(100);
    const std::string text = reminder();
    ASSERT_EQ(text.substr(0, 2), "2@");
    const uint64_t due = std::stoull(text.substr(2));
    EXPECT_GE(due, before + 20 * 300);
    EXPECT_LE(due, uint64_t(time(nullptr)) + 20 * 300);
}

TEST_F(BaseRecord, EverySetterPostsOnce)
{
    // Counts every "onUpdatePlayerInfo" post: one from enter and seven from the setters make 8.
    NotificationCounter posts("onUpdatePlayerInfo");
    enter(10, 0, 100);
    me()->set_money(5);
    me()->set_gold(6);
    me()->set_exploit(7);
    me()->set_campID(2);
    me()->set_energy(3);
    me()->set_exp(9);
    me()->set_level(10); // same level: only the post
    EXPECT_EQ(posts.count, 8);
    const PlayerBaseInfo* b = me()->getBaseInfo();
    EXPECT_EQ(b->getMoney(), 5u);
    EXPECT_EQ(b->getGold(), 6u);
    EXPECT_EQ(b->getExploit(), 7u);
    EXPECT_EQ(b->getCampID(), 2u);
    EXPECT_EQ(me()->getlevel(), 10u);
    EXPECT_FALSE(me()->isLevelUpPending());
}

TEST_F(BaseRecord, ExperienceKeepsSixtyFourBits)
{
    // 2^40 comes back whole, beyond 32 bits.
    me()->set_exp(uint64_t(1) << 40);
    EXPECT_EQ(me()->getBaseInfo()->getExp(), uint64_t(1) << 40);
    me()->set_exp(5);
    EXPECT_EQ(me()->getBaseInfo()->getExp(), 5u);
}

TEST_F(BaseRecord, ModifyPostsBeforeTakingTheTimeMarks)
{
    // A fixed clock keeps the timestamp known; it is reset at the end of the test.
    GameTime::instance()->setClock([] { return time_t(1000000); });
    PlayerBaseInfo* b = me()->getBaseInfo();
    b->strengthTime = 1;
    b->energyTime = 1;
    NotificationCounter posts("onUpdatePlayerInfo");
    uint32_t seenMark = 0;
    uint32_t seenLevel = 0;
    // The probe runs inside the post and captures the record as observers see it at that moment.
    posts.probe = [&] {
        seenMark = b->strengthTime;
        seenLevel = b->getLevel();
    };
    // The twelfth number lands in getDeergyElapse and the last one in the camp id.
    me()->modifyPlayerBaseInfo(1, 12, 300, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, "名字");
    EXPECT_EQ(posts.count, 1);
    EXPECT_EQ(seenMark, 1u);  // observers still see the old mark
    EXPECT_EQ(seenLevel, 12u); // but the new values
    EXPECT_EQ(b->strengthTime, GameTime::instance()->getTimestamp());
    EXPECT_EQ(b->energyTime, b->strengthTime);
    EXPECT_EQ(b->getName(), "名字");
    EXPECT_EQ(b->getDeergyElapse(), 12u);
    EXPECT_EQ(b->getCampID(), 15u);
    GameTime::instance()->setClock(nullptr);
}

TEST_F(BaseRecord, LevelUpWaitsForTheEndOfABusyStatus)
{
    enter(10, 0, 0);
    // While busy, a rise in level is held back; a second busy status keeps it pending and only the
    // normal status releases it.
    me()->setUserStatus(USER_STATUS_BUSY);
    me()->set_level(11);
    me()->set_level(12);
    EXPECT_TRUE(me()->isLevelUpPending());
    me()->setUserStatus(USER_STATUS_BUSY);
    EXPECT_TRUE(me()->isLevelUpPending());
    me()->setUserStatus(USER_STATUS_NORMAL);
    EXPECT_FALSE(me()->isLevelUpPending());

    // outside a battle nothing is deferred
    me()->set_level(13);
    EXPECT_FALSE(me()->isLevelUpPending());
    // a lower level defers nothing either
    me()->setUserStatus(USER_STATUS_BUSY);
    // Busy again, but 9 is below the current 13, so nothing waits.
    me()->set_level(9);
    EXPECT_FALSE(me()->isLevelUpPending());
}

TEST_F(BaseRecord, VipLevelFromTheRechargeTotal)
{
    // sample steps: level 1 at 100, 2 at 500, ... 6 at 10000 (ten times the total)
    struct Case {
        uint64_t total;
        int level;
    };
    // Example: 49 gives 490, short of 500, so level 1, and 50 gives exactly 500, level 2. Totals
    // whose tenfold no longer fits in 32 bits, such as 429496730, still give 6.
    const Case cases[] = {{0, 0},    {9, 0},    {10, 1},   {30, 1},   {49, 1},
                          {50, 2},   {999, 5},  {1000, 6}, {uint64_t(429496730), 6},
                          {uint64_t(1) << 62, 6}};
    for (const Case& c : cases) {
        msg::vip_get_step step;
        step.set_charge_num(c.total);
        me()->set_charge_info(step);
        EXPECT_EQ(me()->getCurrentVipLevel(), c.level) << c.total;
    }
}

} // namespace
