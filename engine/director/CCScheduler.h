#ifndef __CC_SCHEDULER_H__
#define __CC_SCHEDULER_H__

#include "CCObject.h"
#include "ccMacros.h"
#include <climits>
#include <unordered_map>
#include <vector>

NS_CC_BEGIN

class CCSet;

// Priority of the engine's own update targets (the action manager); runs before all others.
enum { kCCPrioritySystem = INT_MIN, kCCPriorityNonSystemMin = kCCPrioritySystem + 1 };

// One scheduled selector. The first tick after scheduling only starts its clock; then it
// fires when the delay (if any) and afterwards the interval have elapsed, at most once a tick.
// A finite repeat count r gives r + 1 runs.
class CCTimer : public CCObject
{
public:
    CCTimer();
    bool initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds, unsigned int nRepeat, float fDelay);
    static CCTimer* timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds = 0);
    float getInterval() const { return m_fInterval; }
    void setInterval(float fInterval) { m_fInterval = fInterval; }
    SEL_SCHEDULE getSelector() const { return m_pfnSelector; }
    CCObject* getTarget() const { return m_pTarget; }
    // Advances the clock; returns true when the timer has run its last repeat.
    bool step(float dt);
    void update(float dt) { step(dt); }

private:
    friend class CCScheduler;
    CCObject* m_pTarget;
    float m_fElapsed;
    bool m_bRunForever;
    bool m_bUseDelay;
    unsigned int m_uTimesExecuted;
    unsigned int m_uRepeat;
    float m_fDelay;
    float m_fInterval;
    SEL_SCHEDULE m_pfnSelector;
    bool m_bCancelled;
};

// Runs per-frame update() calls (ordered by priority, lower first; equal priorities in the
// order scheduled) and then the timers of each target (in the order targets were first
// scheduled). Targets are retained while scheduled. Scheduling and unscheduling from inside
// a callback is safe: removals take effect at once for what is still to run and the memory
// is released after the tick. setTimeScale scales the dt of everything it runs, actions included.
class CCScheduler : public CCObject
{
public:
    CCScheduler();
    ~CCScheduler();

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float fTimeScale) { m_fTimeScale = fTimeScale; }

    void update(float dt);

    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, unsigned int repeat, float delay, bool bPaused);
    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, bool bPaused);
    void scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused);

    void unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget);
    void unscheduleUpdateForTarget(const CCObject* pTarget);
    void unscheduleAllForTarget(CCObject* pTarget);
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int nMinPriority);

    bool isScheduled(SEL_SCHEDULE pfnSelector, CCObject* pTarget) const;
    bool isUpdateScheduled(CCObject* pTarget) const;

    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);
    bool isTargetPaused(CCObject* pTarget);
    // Script functions run every interval (forever) through the script engine's
    // executeSchedule; returns an entry id for unscheduleScriptEntry.
    unsigned int scheduleScriptFunc(unsigned int nHandler, float fInterval, bool bPaused);
    void unscheduleScriptEntry(unsigned int uScheduleScriptEntryID);

    CCSet* pauseAllTargets();
    CCSet* pauseAllTargetsWithMinPriority(int nMinPriority);
    void resumeTargets(CCSet* targetsToResume);

private:
    // Timers and update of one target.
    void setTargetPaused(CCObject* pTarget, bool paused);
    struct UpdateEntry
    {
        CCObject* target;
        int priority;
        bool paused;
        bool markedForDeletion;
    };
    struct TimerTarget
    {
        CCObject* target;
        bool paused;
        bool markedForDeletion;
        std::vector<CCTimer*> timers;
    };

    void removeUpdateEntry(UpdateEntry* e);
    void removeTimerTarget(TimerTarget* t);
    void removeTimer(TimerTarget* t, size_t index);
    void purge();
    void deferRelease(CCObject* o);

    float m_fTimeScale;
    bool m_bUpdating;
    std::vector<UpdateEntry*> m_updates;
    std::unordered_map<const CCObject*, UpdateEntry*> m_updateIndex;
    std::vector<TimerTarget*> m_timerTargets;
    std::unordered_map<const CCObject*, TimerTarget*> m_timerIndex;
    struct ScriptEntry
    {
        unsigned int id;
        int handler;
        float interval;
        float elapsed;
        bool paused;
        bool removed;
    };
    std::vector<ScriptEntry> m_scriptEntries;
    unsigned int m_uNextScriptEntryId;
    bool m_bNeedsPurge;
};

NS_CC_END

#endif
