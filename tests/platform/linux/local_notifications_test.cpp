// Local reminders: the fixed set at launch, the dynamic set rebuilt from the ten slots.
#include "platform_test_util.h"

#include "LocalNotifications.h"

namespace {

using N = LocalNotifications::Notification;

// Keeps only reminders flagged needdel, the ones made from slots, in scheduled() order.
std::vector<N> dynamicOnes()
{
    std::vector<N> out;
    for (const N& n : LocalNotifications::scheduled())
        if (n.needdel) out.push_back(n);
    return out;
}

TEST_F(PlatformTest, LaunchClearsEverythingAndSchedulesTheFixedReminders)
{
    cocos2d::CCUserDefault* settings = cocos2d::CCUserDefault::sharedUserDefault();
    // A stale slot and a leftover reminder, both of which setupAtLaunch must clear.
    settings->setStringForKey("localnotication_2", "2@1900000000");
    LocalNotifications::schedule(N()); // left from a previous run
    const time_t now = 1700000000;
    LocalNotifications::setupAtLaunch(now);

    EXPECT_EQ(0, LocalNotifications::badgeNumber());
    for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ("", settings->getStringForKey(LocalNotifications::slotKey(slot).c_str()));
    std::vector<N> list = LocalNotifications::scheduled();
    ASSERT_EQ(6u, list.size());
    // 604800 s is seven days, a weekly reminder.
    EXPECT_EQ(now + 604800, list[0].fireDate);
    EXPECT_EQ(LocalNotifications::kRepeatWeekday, list[0].repeat);
    EXPECT_EQ("perweek", list[0].tag);
    for (int k = 1; k <= 3; ++k) {
        // 259200 s is three days, so k = 1, 2, 3 fire at +3, +6 and +9 days.
        EXPECT_EQ(now + k * 259200LL, list[k].fireDate);
        EXPECT_EQ(LocalNotifications::kRepeatNone, list[k].repeat); // one-shot
    }
    long long noon = 0;
    // Parsed rather than written as a constant because a local date depends on the time zone.
    ASSERT_TRUE(LocalNotifications::parseLocalDate("2014-6-21 12:00:00", noon));
    EXPECT_EQ(noon, list[4].fireDate);
    // Six hours after noon is 18:00 the same day, repeating daily.
    EXPECT_EQ(noon + 6 * 3600, list[5].fireDate);
    EXPECT_EQ(LocalNotifications::kRepeatDay, list[5].repeat);
    EXPECT_EQ(" 进入游戏", list[5].action);
    for (const N& n : list) EXPECT_FALSE(n.needdel);
    EXPECT_TRUE(logHas("perdays,content:窈窕动人的乐师妹子邀您一起吃饭，来吗？"));

    long long ignored = 0;
    // Month 13 is out of range and is rejected.
    EXPECT_FALSE(LocalNotifications::parseLocalDate("2014-13-21 12:00:00", ignored));
    EXPECT_FALSE(LocalNotifications::parseLocalDate("soon", ignored));
}

TEST_F(PlatformTest, BackgroundRebuildsOneDynamicReminderPerSlot)
{
    LocalNotifications::setupAtLaunch(1700000000);
    cocos2d::CCUserDefault* settings = cocos2d::CCUserDefault::sharedUserDefault();
    settings->setStringForKey("localnotication_1", "1@1700003600");
    settings->setStringForKey("localnotication_2", "2@1700007200");
    // Slot values have the form kind@time. Slot 7 lacks the @ and is skipped with a log line.
    settings->setStringForKey("localnotication_5", "3@1700009000");
    settings->setStringForKey("localnotication_7", "no separator");

    LocalNotifications::rebuildDynamic();
    // The second rebuild replaces the first set of dynamic reminders instead of adding to it.
    LocalNotifications::rebuildDynamic(); // twice in a row: still one per slot
    std::vector<N> dyn = dynamicOnes();
    ASSERT_EQ(3u, dyn.size());
    EXPECT_EQ(1700003600, dyn[0].fireDate);
    EXPECT_EQ("主人，新鲜的贡品又到了，快去收钱吧！", dyn[0].body);
    EXPECT_EQ("主人，体力满了。石魔巨龙他们又想念您的拳头了！", dyn[1].body);
    EXPECT_EQ("", dyn[2].body); // another kind: badge only
    // Kind 3 has no text and sets only a badge of 1.
    EXPECT_EQ(1, dyn[2].badge);
    // The 6 fixed reminders plus 3 dynamic ones give 9.
    EXPECT_EQ(9u, LocalNotifications::scheduled().size()); // the fixed ones stay
    EXPECT_TRUE(logHas("skipped the entry no separator"));

    // The slots are kept; a cleared slot drops its reminder at the next rebuild.
    settings->setStringForKey("localnotication_1", "");
    LocalNotifications::rebuildDynamic();
    // Clearing slot 1 removes only its reminder, and the other two remain.
    EXPECT_EQ(2u, dynamicOnes().size());
}

TEST_F(PlatformTest, AnUnreadableListStartsAfresh)
{
    std::ofstream(LocalNotifications::storePath()) << "{ not json";
    // Unparseable stored data is logged and treated as an empty list.
    LocalNotifications::rebuildDynamic();
    EXPECT_TRUE(logHas("is not readable"));
    EXPECT_TRUE(LocalNotifications::scheduled().empty());
}

} // namespace
