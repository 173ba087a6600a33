/*
 * One manager, made by initTimer, drives every INS_Timer from the engine scheduler. onTimer runs
 * one logic update per scheduler tick, or more when sped up, and each update runs every started,
 * unpaused timer still registered. Pause flags are kept per timer type, both on the live timers
 * and in a static map that new timers read. The statics give defaults (60 frames, speed 1) before
 * initTimer.
 */
#include "INS_TimerManager.h"
#include "INS_Timer.h"

#include <cmath>
#include <utility>
#include <vector>

namespace zuz1000
{

INS_TimerManager* INS_TimerManager::s_instance = nullptr;
std::map<int, bool> INS_TimerManager::s_timerPause;

INS_TimerManager::INS_TimerManager(int frameRate) : m_systemFrameRate(frameRate), m_speed(1.0f)
{
}

void INS_TimerManager::initTimer(int frameRate)
{
    if (s_instance != nullptr)
        return;
    s_instance = new INS_TimerManager(frameRate);
    // An interval shorter than any frame, so the selector runs once per scheduler frame.
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(INS_TimerManager::onTimer), s_instance, 0.0001f, false);
}

INS_TimerManager* INS_TimerManager::getInstance()
{
    return s_instance;
}

void INS_TimerManager::onTimer(float dt)
{
    // The negated test also turns away a NaN speed.
    if (m_systemFrameRate == 0 || !(m_speed > 0.0f))
        return;
    int updates = 0;
    // At least one update: speed 2 gives 2, speed 2.5 gives 3, and any speed under 1 gives 1.
    do
    {
        update();
        ++updates;
    } while (static_cast<float>(updates) < m_speed);
}

void INS_TimerManager::update()
{
    // Handlers may create and remove timers: walk a snapshot of the ids and
    // skip the ones gone since, without touching them.
    std::vector<unsigned long long> ids;
    for (INS_Timer* timer : INS_Timer::getTimerList())
        ids.push_back(timer->getTimerID());
    for (unsigned long long id : ids)
    {
        INS_Timer* timer = INS_Timer::getTimerByID(id);
        if (timer == nullptr || !timer->isStarting() || timer->isPause())
            continue;
        timer->run();
    }
}

int INS_TimerManager::getSystemFrameRate()
{
    if (s_instance == nullptr || s_instance->m_systemFrameRate < 1)
        return 60;
    return s_instance->m_systemFrameRate;
}

void INS_TimerManager::setPause(int type, bool pause)
{
    // Without a manager even the map keeps its old value, so timers made later are not paused
    // either.
    if (s_instance == nullptr)
        return;
    for (INS_Timer* timer : INS_Timer::getTimerList())
    {
        if (timer->getType() == type)
            timer->setPause(pause);
    }
    s_timerPause[type] = pause;
}

bool INS_TimerManager::isTimerPause(int type)
{
    auto it = s_timerPause.find(type);
    return it != s_timerPause.end() && it->second;
}

void INS_TimerManager::removeTimers(int type)
{
    std::vector<unsigned long long> ids;
    for (INS_Timer* timer : INS_Timer::getTimerList())
    {
        if (timer != nullptr && timer->getType() == type)
            ids.push_back(timer->getTimerID());
    }
    // Removal goes by id, so a timer already gone by the time its turn comes is skipped.
    for (unsigned long long id : ids)
        INS_Timer::removeTimerByID(id);
}

void INS_TimerManager::setSpeedTimes(float speed)
{
    // Zero, negative, NaN and infinite speeds are turned away and the current speed stays.
    if (s_instance == nullptr || !(speed > 0.0f) || !std::isfinite(speed))
        return;
    s_instance->m_speed = speed;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->setTimeScale(speed);
}

void INS_TimerManager::setLogicSpeedTimes(float speed)
{
    if (s_instance == nullptr || !(speed > 0.0f) || !std::isfinite(speed))
        return;
    // Logic updates only; the scheduler's time scale is left as it was.
    s_instance->m_speed = speed;
}

float INS_TimerManager::getSpeedTimes()
{
    return s_instance == nullptr ? 1.0f : s_instance->m_speed;
}

}
