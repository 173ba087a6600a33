/*
 * Runs per-frame work in three kinds of entry: update entries kept sorted by priority, per-target
 * lists of selector timers (CCTimer), and script-handler entries. update() steps them in that
 * order with the time-scaled delta. Targets in the update and timer lists are retained while
 * scheduled and released through the autorelease pool. While update() runs, removals only mark
 * entries (markedForDeletion, m_bCancelled, removed) and set m_bNeedsPurge. purge() then removes
 * them once the pass ends, so callbacks can unschedule themselves or others without breaking the
 * loops.
 */
#include "CCScheduler.h"
#include "CCSet.h"
#include "CCScriptSupport.h"

#include <algorithm>

NS_CC_BEGIN

CCTimer::CCTimer()
    : m_pTarget(nullptr), m_fElapsed(-1), m_bRunForever(false), m_bUseDelay(false), m_uTimesExecuted(0),
      m_uRepeat(0), m_fDelay(0), m_fInterval(0), m_pfnSelector(nullptr), m_bCancelled(false)
{
}

// An elapsed value of -1 marks a timer that has not started. nRepeat is the number of calls after
// the first, unless it equals kCCRepeatForever.
bool CCTimer::initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds, unsigned int nRepeat, float fDelay)
{
    m_pTarget = pTarget;
    m_pfnSelector = pfnSelector;
    m_fElapsed = -1;
    m_fInterval = fSeconds;
    m_fDelay = fDelay;
    m_bUseDelay = fDelay > 0.0f;
    m_uRepeat = nRepeat;
    m_bRunForever = nRepeat == kCCRepeatForever;
    m_uTimesExecuted = 0;
    return true;
}

// A timer that repeats forever, with no delay.
CCTimer* CCTimer::timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds)
{
    CCTimer* t = new CCTimer();
    return ccAutoreleaseIfInit(t, t->initWithTarget(pTarget, pfnSelector, fSeconds, kCCRepeatForever, 0.0f));
}

bool CCTimer::step(float dt)
{
    // The first step after scheduling only starts the clock, so the delta of the frame it was
    // scheduled in is never counted.
    if (m_fElapsed == -1) {
        m_fElapsed = 0;
        m_uTimesExecuted = 0;
        return false;
    }
    m_fElapsed += dt;
    if (m_bUseDelay) {
        // The delay call counts as an execution and keeps the overshoot. Delay 0.5 with steps of
        // 0.3 fires at 0.6, passing 0.6 and leaving 0.1 toward the first interval.
        if (m_fElapsed >= m_fDelay) {
            float elapsed = m_fElapsed;
            m_fElapsed -= m_fDelay;
            ++m_uTimesExecuted;
            m_bUseDelay = false;
            if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(elapsed);
        }
    } else if (m_fElapsed >= m_fInterval) {
        // Interval calls drop the overshoot. Interval 1 with steps of 0.4 fires at 1.2 and
        // restarts from 0, so the timer drifts later rather than catching up.
        float elapsed = m_fElapsed;
        m_fElapsed = 0;
        ++m_uTimesExecuted;
        if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(elapsed);
    }
    // Returns true once the timer is done. With repeat 2, the third call makes the count 3, which
    // exceeds 2, so the selector runs three times.
    return !m_bRunForever && m_uTimesExecuted > m_uRepeat;
}

// Script entry ids start at 1 and only grow, so an id is not reused while the scheduler lives.
CCScheduler::CCScheduler() : m_fTimeScale(1.0f), m_bUpdating(false), m_uNextScriptEntryId(1), m_bNeedsPurge(false) {}

// Releases each retained target and timer directly rather than through deferRelease.
CCScheduler::~CCScheduler()
{
    for (UpdateEntry* e : m_updates) {
        e->target->release();
        delete e;
    }
    for (TimerTarget* t : m_timerTargets) {
        for (CCTimer* timer : t->timers) timer->release();
        t->target->release();
        delete t;
    }
}

unsigned int CCScheduler::scheduleScriptFunc(unsigned int nHandler, float fInterval, bool bPaused)
{
    // A new script entry starts with elapsed -1, so, like a timer, its first pass only starts the
    // clock.
    ScriptEntry e = {m_uNextScriptEntryId++, (int)nHandler, fInterval, -1.0f, bPaused, false};
    m_scriptEntries.push_back(e);
    return e.id;
}

void CCScheduler::unscheduleScriptEntry(unsigned int id)
{
    for (size_t i = 0; i < m_scriptEntries.size(); ++i) {
        if (m_scriptEntries[i].id != id) continue;
        // During update the entry is only flagged, so the index loop in update stays valid; purge
        // erases it afterwards.
        if (m_bUpdating) {
            m_scriptEntries[i].removed = true;
            m_bNeedsPurge = true;
        } else {
            m_scriptEntries.erase(m_scriptEntries.begin() + i);
        }
        return;
    }
}

// The actual release happens when the autorelease pool is drained, which the director does after
// each drawn tick.
void CCScheduler::deferRelease(CCObject* o)
{
    // The target may be running the very method that unscheduled it: keep it to the end of the frame.
    o->autorelease();
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, unsigned int repeat,
                                   float delay, bool bPaused)
{
    if (!pfnSelector || !pTarget) {
        CCLog("[CCScheduler::scheduleSelector] null selector or target");
        return;
    }
    TimerTarget* t = nullptr;
    // Each target has one TimerTarget, found through m_timerIndex. A target that is being removed
    // is revived by clearing its mark.
    auto it = m_timerIndex.find(pTarget);
    if (it == m_timerIndex.end()) {
        t = new TimerTarget();
        t->target = pTarget;
        // The paused flag applies only when the target is first added; an existing target keeps
        // its paused state.
        t->paused = bPaused;
        t->markedForDeletion = false;
        pTarget->retain();
        m_timerTargets.push_back(t);
        m_timerIndex[pTarget] = t;
    } else {
        t = it->second;
        t->markedForDeletion = false;
    }
    // Scheduling a selector that is already active only changes its interval; its repeat count,
    // delay and elapsed time stay as they were.
    for (CCTimer* timer : t->timers) {
        if (!timer->m_bCancelled && timer->m_pfnSelector == pfnSelector) {
            timer->m_fInterval = fInterval;
            return;
        }
    }
    // A cancelled timer for the same selector does not block a new one; purge frees the old one.
    CCTimer* timer = new CCTimer();
    timer->initWithTarget(pTarget, pfnSelector, fInterval, repeat, delay);
    t->timers.push_back(timer);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, bool bPaused)
{
    scheduleSelector(pfnSelector, pTarget, fInterval, kCCRepeatForever, 0.0f, bPaused);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused)
{
    if (!pTarget) return;
    auto it = m_updateIndex.find(pTarget);
    // An active entry is left as it is, ignoring the new priority and paused flag. Only an entry
    // marked for deletion is revived.
    if (it != m_updateIndex.end()) {
        UpdateEntry* e = it->second;
        if (!e->markedForDeletion) return;
        e->markedForDeletion = false;
        e->paused = bPaused;
        // During an update pass the list is not reordered, so the revived entry keeps its old
        // priority and position.
        if (e->priority == nPriority || m_bUpdating) return;
        m_updates.erase(std::find(m_updates.begin(), m_updates.end(), e));
        e->priority = nPriority;
        // upper_bound places the entry after all entries of equal or lower priority, so lower
        // numbers update first and equal priorities keep the order they were added in.
        auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), e,
                                    [](const UpdateEntry* a, const UpdateEntry* b) { return a->priority < b->priority; });
        m_updates.insert(pos, e);
        return;
    }
    UpdateEntry* e = new UpdateEntry();
    e->target = pTarget;
    e->priority = nPriority;
    e->paused = bPaused;
    e->markedForDeletion = false;
    // The target stays retained while scheduled and is released through deferRelease when removed.
    pTarget->retain();
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), e,
                                [](const UpdateEntry* a, const UpdateEntry* b) { return a->priority < b->priority; });
    m_updates.insert(pos, e);
    m_updateIndex[pTarget] = e;
}

void CCScheduler::removeUpdateEntry(UpdateEntry* e)
{
    // Inside update only the mark is set, so the copied list and the index stay valid; purge
    // removes the entry after the pass.
    if (m_bUpdating) {
        e->markedForDeletion = true;
        m_bNeedsPurge = true;
        return;
    }
    m_updates.erase(std::find(m_updates.begin(), m_updates.end(), e));
    m_updateIndex.erase(e->target);
    deferRelease(e->target);
    delete e;
}

void CCScheduler::removeTimer(TimerTarget* t, size_t index)
{
    CCTimer* timer = t->timers[index];
    // During update the timer is only cancelled. update skips cancelled timers, and purge releases
    // and erases them.
    if (m_bUpdating) {
        timer->m_bCancelled = true;
        m_bNeedsPurge = true;
        return;
    }
    t->timers.erase(t->timers.begin() + index);
    timer->release();
    // A target left with no timers is removed at once, dropping its retain.
    if (t->timers.empty()) removeTimerTarget(t);
}

void CCScheduler::removeTimerTarget(TimerTarget* t)
{
    if (m_bUpdating) {
        t->markedForDeletion = true;
        // Its timers are cancelled too, so isScheduled reports none of them and purge frees them
        // with the target.
        for (CCTimer* timer : t->timers) timer->m_bCancelled = true;
        m_bNeedsPurge = true;
        return;
    }
    m_timerTargets.erase(std::find(m_timerTargets.begin(), m_timerTargets.end(), t));
    m_timerIndex.erase(t->target);
    for (CCTimer* timer : t->timers) timer->release();
    deferRelease(t->target);
    delete t;
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget)
{
    if (!pfnSelector || !pTarget) return;
    auto it = m_timerIndex.find(pTarget);
    if (it == m_timerIndex.end()) return;
    TimerTarget* t = it->second;
    for (size_t i = 0; i < t->timers.size(); ++i) {
        // Only the first active timer with this selector is removed; scheduleSelector keeps at
        // most one active timer per selector.
        if (!t->timers[i]->m_bCancelled && t->timers[i]->m_pfnSelector == pfnSelector) {
            removeTimer(t, i);
            return;
        }
    }
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* pTarget)
{
    if (!pTarget) return;
    auto it = m_updateIndex.find(pTarget);
    // An entry already marked counts as unscheduled, so a second call does nothing.
    if (it == m_updateIndex.end() || it->second->markedForDeletion) return;
    removeUpdateEntry(it->second);
}

void CCScheduler::unscheduleAllForTarget(CCObject* pTarget)
{
    if (!pTarget) return;
    auto it = m_timerIndex.find(pTarget);
    // Removes both the target's timers and its update entry; script entries are not tied to
    // targets.
    if (it != m_timerIndex.end() && !it->second->markedForDeletion) removeTimerTarget(it->second);
    unscheduleUpdateForTarget(pTarget);
}

void CCScheduler::unscheduleAll()
{
    // The engine's own system-priority targets (the action manager) stay scheduled.
    unscheduleAllWithMinPriority(kCCPriorityNonSystemMin);
}

void CCScheduler::unscheduleAllWithMinPriority(int nMinPriority)
{
    // Copies are iterated because removal outside update erases from the live vectors. Timer
    // targets go regardless of priority; only update entries are filtered by nMinPriority.
    std::vector<TimerTarget*> targets = m_timerTargets;
    for (TimerTarget* t : targets)
        if (!t->markedForDeletion) removeTimerTarget(t);
    std::vector<UpdateEntry*> updates = m_updates;
    for (UpdateEntry* e : updates)
        if (!e->markedForDeletion && e->priority >= nMinPriority) removeUpdateEntry(e);
}

bool CCScheduler::isScheduled(SEL_SCHEDULE pfnSelector, CCObject* pTarget) const
{
    auto it = m_timerIndex.find(pTarget);
    if (it == m_timerIndex.end() || it->second->markedForDeletion) return false;
    for (CCTimer* timer : it->second->timers)
        if (!timer->m_bCancelled && timer->m_pfnSelector == pfnSelector) return true;
    return false;
}

bool CCScheduler::isUpdateScheduled(CCObject* pTarget) const
{
    auto it = m_updateIndex.find(pTarget);
    return it != m_updateIndex.end() && !it->second->markedForDeletion;
}

// Pausing covers both the target's timers and its update entry; script entries have their own
// paused flag.
void CCScheduler::setTargetPaused(CCObject* pTarget, bool paused)
{
    if (!pTarget) return;
    auto t = m_timerIndex.find(pTarget);
    if (t != m_timerIndex.end()) t->second->paused = paused;
    auto u = m_updateIndex.find(pTarget);
    if (u != m_updateIndex.end()) u->second->paused = paused;
}

void CCScheduler::pauseTarget(CCObject* pTarget)
{
    setTargetPaused(pTarget, true);
}

void CCScheduler::resumeTarget(CCObject* pTarget)
{
    setTargetPaused(pTarget, false);
}

bool CCScheduler::isTargetPaused(CCObject* pTarget)
{
    // When a target has both kinds of entry, the flag on its timer list decides.
    auto t = m_timerIndex.find(pTarget);
    if (t != m_timerIndex.end()) return t->second->paused;
    auto u = m_updateIndex.find(pTarget);
    if (u != m_updateIndex.end()) return u->second->paused;
    return false;
}

CCSet* CCScheduler::pauseAllTargets()
{
    // Update entries at kCCPrioritySystem or above, including the action manager's, are paused
    // too, unlike with unscheduleAll.
    return pauseAllTargetsWithMinPriority(kCCPrioritySystem);
}

CCSet* CCScheduler::pauseAllTargetsWithMinPriority(int nMinPriority)
{
    // Every timer target is paused whatever its priority, and the returned set lists each paused
    // target once, for passing to resumeTargets.
    CCSet* set = CCSet::create();
    for (TimerTarget* t : m_timerTargets) {
        if (t->markedForDeletion) continue;
        t->paused = true;
        set->addObject(t->target);
    }
    for (UpdateEntry* e : m_updates) {
        if (e->markedForDeletion || e->priority < nMinPriority) continue;
        e->paused = true;
        set->addObject(e->target);
    }
    return set;
}

void CCScheduler::resumeTargets(CCSet* targets)
{
    if (!targets) return;
    // Resumes the timers and the update of each listed target, even a target that was already
    // paused before pauseAllTargets ran.
    for (CCSetIterator it = targets->begin(); it != targets->end(); ++it) resumeTarget(*it);
}

void CCScheduler::update(float dt)
{
    // A nested call from inside a callback is dropped rather than stepping everything twice in one
    // frame.
    if (m_bUpdating) {
        CCLog("[CCScheduler::update] re-entered; ignored");
        return;
    }
    m_bUpdating = true;
    // The time scale applies to updates, timers and script entries alike; the director's own delta
    // stays unscaled.
    if (m_fTimeScale != 1.0f) dt *= m_fTimeScale;

    // Iterates a copy so callbacks can schedule or unschedule updates; entries added during this
    // pass first run on the next frame.
    std::vector<UpdateEntry*> updates = m_updates;
    for (UpdateEntry* e : updates) {
        if (!e->markedForDeletion && !e->paused) e->target->update(dt);
    }

    // Targets only get appended while updating, so indices stay valid.
    size_t nTargets = m_timerTargets.size();
    for (size_t i = 0; i < nTargets; ++i) {
        TimerTarget* t = m_timerTargets[i];
        // The timer count is re-read on each step, so a timer added to this target during the pass
        // is stepped now, though that first step only starts its clock.
        for (size_t j = 0; j < t->timers.size(); ++j) {
            // A target paused or removed by an earlier callback stops stepping its remaining
            // timers in this pass.
            if (t->paused || t->markedForDeletion) break;
            CCTimer* timer = t->timers[j];
            if (timer->m_bCancelled) continue;
            // A finished timer is cancelled and left for purge; the check skips this if its own
            // callback already cancelled it.
            if (timer->step(dt) && !timer->m_bCancelled) {
                timer->m_bCancelled = true;
                m_bNeedsPurge = true;
            }
        }
    }

    // Script entries: looked up by index, since callbacks may add more.
    size_t nScripts = m_scriptEntries.size();
    // Without a script engine no script entry is stepped, so their clocks do not advance.
    CCScriptEngineProtocol* engine = nScripts ? CCScriptEngineManager::sharedManager()->getScriptEngine() : nullptr;
    for (size_t i = 0; i < nScripts && engine; ++i) {
        if (m_scriptEntries[i].removed || m_scriptEntries[i].paused) continue;
        if (m_scriptEntries[i].elapsed < 0) {
            m_scriptEntries[i].elapsed = 0;
            continue;
        }
        m_scriptEntries[i].elapsed += dt;
        if (m_scriptEntries[i].elapsed >= m_scriptEntries[i].interval) {
            float elapsed = m_scriptEntries[i].elapsed;
            m_scriptEntries[i].elapsed = 0;
            engine->executeSchedule(m_scriptEntries[i].handler, elapsed);
        }
    }

    // purge runs only when something was marked during this pass.
    m_bUpdating = false;
    if (m_bNeedsPurge) purge();
}

void CCScheduler::purge()
{
    // m_bUpdating is already false, so the remove calls below erase and release at once instead of
    // marking again.
    m_bNeedsPurge = false;
    for (size_t i = 0; i < m_scriptEntries.size();) {
        if (m_scriptEntries[i].removed) m_scriptEntries.erase(m_scriptEntries.begin() + i);
        else ++i;
    }
    std::vector<UpdateEntry*> updates = m_updates;
    for (UpdateEntry* e : updates)
        if (e->markedForDeletion) removeUpdateEntry(e);

    std::vector<TimerTarget*> targets = m_timerTargets;
    for (TimerTarget* t : targets) {
        if (t->markedForDeletion) {
            removeTimerTarget(t);
            continue;
        }
        // Cancelled timers of a live target are released here, and a target left with none is
        // removed with its retain dropped.
        for (size_t j = 0; j < t->timers.size();) {
            if (t->timers[j]->m_bCancelled) {
                t->timers[j]->release();
                t->timers.erase(t->timers.begin() + j);
            } else {
                ++j;
            }
        }
        if (t->timers.empty()) removeTimerTarget(t);
    }
}

NS_CC_END
