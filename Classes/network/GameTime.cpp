/*
 * Tracks the server clock from the gateway's time command. setGameTime stores the server time and
 * the device time at receipt, and getTimestamp, buildTimeReply and update work out the current
 * server time from that pair. handleTimeCmd checks the length, sets the time and calls confirm. On
 * its first call confirm refreshes the game date and day number, then sends the 22-byte reply
 * through the sink given to setReplySink. Static helpers format countdowns and dates into static
 * buffers and convert between seconds and broken-down dates.
 */
#include "GameTime.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCLog.h"

namespace {

// The global server clock, registered as the singleton's instance.
GameTime g_gameTime;

stGameDateTime fromTm(const struct tm& t)
{
    stGameDateTime d;
    d.year = t.tm_year;
    d.month = t.tm_mon;
    d.day = t.tm_mday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    return d;
}

} // namespace

GameTime::GameTime()
{
    // A random date stands in until update() derives one from the server clock.
    m_gameDate = GetRandDateTime();
}

GameTime::~GameTime() = default;

time_t GameTime::now() const
{
    return m_clock ? m_clock() : time(nullptr);
}

void GameTime::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void GameTime::setReplySink(ReplySender send, ReplyUncounter uncount)
{
    m_send = std::move(send);
    m_uncount = std::move(uncount);
}

unsigned int GameTime::getTimestamp()
{
    // The offset is device minus server time at receipt, so subtracting it gives server time:
    // received 900 at device 1000 makes the offset 100, and device 1050 later yields 950.
    return static_cast<unsigned int>(static_cast<long long>(now()) - m_offset);
}

void GameTime::initTimestamp()
{
    m_startTime = now();
}

void GameTime::setGameTime(const Cmd::stGameTimeTimerUserCmd* cmd)
{
    if (!cmd)
        return;
    m_serverTime = cmd->qwGameTime;
    m_receiptTime = now();
    // The difference is cut to 32 bits.
    m_offset = static_cast<int32_t>(static_cast<long long>(m_receiptTime) - m_serverTime);
}

bool GameTime::handleTimeCmd(const Cmd::NullCmd* cmd, unsigned int length)
{
    // The length check comes before qwGameTime at byte 6 is read.
    if (!cmd || length < sizeof(Cmd::stGameTimeTimerUserCmd)) {
        cocos2d::CCLog("[GameTime::handleTimeCmd]time command of %u bytes ignored", length);
        return false;
    }
    cocos2d::CCLog("收到时间消息 %d", cmd->byParam());
    setGameTime(reinterpret_cast<const Cmd::stGameTimeTimerUserCmd*>(cmd));
    cocos2d::CCLog("确认时间消息");
    confirm();
    return true;
}

void GameTime::buildTimeReply(Cmd::stGameTimeTimerReplyCmd* reply)
{
    std::memset(static_cast<void*>(reply), 0, sizeof(*reply));
    // byCmd 2 in the low byte and byParam 1 in the high byte give id 258.
    reply->cmdid = static_cast<uint16_t>(Cmd::TIME_USERCMD | Cmd::GAMETIME_TIMER_USERCMD_PARA << 8);
    // Server time at receipt plus the device seconds since then: 900 received at device 1000, with
    // now at 1030, gives 930.
    reply->clientServerTime = static_cast<uint32_t>(
        static_cast<long long>(now()) + m_serverTime - static_cast<long long>(m_receiptTime));
}

void GameTime::confirm()
{
    // Only the first confirm recomputes the date and seeds the day number.
    if (m_firstConfirm) {
        m_firstConfirm = 0;
        update();
        isDayNumChanged();
    }
    Cmd::stGameTimeTimerReplyCmd reply;
    buildTimeReply(&reply);
    // The reply is built either way; without a sender nothing is sent and the count is not taken
    // back.
    if (!m_send) {
        cocos2d::CCLog("[GameTime::confirm]no connection to answer the time command");
        return;
    }
    m_send(&reply, static_cast<int>(sizeof(reply)));
    if (m_uncount)
        m_uncount();
}

struct tm* GameTime::getFormatTime()
{
    time_t t = static_cast<time_t>(getTimestamp());
    return localtime(&t);
}

const char* GameTime::getTimeCountDownString(unsigned long long seconds)
{
    // Each call overwrites the same buffer. Hours do not wrap, so 90061 seconds gives 25:01:01.
    static char text[256];
    const unsigned long long hours = seconds / 3600;
    snprintf(text, sizeof(text), "%02llu:%02u:%02u", hours,
             static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
    return text;
}

const char* GameTime::formatTimeCountDownString(unsigned long long seconds)
{
    static char text[256];
    // Only the largest whole unit is written: 3700 gives 1 hour and 125 gives 2 minutes. At 0
    // seconds nothing is written and the previous call's text stays.
    if (seconds >= 3600)
        snprintf(text, sizeof(text), "%d小时", static_cast<int>(seconds / 3600));
    else if (seconds >= 60)
        snprintf(text, sizeof(text), "%d分钟", static_cast<int>(seconds / 60));
    else if (seconds >= 1)
        snprintf(text, sizeof(text), "%d秒", static_cast<int>(seconds));
    return text;
}

void GameTime::timeGetTimeData(stGameDateTime* out, unsigned long long seconds)
{
    if (!out)
        return;
    // Seconds are cut to 32 bits. If localtime_r fails, the output is zeroed.
    time_t t = static_cast<time_t>(static_cast<uint32_t>(seconds));
    struct tm local;
    if (!localtime_r(&t, &local)) {
        std::memset(out, 0, sizeof(*out));
        return;
    }
    *out = fromTm(local);
}

void GameTime::update()
{
    const long long server = static_cast<long long>(now()) + m_serverTime - m_receiptTime;
    // The game clock runs 122 times faster than the server clock: server second 1000 becomes
    // 122000.
    m_gameClock = 122ull * static_cast<unsigned long long>(server);
    time_t t = static_cast<time_t>(static_cast<uint32_t>(m_gameClock));
    struct tm local;
    if (localtime_r(&t, &local))
        m_gameDate = fromTm(local);
}

const char* GameTime::getTimeString()
{
    static char text[256];
    // Fields are printed as stored, so the year counts from 1900 and the month from 0.
    snprintf(text, sizeof(text), "%04u年%02u月%02u日%02u时%02u分",
             static_cast<unsigned>(m_gameDate.year), static_cast<unsigned>(m_gameDate.month),
             static_cast<unsigned>(m_gameDate.day), static_cast<unsigned>(m_gameDate.hour),
             static_cast<unsigned>(m_gameDate.minute));
    return text;
}

unsigned long long GameTime::timeGetTimeSecond(const stGameDateTime* date)
{
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!date)
        return 0;
    const long long year = date->year < 0 ? 0 : date->year;
    // Counts in 1461-day blocks of four years, each starting with a 366-day year. Year 5 is 1461 +
    // 366 days; months 0 and 1 of a non-leap year add 59, and day 3 adds 3, for 1889 days.
    long long days = 1461 * (year / 4);
    static const int kYearStart[4] = {0, 366, 366 + 365, 366 + 730};
    days += kYearStart[year % 4];
    const bool leap = year % 4 == 0;
    // The month is clamped to 0-12, and only the months before it are counted.
    const int months = date->month < 0 ? 0 : (date->month > 12 ? 12 : date->month);
    for (int m = 0; m < months; ++m)
        days += (m == 1 && leap) ? 29 : kMonthDays[m];
    days += date->day;
    return static_cast<unsigned long long>(days * 86400LL + date->hour * 3600LL +
                                           date->minute * 60LL + date->second);
}

unsigned long long GameTime::getDayNum()
{
    // The base is the start of the current game year, month 0, day 0.
    stGameDateTime start = {m_gameDate.year, 0, 0, 0, 0, 0};
    const unsigned long long base = timeGetTimeSecond(&start);
    return m_gameClock > base ? (m_gameClock - base) / 86400 : 0;
}

bool GameTime::isDayNumChanged()
{
    const unsigned long long day = getDayNum();
    // The first call only records the day, so it never reports a change.
    if (!m_haveDayNum) {
        m_haveDayNum = true;
        m_lastDayNum = day;
        return false;
    }
    if (day != m_lastDayNum) {
        m_lastDayNum = day;
        return true;
    }
    return false;
}

stGameDateTime GameTime::GetRandDateTime()
{
    stGameDateTime d;
    std::memset(&d, 0, sizeof(d));
    // Ranges are hour 0-23, day 0-29, year 0-2004 and month 0-11.
    d.hour = rand() % 24;
    d.day = rand() % 30;
    d.year = rand() % 2005;
    d.month = rand() % 12;
    return d;
}
