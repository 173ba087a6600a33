/*
 * Checks the BattleProperty singleton, which adds up percentage changes separately for each camp
 * and id, and its scaleHP helper. scaleHP applies such a percentage to an unsigned HP value,
 * keeping at least 1 HP and saturating at the maximum instead of wrapping.
 */
#include "BattleProperty.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

class BattlePropertyTest : public ::testing::Test
{
protected:
    // Resetting both before and after each test keeps totals left in the singleton from leaking
    // into other tests.
    void SetUp() override { BattleProperty::getInstance()->reset(); }
    void TearDown() override { BattleProperty::getInstance()->reset(); }
};

TEST_F(BattlePropertyTest, AddReduceAndReadPerSideAndId)
{
    BattleProperty* p = BattleProperty::getInstance();
    // The key is the camp value, an underscore and the id; the Player camp prints as 2.
    EXPECT_EQ("2_1005", BattleProperty::makeKey(CarmpType_Player, 1005));
    EXPECT_EQ(0, p->getPropert(CarmpType_Player, 1005));

    p->reducePropert(CarmpType_Enemy, 1003, 10);
    EXPECT_EQ(-10, p->getPropert(CarmpType_Enemy, 1003));
    p->reducePropert(CarmpType_Enemy, 1003, 10);
    EXPECT_EQ(-20, p->getPropert(CarmpType_Enemy, 1003));

    p->addPropert(CarmpType_Player, 1001, 15);
    p->addPropert(CarmpType_Player, 1001, 5);
    EXPECT_EQ(20, p->getPropert(CarmpType_Player, 1001));
    EXPECT_EQ(0, p->getPropert(CarmpType_Enemy, 1001));  // sides are apart

    p->reset();
    EXPECT_EQ(0, p->getPropert(CarmpType_Player, 1001));
    EXPECT_EQ(0, p->getPropert(CarmpType_Enemy, 1003));
}

TEST_F(BattlePropertyTest, TowerAndLostStageReductionsAddUp)
{
    BattleProperty* p = BattleProperty::getInstance();
    unsigned int defsub = 100;
    // With defsub 100 this reduces by 100 × 100 / 200 = 50; the 10 below makes -60 in total.
    // scaleHP(1000, -60) then gives 400.
    p->reducePropert(CarmpType_Enemy, 1003, static_cast<int>(defsub * 100 / (defsub + 100)));
    p->reducePropert(CarmpType_Enemy, 1003, 10);
    int change = p->getPropert(CarmpType_Enemy, 1003);
    EXPECT_EQ(-60, change);
    EXPECT_EQ(400u, BattleProperty::scaleHP(1000, change));
}

TEST_F(BattlePropertyTest, ScaleHPNeverWrapsTheUnsignedValue)
{
    const struct
    {
        unsigned long long hp;
        int percent;
        unsigned long long want;
    } cases[] = {
        {1000, 0, 1000},
        {1000, 50, 1500},
        {1000, -10, 900},
        {999, -50, 499},              // truncating
        {1000, -100, 1},              // all of it gone: one hit point is left
        {1000, -250, 1},
        {0, -250, 0},
        {1000, INT_MIN, 1},
        {ULLONG_MAX / 50, 100, ULLONG_MAX / 50 * 2},
        {ULLONG_MAX, 100, ULLONG_MAX},  // saturates
        {18264103043276783779ull, 1, ULLONG_MAX},  // only the sum of the split parts passes the top
    };
    // Cases whose percent wipes out all HP leave 1 HP, except when the HP is already 0; the huge
    // cases check that the result saturates and never wraps.
    for (const auto& c : cases)
        EXPECT_EQ(c.want, BattleProperty::scaleHP(c.hp, c.percent)) << c.hp << " " << c.percent;
}

}
