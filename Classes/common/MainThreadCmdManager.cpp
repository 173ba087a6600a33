/*
 * Hands work from any thread to the main thread: addCmd queues under a mutex, and onRunCmd runs
 * each frame once startRunCmd has scheduled it. onRunCmd swaps the whole queue out under the lock
 * and then runs the batch unlocked.
 */
#include "MainThreadCmdManager.h"

#include "CCDirector.h"
#include "CCScheduler.h"

USING_NS_CC;

MainThreadCmdManager* MainThreadCmdManager::sharedDirector()
{
    // Allocated once and never freed, so it outlives the scheduler that calls it.
    static MainThreadCmdManager* s_instance = new MainThreadCmdManager();
    return s_instance;
}

void MainThreadCmdManager::startRunCmd()
{
    // Shorter than any frame: it runs once on every frame.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(MainThreadCmdManager::onRunCmd), this, 0.0001f, false);
}

void MainThreadCmdManager::onRunCmd(float)
{
    std::vector<std::unique_ptr<MainThreadCmd>> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Running the batch outside the lock lets commands call addCmd without deadlock; their new
        // commands wait for the next frame.
        batch.swap(m_queue);
    }
    for (std::unique_ptr<MainThreadCmd>& cmd : batch) {
        if (cmd) cmd->run();
        cmd.reset();
    }
}

void MainThreadCmdManager::addCmd(MainThreadCmd* cmd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.emplace_back(cmd);
}

size_t MainThreadCmdManager::pendingCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}
