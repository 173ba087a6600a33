/*
 * Runs queued named tasks on the background thread. exec() adds a task under m_taskMutex. run(),
 * the thread's step, takes out the task with the smallest name, runs it without holding the lock,
 * and queues it again if it returns false.
 */
#include "WorkerThread.h"

namespace Dod {

WorkerThread::WorkerThread() : WorkerThread(true)
{
}

WorkerThread::WorkerThread(bool startThread) : Thread("DodThread", true)
{
    if (startThread)
        start(nullptr, nullptr);
}

WorkerThread::~WorkerThread()
{
    // Stop the loop before the task map goes away.
    stop();
    join();
    Mutex_scope_lock lock(m_taskMutex);
    m_tasks.clear();
}

void WorkerThread::exec(const std::string& name, const Task& task)
{
    if (!task)
        return;
    Mutex_scope_lock lock(m_taskMutex);
    m_tasks.emplace(name, task); // an already pending name keeps its task
}

void WorkerThread::run()
{
    std::string name;
    Task task;
    {
        Mutex_scope_lock lock(m_taskMutex);
        if (m_tasks.empty())
            return;
        auto first = m_tasks.begin();
        name = first->first;
        task = first->second;
        m_tasks.erase(first);
    }
    // The task runs outside the lock so that it can call exec() itself. If the same name was
    // queued while it ran, emplace keeps that newer task and this one is dropped.
    if (!task())
        exec(name, task);
}

size_t WorkerThread::pendingCount()
{
    Mutex_scope_lock lock(m_taskMutex);
    return m_tasks.size();
}

bool WorkerThread::isPending(const std::string& name)
{
    Mutex_scope_lock lock(m_taskMutex);
    return m_tasks.count(name) != 0;
}

} // namespace Dod
