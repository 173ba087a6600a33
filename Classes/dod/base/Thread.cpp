#include "Thread.h"

#include <signal.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace Dod {

namespace {

// Set once the new thread has recorded itself. Shared by the starter and the new thread, so
// that the starter waits on it and not on a thread object that may have freed itself already.
struct StartSignal {
    Mutex mutex;
    Cond cond;
    bool entered = false;
};

struct StartBlock {
    Thread* thread;
    ThreadGroup* group;
    Thread::Step step;
    std::shared_ptr<StartSignal> started;
};

} // namespace

Thread::Thread(const std::string& name, bool joinable) : m_name(name), m_joinable(joinable)
{
}

Thread::~Thread()
{
    // A joinable thread still running would otherwise call into a freed object.
    if (m_joinable && m_hasHandle && !isCurrentThread()) {
        stop();
        join();
    }
}

bool Thread::isAlive()
{
    Mutex_scope_lock lock(m_mutex);
    return m_alive;
}

bool Thread::isCurrentThread() const
{
    return m_hasHandle && pthread_equal(m_handle, pthread_self());
}

bool Thread::start(ThreadGroup* group, Step step)
{
    return launch(group, step, false);
}

bool Thread::launch(ThreadGroup* group, Step step, bool groupLocked)
{
    {
        Mutex_scope_lock lock(m_mutex);
        if (m_alive)
            return true;
    }
    m_stopRequested.store(false);

    // A joinable thread that ran before and was never joined is reaped first.
    if (m_joinable && m_hasHandle) {
        pthread_join(m_handle, nullptr);
        m_hasHandle = false;
    }

    std::shared_ptr<StartSignal> started = std::make_shared<StartSignal>();
    StartBlock* block = new StartBlock{this, group, step, started};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, m_joinable ? PTHREAD_CREATE_JOINABLE : PTHREAD_CREATE_DETACHED);
    if (group) {
        if (!groupLocked)
            group->m_mutex.lock();
        ++group->m_running;
        if (!groupLocked)
            group->m_mutex.unlock();
    }
    pthread_t handle;
    int rc = pthread_create(&handle, &attr, &Thread::threadEntry, block);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        delete block;
        if (group) {
            if (!groupLocked)
                group->m_mutex.lock();
            --group->m_running;
            group->m_cond.broadcast();
            if (!groupLocked)
                group->m_mutex.unlock();
        }
        return false;
    }

    (void)handle; // the new thread records its own handle before it runs a step
    // Not this object from here on: a thread that frees itself may have run to its end already.
    Mutex_scope_lock lock(started->mutex);
    while (!started->entered)
        started->cond.wait(started->mutex);
    return true;
}

void Thread::join()
{
    if (!m_hasHandle || !m_joinable || isCurrentThread())
        return;
    pthread_join(m_handle, nullptr);
    m_hasHandle = false;
    Mutex_scope_lock lock(m_mutex);
    while (m_alive)
        m_cond.wait(m_mutex);
}

void* Thread::threadEntry(void* arg)
{
    StartBlock* block = static_cast<StartBlock*>(arg);
    Thread* self = block->thread;
    ThreadGroup* group = block->group;
    Step step = block->step;
    std::shared_ptr<StartSignal> started = std::move(block->started);
    delete block;
    self->loop(group, step, [&started] {
        Mutex_scope_lock lock(started->mutex);
        started->entered = true;
        started->cond.broadcast();
    });
    return nullptr;
}

void Thread::loop(ThreadGroup* group, Step step, const std::function<void()>& entered)
{
    {
        Mutex_scope_lock lock(m_mutex);
        // Recorded here, before start() returns and before the first step.
        m_handle = pthread_self();
        m_hasHandle = true;
        m_alive = true;
        m_cond.broadcast();
    }
    entered();

    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, nullptr);

    while (!m_stopRequested.load()) {
        if (group && step)
            (group->*step)();
        else
            run();
        usleep(1000);
    }

    m_stopRequested.store(true);
    const bool selfDelete = !m_joinable;
    {
        Mutex_scope_lock lock(m_mutex);
        m_alive = false;
        m_cond.broadcast();
    }
    // Last touch of the group: after this its owner may be destroyed.
    if (group)
        group->threadEnded(this);
    if (selfDelete)
        delete this;
}

ThreadGroup::ThreadGroup(bool joinable) : m_joinable(joinable)
{
}

ThreadGroup::~ThreadGroup()
{
    stopAll();
}

bool ThreadGroup::start(const std::string& name, Step step)
{
    // Held throughout, so that a concurrent stopAll() sees the thread either
    // not at all or already running with its stop flag cleared.
    Mutex_scope_lock lock(m_mutex);
    if (m_threads.count(name))
        return false;
    Thread* thread = new Thread(name, m_joinable);
    m_threads[name] = thread;
    if (!thread->launch(this, step, true)) {
        m_threads.erase(name);
        delete thread;
        return false;
    }
    return true;
}

bool ThreadGroup::stop(const std::string& name)
{
    Thread* thread = nullptr;
    {
        Mutex_scope_lock lock(m_mutex);
        auto it = m_threads.find(name);
        if (it == m_threads.end())
            return false;
        thread = it->second;
        m_threads.erase(it);
        thread->stop();
        if (!thread->m_joinable)
            return true; // frees itself when its loop ends
        if (thread->isCurrentThread()) {
            // Stopped from its own step: nobody will join it, so let it go.
            pthread_detach(thread->m_handle);
            thread->m_joinable = false;
            return true;
        }
    }
    thread->join();
    delete thread;
    return true;
}

void ThreadGroup::stopAll()
{
    std::vector<Thread*> joinable;
    bool fromStep = false;
    {
        Mutex_scope_lock lock(m_mutex);
        for (auto& entry : m_threads) {
            Thread* thread = entry.second;
            thread->stop();
            if (thread->isCurrentThread()) {
                // Called from one of our own steps: that loop ends after it.
                fromStep = true;
                if (thread->m_joinable) {
                    pthread_detach(thread->m_handle);
                    thread->m_joinable = false;
                }
            } else if (thread->m_joinable) {
                joinable.push_back(thread);
            }
        }
        m_threads.clear();
        while (m_running > (fromStep ? 1 : 0))
            m_cond.wait(m_mutex);
    }
    for (Thread* thread : joinable) {
        thread->join();
        delete thread;
    }
}

bool ThreadGroup::has(const std::string& name)
{
    Mutex_scope_lock lock(m_mutex);
    return m_threads.count(name) != 0;
}

void ThreadGroup::threadEnded(Thread* thread)
{
    Mutex_scope_lock lock(m_mutex);
    auto it = m_threads.find(thread->getName());
    if (it != m_threads.end() && it->second == thread && !thread->m_joinable)
        m_threads.erase(it);
    --m_running;
    m_cond.broadcast();
}

} // namespace Dod

