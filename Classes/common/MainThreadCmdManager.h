#ifndef KAV_MAINTHREADCMDMANAGER_H
#define KAV_MAINTHREADCMDMANAGER_H

#include <memory>
#include <mutex>
#include <vector>

#include "CCObject.h"

// A piece of work to run on the main thread.
class MainThreadCmd {
public:
    virtual ~MainThreadCmd() {}
    virtual void run() = 0;
};

// Runs queued commands on the main thread, once per frame, and destroys them after they ran.
class MainThreadCmdManager : public cocos2d::CCObject {
public:
    // The single instance (created on first use, never released).
    static MainThreadCmdManager* sharedDirector();

    // Schedules onRunCmd on the director's scheduler every frame. Called once at start-up;
    // a second call changes nothing.
    void startRunCmd();
    // The per-frame step: runs every command queued before it started, in order (null
    // entries are skipped), destroys each, and empties that part of the queue.
    void onRunCmd(float dt = 0);

    // Queues a command (taking it over); callable from any thread.
    void addCmd(MainThreadCmd* cmd);
    size_t pendingCount();

private:
    MainThreadCmdManager() = default;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<MainThreadCmd>> m_queue;
};

#endif
