// Shared by the animation tests: fixture paths, log capture and stepping the
// frame timers and the engine's scheduler.
#ifndef KAV_ANIM_TEST_SUPPORT_H
#define KAV_ANIM_TEST_SUPPORT_H

#include "INS_Timer.h"
#include "log_capture.h"
#include "INS_TimerManager.h"
#include "cocos2d.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace animtest
{

inline std::string fixtures()
{
    return std::string(KAV_TEST_FIXTURES) + "/anim";
}

inline bool logHas(const std::string& text)
{
    return kavtest::LogCapture::countContaining(text) > 0;
}

inline void clearLog()
{
    kavtest::LogCapture::lines().clear();
}

// Captures the engine log and gives the frame timers a clean start.
class AnimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zuz1000::INS_TimerManager::initTimer(60);
        resetTimers();
        m_log.reset(new kavtest::LogCapture());
        cocos2d::CCPoolManager::sharedPoolManager()->push();
    }
    void TearDown() override
    {
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        m_log.reset();
        resetTimers();
    }
    static void resetTimers()
    {
        for (int type = 1; type <= 3; ++type)
        {
            zuz1000::INS_TimerManager::removeTimers(type);
            zuz1000::INS_TimerManager::setPause(type, false);
        }
        zuz1000::INS_TimerManager::setSpeedTimes(1.0f);
    }
    // Logic updates of the frame timers.
    static void updates(int count)
    {
        for (int i = 0; i < count; ++i)
            zuz1000::INS_TimerManager::getInstance()->update();
    }
    // Engine frames (actions and schedules).
    static void frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
            cocos2d::CCDirector::sharedDirector()->getScheduler()->update(dt);
    }

private:
    std::unique_ptr<kavtest::LogCapture> m_log;
};

}

#endif
