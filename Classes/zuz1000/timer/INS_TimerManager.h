#ifndef __INS_TIMER_MANAGER_H__
#define __INS_TIMER_MANAGER_H__

#include "cocos2d.h"

#include <map>

namespace zuz1000
{

// Drives every frame timer: once per displayed frame it runs one or more
// logic updates according to the speed factor.
class INS_TimerManager : public cocos2d::CCObject
{
public:
    // Creates the single manager and schedules it once per frame; a second
    // call does nothing.
    static void initTimer(int frameRate);
    // The manager, or null before initTimer.
    static INS_TimerManager* getInstance();

    // Per displayed frame: max(1, ceil(speed)) logic updates.
    void onTimer(float dt);
    // One logic update: runs every started, unpaused timer in creation order.
    void update();
    using cocos2d::CCObject::update;

    static int getSystemFrameRate();

    static void setPause(int type, bool pause);
    static bool isTimerPause(int type);
    static void removeTimers(int type);

    // Speed factor and the engine scheduler's time scale.
    static void setSpeedTimes(float speed);
    // Speed factor only; the engine time scale is left alone.
    static void setLogicSpeedTimes(float speed);
    static float getSpeedTimes();

private:
    explicit INS_TimerManager(int frameRate);

    int m_systemFrameRate;
    float m_speed;

    static INS_TimerManager* s_instance;
    static std::map<int, bool> s_timerPause;
};

}

#endif
