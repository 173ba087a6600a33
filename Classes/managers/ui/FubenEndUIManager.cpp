/*
 * Post-battle screens wait in a map keyed by priority and appear one at a time, with m_state as
 * the gate. showComponentInfo acts only from idle, takes the lowest key and marks it showing;
 * showNextComponent returns to idle and shows the next. hold parks an idle queue and arms a
 * one-shot timer whose releaseHold moves on if nothing else did first.
 */
#include "FubenEndUIManager.h"

#include "UIComponentPara.h"
#include "UIManager.h"

// Fires once when a hold has lasted its time-out.
class FubenEndUIManager::HoldTimer : public cocos2d::CCObject {
public:
    explicit HoldTimer(FubenEndUIManager* owner) : m_owner(owner) {}
    void onTimeout(float) { m_owner->releaseHold(); }

private:
    FubenEndUIManager* m_owner;
};

FubenEndUIManager::FubenEndUIManager() {}

FubenEndUIManager::~FubenEndUIManager()
{
    // The timer keeps a raw pointer to this manager, so it is unscheduled first.
    stopHoldTimer();
}

bool FubenEndUIManager::hold(float timeoutSeconds)
{
    if (m_state != FUBENENDUI_IDLE)
        return false;
    m_state = FUBENENDUI_HELD;
    // Any earlier timer is dropped, so a single one stays armed.
    stopHoldTimer();
    m_holdTimer = new HoldTimer(this);
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(HoldTimer::onTimeout), m_holdTimer, timeoutSeconds, 0, 0.0f, false);
    return true;
}

void FubenEndUIManager::releaseHold()
{
    stopHoldTimer();
    // A timer that outlives the held state does nothing.
    if (m_state != FUBENENDUI_HELD)
        return;
    cocos2d::CCLog("[FubenEndUIManager::releaseHold]no answer in time: the queue goes on");
    showNextComponent();
}

void FubenEndUIManager::stopHoldTimer()
{
    if (m_holdTimer == nullptr)
        return;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(m_holdTimer);
    m_holdTimer->release();
    m_holdTimer = nullptr;
}

void FubenEndUIManager::addComponentInfo(int key, const ComponentInfo& info)
{
    // emplace keeps an existing entry: the first info queued under a key wins.
    m_queue.emplace(key, info);
}

void FubenEndUIManager::showComponentInfo()
{
    if (m_queue.empty() || m_state != FUBENENDUI_IDLE)
        return;
    m_state = FUBENENDUI_SHOWING;
    // Copied before the erase invalidates the entry; begin is the lowest key, so key 0 shows
    // before 20.
    const ComponentInfo info = m_queue.begin()->second;
    m_queue.erase(m_queue.begin());
    UIComponentPara* para = new UIComponentPara();
    para->setBoolParam(info.boolParam);
    para->setIntParam(info.intParam);
    para->setStringparam(info.stringParam);
    para->setUInt64Param(info.uint64Param);
    UIManager::sharedDirector()->show(info.name, 399, para, true);
}

void FubenEndUIManager::showNextComponent()
{
    stopHoldTimer();
    // From idle this does nothing; from held or showing it goes idle and shows the next key.
    if (m_state == FUBENENDUI_IDLE)
        return;
    m_state = FUBENENDUI_IDLE;
    showComponentInfo();
}
