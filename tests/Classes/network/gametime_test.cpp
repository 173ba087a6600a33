// The server clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "GameTime.h"

namespace {

// Holds a settable device time that the lambda given to setClock returns, so tests move the clock
// by hand.
struct FakeClock {
    time_t now = 1700000000;
};

Cmd::stGameTimeTimerUserCmd timeCmd(uint32_t serverTime)
{
    Cmd::stGameTimeTimerUserCmd cmd;
    // Zeroing the whole struct makes every unset byte 0, which the reply checks below rely on.
    memset(static_cast<void*>(&cmd), 0, sizeof(cmd));
    // 2 | 1 << 8 is 0x0102, stored as bytes 2,1.
    cmd.cmdid = 2 | 1 << 8;
    cmd.qwGameTime = serverTime;
    return cmd;
}

} // namespace

TEST(GameTimeTest, ServerClockFollowsTheLastTimeCommand)
{
    FakeClock clock;
    GameTime gt;
    gt.setClock([&clock] { return clock.now; });
    // Before any time command the offset is zero, so the server clock equals the device clock.
    EXPECT_EQ(gt.getTimestamp(), static_cast<unsigned>(clock.now)); // before any command

    auto cmd = timeCmd(1600000000);
    // The offset becomes 1600000000 - 1700000000 = -100000000; 90 seconds later the device reads
    // 1700000090, giving 1600000090.
    gt.setGameTime(&cmd);
    clock.now += 90;
    EXPECT_EQ(gt.getTimestamp(), 1600000090u);

    // A later device clock change moves the server clock with it.
    clock.now -= 1000;
    // 1700000090 - 1000 plus the same offset gives 1599999090, because the offset is kept, not the
    // absolute time.
    EXPECT_EQ(gt.getTimestamp(), 1599999090u);
    // A later time command replaces the offset.
    auto later = timeCmd(1800000000);
    gt.setGameTime(&later);
    // The offset is recomputed against the current device time, so the result is exactly the new
    // server time.
    EXPECT_EQ(gt.getTimestamp(), 1800000000u);
}

TEST(GameTimeTest, TimeCommandIsAnsweredAndTheAnswerNotCounted)
{
    FakeClock clock;
    GameTime gt;
    gt.setClock([&clock] { return clock.now; });
    std::vector<std::vector<unsigned char>> sent;
    int awaited = 3;
    // The first operation sends and counts a request. The second lowers the awaited count without
    // going below zero. Each answer triggers both, so the count returns to 3.
    gt.setReplySink(
        [&](const void* bytes, int length) {
            sent.emplace_back(static_cast<const unsigned char*>(bytes),
                              static_cast<const unsigned char*>(bytes) + length);
            ++awaited; // the send counts it as a request
            return true;
        },
        [&] {
            if (awaited >= 1)
                --awaited;
        });

    auto cmd = timeCmd(1500000000);
    clock.now += 5;
    // Each time command resets the offset before answering, so the estimate equals the received
    // 1500000000 although the device clock advanced.
    ASSERT_TRUE(gt.handleTimeCmd(&cmd, sizeof(cmd)));
    clock.now += 7;
    ASSERT_TRUE(gt.handleTimeCmd(&cmd, sizeof(cmd) + 3)); // trailing padding is fine
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(awaited, 3);
    for (const auto& reply : sent) {
        ASSERT_EQ(reply.size(), 22u);
        EXPECT_EQ(reply[0], 2);
        EXPECT_EQ(reply[1], 1);
        uint32_t estimate;
        memcpy(&estimate, reply.data() + 14, 4);
        EXPECT_EQ(estimate, 1500000000u);
        // The four head bytes after the id and the last four bytes are zero.
        for (int i : {2, 3, 4, 5, 18, 19, 20, 21})
            EXPECT_EQ(reply[i], 0) << i;
    }

    // Too short to carry a time: ignored, nothing sent, clock unchanged.
    const unsigned before = gt.getTimestamp();
    auto other = timeCmd(42);
    // 9 bytes are one short of the 10 that the time command needs.
    EXPECT_FALSE(gt.handleTimeCmd(&other, 9));
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(gt.getTimestamp(), before);
}

TEST(GameTimeTest, CountDownTexts)
{
    // 90061 = 25 * 3600 + 60 + 1. Hours are not wrapped at 24.
    EXPECT_STREQ(GameTime::getTimeCountDownString(90061), "25:01:01");
    EXPECT_STREQ(GameTime::getTimeCountDownString(59), "00:00:59");
    EXPECT_STREQ(GameTime::getTimeCountDownString(0), "00:00:00");

    // Only the largest whole unit is shown, truncated: 3700 seconds gives 1 hour, and 125 seconds
    // gives 2 minutes.
    EXPECT_STREQ(GameTime::formatTimeCountDownString(3700), "1小时");
    EXPECT_STREQ(GameTime::formatTimeCountDownString(125), "2分钟");
    EXPECT_STREQ(GameTime::formatTimeCountDownString(59), "59秒");
    // 0 writes nothing: the previous text stays.
    EXPECT_STREQ(GameTime::formatTimeCountDownString(0), "59秒");
    EXPECT_STREQ(GameTime::formatTimeCountDownString(90061), "25小时");
}

TEST(GameTimeTest, CalendarConversions)
{
    // Fixing the zone to UTC makes the calendar fields below independent of the machine's zone.
    setenv("TZ", "UTC", 1);
    tzset();
    stGameDateTime d;
    GameTime::timeGetTimeData(&d, 1700000000ull); // 2023-11-14 22:13:20 UTC
    // The year counts from 1900 and the month from 0.
    EXPECT_EQ(d.year, 123);
    EXPECT_EQ(d.month, 10);
    EXPECT_EQ(d.day, 14);
    EXPECT_EQ(d.hour, 22);
    EXPECT_EQ(d.minute, 13);
    EXPECT_EQ(d.second, 20);
    // Only the low 32 bits count.
    stGameDateTime e;
    GameTime::timeGetTimeData(&e, 1700000000ull + (1ull << 32));
    EXPECT_EQ(memcmp(&d, &e, sizeof(d)), 0);

    struct Case {
        stGameDateTime date;
        unsigned long long seconds;
    };
    const Case cases[] = {
        {{0, 0, 1, 0, 0, 0}, 86400ull},
        {{1, 0, 0, 0, 0, 0}, 366ull * 86400},
        {{3, 0, 0, 0, 0, 0}, (366ull + 730) * 86400},
        {{4, 0, 0, 0, 0, 0}, 1461ull * 86400},
        {{4, 2, 0, 1, 2, 3}, (1461ull + 31 + 29) * 86400 + 3600 + 120 + 3},
        {{5, 2, 0, 0, 0, 0}, (1461ull + 366 + 31 + 28) * 86400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTime::timeGetTimeSecond(&c.date), c.seconds) << c.date.year << "/" << c.date.month;
}

TEST(GameTimeTest, GameCalendarRunsFasterAndCountsDays)
{
    setenv("TZ", "UTC", 1);
    tzset();
    FakeClock clock;
    GameTime gt;
    gt.setClock([&clock] { return clock.now; });
    auto cmd = timeCmd(1700000000);
    gt.setGameTime(&cmd);
    // The game clock runs 122 times the server time.
    gt.update();
    // 122 x 1,700,000,000 = 207,400,000,000; its low 32 bits are 1,241,569,792
    // seconds: 2009-05-06 00:29:52 UTC (year from 1900, month from 0).
    EXPECT_STREQ(gt.getTimeString(), "0109年04月06日00时29分");
    EXPECT_FALSE(gt.isDayNumChanged()); // first call only remembers
    // 86400 / 122 = 708, plus 1 gives 709 device seconds, or 86498 game seconds, which passes one
    // game day.
    clock.now += 86400 / 122 + 1;        // one game day later
    gt.update();
    EXPECT_TRUE(gt.isDayNumChanged());
    // The change is reported once; the next query compares against the day just remembered.
    EXPECT_FALSE(gt.isDayNumChanged());
}
