/*
 * Exercises the game's timers: a timer is made in group 1, 2 or 3, given fire and complete
 * handlers on one target and started, then advanced by INS_TimerManager, whose update runs each
 * started, unpaused timer once, in creation order. The expected runs fit a millisecond clock: each
 * update adds 16 ms (1000 / 60 in whole numbers), a firing costs interval times 1000 / frame rate,
 * and a timer's first run only sets its marks. Manager state is shared by all timers, so the
 * fixture resets every group, pause flag and speed around each test.
 */
#include "INS_Timer.h"
#include "INS_TimerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zuz1000::INS_Timer;
using zuz1000::INS_TimerManager;

namespace
{

// Records, for every handler call, the run (tick) of the timer it came from.
class Recorder : public cocos2d::CCObject
{
public:
    // Each fire or complete call appends the tick the timer reports at that moment, or -1 when its
    // id no longer finds it. log keeps the calls in order under the recorder's name, and shared,
    // when set, collects names across recorders to show the order between timers.
    std::vector<int> fires;
    std::vector<int> completes;
    std::vector<std::string> log;
    std::vector<std::string>* shared = nullptr;
    std::string name;

    void onFire(unsigned long long id)
    {
        INS_Timer* t = INS_Timer::getTimerByID(id);
        fires.push_back(t ? t->getTick() : -1);
        log.push_back(name + ":fire");
        if (shared != nullptr)
            shared->push_back(name);
    }
    void onComplete(unsigned long long id)
    {
        INS_Timer* t = INS_Timer::getTimerByID(id);
        completes.push_back(t ? t->getTick() : -1);
        log.push_back(name + ":complete");
    }
};

class TimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 60 is the system frame rate that the clock arithmetic of the cases below rests on.
        INS_TimerManager::initTimer(60);
        cleanUp();
    }
    void TearDown() override { cleanUp(); }
    // Removes the timers of all three groups and clears their pause flags and the speed, since the
    // manager keeps them between tests; tests that never remove their timers rely on this.
    static void cleanUp()
    {
        for (int type = 1; type <= 3; ++type)
        {
            INS_TimerManager::removeTimers(type);
            INS_TimerManager::setPause(type, false);
        }
        INS_TimerManager::setSpeedTimes(1.0f);
    }
    static void step(int updates)
    {
        for (int i = 0; i < updates; ++i)
            INS_TimerManager::getInstance()->update();
    }
    // A frame rate of 0 is left unset, so the timer keeps the system rate; both handlers go to the
    // same recorder.
    static INS_Timer* startTimer(Recorder& r, int interval, int repeat, int frameRate = 0)
    {
        INS_Timer* t = INS_Timer::createTimer(interval, repeat);
        if (frameRate != 0)
            t->setFrameRate(frameRate);
        t->setOnTimerHandle(&r, timer_selector(Recorder::onFire));
        t->setOnTimerCompleteHandle(&r, timer_selector(Recorder::onComplete));
        t->start();
        return t;
    }
};

struct FireCase
{
    int interval;
    int repeat;
    int frameRate;  // 0 keeps the system rate
    int runs;
    std::vector<int> fires;
    std::vector<int> completes;
};

TEST_F(TimerTest, FiresOnTheRunsTheClockArithmeticGives)
{
    // Worked example for rate 25, interval 1: a firing costs 1000 / 25 = 40 ms. After the marking
    // run the clock reads 16, 32, then 48 at run 4 (fire, 8 left), 24, then 40 at run 6 (fire, 0
    // left), then 16, 32, 48 at run 9 and 24, 40 at run 11. Interval 3 at the system rate costs 48
    // ms, hence runs 4 and 7, and repeat 2 completes on the second firing.
    const FireCase cases[] = {
        {1, 0, 0, 5, {2, 3, 4, 5}, {}},
        {3, 2, 0, 12, {4, 7}, {7}},
        {1, 0, 25, 11, {4, 6, 9, 11}, {}},
        {0, 0, 0, 3, {2, 3}, {}},          // an interval below 1 acts as 1
        {-4, 1, 0, 5, {2}, {2}},
        {2, 0, 120, 3, {2, 3}, {}},        // step 16 ms: one firing per run
        {1, 0, 2000, 5, {}, {}},           // step 0: never fires
        {1, 3, 0, 10, {2, 3, 4}, {4}},
    };
    for (const FireCase& c : cases)
    {
        Recorder r;
        INS_Timer* t = startTimer(r, c.interval, c.repeat, c.frameRate);
        unsigned long long id = t->getTimerID();
        step(c.runs);
        SCOPED_TRACE("interval " + std::to_string(c.interval) + " repeat " + std::to_string(c.repeat) + " rate " +
                     std::to_string(c.frameRate));
        EXPECT_EQ(c.fires, r.fires);
        EXPECT_EQ(c.completes, r.completes);
        // A timer that has completed is gone from the id lookup, while one that still repeats
        // stays.
        EXPECT_EQ(c.completes.empty(), INS_Timer::checkTimer(id));
        INS_Timer::removeTimerByID(id);
    }
}

TEST_F(TimerTest, FrameRateAboveSystemRateFiresSeveralTimesInOneRun)
{
    Recorder r;
    INS_Timer* t = startTimer(r, 1, 0, 240);  // step 4 ms, frame 16 ms
    step(2);
    // At rate 240 a firing costs 1000 / 240 = 4 ms, so the 16 ms of the second run pay for four
    // firings, all reported at tick 2.
    EXPECT_EQ((std::vector<int>{2, 2, 2, 2}), r.fires);
    INS_Timer::removeTimerByID(t->getTimerID());
}

TEST_F(TimerTest, SetFrameRateBelowOneIsIgnored)
{
    INS_Timer* t = INS_Timer::createTimer(1, 0);
    t->setFrameRate(25);
    t->setFrameRate(0);
    t->setFrameRate(-3);
    EXPECT_EQ(25, t->getFrameRate());
    INS_Timer::removeTimerByID(t->getTimerID());
}

TEST_F(TimerTest, IdsCountUpAndRemovedIdsFindNothing)
{
    INS_Timer* a = INS_Timer::createTimer(1, 0);
    INS_Timer* b = INS_Timer::createBattleTimer(1, 0);
    unsigned long long idA = a->getTimerID();
    unsigned long long idB = b->getTimerID();
    // Ids come from one counter shared by all groups, so a battle timer made right after a normal
    // one gets the next id.
    EXPECT_EQ(idA + 1, idB);
    EXPECT_EQ(1, a->getType());
    EXPECT_EQ(2, b->getType());
    EXPECT_EQ(3, INS_Timer::createBulletTimer(1, 0)->getType());
    EXPECT_FALSE(INS_Timer::checkTimer(0));
    EXPECT_EQ(nullptr, INS_Timer::getTimerByID(0));
    INS_Timer::removeTimerByID(idA);
    EXPECT_FALSE(INS_Timer::checkTimer(idA));
    EXPECT_EQ(nullptr, INS_Timer::getTimerByID(idA));
    INS_Timer::removeTimerByID(idA);  // harmless
    INS_Timer* c = INS_Timer::createTimer(1, 0);
    // Ids are not reused after removal; the next timer's id is above every earlier one.
    EXPECT_GT(c->getTimerID(), idB);
    EXPECT_EQ(b, INS_Timer::getTimerByID(idB));
}

// Handlers that act on other timers during one update.
class Meddler : public cocos2d::CCObject
{
public:
    std::vector<std::string> log;
    // victim is the id removeVictim deletes; created holds the id createOne made, and checking it
    // keeps createOne from making more than one timer, though it fires on every run.
    unsigned long long victim = 0;
    unsigned long long created = 0;
    Recorder* createdRecorder = nullptr;

    void removeVictim(unsigned long long id)
    {
        log.push_back("remover");
        INS_Timer::removeTimerByID(victim);
    }
    void createOne(unsigned long long id)
    {
        log.push_back("creator");
        if (created != 0)
            return;
        INS_Timer* t = INS_Timer::createTimer(1, 0);
        t->setOnTimerHandle(createdRecorder, timer_selector(Recorder::onFire));
        t->start();
        created = t->getTimerID();
    }
    void removeSelf(unsigned long long id)
    {
        log.push_back("self");
        INS_Timer::removeTimerByID(id);
    }
    void complete(unsigned long long id) { log.push_back("complete"); }
};

TEST_F(TimerTest, HandlersMayCreateAndRemoveTimersDuringAnUpdate)
{
    Meddler m;
    Recorder victim;
    victim.name = "victim";
    Recorder fresh;
    m.createdRecorder = &fresh;

    INS_Timer* remover = INS_Timer::createTimer(1, 0);
    remover->setOnTimerHandle(&m, timer_selector(Meddler::removeVictim));
    remover->start();
    INS_Timer* v = startTimer(victim, 1, 0);
    m.victim = v->getTimerID();
    INS_Timer* creator = INS_Timer::createTimer(1, 0);
    creator->setOnTimerHandle(&m, timer_selector(Meddler::createOne));
    creator->start();

    step(2);  // first run sets marks; second run fires
    EXPECT_EQ((std::vector<std::string>{"remover", "creator"}), m.log);
    // The remover runs before the victim in the same update, so the victim is gone before its
    // first firing.
    EXPECT_TRUE(victim.fires.empty());
    ASSERT_NE(0u, m.created);
    INS_Timer* created = INS_Timer::getTimerByID(m.created);
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(0, created->getTick());  // not run in the update that made it
    step(1);
    // Its first own run only sets its marks, so its recorder is still empty; it fires on the run
    // after.
    EXPECT_EQ(1, created->getTick());
    EXPECT_TRUE(fresh.fires.empty());
    step(1);
    EXPECT_EQ((std::vector<int>{2}), fresh.fires);
}

TEST_F(TimerTest, TimerRemovingItselfGetsNoCompleteHandler)
{
    Meddler m;
    INS_Timer* t = INS_Timer::createTimer(1, 1);
    t->setFrameRate(240);  // would fire four times in its second run
    t->setOnTimerHandle(&m, timer_selector(Meddler::removeSelf));
    t->setOnTimerCompleteHandle(&m, timer_selector(Meddler::complete));
    t->start();
    unsigned long long id = t->getTimerID();
    step(3);
    // Removing itself during the first of its four firings ends that run for it, with no further
    // firings. Although repeat 1 would complete here, no complete handler is called.
    EXPECT_EQ((std::vector<std::string>{"self"}), m.log);
    EXPECT_FALSE(INS_Timer::checkTimer(id));
}

TEST_F(TimerTest, LastHandlerSetterDecidesTheSharedTarget)
{
    Recorder first;
    first.name = "first";
    Recorder second;
    second.name = "second";
    // Both setters store one shared target, so the complete setter's recorder also receives the
    // fire selector's calls, and the first recorder gets none.
    INS_Timer* t = INS_Timer::createTimer(1, 1);
    t->setOnTimerHandle(&first, timer_selector(Recorder::onFire));
    t->setOnTimerCompleteHandle(&second, timer_selector(Recorder::onComplete));
    t->start();
    step(2);
    EXPECT_TRUE(first.log.empty());
    EXPECT_EQ((std::vector<std::string>{"second:fire", "second:complete"}), second.log);
}

TEST_F(TimerTest, UnstartedTimersDoNotRun)
{
    INS_Timer* t = INS_Timer::createTimer(1, 0);
    step(3);
    // A timer that is not started keeps tick 0 however many updates pass, and starting it does not
    // make up the missed ones.
    EXPECT_EQ(0, t->getTick());
    t->start();
    step(1);
    EXPECT_EQ(1, t->getTick());
}

TEST_F(TimerTest, TimersRunInCreationOrder)
{
    Recorder a, b, c;
    a.name = "a";
    b.name = "b";
    c.name = "c";
    std::vector<std::string> order;
    a.shared = b.shared = c.shared = &order;
    // The timers are made in the order c, a, b, which differs from name order; each update fires
    // all three from run 2 on.
    startTimer(c, 1, 0);
    startTimer(a, 1, 0);
    startTimer(b, 1, 0);
    step(3);
    EXPECT_EQ((std::vector<std::string>{"c", "a", "b", "c", "a", "b"}), order);
}

TEST_F(TimerTest, PauseByGroupBindsLaterTimersAndResumesWithoutCatchUp)
{
    Recorder normal, battle;
    startTimer(normal, 1, 0);
    INS_TimerManager::setPause(2, true);
    EXPECT_TRUE(INS_TimerManager::isTimerPause(2));
    EXPECT_FALSE(INS_TimerManager::isTimerPause(1));

    INS_Timer* b = INS_Timer::createBattleTimer(3, 2);
    EXPECT_TRUE(b->isPause());
    b->setOnTimerHandle(&battle, timer_selector(Recorder::onFire));
    b->setOnTimerCompleteHandle(&battle, timer_selector(Recorder::onComplete));
    b->start();

    // During the pause the battle timer's tick does not move, while the normal one fires on 99 of
    // the 100 runs, the first being its marking run.
    step(100);
    EXPECT_EQ(0, b->getTick());
    EXPECT_TRUE(battle.fires.empty());
    EXPECT_EQ(99u, normal.fires.size());  // group 1 runs on

    INS_TimerManager::setPause(2, false);
    EXPECT_FALSE(b->isPause());
    step(7);
    // After resuming, the battle timer behaves as if just started: run 1 marks, then 48 ms per
    // firing gives runs 4 and 7, with no catch-up for the 100 paused runs.
    EXPECT_EQ((std::vector<int>{4, 7}), battle.fires);
    EXPECT_EQ((std::vector<int>{7}), battle.completes);
}

TEST_F(TimerTest, RemoveTimersTakesOnlyItsGroup)
{
    INS_Timer* n = INS_Timer::createTimer(1, 0);
    INS_Timer* b1 = INS_Timer::createBattleTimer(1, 0);
    INS_Timer* b2 = INS_Timer::createBattleTimer(1, 0);
    INS_Timer* u = INS_Timer::createBulletTimer(1, 0);
    unsigned long long ids[] = {n->getTimerID(), b1->getTimerID(), b2->getTimerID(), u->getTimerID()};
    INS_TimerManager::removeTimers(2);
    EXPECT_TRUE(INS_Timer::checkTimer(ids[0]));
    EXPECT_FALSE(INS_Timer::checkTimer(ids[1]));
    EXPECT_FALSE(INS_Timer::checkTimer(ids[2]));
    EXPECT_TRUE(INS_Timer::checkTimer(ids[3]));
}

TEST_F(TimerTest, SpeedFactorGivesUpdatesPerDisplayedFrame)
{
    struct Case
    {
        float speed;
        int updates;
    };
    // Factors between whole numbers round up, so 1.5 gives two updates while 0.3 still gives one;
    // the tick counts every update since start, the marking run included.
    const Case cases[] = {{0.3f, 1}, {1.0f, 1}, {1.5f, 2}, {2.0f, 2}, {3.0f, 3}};
    for (const Case& c : cases)
    {
        INS_Timer* t = INS_Timer::createTimer(1, 0);
        t->start();
        INS_TimerManager::setLogicSpeedTimes(c.speed);
        INS_TimerManager::getInstance()->onTimer(0.016f);
        EXPECT_EQ(c.updates, t->getTick()) << "speed " << c.speed;
        INS_Timer::removeTimerByID(t->getTimerID());
    }
}

TEST_F(TimerTest, SpeedTimesSetsTheEngineTimeScaleButLogicSpeedDoesNot)
{
    cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
    // setSpeedTimes sets the engine scheduler's time scale and the logic factor together, while
    // setLogicSpeedTimes changes only the logic factor.
    INS_TimerManager::setSpeedTimes(3.0f);
    EXPECT_FLOAT_EQ(3.0f, scheduler->getTimeScale());
    EXPECT_FLOAT_EQ(3.0f, INS_TimerManager::getSpeedTimes());
    INS_TimerManager::setSpeedTimes(1.0f);
    INS_TimerManager::setLogicSpeedTimes(2.0f);
    EXPECT_FLOAT_EQ(1.0f, scheduler->getTimeScale());
    EXPECT_FLOAT_EQ(2.0f, INS_TimerManager::getSpeedTimes());
    // Values at or below 0 are refused.
    INS_TimerManager::setSpeedTimes(0.0f);
    INS_TimerManager::setLogicSpeedTimes(-1.0f);
    EXPECT_FLOAT_EQ(2.0f, INS_TimerManager::getSpeedTimes());
    EXPECT_FLOAT_EQ(1.0f, scheduler->getTimeScale());
}

TEST_F(TimerTest, TheEngineSchedulerRunsTheManagerOncePerFrame)
{
    cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
    scheduler->update(1.0f / 60.0f);  // a new schedule's first step only starts its clock
    INS_Timer* t = INS_Timer::createTimer(1, 0);
    t->start();
    scheduler->update(1.0f / 60.0f);
    // After that, each scheduler frame calls the manager once, which at speed 1 runs one update.
    EXPECT_EQ(1, t->getTick());
    // Speed 3 scales the engine's time as well, yet the manager still comes
    // once per frame and runs three logic updates.
    INS_TimerManager::setSpeedTimes(3.0f);
    scheduler->update(1.0f / 60.0f);
    EXPECT_EQ(4, t->getTick());
}

TEST_F(TimerTest, ParamsAreKeptForTheOwner)
{
    int record = 7;
    INS_Timer* t = INS_Timer::createTimer(1, 0);
    t->setParam(&record);
    t->setStringParam("5_1001_2_9");
    EXPECT_EQ(&record, t->getParam());
    EXPECT_EQ("5_1001_2_9", t->getStringParam());
}

}
