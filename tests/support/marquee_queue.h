#ifndef KAV_TESTS_MARQUEE_QUEUE_H
#define KAV_TESTS_MARQUEE_QUEUE_H

// The cells a marquee has queued, most urgent first, taken off its queue.

#include <vector>

#include "NotifyMarquee.h"

namespace kavtest {

inline std::vector<NotifyCell> drainMarquee(NotifyMarquee* marquee)
{
    std::vector<NotifyCell> out;
    while (!marquee->queueEmpty()) {
        out.push_back(marquee->front());
        marquee->popFront();
    }
    return out;
}

} // namespace kavtest

#endif
