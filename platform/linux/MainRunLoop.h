// The desktop's main queue: work that runs on the main thread whether the game draws or not,
// as a platform's completions do while the engine's display link is stopped (a channel's
// login view in front, a movie). Installed on the application's run loop at first use.
#ifndef KAV_MAIN_RUN_LOOP_H
#define KAV_MAIN_RUN_LOOP_H

#include <cstddef>
#include <functional>

class MainRunLoop {
public:
    typedef std::function<void()> Task;

    // Runs the task on the main thread once delaySeconds have passed (0: the next turn).
    // Returns an id for cancel().
    static unsigned post(double delaySeconds, Task task);
    static void cancel(unsigned id);
    // Hooks the loop onto the application's run loop (done by post; idempotent).
    static void install();

    // One turn: the tasks that are due, in the order of their time; then, while the
    // director's display link is stopped, the HTTP client's finished answers (the director's
    // scheduler delivers them otherwise).
    static void turn();

    static size_t pendingCount();
    // Drops every task (tests).
    static void clear();
};

#endif
