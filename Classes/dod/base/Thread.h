#ifndef DOD_THREAD_H
#define DOD_THREAD_H

#include <pthread.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>

#include "Mutex.h"
#include "Noncopyable.h"

namespace Dod {

class ThreadGroup;

// A background thread: calls one step, sleeps 1 ms, repeats until stopped.
// Every signal is blocked inside the thread. A thread that is not joinable
// deletes its own object when its loop ends.
class Thread : private Noncopyable {
public:
    typedef void (ThreadGroup::*Step)();

    explicit Thread(const std::string& name, bool joinable = true);
    virtual ~Thread();

    // The step used when the thread was started without a group.
    virtual void run() {}

    bool start(ThreadGroup* group = nullptr, Step step = nullptr);
    void stop() { m_stopRequested.store(true); }
    void join();

    const std::string& getName() const { return m_name; }
    bool isJoinable() const { return m_joinable; }
    bool isStopRequested() const { return m_stopRequested.load(); }
    bool isAlive();
    // True when called from this thread's own loop.
    bool isCurrentThread() const;

private:
    friend class ThreadGroup;
    bool launch(ThreadGroup* group, Step step, bool groupLocked);
    static void* threadEntry(void* arg);
    void loop(ThreadGroup* group, Step step, const std::function<void()>& entered);

    std::string m_name;
    bool m_joinable;
    bool m_alive = false;
    std::atomic<bool> m_stopRequested{false};
    pthread_t m_handle{};
    bool m_hasHandle = false;
    Mutex m_mutex;
    Cond m_cond;
};

// Named threads whose step is a member function of the owner (a class
// derived from the group). Owners must call stopAll() in their own
// destructor so that no step runs on a half-destroyed object.
class ThreadGroup : private Noncopyable {
public:
    typedef Thread::Step Step;

    explicit ThreadGroup(bool joinable = false);
    virtual ~ThreadGroup();

    bool start(const std::string& name, Step step);
    template <class Derived>
    bool start(const std::string& name, void (Derived::*step)())
    {
        return start(name, static_cast<Step>(step));
    }

    // Asks the thread to end; joins it when the group is joinable (never from
    // the thread itself). False when no thread has that name.
    bool stop(const std::string& name);
    // Stops every thread and waits until none of their loops runs any more.
    void stopAll();

    bool has(const std::string& name);
    bool isJoinable() const { return m_joinable; }
    void setJoinable(bool joinable) { m_joinable = joinable; }

private:
    friend class Thread;
    void threadEnded(Thread* thread);

    std::map<std::string, Thread*> m_threads;
    bool m_joinable;
    int m_running = 0;
    Mutex m_mutex;
    Cond m_cond;
};

} // namespace Dod

#endif
