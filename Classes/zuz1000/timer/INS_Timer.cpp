/*
 * Frame timers live in a global registry made of a list in creation order and an id index, which
 * the constructor fills and unlist empties. The manager calls run once per logic update for each
 * started, unpaused timer. run moves a clock forward by one system frame and calls doTask once for
 * each whole interval passed. doTask calls the timer handler, and on the last repeat it calls the
 * completion handler and removes the timer. Handlers may remove any timer, so every step checks
 * the id against the index again before it touches the object.
 */
#include "INS_Timer.h"
#include "INS_TimerManager.h"

#include <algorithm>
#include <unordered_map>

namespace zuz1000
{

std::vector<INS_Timer*>& INS_Timer::s_timerList = *new std::vector<INS_Timer*>();
unsigned long long INS_Timer::s_timerID = 0;

namespace
{
// Id lookups are frequent (every run checks its own registration), so the
// live list keeps an index beside its creation order.
std::unordered_map<unsigned long long, INS_Timer*>& timerIndex()
{
    static auto* s_index = new std::unordered_map<unsigned long long, INS_Timer*>();
    return *s_index;
}
}

INS_Timer* INS_Timer::createOfType(int type, int interval, int repeat)
{
    INS_Timer* timer = new INS_Timer(interval, repeat);
    timer->m_type = type;
    // Read again here because the constructor read the pause flag while the type was still 0.
    timer->m_paused = INS_TimerManager::isTimerPause(type);
    return timer;
}

INS_Timer* INS_Timer::createTimer(int interval, int repeat)
{
    return createOfType(kTypeNormal, interval, repeat);
}

INS_Timer* INS_Timer::createBattleTimer(int interval, int repeat)
{
    return createOfType(kTypeBattle, interval, repeat);
}

INS_Timer* INS_Timer::createBulletTimer(int interval, int repeat)
{
    return createOfType(kTypeBullet, interval, repeat);
}

INS_Timer::INS_Timer(int interval, int repeat)
    : m_target(nullptr), m_started(false), m_paused(false), m_param(nullptr),
      m_interval(interval), m_repeat(repeat), m_firedCount(0), m_mark(0), m_clock(0), m_type(0),
      m_timerId(++s_timerID), m_tick(0), m_systemFrameRate(INS_TimerManager::getSystemFrameRate()),
      m_frameRate(m_systemFrameRate), m_onTimer(nullptr), m_onComplete(nullptr)
{
    m_paused = INS_TimerManager::isTimerPause(m_type);
    s_timerList.push_back(this);
    timerIndex()[m_timerId] = this;
}

INS_Timer::~INS_Timer()
{
    unlist(m_timerId);
    m_timerId = 0;
    m_stringParam.clear();
}

void INS_Timer::unlist(unsigned long long id)
{
    auto& index = timerIndex();
    auto found = index.find(id);
    if (found == index.end())
        return;
    INS_Timer* timer = found->second;
    index.erase(found);
    auto it = std::find(s_timerList.begin(), s_timerList.end(), timer);
    if (it != s_timerList.end())
        s_timerList.erase(it);
}

void INS_Timer::start()
{
    // Only marks the timer; the manager skips timers that have not started.
    m_started = true;
}

void INS_Timer::setFrameRate(int rate)
{
    if (rate >= 1)
        m_frameRate = rate;
}

void INS_Timer::setOnTimerHandle(cocos2d::CCObject* target, SEL_TimerHandler handler)
{
    m_target = target;
    m_onTimer = handler;
}

void INS_Timer::setOnTimerCompleteHandle(cocos2d::CCObject* target, SEL_TimerHandler handler)
{
    m_target = target;
    m_onComplete = handler;
}

void INS_Timer::run()
{
    const unsigned long long id = m_timerId;
    if (!checkTimer(id))
        return;
    ++m_tick;
    if (m_interval < 1)
        m_interval = 1;
    // A clock in whole milliseconds. With both rates at 60 and interval 3, each run adds 16 and
    // step is 48. The first run sets the mark at 16, so the task fires on runs 4, 7, 10 and so on.
    const int frameTime = m_systemFrameRate >= 1 ? 1000 / m_systemFrameRate : 0;
    const int step = m_frameRate >= 1 ? m_interval * (1000 / m_frameRate) : 0;
    m_clock += frameTime;
    if (m_mark == 0)
        m_mark = m_clock;
    if (step >= 1 && m_clock - m_mark >= step)
    {
        const int elapsed = m_clock - m_mark;
        const int count = elapsed / step;
        // Several steps can pass in one run when m_frameRate is above the system rate. Each of
        // them fires, and the remainder stays on the clock: elapsed 50 with step 16 fires 3 times
        // and sets the mark 2 back.
        m_mark = m_clock - elapsed % step;
        for (int i = 0; i < count; ++i)
        {
            // A handler may have removed this timer; do not touch it then.
            if (!checkTimer(id))
                return;
            doTask();
        }
    }
}

void INS_Timer::doTask()
{
    const unsigned long long id = m_timerId;
    if (!checkTimer(id))
        return;
    ++m_firedCount;
    excuteOnTimer();
    if (!checkTimer(id))
        return;
    // m_repeat 0 fires forever. Otherwise the completion handler runs once, when the count reaches
    // m_repeat, and then the timer removes itself.
    if (m_repeat != 0 && m_firedCount == m_repeat)
    {
        excuteOnTimerComplete();
        if (checkTimer(id))
            removeTimerByID(id);
    }
}

void INS_Timer::excuteOnTimer()
{
    if (m_target != nullptr && m_onTimer != nullptr)
        (m_target->*m_onTimer)(m_timerId);
}

void INS_Timer::excuteOnTimerComplete()
{
    if (m_target != nullptr && m_onComplete != nullptr)
        (m_target->*m_onComplete)(m_timerId);
}

bool INS_Timer::checkTimer(unsigned long long id)
{
    return getTimerByID(id) != nullptr;
}

INS_Timer* INS_Timer::getTimerByID(unsigned long long id)
{
    // 0 is never given out (the counter is pre-incremented), so a zeroed id finds nothing.
    if (id == 0)
        return nullptr;
    auto& index = timerIndex();
    auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

void INS_Timer::removeTimerByID(unsigned long long id)
{
    INS_Timer* timer = getTimerByID(id);
    if (timer == nullptr)
        return;
    // Off the list first, so a timer someone else still retains stops running
    // and a second removal with the same id does nothing.
    unlist(id);
    // Balances the reference that new gave the timer; the destructor then finds the id already
    // gone from the index.
    timer->release();
}

std::vector<INS_Timer*> INS_Timer::getTimerList()
{
    // A copy, so timers added or removed meanwhile do not change it; a pointer in it is valid only
    // while getTimerByID still finds its id.
    return s_timerList;
}

}
