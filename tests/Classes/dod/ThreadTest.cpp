#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "CommandTime.h"
#include "DodTrace.h"
#include "Singleton.h"
#include "Thread.h"
#include "WorkerThread.h"

namespace {

class CountingThread : public Dod::Thread {
public:
    CountingThread() : Dod::Thread("counting", true) {}
    ~CountingThread() override
    {
        stop();
        join();
    }
    void run() override
    {
        sigset_t current;
        pthread_sigmask(SIG_BLOCK, nullptr, &current);
        sigintBlocked = sigismember(&current, SIGINT) == 1 && sigismember(&current, SIGTERM) == 1;
        {
            Dod::Mutex_scope_lock lock(mutex);
            ids.insert(pthread_self());
        }
        if (++steps == 3)
            reached.set_value();
    }
    std::atomic<int> steps{0};
    std::atomic<bool> sigintBlocked{false};
    std::promise<void> reached;
    Dod::Mutex mutex;
    std::set<pthread_t> ids;
};

TEST(Thread, RunsStepsWithSignalsBlockedAndStartsOnce)
{
    CountingThread t;
    EXPECT_FALSE(t.isAlive());
    ASSERT_TRUE(t.start());
    EXPECT_TRUE(t.isAlive());
    EXPECT_TRUE(t.start()); // already alive: no second thread
    t.reached.get_future().wait();
    t.stop();
    t.join();
    EXPECT_FALSE(t.isAlive());
    EXPECT_TRUE(t.sigintBlocked.load());
    EXPECT_EQ(t.ids.size(), 1u);
    EXPECT_NE(*t.ids.begin(), pthread_self());
}

TEST(Thread, StopBeforeFirstStepRunsNothingAfterJoin)
{
    CountingThread t;
    ASSERT_TRUE(t.start());
    t.stop();
    t.join();
    int after = t.steps.load();
    EXPECT_FALSE(t.isAlive());
    EXPECT_EQ(t.steps.load(), after);
}

// A thread that frees itself may run its step and end before start() has returned to its
// starter (a loaded machine holds the starter up): start() must not touch it then. Many
// starters at once make that happen; the sanitizers see any touch of a freed thread.
TEST(Thread, AThreadThatFreesItselfMayEndBeforeItsStarterReturns)
{
    static std::atomic<int> ended{0};
    struct OneStep : Dod::Thread {
        OneStep() : Dod::Thread("one step", false) {}
        ~OneStep() override { ++ended; }
        void run() override { stop(); }
    };
    ended = 0;
    const int starters = 32, each = 20;
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < starters; ++i)
        threads.emplace_back([&started] {
            for (int k = 0; k < each; ++k)
                if ((new OneStep())->start())
                    ++started;
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(started.load(), starters * each);
    while (ended.load() < starters * each)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class Owner : public Dod::ThreadGroup {
public:
    explicit Owner(bool joinable) : Dod::ThreadGroup(joinable) {}
    ~Owner() override { stopAll(); }

    void work()
    {
        if (++steps == 2)
            twoSteps.set_value();
    }
    void stopSelf()
    {
        ++selfSteps;
        stop("self");
        selfStopped.set_value();
    }
    std::atomic<int> steps{0};
    std::atomic<int> selfSteps{0};
    std::promise<void> twoSteps;
    std::promise<void> selfStopped;
};

TEST(ThreadGroup, NamesAreUniqueAndStopReportsUnknownNames)
{
    for (bool joinable : {false, true}) {
        SCOPED_TRACE(joinable);
        Owner owner(joinable);
        EXPECT_TRUE(owner.start("w", &Owner::work));
        EXPECT_FALSE(owner.start("w", &Owner::work));
        owner.twoSteps.get_future().wait();
        EXPECT_FALSE(owner.stop("missing"));
        EXPECT_TRUE(owner.stop("w"));
        EXPECT_FALSE(owner.has("w"));
        EXPECT_FALSE(owner.stop("w"));
        owner.stopAll(); // waits until the detached loop has ended
        int after = owner.steps.load();
        EXPECT_GE(after, 2);
        EXPECT_EQ(owner.steps.load(), after);
        // The name is free again.
        EXPECT_TRUE(owner.start("w", &Owner::work));
    }
}

TEST(ThreadGroup, StopFromOwnStepEndsLoopAfterThatStep)
{
    for (bool joinable : {false, true}) {
        SCOPED_TRACE(joinable);
        Owner owner(joinable);
        ASSERT_TRUE(owner.start("self", &Owner::stopSelf));
        owner.selfStopped.get_future().wait();
        owner.stopAll(); // waits for the loop that stopped itself
        EXPECT_EQ(owner.selfSteps.load(), 1);
        EXPECT_FALSE(owner.has("self"));
    }
}

class TestWorker : public Dod::WorkerThread {
public:
    TestWorker() : Dod::WorkerThread(false) {}
};

TEST(WorkerThread, RunsPendingTasksInNameOrderAndDropsDuplicates)
{
    TestWorker worker;
    std::vector<std::string> order;
    worker.exec("connect_to_gateway", [&] { order.push_back("gateway"); return true; });
    worker.exec("connect_to_gateway", [&] { order.push_back("gateway-dup"); return true; });
    worker.exec("connect_to_flserver", [&] { order.push_back("flserver"); return true; });
    EXPECT_EQ(worker.pendingCount(), 2u);
    for (int i = 0; i < 4; ++i)
        worker.run();
    EXPECT_EQ(order, (std::vector<std::string>{"flserver", "gateway"}));
    EXPECT_EQ(worker.pendingCount(), 0u);
}

TEST(WorkerThread, FalseResultAndSelfExecQueueAgain)
{
    TestWorker worker;
    int failing = 0;
    worker.exec("a", [&] { return ++failing >= 3; });
    worker.run();
    EXPECT_TRUE(worker.isPending("a"));
    worker.run();
    worker.run();
    EXPECT_EQ(failing, 3);
    EXPECT_FALSE(worker.isPending("a"));
    worker.run();
    EXPECT_EQ(failing, 3);

    // A running task may queue its own name; it runs again on the next step.
    int selfRuns = 0;
    std::function<bool()> self = [&]() -> bool {
        if (++selfRuns == 1)
            worker.exec("b", self);
        return true;
    };
    worker.exec("b", self);
    worker.run();
    EXPECT_TRUE(worker.isPending("b"));
    worker.run();
    EXPECT_EQ(selfRuns, 2);
    EXPECT_FALSE(worker.isPending("b"));

    // A task that fails while a new one of its name was queued keeps the new one.
    int firstRuns = 0, secondRuns = 0;
    worker.exec("c", [&] {
        ++firstRuns;
        worker.exec("c", [&] { ++secondRuns; return true; });
        return false;
    });
    worker.run();
    worker.run();
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 1);
}

TEST(WorkerThread, BackgroundThreadRetriesUntilTrue)
{
    Dod::WorkerThread* worker = Dod::WorkerThread::instance();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->getName(), "DodThread");
    std::promise<int> done;
    std::atomic<int> attempts{0};
    worker->exec("retry", [&] {
        if (++attempts < 3)
            return false;
        done.set_value(attempts.load());
        return true;
    });
    EXPECT_EQ(done.get_future().get(), 3);
    Dod::WorkerThread::destroyInstance(); // stops and joins before freeing
    EXPECT_EQ(Dod::WorkerThread::_instance, nullptr);
}

struct Single : Dod::Singleton<Single> {
    int value = 0;
};

TEST(Singleton, FirstObjectStaysRegisteredUntilDestroyed)
{
    Single* first = Single::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Single::instance(), first);
    Single* second = Dod::SingletonFactory<Single>::create();
    EXPECT_EQ(Single::_instance, first);
    delete second; // not the registered one: leaves the pointer alone
    EXPECT_EQ(Single::_instance, first);
    delete first;
    EXPECT_EQ(Single::_instance, nullptr);
}

// The singleton base behind another polymorphic base, as in WorkerThread: the
// registered base must come back as the whole object.
struct OtherBase {
    virtual ~OtherBase() = default;
    int other = 1;
};
struct SecondBase : OtherBase, Dod::Singleton<SecondBase> {
    int value = 7;
};

TEST(Singleton, RegisteredBaseBehindAnotherBaseGivesTheWholeObject)
{
    SecondBase* direct = new SecondBase(); // registers itself from its constructor
    EXPECT_EQ(SecondBase::instance(), direct);
    EXPECT_EQ(SecondBase::instance()->value, 7);
    SecondBase::destroyInstance();
    EXPECT_FALSE(SecondBase::hasInstance());
    EXPECT_EQ(SecondBase::instance()->value, 7); // a fresh one from the factory
    SecondBase::destroyInstance();
}

TEST(Trace, PrintsFormatsWithPrefixes)
{
    testing::internal::CaptureStdout();
    TRACE("x=%d", 5);
    AssertFatal("bad %s", "thing");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("TRACE:0-[", 0), 0u);
    EXPECT_NE(out.find("]   x=5\n"), std::string::npos);
    EXPECT_NE(out.find("DOD_FATAL: bad thing\n"), std::string::npos);
}

TEST(CommandTimeTest, ReportsOnlyWorkOverTheThreshold)
{
    testing::internal::CaptureStdout();
    {
        CommandTime slow(50, "stReqEnterFuben", 3, 4, 10088);
        slow.start.tv_sec -= 2; // as if the handler had run for two seconds
    }
    {
        CommandTime quick(3600u * 1000u, "stQuick", 1, 2, 10001);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("\n解析指令10088[3,4],stReqEnterFuben 执行时间:", 0), 0u);
    EXPECT_NE(out.find("\n msec"), std::string::npos);
    EXPECT_EQ(out.find("10001"), std::string::npos);

    timeval a{10, 999999}, b{11, 1000};
    EXPECT_EQ(CommandTime::elapsedMs(a, b), 2u); // 10999 ms to 11001 ms
    EXPECT_EQ(CommandTime::elapsedMs(b, a), 0u); // a clock going back reads as 0
}

} // namespace
