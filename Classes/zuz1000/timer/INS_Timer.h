#ifndef __INS_TIMER_H__
#define __INS_TIMER_H__

#include "cocos2d.h"

#include <string>
#include <vector>

namespace zuz1000
{

// Handler called on the target with the timer's id.
typedef void (cocos2d::CCObject::*SEL_TimerHandler)(unsigned long long timerId);
#define timer_selector(_SEL) (zuz1000::SEL_TimerHandler)(&_SEL)

// A frame timer: counts logic updates of the timer manager, not wall-clock
// time. Owned by the timer system; owners keep only its id.
class INS_Timer : public cocos2d::CCObject
{
public:
    enum Type
    {
        kTypeNormal = 1,
        kTypeBattle = 2,
        kTypeBullet = 3,
    };

    static INS_Timer* createTimer(int interval, int repeat);
    static INS_Timer* createBattleTimer(int interval, int repeat);
    static INS_Timer* createBulletTimer(int interval, int repeat);

    // Registers the timer (type 0). Use the create operations instead.
    INS_Timer(int interval, int repeat);
    virtual ~INS_Timer();

    void start();
    void setPause(bool pause) { m_paused = pause; }
    bool isPause() const { return m_paused; }
    bool isStarting() const { return m_started; }

    // Rates below 1 are ignored.
    void setFrameRate(int rate);
    int getFrameRate() const { return m_frameRate; }

    // Both handlers share one target: the last setter decides it.
    void setOnTimerHandle(cocos2d::CCObject* target, SEL_TimerHandler handler);
    void setOnTimerCompleteHandle(cocos2d::CCObject* target, SEL_TimerHandler handler);

    void setParam(void* param) { m_param = param; }
    void* getParam() const { return m_param; }
    void setStringParam(const std::string& param) { m_stringParam = param; }
    std::string getStringParam() const { return m_stringParam; }

    int getType() const { return m_type; }
    unsigned long long getTimerID() const { return m_timerId; }
    int getTick() const { return m_tick; }
    int getFiredCount() const { return m_firedCount; }

    void run();
    void doTask();
    void excuteOnTimer();
    void excuteOnTimerComplete();

    static bool checkTimer(unsigned long long id);
    static INS_Timer* getTimerByID(unsigned long long id);
    static void removeTimerByID(unsigned long long id);
    static std::vector<INS_Timer*> getTimerList();

private:
    static INS_Timer* createOfType(int type, int interval, int repeat);
    static void unlist(unsigned long long id);

    cocos2d::CCObject* m_target;
    bool m_started;
    bool m_paused;
    void* m_param;
    std::string m_stringParam;
    int m_interval;
    int m_repeat;
    int m_firedCount;
    int m_mark;
    int m_clock;
    int m_type;
    unsigned long long m_timerId;
    int m_tick;
    int m_systemFrameRate;
    int m_frameRate;
    SEL_TimerHandler m_onTimer;
    SEL_TimerHandler m_onComplete;

    // Never destroyed: timers still running at exit keep their list.
    static std::vector<INS_Timer*>& s_timerList;
    static unsigned long long s_timerID;
};

}

#endif
