/*
 * Runs delayed tasks on the main thread from the application's run loop. post files a task in a
 * multimap keyed by due time and returns an id, cancel removes a task by that id, and turn,
 * registered once by install, runs whatever is due. When the director is not animating, turn also
 * delivers finished HTTP responses.
 */
#include "MainRunLoop.h"

#include <chrono>
#include <map>
#include <utility>
#include <vector>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCHttpClient.h"

namespace {

typedef std::chrono::steady_clock Clock;

struct Pending {
    unsigned id;
    MainRunLoop::Task task;
};

// Keyed by due time, then by posting order.
std::multimap<Clock::time_point, Pending>& tasks()
{
    // Tasks with equal due times keep their posting order, since a multimap inserts after existing
    // equal keys.
    static std::multimap<Clock::time_point, Pending> t;
    return t;
}

bool s_installed = false;
unsigned s_nextId = 0;

} // namespace

void MainRunLoop::install()
{
    if (s_installed)
        return;
    s_installed = true;
    cocos2d::CCApplication::addRunLoopSource(&MainRunLoop::turn);
}

unsigned MainRunLoop::post(double delaySeconds, Task task)
{
    install();
    if (delaySeconds < 0)
        delaySeconds = 0;
    Clock::time_point due =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
    // Ids start at 1. Cancelling an unknown or already-run id does nothing.
    unsigned id = ++s_nextId;
    tasks().emplace(due, Pending{id, std::move(task)});
    return id;
}

void MainRunLoop::cancel(unsigned id)
{
    for (auto it = tasks().begin(); it != tasks().end(); ++it)
        if (it->second.id == id) {
            tasks().erase(it);
            return;
        }
}

void MainRunLoop::turn()
{
    // Only what is due now: a task posting another for "now" runs it on the next turn.
    Clock::time_point now = Clock::now();
    std::vector<Task> due;
    // Due tasks are moved out before any runs, so a task that posts or cancels during this turn
    // does not change which tasks this turn runs.
    while (!tasks().empty() && tasks().begin()->first <= now) {
        due.push_back(std::move(tasks().begin()->second.task));
        tasks().erase(tasks().begin());
    }
    for (Task& t : due)
        if (t) t();

    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    if (!director->isAnimating()) {
        cocos2d::extension::CCHttpClient* http = cocos2d::extension::CCHttpClient::getInstance();
        // pendingCount is checked first, so dispatch is called only when answers are waiting.
        if (http->pendingCount() > 0)
            http->dispatchResponseCallbacks(0);
    }
}

size_t MainRunLoop::pendingCount()
{
    return tasks().size();
}

void MainRunLoop::clear()
{
    tasks().clear();
}
