#ifndef NETWORK_OFFLINECMDQUEUE_H
#define NETWORK_OFFLINECMDQUEUE_H

#include <cstddef>
#include <vector>

#include "MsgQueue.h"

// Copies of the requests sent while the connection was down, oldest first, waiting for the
// next gateway login: the ring of 1,024 with its overflow list that received commands go
// through too, so no request is refused while memory lasts. A replay sends what the ring
// holds; what waits in the overflow stays queued for the next one. Main thread only: both
// sides of the ring run on it.
class OfflineCmdQueue {
public:
    typedef std::vector<unsigned char> Command;
    enum { kRing = 1024 };

    // False (nothing kept) only when no copy can be made.
    bool push(const void* command, size_t length)
    {
        return m_queue.put(command, static_cast<unsigned int>(length));
    }
    // Takes the copies in the ring out, oldest first; the overflow stays.
    std::vector<Command> takeRing()
    {
        std::vector<Command> taken;
        m_queue.consume([&taken](const unsigned char* bytes, unsigned int size) {
            taken.emplace_back(bytes, bytes + size);
        });
        return taken;
    }
    // Takes every copy out, oldest first, leaving the queue empty.
    std::vector<Command> takeAll()
    {
        std::vector<Command> taken = takeRing();
        while (m_queue.overflowSize() > 0) {
            m_queue.putQueueToArray();
            std::vector<Command> more = takeRing();
            taken.insert(taken.end(), more.begin(), more.end());
        }
        return taken;
    }
    void clear() { m_queue.clear(); }

    size_t ringSize() const { return m_queue.readyCount(); }
    size_t overflowSize() const { return m_queue.overflowSize(); }
    size_t size() const { return ringSize() + overflowSize(); }
    bool empty() const { return size() == 0; }
    // Copies of what is kept, oldest first.
    std::vector<Command> commands() const
    {
        std::vector<Command> all;
        m_queue.forEach([&all](const unsigned char* bytes, unsigned int size) { all.emplace_back(bytes, bytes + size); });
        return all;
    }

private:
    Dod::MsgQueue<kRing> m_queue;
};

#endif
