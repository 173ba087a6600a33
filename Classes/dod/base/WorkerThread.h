#ifndef DOD_WORKERTHREAD_H
#define DOD_WORKERTHREAD_H

#include <functional>
#include <map>
#include <string>

#include "Mutex.h"
#include "Singleton.h"
#include "Thread.h"

namespace Dod {

// The "DodThread" worker: runs named tasks one at a time, smallest name first.
// A name can be pending only once; a task that returns false is queued again.
class WorkerThread : public Thread, public Singleton<WorkerThread, SingletonFactory<WorkerThread> > {
public:
    typedef std::function<bool()> Task;

    WorkerThread();
    ~WorkerThread() override;

    void exec(const std::string& name, const Task& task);
    void run() override;

    // Number of tasks waiting (not counting one that is running).
    size_t pendingCount();
    bool isPending(const std::string& name);

protected:
    // Builds the worker without starting its thread (tests drive run() by hand).
    explicit WorkerThread(bool startThread);

private:
    Mutex m_taskMutex;
    std::map<std::string, Task> m_tasks;
};

} // namespace Dod

#endif
