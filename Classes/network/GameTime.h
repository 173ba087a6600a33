#ifndef NETWORK_GAMETIME_H
#define NETWORK_GAMETIME_H

#include <cstdint>
#include <ctime>
#include <functional>

#include "NullCmd.h"
#include "Singleton.h"

// Broken-down time as the C library fills it: year from 1900, month 0-11.
struct stGameDateTime {
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
};

// The server clock: the offset between the device clock and the server time
// of the last time command. Main thread only.
class GameTime : public Dod::Singleton<GameTime> {
public:
    GameTime();
    ~GameTime() override;

    // Device clock minus the offset: the server's current time.
    virtual unsigned int getTimestamp();
    virtual void initTimestamp();
    virtual void setGameTime(const Cmd::stGameTimeTimerUserCmd* cmd);
    // Answers the time command and takes the answer back off the count of
    // requests awaiting a reply.
    virtual void confirm();
    virtual void update();
    virtual unsigned long long getDayNum();
    virtual bool isDayNumChanged();
    virtual const char* getTimeString();

    // Time command from the gateway (checked for length): log, set, confirm.
    bool handleTimeCmd(const Cmd::NullCmd* cmd, unsigned int length);
    // The 22-byte answer as confirm() sends it.
    void buildTimeReply(Cmd::stGameTimeTimerReplyCmd* reply);

    struct tm* getFormatTime();

    static const char* getTimeCountDownString(unsigned long long seconds);
    static const char* formatTimeCountDownString(unsigned long long seconds);
    static void timeGetTimeData(stGameDateTime* out, unsigned long long seconds);
    static unsigned long long timeGetTimeSecond(const stGameDateTime* date);
    static stGameDateTime GetRandDateTime();

    // Where confirm() sends its answer (the connection's counted send) and
    // how it takes the count back; set by the connection.
    typedef std::function<bool(const void*, int)> ReplySender;
    typedef std::function<void()> ReplyUncounter;
    void setReplySink(ReplySender send, ReplyUncounter uncount);

    // Device clock in seconds; replaceable for tests.
    typedef std::function<time_t()> Clock;
    void setClock(Clock clock);

    int32_t getOffset() const { return m_offset; }
    uint32_t getServerTime() const { return m_serverTime; }
    const stGameDateTime& getGameDate() const { return m_gameDate; }

private:
    time_t now() const;

    stGameDateTime m_gameDate;
    unsigned long long m_gameClock = 0;
    uint8_t m_firstConfirm = 1;
    uint32_t m_serverTime = 0;
    time_t m_receiptTime = 0;
    time_t m_startTime = 0;
    int32_t m_offset = 0;

    bool m_haveDayNum = false;
    unsigned long long m_lastDayNum = 0;
    ReplySender m_send;
    ReplyUncounter m_uncount;
    Clock m_clock;
};

#endif
