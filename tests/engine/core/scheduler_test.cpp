/*
 * Drives a private CCScheduler directly with update(dt). It checks timer intervals, repeats and
 * delays, pause and time scale, update priorities, changes made from inside callbacks, and script
 * hooks. Each SchedulerTest gets a new scheduler in SetUp and releases it in TearDown before the
 * pool drains. RecorderNode logs the dt each callback receives. FakeScriptEngine records script
 * calls and node events, and it can unschedule another script entry from within a call.
 */
#include "core_test_util.h"

USING_NS_CC;

namespace {

class SchedulerTest : public CoreTest
{
protected:
    void SetUp() override { sched = new CCScheduler(); }
    void TearDown() override
    {
        sched->release();
        CoreTest::TearDown();
    }
    CCScheduler* sched = nullptr;
};

TEST_F(SchedulerTest, IntervalRepeatAndDelay)
{
    struct Case { float interval; unsigned int repeat; float delay; int ticks; size_t expectedRuns; };
    // A timer's first tick only starts its clock. Eleven 0.1 s ticks therefore accumulate ten
    // steps, and interval 0.25 fires after every third one, which gives 3 runs. With a 0.3 delay,
    // three ticks accumulate only 0.2, so there are no runs.
    const Case cases[] = {
        {0.0f, kCCRepeatForever, 0.0f, 10, 9},  // every tick after the first
        {0.25f, kCCRepeatForever, 0.0f, 11, 3}, // fires every third 0.1 s tick (0.3 >= 0.25)
        {0.1f, 2, 0.0f, 20, 3},                  // repeat 2 = three runs
        {0.0f, 0, 0.5f, 20, 1},                  // scheduleOnce after 0.5 s
        {0.1f, 1, 0.3f, 3, 0},                   // delay not reached yet
    };
    for (const Case& c : cases) {
        RecorderNode* n = RecorderNode::create();
        sched->scheduleSelector(schedule_selector(RecorderNode::onTick), n, c.interval, c.repeat, c.delay, false);
        for (int i = 0; i < c.ticks; ++i) sched->update(0.1f);
        EXPECT_EQ(c.expectedRuns, n->ticks.size()) << "interval " << c.interval << " repeat " << c.repeat;
        // Unscheduled each round so one case's timer cannot fire during the next case.
        sched->unscheduleAllForTarget(n);
    }
}

TEST_F(SchedulerTest, FiniteTimersUnscheduleThemselves)
{
    RecorderNode* n = RecorderNode::create();
    // repeat 1 gives two runs, after which the timer removes itself.
    sched->scheduleSelector(schedule_selector(RecorderNode::onTick), n, 0.0f, 1, 0.0f, false);
    for (int i = 0; i < 10; ++i) sched->update(0.1f);
    EXPECT_EQ(2u, n->ticks.size());
    EXPECT_FALSE(sched->isScheduled(schedule_selector(RecorderNode::onTick), n));
}

TEST_F(SchedulerTest, PauseResumeAndTimeScale)
{
    RecorderNode* n = RecorderNode::create();
    // Interval 0 and not paused, so the timer fires on every tick after the first.
    sched->scheduleSelector(schedule_selector(RecorderNode::onTick), n, 0.0f, false);
    sched->scheduleUpdateForTarget(n, 0, false);
    // On the first update, update() receives 0.1 while the timer only starts its clock.
    sched->update(0.1f);
    sched->pauseTarget(n);
    // While the target is paused, neither callback runs.
    sched->update(0.1f);
    EXPECT_TRUE(sched->isTargetPaused(n));
    sched->resumeTarget(n);
    // A time scale of 2 doubles dt, so both callbacks receive 0.2.
    sched->setTimeScale(2.0f);
    sched->update(0.1f);
    ASSERT_EQ(2u, n->updates.size());
    EXPECT_FLOAT_EQ(0.1f, n->updates[0]);
    EXPECT_FLOAT_EQ(0.2f, n->updates[1]);
    ASSERT_EQ(1u, n->ticks.size());
    EXPECT_FLOAT_EQ(0.2f, n->ticks[0]);
    sched->unscheduleAllForTarget(n);
}

class Ordered : public CCObject
{
public:
    Ordered(std::vector<int>* log, int id) : m_log(log), m_id(id) {}
    void update(float) override { m_log->push_back(m_id); }
    std::vector<int>* m_log;
    int m_id;
};

TEST_F(SchedulerTest, UpdatePrioritiesLowerFirstThenScheduleOrder)
{
    std::vector<int> log;
    // The expected order is priority -1 (ids 1, 4), then 0 (id 2), then 5 (ids 0, 3), with ties in
    // scheduling order.
    const int priorities[] = {5, -1, 0, 5, -1};
    std::vector<Ordered*> objs;
    for (int i = 0; i < 5; ++i) {
        // new gives a count of 1, which the test releases after unscheduling.
        objs.push_back(new Ordered(&log, i));
        sched->scheduleUpdateForTarget(objs.back(), priorities[i], false);
    }
    sched->update(0.016f);
    EXPECT_EQ((std::vector<int>{1, 4, 2, 0, 3}), log);
    for (Ordered* o : objs) {
        sched->unscheduleUpdateForTarget(o);
        o->release();
    }
}

// Unschedules itself, a sibling timer, and reschedules from inside its callback.
class Juggler : public CCNode
{
public:
    void first(float)
    {
        ++firstRuns;
        // Removes itself and its sibling during the update pass, then adds third. second must not
        // run in this frame even though it was still queued.
        scheduler->unscheduleSelector(schedule_selector(Juggler::first), this);
        scheduler->unscheduleSelector(schedule_selector(Juggler::second), this);
        scheduler->scheduleSelector(schedule_selector(Juggler::third), this, 0, false);
    }
    void second(float) { ++secondRuns; }
    void third(float) { ++thirdRuns; }
    CCScheduler* scheduler = nullptr;
    int firstRuns = 0, secondRuns = 0, thirdRuns = 0;
};

TEST_F(SchedulerTest, SchedulingFromInsideCallbacksIsSafe)
{
    Juggler* j = new Juggler();
    j->scheduler = sched;
    sched->scheduleSelector(schedule_selector(Juggler::first), j, 0, false);
    sched->scheduleSelector(schedule_selector(Juggler::second), j, 0, false);
    j->release(); // the scheduler holds the only reference now
    for (int i = 0; i < 5; ++i) sched->update(0.1f);
    EXPECT_EQ(1, j->firstRuns);
    EXPECT_EQ(0, j->secondRuns);
    // third is added during a frame, runs on later frames, and should run at least twice in the
    // remaining updates.
    EXPECT_GE(j->thirdRuns, 2);
    sched->unscheduleAll();
    // Freed at the end of the frame, not inside the scheduler.
    CCPoolManager::sharedPoolManager()->pop();
}

}

namespace {

class FakeScriptEngine : public CCScriptEngineProtocol
{
public:
    void removeScriptObjectByCCObject(CCObject*) override { ++removedObjects; }
    void removeScriptHandler(int) override {}
    int executeString(const char*) override { return 0; }
    int executeScriptFile(const char*) override { return 0; }
    int executeGlobalFunction(const char*) override { return 0; }
    int executeNodeEvent(CCNode*, int action) override
    {
        nodeEvents.push_back(action);
        return 0;
    }
    int executeSchedule(int handler, float, CCNode*) override
    {
        calls.push_back(handler);
        // Handler 7 unschedules the entry whose id the test stored, within the same update pass.
        if (handler == 7 && scheduler) scheduler->unscheduleScriptEntry(entryToDrop);
        return 0;
    }
    std::vector<int> calls;
    std::vector<int> nodeEvents;
    int removedObjects = 0;
    CCScheduler* scheduler = nullptr;
    unsigned int entryToDrop = 0;
};

TEST(ScriptHooks, ScriptSchedulesAndNodeEventsReachTheEngine)
{
    FakeScriptEngine* engine = new FakeScriptEngine();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    CCScheduler* s = new CCScheduler();
    engine->scheduler = s;
    unsigned int a = s->scheduleScriptFunc(7, 0, false);
    // The entry for handler 8 is scheduled after 7, and its id is given to the engine to drop.
    engine->entryToDrop = s->scheduleScriptFunc(8, 0, false);
    // Three updates give two runs of 7, because the first update only starts the clock, and no
    // runs of 8.
    for (int i = 0; i < 3; ++i) s->update(0.1f);
    EXPECT_EQ((std::vector<int>{7, 7}), engine->calls); // 8 dropped by 7's first run before it ran
    s->unscheduleScriptEntry(a);
    // After 7 is unscheduled, no further script calls happen.
    s->update(0.1f);
    EXPECT_EQ(2u, engine->calls.size());
    s->release();

    CCNode* n = new CCNode();
    // Registering a handler makes onEnter, onExit and cleanup report to the engine, in that order.
    n->registerScriptHandler(3);
    n->onEnter();
    n->onExit();
    n->cleanup();
    EXPECT_EQ((std::vector<int>{kCCNodeOnEnter, kCCNodeOnExit, kCCNodeOnCleanup}), engine->nodeEvents);
    // With a non-zero m_nLuaID, releasing the node reports it to the engine once, which the
    // removedObjects count checks.
    n->m_nLuaID = 1;
    n->release();
    EXPECT_EQ(1, engine->removedObjects);
    // The engine is removed from the shared manager so later tests run without it.
    CCScriptEngineManager::sharedManager()->removeScriptEngine();
    CCPoolManager::sharedPoolManager()->pop();
}

}
